// Folder making for the stand-in writers.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "tools/standin/standin.h"

bool standin_make_folder(const char *path)
{
    std::string p = path;
    // Makes each prefix ending before a '/' and then the whole path; starting at 1 skips a leading
    // slash. "a/b/c" makes "a", "a/b", "a/b/c", and folders that already exist are accepted.
    for (size_t i = 1; i <= p.size(); i++) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported for a plain file, so the final stat confirms a directory.
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}
