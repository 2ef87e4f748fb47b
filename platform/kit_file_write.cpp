// Files: the one write path of everything the game keeps on disk (settings,
// records, save slots, the store file and screenshots). A file is replaced
// whole: the bytes go to a fresh temporary file beside it, created
// exclusively (so a symlink or file planted under the temporary name is
// never opened, let alone written through), flushed to the disk, and renamed
// over the old file; the folder is flushed too, so the rename survives a
// power cut. A run that was killed mid-write leaves its temporary file
// behind; the first write of a later run into that folder removes it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit.h"

enum {
    KIT_PATH_SIZE = 4096,
    KIT_TEMP_TRIES = 64,           // fresh names tried before giving up
    KIT_SWEPT_FOLDERS = 16,        // folders remembered as already swept
};

static const char kit_temp_suffix[] = ".tmp";

// ---------------------------------------------------------------- folders

static bool is_folder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool kit_make_parent_folders(const char* path) {
    if (!path || !*path) return false;
    char wanted[KIT_PATH_SIZE];
    size_t n = strlen(path);
    if (n >= sizeof wanted) return false;
    memcpy(wanted, path, n + 1);
    for (size_t i = 0; i < n; i++)
        if (wanted[i] == '\\') wanted[i] = '/';

    // found: the real name of the folders checked so far.
    char found[KIT_PATH_SIZE] = "";
    size_t start = wanted[0] == '/' ? 1 : 0;
    if (start) strcpy(found, "/");
    for (;;) {
        char* slash = strchr(wanted + start, '/');
        if (!slash) return true;              // the last component is the file
        size_t end = (size_t)(slash - wanted);
        if (end > start) {
            *slash = 0;
            char real[KIT_PATH_SIZE];
            if (kit_resolve_path(wanted, real, sizeof real)) {
                if (!is_folder(real)) return false;
            } else {
                int len = snprintf(real, sizeof real, "%s%s%s", found,
                                   found[0] && strcmp(found, "/") != 0 ? "/" : "",
                                   wanted + start);
                if (len < 0 || (size_t)len >= sizeof real) return false;
                if (mkdir(real, 0755) != 0 && !(errno == EEXIST && is_folder(real)))
                    return false;
            }
            strcpy(found, real);
            *slash = '/';
        }
        start = end + 1;
    }
}

static std::string folder_of(const std::string& file) {
    size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// ---------------------------------------------------------------- stale temporary files

// The process that owns a temporary file named "<file>.<pid>.<n>.tmp", or 0
// for an older "<file>.tmp" that names none. -1 for a name that is no
// temporary file at all.
static long temp_owner(const char* name) {
    size_t n = strlen(name), suffix = sizeof kit_temp_suffix - 1;
    if (n <= suffix || strcmp(name + n - suffix, kit_temp_suffix) != 0) return -1;
    std::string stem(name, n - suffix);
    // Two dot-separated runs of digits before the suffix: pid and counter.
    size_t dot2 = stem.rfind('.');
    if (dot2 == std::string::npos || dot2 == 0) return 0;
    size_t dot1 = stem.rfind('.', dot2 - 1);
    if (dot1 == std::string::npos) return 0;
    std::string pid = stem.substr(dot1 + 1, dot2 - dot1 - 1), count = stem.substr(dot2 + 1);
    if (pid.empty() || count.empty() || pid.size() > 9) return 0;
    if (pid.find_first_not_of("0123456789") != std::string::npos ||
        count.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return atol(pid.c_str());
}

static bool process_lives(long pid) {
    if (pid <= 0) return false;
    if (pid == (long)getpid()) return true;
    return kill((pid_t)pid, 0) == 0 || errno == EPERM;
}

// Removes the temporary files of the folder that no running process owns
// (a folder or anything else that is neither a file nor a link stays).
static void remove_stale_temps(const std::string& folder) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (struct dirent* e = readdir(d)) {
        long owner = temp_owner(e->d_name);
        if (owner < 0 || process_lives(owner)) continue;
        std::string p = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(p.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            unlink(p.c_str());
    }
    closedir(d);
}

// Each folder is swept on the first write into it in this run (known by its
// absolute path: the working folder may change).
static void sweep_once(const std::string& folder) {
    static std::string swept[KIT_SWEPT_FOLDERS];
    static int swept_count;
    char absolute[PATH_MAX];
    if (!realpath(folder.c_str(), absolute)) return;
    for (int i = 0; i < swept_count; i++)
        if (swept[i] == absolute) return;
    remove_stale_temps(folder);
    if (swept_count < KIT_SWEPT_FOLDERS) swept[swept_count++] = absolute;
}

// ---------------------------------------------------------------- replacing a file

// Creates a temporary file of a fresh name beside `real`; -1 on failure.
static int create_temp(const std::string& real, std::string* temp) {
    static unsigned counter;
    for (int tries = 0; tries < KIT_TEMP_TRIES; tries++) {
        char suffix[48];
        snprintf(suffix, sizeof suffix, ".%ld.%u%s", (long)getpid(), counter++, kit_temp_suffix);
        *temp = real + suffix;
        int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

static bool write_all(int fd, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t w = write(fd, bytes + done, length - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += (size_t)w;
    }
    return true;
}

static void sync_folder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot; the rename stands either way
    close(fd);
}

bool kit_replace_file(const char* path, const void* bytes, size_t length) {
    if (!path || (!bytes && length > 0)) return false;
    char real[KIT_PATH_SIZE];
    if (!kit_resolve_write_path(path, real, sizeof real)) return false;
    std::string folder = folder_of(real);
    sweep_once(folder);

    std::string temp;
    int fd = create_temp(real, &temp);
    if (fd < 0) return false;
    bool ok = write_all(fd, (const uint8_t*)bytes, length) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), real) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
}
