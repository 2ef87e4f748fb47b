// Images: the handle pool, PNG loading, tiles, derived images and screens.
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>

#include "platform/kit_internal.h"

KitImage kit_images[KIT_MAX_IMAGES];
KitPixelStore kit_stores[KIT_MAX_STORES];
uint32_t kit_back_pixels[KIT_PICTURE_W * KIT_PICTURE_H];
uint32_t kit_trans_color = 0xff00ff;

int kit_make_handle(int index, uint16_t* generation) {
    if (*generation == 0) *generation = 1;
    return (int)(((uint32_t)*generation << KIT_HANDLE_INDEX_BITS) | (uint32_t)index);
}

static void back_image_setup() {
    KitImage* b = &kit_images[KIT_BACK_IMAGE];
    b->used = 1;
    b->is_screen = 1;
    b->soft_alpha = 0;
    b->w = KIT_PICTURE_W;
    b->h = KIT_PICTURE_H;
    b->pitch = KIT_PICTURE_W;
    b->pixels = kit_back_pixels;
    b->store = -1;
    b->runs = nullptr;
    b->vis_x1 = b->vis_y1 = 0;
    b->vis_x2 = b->w;
    b->vis_y2 = b->h;
}

KitImage* kit_image(int handle) {
    if (handle == KIT_SCREEN_BACK) {
        if (!kit_images[KIT_BACK_IMAGE].used) back_image_setup();
        return &kit_images[KIT_BACK_IMAGE];
    }
    if (handle <= 0) return nullptr;
    int index = handle & KIT_HANDLE_INDEX_MASK;
    int gen = (handle >> KIT_HANDLE_INDEX_BITS) & KIT_HANDLE_GEN_MASK;
    if (index == KIT_BACK_IMAGE || index >= KIT_MAX_IMAGES) return nullptr;
    KitImage* im = &kit_images[index];
    if (!im->used || im->generation != gen) return nullptr;
    return im;
}

static int alloc_store(uint32_t* data) {
    for (int i = 0; i < KIT_MAX_STORES; i++) {
        if (!kit_stores[i].data) {
            kit_stores[i].data = data;
            kit_stores[i].refs = 0;
            return i;
        }
    }
    return -1;
}

static void release_store(int s) {
    if (s < 0) return;
    if (--kit_stores[s].refs <= 0) {
        free(kit_stores[s].data);
        kit_stores[s].data = nullptr;
        kit_stores[s].refs = 0;
    }
}

// Transparent gaps shorter than this stay inside a run: the row routine
// passes over a few transparent pixels faster than a new run starts.
enum { KIT_RUN_GAP = 8 };

// Finds the runs of one row (see kit_row_runs), writing them to out when it
// is not null; gives their count. Sets *soft on partial alpha.
static int row_runs(const uint32_t* row, int w, uint32_t* out, bool* soft) {
    int count = 0, x = 0;
    while (x < w) {
        while (x < w && !(row[x] >> 24)) x++;
        if (x == w) break;
        int start = x, end;
        for (;;) {
            for (; x < w && (row[x] >> 24); x++) {
                if ((row[x] >> 24) != 255) *soft = true;
            }
            end = x;
            while (x < w && !(row[x] >> 24)) x++;
            if (x == w || x - end >= KIT_RUN_GAP) break;
        }
        if (out) out[count] = (uint32_t)start | (uint32_t)end << 16;
        count++;
    }
    return count;
}

// The run table of an image; null when every row is one whole run (or the
// image is too wide for the packing, or memory is short). Sets *soft when
// some pixel has alpha strictly between 0 and 255.
static uint32_t* make_runs(const uint32_t* p, int w, int h, int pitch, bool* soft) {
    *soft = false;
    size_t total = 0;
    bool whole = true;
    for (int y = 0; y < h; y++) {
        const uint32_t* row = p + (size_t)y * pitch;
        int n = row_runs(row, w, nullptr, soft);
        total += (size_t)n;
        if (n != 1 || !(row[0] >> 24) || !(row[w - 1] >> 24)) whole = false;
    }
    if (whole || w > 65535) return nullptr;
    uint32_t* runs = (uint32_t*)malloc(((size_t)h + 1 + total) * 4);
    if (!runs) return nullptr;
    uint32_t* packed = runs + h + 1;
    uint32_t at = 0;
    bool unused;
    for (int y = 0; y < h; y++) {
        runs[y] = at;
        at += (uint32_t)row_runs(p + (size_t)y * pitch, w, packed + at, &unused);
    }
    runs[h] = at;
    return runs;
}

// The box of the visible pixels from the run table (see KitImage).
static void find_visible_box(KitImage* im) {
    im->vis_x1 = im->vis_y1 = 0;
    im->vis_x2 = im->w;
    im->vis_y2 = im->h;
    if (!im->runs) return;
    int x1 = im->w, x2 = 0, y1 = im->h, y2 = 0;
    for (int y = 0; y < im->h; y++) {
        int count;
        const uint32_t* run = kit_row_runs(im, y, &count);
        if (count == 0) continue;
        int a = (int)(run[0] & 0xffff), b = (int)(run[count - 1] >> 16);
        x1 = a < x1 ? a : x1;
        x2 = b > x2 ? b : x2;
        y1 = y < y1 ? y : y1;
        y2 = y + 1;
    }
    if (x1 >= x2) x1 = x2 = y1 = y2 = 0;
    im->vis_x1 = x1, im->vis_x2 = x2, im->vis_y1 = y1, im->vis_y2 = y2;
}

