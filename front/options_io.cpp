// Small text files of the game: number reading, folder making and whole-file
// replacement. See options_io.h.
#include "front/options_io.h"

#include <cstdlib>

#include "platform/kit.h"

bool open_number_text(const char* path, NumberText* text)
{
    *text = NumberText{};
    text->bytes = (char*)kit_read_whole_file(path, KIT_NUMBER_FILE_MAX_BYTES, &text->length);
    return text->bytes != nullptr;
}

void close_number_text(NumberText* text)
{
    free(text->bytes);
    *text = NumberText{};
}

static bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The byte where the reading stands, or -1 at the end of the text.
static int text_at(const NumberText* text)
{
    return text->at < text->length ? (unsigned char)text->bytes[text->at] : -1;
}

bool read_text_int(NumberText* text, int32_t* value)
{
    while (is_blank(text_at(text))) text->at++;
    bool negative = false;
    int c = text_at(text);
    if (c == '-' || c == '+') {
        negative = c == '-';
        text->at++;
    }
    c = text_at(text);
    if (c < '0' || c > '9') return false;
    // Digits beyond 32 bits are still taken, so the reading stops after the
    // whole number, but the number is refused.
    int64_t v = 0;
    bool too_big = false;
    for (; c >= '0' && c <= '9'; c = text_at(text)) {
        if (!too_big) {
            v = v * 10 + (c - '0');
            if (v > (int64_t)INT32_MAX + 1) too_big = true;
        }
        text->at++;
    }
    if (negative) v = -v;
    if (too_big || v > INT32_MAX || v < INT32_MIN) return false;
    *value = (int32_t)v;
    return true;
}

bool read_number_file(const char* path, int32_t lo, int32_t hi, int32_t* value)
{
    NumberText text;
    if (!open_number_text(path, &text)) return false;
    int32_t v = 0;
    bool ok = read_text_int(&text, &v) && v >= lo && v <= hi;
    close_number_text(&text);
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
