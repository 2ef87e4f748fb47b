// The SAVE and LOAD screens as state machines run one frame at a time:
// run_save_screen and run_load_screen open one, step it until it ends and
// close it; the steps are apart so that a caller can drive them frame by frame.
#pragma once

#include <cstdint>

constexpr int16_t LOAD_LIST_ROWS = 61;        // slots 0..60
constexpr int16_t SAVE_LIST_ROWS = 60;        // slots 1..60
constexpr int16_t SLOT_SCREEN_EXIT = 64;      // frames of the SAVE screen's result

// SAVE screen states (the LOAD screen only has the list).
enum : int16_t {
    SAVE_STATE_LIST = 0, SAVE_STATE_OVERWRITE = 1, SAVE_STATE_SAVED = 2, SAVE_STATE_FAILED = 3,
};

struct SlotScreen {
    uint8_t save_mode;                        // 1 SAVE, 0 LOAD
    int16_t state;
    int16_t frames_in_state;                  // frames since the state began, counted to 64
    uint8_t state_changed;                    // the state changed on this frame
    int16_t cursor_row;                       // list row under the cursor, -1 none
    int16_t top_row;                          // first of the eight visible rows
    int16_t question_cursor;                  // 0 YES, 1 NO, -1 none
    int16_t chosen_row;                       // row of the overwrite question
    int16_t exit_counter;                     // the SAVE screen ends at 64
    int32_t frames;                           // frames shown, for the pointer animation
    uint8_t cancel_hover;                     // the pointer is over CANCEL
    uint8_t done;                             // the screen has ended
    uint8_t result;                           // 1, or 0 when the window was closed
    uint8_t cancelled;                        // LOAD: left without loading
    int32_t background_image;
    int32_t dialog_image;
    int32_t up_arrow_images[2];               // tile 1 while the pointer is over it
    int32_t down_arrow_images[2];
};

void slot_screen_open(SlotScreen* s, uint8_t save_mode);
// One frame; false once the screen has ended.
bool slot_screen_frame(SlotScreen* s);
// Releases the images (and, for LOAD, ends the run's no-continue state);
// gives the screen's result.
uint8_t slot_screen_close(SlotScreen* s);

// Shared by both screens (saves_list.cpp).
bool pointer_over_cancel();
bool pointer_over_up_arrow();
bool pointer_over_down_arrow();
// The list cursor of a screen with `rows` rows, in mouse or button mode.
void update_slot_list_cursor(SlotScreen* s, int16_t rows);
// Arrow clicks and the wheel move the top row, wrapping between 0 and max_top.
void scroll_slot_list(SlotScreen* s, int16_t max_top);
void draw_slot_arrows(const SlotScreen* s);
// The pointer image, in mouse mode only.
void draw_slot_pointer(const SlotScreen* s);
