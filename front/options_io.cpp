// Small text files of the game: number reading, folder making and whole-file
// replacement. See options_io.h.
#include "front/options_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kit.h"

FILE* open_game_file(const char* path)
{
    char real[GAME_FILE_PATH_SIZE];
    if (!kit_resolve_path(path, real, sizeof real)) return nullptr;
    // Non-blocking, so that a pipe or device in the file's place cannot hang
    // the game; only a regular file is read.
    int fd = open(real, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

static bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool read_file_int(FILE* f, int32_t* value)
{
    int c = getc(f);
    while (c != EOF && is_blank(c)) c = getc(f);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = getc(f);
    }
    if (c < '0' || c > '9') {
        if (c != EOF) ungetc(c, f);
        return false;
    }
    // Digits beyond 32 bits are still taken, so the stream stops after the
    // whole number, but the number is refused.
    int64_t v = 0;
    bool too_big = false;
    while (c >= '0' && c <= '9') {
        if (!too_big) {
            v = v * 10 + (c - '0');
            if (v > (int64_t)INT32_MAX + 1) too_big = true;
        }
        c = getc(f);
    }
    if (c != EOF) ungetc(c, f);
    if (negative) v = -v;
    if (too_big || v > INT32_MAX || v < INT32_MIN) return false;
    *value = (int32_t)v;
    return true;
}

bool read_number_file(const char* path, int32_t lo, int32_t hi, int32_t* value)
{
    FILE* f = open_game_file(path);
    if (!f) return false;
    int32_t v = 0;
    bool ok = read_file_int(f, &v) && v >= lo && v <= hi;
    fclose(f);
    if (ok) *value = v;
    return ok;
}

static bool is_folder(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_parent_folders(const char* path)
{
    if (!path || !*path) return false;
    char wanted[GAME_FILE_PATH_SIZE];
    size_t n = strlen(path);
    if (n >= sizeof wanted) return false;
    memcpy(wanted, path, n + 1);
    for (size_t i = 0; i < n; i++)
        if (wanted[i] == '\\') wanted[i] = '/';

    // found: the real name of the folders checked so far.
    char found[GAME_FILE_PATH_SIZE] = "";
    size_t start = wanted[0] == '/' ? 1 : 0;
    if (start) strcpy(found, "/");
    for (;;) {
        char* slash = strchr(wanted + start, '/');
        if (!slash) return true;              // the last component is the file
        size_t end = (size_t)(slash - wanted);
        if (end > start) {
            *slash = 0;
            char real[GAME_FILE_PATH_SIZE];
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

bool write_file_whole(const char* path, const char* bytes, size_t length)
{
    if (!make_parent_folders(path)) return false;
    char real[GAME_FILE_PATH_SIZE];
    char temp[GAME_FILE_PATH_SIZE + 8];
    if (!kit_resolve_write_path(path, real, sizeof real)) return false;
    snprintf(temp, sizeof temp, "%s.tmp", real);

    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < length) {
        ssize_t w = write(fd, bytes + done, length - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += (size_t)w;
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp, real) != 0) ok = false;
    if (!ok) unlink(temp);
    return ok;
}

bool write_number_file(const char* path, int32_t value)
{
    char text[16];
    int len = snprintf(text, sizeof text, "%d\r\n", value);
    return write_file_whole(path, text, (size_t)len);
}
