// Screenshots: the picture of the current drawing target as a 24-bit BMP,
// made in memory and written through the kit's one write path, so a failed
// write leaves no half-written file behind; a new screenshot never takes the
// place of an existing file.
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

static void put16(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
static void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The rectangle of the current target as the bytes of a BMP file (malloc'd);
// null when the rectangle holds nothing.
static uint8_t* make_bmp(int x1, int y1, int x2, int y2, size_t* size) {
    const uint32_t* pixels = kit_draw.pixels;
    int pitch = kit_draw.pitch;
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > kit_draw.w) x2 = kit_draw.w;
    if (y2 > kit_draw.h) y2 = kit_draw.h;
    if (x1 >= x2 || y1 >= y2) return nullptr;
    int w = x2 - x1, h = y2 - y1;
    int row_bytes = (w * 3 + 3) & ~3;
    uint32_t image_size = (uint32_t)row_bytes * (uint32_t)h;
    uint8_t header[54] = {'B', 'M'};
    put32(header + 2, 54 + image_size);
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, (uint32_t)w);
    put32(header + 22, (uint32_t)h);
    put16(header + 26, 1);
    put16(header + 28, 24);
    put32(header + 34, image_size);
    put32(header + 38, 2835);
    put32(header + 42, 2835);

    *size = 54 + (size_t)image_size;
    uint8_t* file = (uint8_t*)malloc(*size);
    if (!file) return nullptr;
    memcpy(file, header, 54);
    uint8_t* row = file + 54;
    for (int y = h - 1; y >= 0; y--, row += row_bytes) {
        const uint32_t* src = pixels + (size_t)(y1 + y) * pitch + x1;
        memset(row, 0, (size_t)row_bytes);
        for (int x = 0; x < w; x++) {
            row[x * 3] = (uint8_t)src[x];
            row[x * 3 + 1] = (uint8_t)(src[x] >> 8);
            row[x * 3 + 2] = (uint8_t)(src[x] >> 16);
        }
    }
    return file;
}

int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path, int type) {
    if (!path || type != KIT_IMAGE_BMP) return -1;
    size_t size = 0;
    uint8_t* file = make_bmp(x1, y1, x2, y2, &size);
    if (!file) return -1;
    bool ok = kit_replace_file(path, file, size);
    free(file);
    return ok ? 0 : -1;
}

int kit_save_draw_screen_new(int x1, int y1, int x2, int y2, const char* path) {
    if (!path) return KIT_NOT_SAVED;
    // A taken name is told before the picture is made: a search for a free
    // number may pass many.
    char real[4096];
    if (kit_resolve_path(path, real, sizeof real)) return KIT_NAME_TAKEN;
    size_t size = 0;
    uint8_t* file = make_bmp(x1, y1, x2, y2, &size);
    if (!file) return KIT_NOT_SAVED;
    int result = kit_create_file(path, file, size);
    free(file);
    return result;
}
