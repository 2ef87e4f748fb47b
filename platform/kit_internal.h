// Shared state of the kit's own source files (not for game code).
#pragma once
#include <cstdint>

#include "platform/kit.h"

// ---------------------------------------------------------------- handles
// A handle packs a slot index (low bits) and the slot's generation, so a
// handle stays invalid after its slot is freed and reused.
enum {
    KIT_HANDLE_INDEX_BITS = 14,
    KIT_HANDLE_INDEX_MASK = (1 << KIT_HANDLE_INDEX_BITS) - 1,
    KIT_HANDLE_GEN_MASK = 0xffff,
};
int kit_make_handle(int index, uint16_t* generation);

// ---------------------------------------------------------------- images
enum {
    KIT_MAX_IMAGES = 16384,
    KIT_MAX_STORES = 4096,
    KIT_BACK_IMAGE = 0,          // image slot 0 is the back buffer
};

// Pixels shared by a loaded sheet, its tiles and derived images.
struct KitPixelStore {
    uint32_t* data;
    int32_t refs;
};

struct KitImage {
    uint8_t used;
    uint8_t is_screen;           // a drawing target (KitMakeScreen or the back buffer)
    uint8_t soft_alpha;          // some pixel has alpha strictly between 0 and 255
    uint16_t generation;
    int32_t w, h;                // visible rectangle
    int32_t pitch;               // pixels per storage row
    uint32_t* pixels;            // first pixel of the rectangle
    int32_t store;               // KitPixelStore index, -1 for the back buffer
    uint32_t* runs;              // visible runs of each row (kit_row_runs), null: rows whole
};

// The runs of an image row: ranges of columns [start, end) that hold every
// pixel with alpha > 0 (short transparent gaps stay inside a run), packed as
// start | end << 16. A row may have none. Made at load for images (not for
// drawing targets, whose pixels change), so drawing with transparency can
// pass over transparent areas. Layout: h + 1 offsets, then the packed runs.
inline const uint32_t* kit_row_runs(const KitImage* im, int row, int* count) {
    const uint32_t* offsets = im->runs;
    *count = (int)(offsets[row + 1] - offsets[row]);
    return offsets + im->h + 1 + offsets[row];
}

extern KitImage kit_images[KIT_MAX_IMAGES];
extern KitPixelStore kit_stores[KIT_MAX_STORES];
extern uint32_t kit_back_pixels[KIT_PICTURE_W * KIT_PICTURE_H];
extern uint32_t kit_trans_color;         // 0x00RRGGBB made transparent at load

KitImage* kit_image(int handle);         // null for a bad handle; -2 is the back buffer
void kit_images_reset();                 // frees every image but the back buffer
// Takes ownership of malloc'ed 0xAARRGGBB pixels (w x h, packed) as a new
// store and makes an image of all of it; applies the transparent colour.
int kit_image_from_pixels(uint32_t* pixels, int w, int h, int apply_trans);

// ---------------------------------------------------------------- drawing state
struct KitDrawState {
    int target;                  // handle of the target, KIT_SCREEN_BACK for the back buffer
    uint32_t* pixels;            // target pixels
    int pitch, w, h;
    int clip_x1, clip_y1, clip_x2, clip_y2;  // exclusive x2, y2
    int blend_mode, blend_param;
    int bright_r, bright_g, bright_b;
    int filter;
    int opaque;                  // every target pixel has alpha 255 (see kit_blit)
};
extern KitDrawState kit_draw;
extern int kit_back_opaque;              // the back buffer has been cleared or filled whole
void kit_draw_reset();                   // back buffer target, full clip, no blend, bright 255

// One row of source pixels onto one row of the target, with the current
// blending, brightness and transparency. src holds n 0xAARRGGBB pixels.
struct KitSpan;
typedef void (*KitRowFn)(uint32_t* dst, const uint32_t* src, int n, const KitSpan* span);
// The same for n image pixels along a line: pixel i is the image's column
// (u + i * du) >> 16 of row (v + i * dv) >> 16 (16.16 fixed point), every one
// inside the image. Only for images whose pitch and height are below 32768.
typedef void (*KitLineFn)(uint32_t* dst, const uint32_t* pix, int pitch, int32_t u, int32_t v,
                          int32_t du, int32_t dv, int n, const KitSpan* span);
