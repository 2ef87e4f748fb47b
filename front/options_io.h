// Reading and writing the small decimal text files under "option/" and the
// screenshot folder: numbers are read as a formatted stream extraction reads
// them, and every file is replaced whole (a temporary file renamed over the
// old one), so a crash or a full disk never leaves half a file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int32_t GAME_FILE_PATH_SIZE = 4096;

// A small file of numbers read whole, and how far its reading has gone.
struct NumberText {
    char* bytes;       // the file and a 0 after it (malloc'ed), null when none was read
    size_t length;
    size_t at;
};

// Reads a file of numbers whole (its name matched without regard to case).
// False, with nothing held, when it is missing, is no regular file (a
// folder, a pipe) or is larger than KIT_NUMBER_FILE_MAX_BYTES: such a file
// is refused from its size, unread, as one that holds no number.
bool open_number_text(const char* path, NumberText* text);
void close_number_text(NumberText* text);

// The next number of the text: leading white space (CR and LF included) is
// skipped, then an optional sign and decimal digits are taken. False when no
// number starts there or it does not fit 32 bits; the reading then stands
// where it stopped.
bool read_text_int(NumberText* text, int32_t* value);

// The first number of a file when it lies within lo..hi; false (value
// untouched) when the file is missing, holds no number first or one out of range.
bool read_number_file(const char* path, int32_t lo, int32_t hi, int32_t* value);

// Replaces a file with the given bytes through the kit's one write path
// (kit_replace_file), making its folders first when they are missing.
// False, with the old file untouched, when any step fails; the kit says why
// on stderr, once per file in a run.
bool write_file_whole(const char* path, const char* bytes, size_t length);

// A decimal number and the CR LF line end as the whole file.
bool write_number_file(const char* path, int32_t value);
