// Files: the one write path of everything the game keeps on disk (settings,
// records, save slots, the store file and screenshots). A file is replaced
// whole: the bytes go to a fresh temporary file beside it, created
// exclusively (so a symlink or file planted under the temporary name is
// never opened, let alone written through), flushed to the disk, and renamed
// over the old file; the folder is flushed too, so the rename survives a
// power cut. A run that was killed mid-write leaves its temporary file
// behind; the writes of a later run into that folder remove it, a bounded
// few at each write. Only names of the game's own pattern are ever removed. A save that fails is said
// on stderr, once per file in a run, with the reason.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit_internal.h"

enum {
    KIT_PATH_SIZE = 4096,
    KIT_TEMP_TRIES = 64,     // temporary names tried before giving up
    KIT_SWEPT_FOLDERS = 16,  // folders remembered as swept or being swept
    KIT_SWEEP_REMOVALS = 256,  // stale temporary files one write removes at most
    KIT_SWEEP_LOOKS = 512,   // entries of the listing one write looks at, at most
    KIT_SAID_FILES = 256,    // files whose failed save was already said
};

// Temporary names are "<file>.vexil-<pid>-<n>.tmp": the mark and the two
// numbers set them apart from any "*.tmp" file a player keeps there.
static const char kit_temp_mark[] = ".vexil-";
static const char kit_temp_suffix[] = ".tmp";

// ---------------------------------------------------------------- saying a failed save

// Says on stderr why a file could not be saved, once per file in a run (the
// file known by its absolute path: the working folder may change). Gives false.
static bool say_not_saved(const char* path, const char* format, ...) {
    static std::string said[KIT_SAID_FILES];
    static int said_count;
    std::string key = path;
    char cwd[PATH_MAX];
    if (key[0] != '/' && getcwd(cwd, sizeof cwd)) key = std::string(cwd) + "/" + key;
    for (int i = 0; i < said_count; i++)
        if (said[i] == key) return false;
    if (said_count < KIT_SAID_FILES) said[said_count++] = key;

    char reason[KIT_PATH_SIZE + 64];
    va_list args;
    va_start(args, format);
    vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    KitSay("vexil_ombrant: cannot save %s: %s", path, reason);
    return false;
}

// ---------------------------------------------------------------- folders