struct KitSpan {
    KitRowFn fn;
    KitLineFn line;
    int alpha;                   // strength applied to the source alpha, 0..256
    int br, bg, bb;              // brightness weights 0..256
    uint32_t opaque_mask;        // OR'ed into source pixels: 0xff000000 without transparency
    int plain;                   // fn only copies the visible pixels (no blend, no brightness)
    int weight;                  // binary source alpha: the weight of a visible pixel, 0..256
};
// The row routines of one instruction set: [mode][brightness][binary alpha]
// (the source alpha is 0 or 255, so a visible pixel's weight is constant).
struct KitRowFns {
    KitRowFn row;
    KitLineFn line;
};
struct KitRowTable {
    KitRowFns copy;
    KitRowFns blend[3][2][2];
};
void kit_rows_sse2(KitRowTable* table);  // x86-64 only
void kit_rows_avx2(KitRowTable* table);  // x86-64 only, for processors with AVX2
// Picks the row routine for the current state. soft_alpha: the source may
// hold partial alpha. Returns false when nothing would be drawn.
bool kit_span_setup(KitSpan* span, int trans, int soft_alpha);
// A row of one colour (boxes, circles, text use per-pixel coverage).
void kit_fill_row(uint32_t* dst, int n, uint32_t color, const KitSpan* span);

// Draws the target rectangle [x0, x1) x [y0, y1) (inside the drawing area)
// from image pixels one to one: target pixel (x0 + i, y0 + j) takes image
// column c0 + cdir * i, row r0 + rdir * j (cdir, rdir +1 or -1); with swap,
// column c0 + cdir * j, row r0 + rdir * i (quarter turns). Every image pixel
// reached must lie inside the image.
void kit_blit(const KitImage* im, int x0, int y0, int x1, int y1, int c0, int cdir, int r0,
              int rdir, int swap, const KitSpan* span);

// The faster ways of drawing, each giving exactly the pixels of the plain
// one; tests switch them off to compare.
enum {
    KIT_FAST_AXIS = 1,           // unrotated and quarter-turn images at scale 1 as blits
    KIT_FAST_RUNS = 2,           // transparent runs of image rows skipped
    KIT_FAST_VECTOR = 4,         // row routines and image sampling several pixels at a time
    KIT_FAST_ROWS = 8,           // row bounds of rotated images without 64-bit division
    KIT_FAST_WIDE = 16,          // eight pixels at a time where the processor has AVX2
    KIT_FAST_ALL = 31,
};
extern int kit_fast_paths;

// ---------------------------------------------------------------- screen and window
struct KitScreen {
    int initialised;
    int headless;
    int window_mode;             // 1 window, 0 full screen
    int width, height;           // KitSetScreenMode size
    int present_x1, present_y1, present_x2, present_y2;  // picture rect on the screen
    int shown_x1, shown_y1, shown_x2, shown_y2;          // as of the last flip (mouse mapping)
    int icon_id;
    int mouse_visible;
    int mouse_may_leave;
    char title[128];
};
extern KitScreen kit_screen;

// ---------------------------------------------------------------- sub-systems
int kit_audio_init(int headless);        // 0, even without a device (silence)
void kit_audio_quit();
void kit_audio_advance(int ms);          // headless: the mixer runs for ms of virtual time
void kit_audio_pump();                   // no device: the mixer follows the real clock
int kit_input_init(int headless);
void kit_input_quit();
void kit_input_begin_events();           // before each pump: forget last frame's taps
void kit_input_event(const void* sdl_event);  // one SDL_Event
void kit_input_apply_script();           // scripted input of the KitTest calls
int kit_text_init();
void kit_text_quit();
void kit_text_reset();                   // drops the font and its glyphs (screen mode change)
void kit_clock_reset();
void kit_files_close_all();

// Own sine/cosine, the same on every machine.
void kit_sin_cos(double angle, double* s, double* c);
