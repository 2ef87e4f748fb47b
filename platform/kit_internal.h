// Shared state of the kit's own source files (not for game code).
#pragma once
#include <cstddef>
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
    // The box [x1, x2) x [y1, y2) holding every pixel with alpha > 0 (the
    // whole image when there is no run table; empty: x1 = x2).
    int32_t vis_x1, vis_y1, vis_x2, vis_y2;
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
    int opaque;                  // every target pixel has alpha 255 (kit_may_skip_hidden)
};
extern KitDrawState kit_draw;
extern int kit_back_opaque;              // the back buffer has been cleared or filled whole
void kit_draw_reset();                   // back buffer target, full clip, no blend, bright 255

// The faster ways of drawing, each giving exactly the pixels of the plain
// one; tests switch them off to compare.
enum {
    KIT_FAST_AXIS = 1,           // unrotated and quarter-turn images at scale 1 as blits
    KIT_FAST_RUNS = 2,           // transparent pixels left out (kit_may_skip_hidden)
    KIT_FAST_VECTOR = 4,         // row routines and image sampling several pixels at a time
    KIT_FAST_ROWS = 8,           // row bounds of rotated images without 64-bit division, over
                                 // the rows their visible box reaches only
    KIT_FAST_WIDE = 16,          // eight pixels at a time where the processor has AVX2
    KIT_FAST_ALL = 31,
};
extern int kit_fast_paths;

// One row of source pixels onto one row of the target, with the current
// blending, brightness and transparency. src holds n 0xAARRGGBB pixels.
struct KitSpan;
typedef void (*KitRowFn)(uint32_t* dst, const uint32_t* src, int n, const KitSpan* span);

// Image pixels one to one onto the target rows dst + j * dst_pitch, n pixels
// each (see kit_blit for c0, cdir, r0, rdir, swap). With runs_of (the image),
// only the runs of its rows (kit_row_runs) are drawn.
struct KitBlitRows {
    uint32_t* dst;
    const uint32_t* pix;
    int dst_pitch, pitch, rows, n;
    int c0, cdir, r0, rdir, swap;
    const KitImage* runs_of;
};
typedef void (*KitBlitFn)(const KitBlitRows* rows, const KitSpan* span);

// Rows of a rotated or scaled image: row r draws the pixels k = first[r] ..
// last[r] (none when first > last) from dst + r * dst_pitch on, each taking
// the image's column u >> 16 of row v >> 16, with u = u0 + r * uy + k * ux and
// v = v0 + r * vy + k * vx (16.16 fixed point), all inside the image.
struct KitLineRows {
    uint32_t* dst;
    const uint32_t* pix;
    int dst_pitch, pitch, rows;
    const int32_t* first;
    const int32_t* last;
    int64_t u0, v0, ux, uy, vx, vy;
};
typedef void (*KitLinesFn)(const KitLineRows* rows, const KitSpan* span);

struct KitSpan {
    KitRowFn fn;
    KitBlitFn blit;
    KitLinesFn lines;            // only for images whose pitch and height are below 32768
    int alpha;                   // strength applied to the source alpha, 0..256
    int br, bg, bb;              // brightness weights 0..256
    uint32_t opaque_mask;        // OR'ed into source pixels: 0xff000000 without transparency
    int plain;                   // fn only copies the visible pixels (no blend, no brightness)
    int weight;                  // binary source alpha: the weight of a visible pixel, 0..256
};
// The routines of one instruction set: [mode][brightness][binary alpha]
// (the source alpha is 0 or 255, so a visible pixel's weight is constant).
struct KitRowFns {
    KitRowFn row;
    KitBlitFn blit;
    KitLinesFn lines;
};
struct KitRowTable {
    KitRowFns copy;
    KitRowFns blend[3][2][2];
};
// Through the span's row routine, for any image and instruction set.
void kit_blit_by_rows(const KitBlitRows* rows, const KitSpan* span);
void kit_lines_by_samples(const KitLineRows* rows, const KitSpan* span);
void kit_rows_sse2(KitRowTable* table);  // x86-64 only
void kit_rows_avx2(KitRowTable* table);  // x86-64 only, for processors with AVX2

// Whether the source pixels with alpha 0 may be left out of a drawing (the
// runs of an image row, the visible box). Under transparency such a pixel
// leaves the target pixel as it was, except that the blending routines write
// its alpha as 255: so only for the plain copy, or when every target pixel
// already has alpha 255.
inline bool kit_may_skip_hidden(const KitSpan* sp) {
    return (kit_fast_paths & KIT_FAST_RUNS) && !sp->opaque_mask && (sp->plain || kit_draw.opaque);
}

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
    int full_screen_refused;     // full screen was asked for and not granted in this run
    char title[128];
};
extern KitScreen kit_screen;

// A video driver that shows nothing (offscreen, dummy) is taken only when
// asked names it (the SDL_VIDEODRIVER list); every other driver is taken.
bool kit_driver_allowed(const char* driver, const char* asked);
// One line on why no display could be reached, from DISPLAY and WAYLAND_DISPLAY.
void kit_describe_missing_display(char* out, size_t size);
// The window's size as the windowing system has it; false where only SDL
// can tell (any driver but X11).
bool kit_system_window_size(void* window, int* w, int* h);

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
// A file or folder this process made at path: added to its folder's held
// listing (kit_hold_folder_listings), if there is one.
void kit_note_made(const char* path);

// Own sine/cosine, the same on every machine.
void kit_sin_cos(double angle, double* s, double* c);

// ---------------------------------------------------------------- files
// The process that made a temporary name "<file>.vexil-<pid>-<n>.tmp" of
// the kit's writes; -1 for any other name.
long kit_temp_owner(const char* name);
