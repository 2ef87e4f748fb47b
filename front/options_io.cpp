// Small text files of the game: number reading, folder making and whole-file
// replacement. See options_io.h.
#include "front/options_io.h"

#include "platform/kit.h"

FILE* open_game_file(const char* path) { return kit_fopen(path, "rb"); }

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

bool write_file_whole(const char* path, const char* bytes, size_t length)
{
    return kit_make_parent_folders(path) && kit_replace_file(path, bytes, length);
}

bool write_number_file(const char* path, int32_t value)
{
    char text[16];
    int len = snprintf(text, sizeof text, "%d\r\n", value);
    return write_file_whole(path, text, (size_t)len);
}
