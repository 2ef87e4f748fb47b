// PNG writing for the stand-in images through libpng.
#include "tools/standin/images_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

static void png_error_exit(png_structp png, png_const_charp) { png_longjmp(png, 1); }
static void png_warning_ignore(png_structp, png_const_charp) {}

bool standin_write_png(const char *path, const uint32_t *pixels, int w, int h)
{
    FILE *f = fopen(path, "wb");
    if (!f) return false;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_exit, png_warning_ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((size_t)w * 3);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; y++) {
            const uint32_t *src = pixels + (size_t)y * w;
            for (int x = 0; x < w; x++) {
                row[(size_t)x * 3] = (png_byte)(src[x] >> 16);
                row[(size_t)x * 3 + 1] = (png_byte)(src[x] >> 8);
                row[(size_t)x * 3 + 2] = (png_byte)src[x];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (fclose(f) != 0) ok = false;
    if (!ok) remove(path);
    return ok;
}