static bool is_folder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool kit_make_parent_folders(const char* path) {
    if (!path || !*path) return false;
    char wanted[KIT_PATH_SIZE];
    size_t n = strlen(path);
    if (n >= sizeof wanted) return say_not_saved(path, "%s", strerror(ENAMETOOLONG));
    memcpy(wanted, path, n + 1);
    for (size_t i = 0; i < n; i++)
        if (wanted[i] == '\\') wanted[i] = '/';

    // found: the real name of the folders checked so far.
    char found[KIT_PATH_SIZE] = "";
    size_t start = wanted[0] == '/' ? 1 : 0;
    if (start) strcpy(found, "/");
    for (;;) {
        char* slash = strchr(wanted + start, '/');
        if (!slash) return true;  // the last component is the file
        size_t end = (size_t)(slash - wanted);
        if (end > start) {
            *slash = 0;
            char real[KIT_PATH_SIZE];
            if (kit_resolve_folder_path(wanted, real, sizeof real)) {
                if (!is_folder(real)) return say_not_saved(path, "%s is not a folder", real);
            } else {
                int len = snprintf(real, sizeof real, "%s%s%s", found,
                                   found[0] && strcmp(found, "/") != 0 ? "/" : "", wanted + start);
                if (len < 0 || (size_t)len >= sizeof real)
                    return say_not_saved(path, "%s", strerror(ENAMETOOLONG));
                if (mkdir(real, 0755) != 0 && !(errno == EEXIST && is_folder(real)))
                    return say_not_saved(path, "cannot make the folder %s: %s", real,
                                         strerror(errno));
                kit_note_made(real);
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

static bool all_digits(const std::string& s, size_t most) {
    return !s.empty() && s.size() <= most && s.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made a temporary name "<file>.vexil-<pid>-<n>.tmp"; -1
// for any other name (a player's "notes.tmp" among them).
long kit_temp_owner(const char* name) {
    size_t n = strlen(name), suffix = sizeof kit_temp_suffix - 1;
    if (n <= suffix || strcmp(name + n - suffix, kit_temp_suffix) != 0) return -1;
    std::string stem(name, n - suffix);
    size_t mark = stem.rfind(kit_temp_mark);
    if (mark == std::string::npos || mark == 0) return -1;
    std::string numbers = stem.substr(mark + sizeof kit_temp_mark - 1);
    size_t dash = numbers.find('-');
    if (dash == std::string::npos) return -1;
    std::string pid = numbers.substr(0, dash), count = numbers.substr(dash + 1);
    if (!all_digits(pid, 9) || !all_digits(count, 9)) return -1;
    return atol(pid.c_str());
}

// This process counts as gone: the writes go one at a time, each sweeping
// before it makes its own temporary file, so none of this process's is open
// then; a name of its pid was left by an earlier run that had the same pid
// (as after a restart) or by a write of this run that could not remove it.
static bool process_lives(long pid) {
    if (pid <= 0 || pid == (long)getpid()) return false;
    return kill((pid_t)pid, 0) == 0 || errno == EPERM;
}

// Each folder is swept from the first write into it in this run (known by
// its absolute path: the working folder may change), a few entries at each
// write: a folder crowded by many killed runs, with temporary files to
// remove or with names to keep (folders, names of a living process), would
// otherwise hold up the write that comes as the game ends, and the end with
// it. Its listing is read once in the run and kept open between the writes,
// each going on from where the last stopped. The last KIT_SWEPT_FOLDERS
// folders are remembered; one more takes the place of the oldest.
struct SweptFolder {
    std::string absolute;
    DIR* listing;  // null once read to its end
};
static SweptFolder kit_swept[KIT_SWEPT_FOLDERS];
static int kit_swept_count, kit_swept_next;
static long kit_sweep_looks;  // entries looked at, for the tests

long KitTestSweepLooks() { return kit_sweep_looks; }

static SweptFolder* swept_folder(const std::string& folder) {
    char absolute[PATH_MAX];
    if (!realpath(folder.c_str(), absolute)) return nullptr;
    for (int i = 0; i < kit_swept_count; i++)
        if (kit_swept[i].absolute == absolute) return &kit_swept[i];
    SweptFolder* f = &kit_swept[kit_swept_next];
    kit_swept_next = (kit_swept_next + 1) % KIT_SWEPT_FOLDERS;
    if (kit_swept_count < KIT_SWEPT_FOLDERS) kit_swept_count++;
    if (f->listing) closedir(f->listing);
    f->absolute = absolute;
    f->listing = opendir(absolute);
    return f;
}

// Looks at up to KIT_SWEEP_LOOKS more entries of the folder and removes
// those of them, up to KIT_SWEEP_REMOVALS, that are temporary files no
// running process owns (a folder or anything else that is neither a file nor
// a link stays).
static void sweep_some(const std::string& folder) {
    SweptFolder* f = swept_folder(folder);
    if (!f || !f->listing) return;
    int removed = 0;
    for (int looked = 0; looked < KIT_SWEEP_LOOKS && removed < KIT_SWEEP_REMOVALS; looked++) {
        struct dirent* e = readdir(f->listing);
        if (!e) {
            closedir(f->listing);
            f->listing = nullptr;
            return;
        }
        kit_sweep_looks++;
        long owner = kit_temp_owner(e->d_name);
        if (owner < 0 || process_lives(owner)) continue;
        std::string p = f->absolute + "/" + e->d_name;
        struct stat st;
        if (lstat(p.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
            unlink(p.c_str()) == 0)
            removed++;
    }
}

// ---------------------------------------------------------------- replacing a file

// Creates a temporary file of a fresh name beside `real`; -1 on failure, with
// errno EEXIST when every name was taken.
static int create_temp(const std::string& real, std::string* temp) {
    for (int n = 0; n < KIT_TEMP_TRIES; n++) {
        char suffix[64];
        snprintf(suffix, sizeof suffix, "%s%ld-%d%s", kit_temp_mark, (long)getpid(), n,
                 kit_temp_suffix);
        *temp = real + suffix;
        int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

static bool write_all(int fd, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t w = write(fd, bytes + done, length - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        if (w == 0) {
            errno = EIO;
            return false;
        }
        done += (size_t)w;
    }
    return true;
}

// Renames the written temporary file to its name; with `replace` unset, a
// name already taken (by anything, in any case) is left alone: 0 or the error.
static int put_in_place(const std::string& temp, const std::string& real, bool replace) {
    if (replace) return rename(temp.c_str(), real.c_str()) == 0 ? 0 : errno;
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, real.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the exclusive rename: look before renaming.
    struct stat st;
    if (lstat(real.c_str(), &st) == 0) return EEXIST;
    return rename(temp.c_str(), real.c_str()) == 0 ? 0 : errno;
}

static void sync_folder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot; the rename stands either way
    close(fd);
}

static int save_whole(const char* path, const void* bytes, size_t length, bool replace) {
    if (!path || !*path || (!bytes && length > 0)) return KIT_NOT_SAVED;
    char real[KIT_PATH_SIZE];
    if (!kit_resolve_write_path(path, real, sizeof real)) {
        say_not_saved(path, "its folder is missing");
        return KIT_NOT_SAVED;
    }
    std::string folder = folder_of(real);
    sweep_some(folder);

    std::string temp;
    int fd = create_temp(real, &temp);
    if (fd < 0) {
        say_not_saved(path, "%s",
                      errno == EEXIST ? "every temporary name is taken" : strerror(errno));
        return KIT_NOT_SAVED;
    }
    int error = 0;
    if (!write_all(fd, (const uint8_t*)bytes, length) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error) error = put_in_place(temp, real, replace);
    if (error) {
        unlink(temp.c_str());
        if (error == EEXIST && !replace) return KIT_NAME_TAKEN;
        say_not_saved(path, "%s", strerror(error));
        return KIT_NOT_SAVED;
    }
    kit_note_made(real);
    sync_folder(folder);
    return KIT_SAVED;
}

bool kit_replace_file(const char* path, const void* bytes, size_t length) {
    return save_whole(path, bytes, length, true) == KIT_SAVED;
}

int kit_create_file(const char* path, const void* bytes, size_t length) {
    return save_whole(path, bytes, length, false);
}
