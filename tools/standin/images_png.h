// PNG writing for the stand-in images.
#pragma once
#include <cstdint>

// Writes w x h pixels (0x00RRGGBB, row after row) as an 8-bit RGB PNG.
// False when the file cannot be written; no half-written file is left.
bool standin_write_png(const char *path, const uint32_t *pixels, int w, int h);
