// PNG writing for the stand-in images.
#pragma once
#include <cstdint>

struct Canvas;

// Writes w x h pixels (0x00RRGGBB, row after row) as an 8-bit RGB PNG.
// False when the file cannot be written; no half-written file is left.
bool standin_write_png(const char *path, const uint32_t *pixels, int w, int h);
// The same for 0xAARRGGBB pixels as an 8-bit RGBA PNG (soft transparency).
bool standin_write_png_alpha(const char *path, const uint32_t *pixels, int w, int h);

// Writes a canvas where the game reads game_path ("data/...") in the data
// folder, making the folders on the way; alpha keeps the canvas's alpha byte.
bool standin_write_canvas(const char *data_dir, const char *game_path, const Canvas &c,
                          bool alpha);