// A new image slot over a rectangle of a store; -1 when the pool is full.
static int new_image(int store, uint32_t* first, int w, int h, int pitch, int is_screen) {
    for (int i = 1; i < KIT_MAX_IMAGES; i++) {
        KitImage* im = &kit_images[i];
        if (im->used) continue;
        im->used = 1;
        im->is_screen = (uint8_t)is_screen;
        im->w = w;
        im->h = h;
        im->pitch = pitch;
        im->pixels = first;
        im->store = store;
        bool soft = false;
        im->runs = is_screen ? nullptr : make_runs(first, w, h, pitch, &soft);
        im->soft_alpha = soft;
        find_visible_box(im);
        kit_stores[store].refs++;
        return kit_make_handle(i, &im->generation);
    }
    return -1;
}

// Frees an image slot; its handle stays invalid from now on.
static void release_image(KitImage* im) {
    int s = im->store;
    free(im->runs);
    im->runs = nullptr;
    im->used = 0;
    im->pixels = nullptr;
    im->store = -1;
    im->generation = (uint16_t)(im->generation + 1);
    if (im->generation == 0) im->generation = 1;
    release_store(s);
}

static void apply_trans_color(uint32_t* p, size_t n) {
    for (size_t i = 0; i < n; i++) {
        if ((p[i] & 0xffffff) == kit_trans_color) p[i] &= 0xffffff;
    }
}

int kit_image_from_pixels(uint32_t* pixels, int w, int h, int apply_trans) {
    if (apply_trans) apply_trans_color(pixels, (size_t)w * h);
    int s = alloc_store(pixels);
    if (s < 0) {
        free(pixels);
        return -1;
    }
    int handle = new_image(s, pixels, w, h, w, 0);
    if (handle < 0) {
        free(pixels);
        kit_stores[s].data = nullptr;
    }
    return handle;
}

int KitCreateImageFromPixels(const uint32_t* pixels, int w, int h, int pitch) {
    if (!pixels || w <= 0 || h <= 0 || pitch < w) return -1;
    uint32_t* copy = (uint32_t*)malloc((size_t)w * h * 4);
    if (!copy) return -1;
    for (int y = 0; y < h; y++) memcpy(copy + (size_t)y * w, pixels + (size_t)y * pitch, (size_t)w * 4);
    return kit_image_from_pixels(copy, w, h, 1);
}

// ---------------------------------------------------------------- PNG

struct PngRead {
    uint8_t* file;               // the whole file, read at most KIT_IMAGE_MAX_BYTES
    size_t size, at;
    png_structp png;
    png_infop info;
    uint32_t* pixels;
    png_bytep* rows;
};

// A broken file is an ordinary failure (-1): nothing is printed.
static void png_fail(png_structp png, png_const_charp message) { png_longjmp(png, 1); }
static void png_warn(png_structp png, png_const_charp message) {}

// libpng's reads come from the file in memory; one past its end is a failure.
static void png_read_memory(png_structp png, png_bytep out, png_size_t length) {
    PngRead* r = (PngRead*)png_get_io_ptr(png);
    if (length > r->size - r->at) png_error(png, "short");
    memcpy(out, r->file + r->at, length);
    r->at += length;
}

// Decodes a PNG into malloc'ed 0xAARRGGBB pixels; null on any failure. A
// file larger than any picture needs is refused from its size, unread.
static uint32_t* read_png(const char* path, int* out_w, int* out_h) {
    // Static, so that what setjmp's longjmp path reads is in memory.
    static PngRead r;
    r = PngRead{};
    r.file = kit_read_whole_file(path, KIT_IMAGE_MAX_BYTES, &r.size);
    if (!r.file) return nullptr;
    if (r.size < 8 || png_sig_cmp(r.file, 0, 8) != 0) {
        free(r.file);
        return nullptr;
    }
    r.at = 8;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_warn);
    if (!r.png) {
        free(r.file);
        return nullptr;
    }
    r.info = png_create_info_struct(r.png);
    if (!r.info || setjmp(png_jmpbuf(r.png))) {
        png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
        free(r.pixels);
        free(r.rows);
        free(r.file);
        return nullptr;
    }
    png_set_read_fn(r.png, &r, png_read_memory);
    png_set_sig_bytes(r.png, 8);
    // libpng refuses a larger header itself, before reading any picture data.
    png_set_user_limits(r.png, KIT_IMAGE_MAX_SIDE, KIT_IMAGE_MAX_SIDE);
    png_read_info(r.png, r.info);
    png_uint_32 w = png_get_image_width(r.png, r.info);
    png_uint_32 h = png_get_image_height(r.png, r.info);
    int color = png_get_color_type(r.png, r.info);
    if (w == 0 || h == 0 || w > KIT_IMAGE_MAX_SIDE || h > KIT_IMAGE_MAX_SIDE)
        png_error(r.png, "size");
    // Exact 8-bit BGRA bytes (= 0xAARRGGBB words on little-endian), no gamma.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    png_set_bgr(r.png);
    png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != w * 4) png_error(r.png, "format");
    r.pixels = (uint32_t*)malloc((size_t)w * h * 4);
    r.rows = (png_bytep*)malloc(sizeof(png_bytep) * h);
    if (!r.pixels || !r.rows) png_error(r.png, "memory");
    for (png_uint_32 y = 0; y < h; y++) r.rows[y] = (png_bytep)(r.pixels + (size_t)y * w);
    png_read_image(r.png, r.rows);
    png_read_end(r.png, nullptr);
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    free(r.rows);
    free(r.file);
    // The bytes are B, G, R, A in memory; make the words endian-independent.
    uint8_t* b = (uint8_t*)r.pixels;
    for (size_t i = 0; i < (size_t)w * h; i++) {
        r.pixels[i] = (uint32_t)b[i * 4] | (uint32_t)b[i * 4 + 1] << 8 |
                      (uint32_t)b[i * 4 + 2] << 16 | (uint32_t)b[i * 4 + 3] << 24;
    }
    *out_w = (int)w;
    *out_h = (int)h;
    return r.pixels;
}

