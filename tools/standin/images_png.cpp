// PNG writing for the stand-in images through libpng.
#include "tools/standin/images_png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/standin/images_canvas.h"
#include "tools/standin/standin.h"

// libpng calls this on a fatal error; jumping back with 1 makes the setjmp in write_png return
// nonzero, so the write is abandoned and cleaned up there.
static void png_error_exit(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped, so they neither print nor stop the write.
static void png_warning_ignore(png_structp, png_const_charp) {}

static bool write_png(const char *path, const uint32_t *pixels, int w, int h, bool alpha)
{
    FILE *f = fopen(path, "wb");
    if (!f) return false;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_exit, png_warning_ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> row((size_t)w * channels);
    bool ok = png && info;
    // setjmp returns 0 on the first pass and runs the write below; after a libpng error it returns
    // again with a nonzero value, ok turns false and control falls to the shared cleanup.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8,
                     alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; y++) {
            const uint32_t *src = pixels + (size_t)y * w;
            for (int x = 0; x < w; x++) {
                png_byte *out = &row[(size_t)x * channels];
                // Channels come from the packed word by shifting: 0x80FF4020 gives R 0xFF, G 0x40,
                // B 0x20 and, with alpha, A 0x80.
                out[0] = (png_byte)(src[x] >> 16);
                out[1] = (png_byte)(src[x] >> 8);
                out[2] = (png_byte)src[x];
                if (alpha) out[3] = (png_byte)(src[x] >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failing fclose can mean buffered data never reached the disk, so it counts as a failure
    // too.
    if (fclose(f) != 0) ok = false;
    if (!ok) remove(path);
    return ok;
}

bool standin_write_png(const char *path, const uint32_t *pixels, int w, int h)
{
    return write_png(path, pixels, w, h, false);
}

bool standin_write_png_alpha(const char *path, const uint32_t *pixels, int w, int h)
{
    return write_png(path, pixels, w, h, true);
}

bool standin_write_canvas(const char *data_dir, const char *game_path, const Canvas &c,
                          bool alpha)
{
    // A leading "data/" is dropped and the rest is joined to data_dir: "data/img/logo.png" with
    // data_dir "out" gives "out/img/logo.png" and the folder "out/img".
    const char *rest = strncmp(game_path, "data/", 5) == 0 ? game_path + 5 : game_path;
    std::string file = std::string(data_dir) + "/" + rest;
    std::string folder = file.substr(0, file.rfind('/'));
    bool ok = standin_make_folder(folder.c_str()) &&
              write_png(file.c_str(), c.px.data(), c.w, c.h, alpha);
    if (!ok) fprintf(stderr, "make_standin_data: cannot write %s\n", file.c_str());
    return ok;
}
