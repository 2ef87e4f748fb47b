// One libFuzzer target per reader: FUZZ_TARGET(feed) makes the program that
// runs in its own scratch folder (removed at exit) with the kit headless and
// hands every input to the feed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz_regressions/reader_feeds.h"

#define FUZZ_TARGET(feed)                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                        \
    {                                                                         \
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
