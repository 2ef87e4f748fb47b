// One libFuzzer target per reader: FUZZ_TARGET(feed) makes the program that
// runs in its own scratch folder (removed at exit) with the kit headless and
// hands every input to the feed.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz_regressions/reader_feeds.h"

// The feeds work in a scratch folder, so the paths given on the command line
// (corpus folders, inputs, and the path flags) are made absolute first;
// libFuzzer reads its arguments after LLVMFuzzerInitialize.
static void fuzz_absolute_arguments(int* argc, char*** argv)
{
    static const char* const path_flags[] = {"-artifact_prefix=", "-exact_artifact_path=",
                                             "-dict=", "-features_dir="};
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return;
    for (int i = 1; i < *argc; i++) {
        char* arg = (*argv)[i];
        size_t value = 0;
        if (arg[0] == '-') {
            for (const char* flag : path_flags)
                if (strncmp(arg, flag, strlen(flag)) == 0) value = strlen(flag);
            if (value == 0) continue;
        }
        if (arg[value] == '/' || arg[value] == 0) continue;
        std::string whole = std::string(arg, value) + cwd + "/" + (arg + value);
        (*argv)[i] = strdup(whole.c_str());
    }
}

#define FUZZ_TARGET(feed)                                                     \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)              \
    {                                                                         \
        fuzz_absolute_arguments(argc, argv);                                  \
        if (!feed_enter_scratch(#feed)) {                                     \
            fprintf(stderr, "%s: cannot make a scratch folder\n", #feed);     \
            exit(1);                                                          \
        }                                                                     \
        atexit(feed_leave_scratch);                                           \
        return 0;                                                             \
    }                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)   \
    {                                                                         \
        feed(data, size);                                                     \
        return 0;                                                             \
    }