// ---------------------------------------------------------------- kit calls

int KitSetTransColor(int r, int g, int b) {
    kit_trans_color = (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
    return 0;
}

uint32_t* KitReadPngPixels(const char* path, int* w, int* h) { return read_png(path, w, h); }

int KitLoadImage(const char* path, int not_used) {
    if (KitEndRequested()) return -1;
    int w, h;
    uint32_t* pixels = read_png(path, &w, &h);
    if (!pixels) return -1;
    return kit_image_from_pixels(pixels, w, h, 1);
}

int KitLoadImageTiles(const char* path, int count, int columns, int rows, int w, int h,
                      int* out, int not_used) {
    if (!out || count <= 0) return -1;
    for (int i = 0; i < count; i++) out[i] = -1;
    if (columns <= 0 || rows <= 0 || w <= 0 || h <= 0 || KitEndRequested()) return -1;
    int sw, sh;
    uint32_t* pixels = read_png(path, &sw, &sh);
    if (!pixels) return -1;
    apply_trans_color(pixels, (size_t)sw * sh);
    int s = alloc_store(pixels);
    if (s < 0) {
        free(pixels);
        return -1;
    }
    kit_stores[s].refs++;  // held while the tiles are cut
    for (int i = 0; i < count; i++) {
        int x = (i % columns) * w, y = (i / columns) * h;
        if (x + w > sw || y + h > sh) continue;  // a tile beyond the sheet stays -1
        out[i] = new_image(s, pixels + (size_t)y * sw + x, w, h, sw, 0);
    }
    release_store(s);
    return 0;
}

int KitDeriveImage(int x, int y, int w, int h, int source) {
    KitImage* src = kit_image(source);
    if (!src || src->store < 0 || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > src->w ||
        y + h > src->h)
        return -1;
    return new_image(src->store, src->pixels + (size_t)y * src->pitch + x, w, h, src->pitch,
                     src->is_screen);
}

int KitDeleteImage(int handle, int not_used) {
    KitImage* im = kit_image(handle);
    if (!im || im == &kit_images[KIT_BACK_IMAGE]) return -1;
    if (kit_draw.target == handle) kit_draw_reset();
    release_image(im);
    return 0;
}

void kit_images_reset() {
    for (int i = 1; i < KIT_MAX_IMAGES; i++) {
        if (kit_images[i].used) release_image(&kit_images[i]);
    }
    back_image_setup();
    kit_draw_reset();
}

int KitGetImageSize(int handle, int* w, int* h) {
    KitImage* im = kit_image(handle);
    if (!im) return -1;
    if (w) *w = im->w;
    if (h) *h = im->h;
    return 0;
}

int KitMakeScreen(int w, int h, int use_alpha) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return -1;
    uint32_t* pixels = (uint32_t*)malloc((size_t)w * h * 4);
    if (!pixels) return -1;
    for (size_t i = 0; i < (size_t)w * h; i++) pixels[i] = 0xff000000u;
    int s = alloc_store(pixels);
    if (s < 0) {
        free(pixels);
        return -1;
    }
    int handle = new_image(s, pixels, w, h, w, 1);
    if (handle < 0) {
        free(pixels);
        kit_stores[s].data = nullptr;
    }
    return handle;
}

const uint32_t* KitGetScreenPixels(int handle, int* pitch) {
    KitImage* im = kit_image(handle);
    if (!im || !im->is_screen) return nullptr;
    if (pitch) *pitch = im->pitch;
    return im->pixels;
}

const uint32_t* KitGetImagePixels(int handle, int* w, int* h, int* pitch) {
    KitImage* im = kit_image(handle);
    if (!im) return nullptr;
    if (w) *w = im->w;
    if (h) *h = im->h;
    if (pitch) *pitch = im->pitch;
    return im->pixels;
}
