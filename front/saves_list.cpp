// The slot list shared by the SAVE and LOAD screens: its rows read from the
// slot files, its page of eight rows, the cursor, the scroll arrows and the
// pointer areas.
#include <cstdio>
#include <cstring>

#include "core/game_state.h"
#include "front/draw_common.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/saves.h"
#include "front/saves_screens.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"

constexpr int32_t LIST_FIRST_Y = 105;
constexpr int32_t LIST_ROW_STEP = 38;
// Row text is drawn at y + 7, so each pointer band begins at the text: 105 + 7 = 112 for the first
// row, then one more band every 38 pixels.
constexpr int32_t LIST_CURSOR_TOP = 112;      // rows the pointer picks: 112 + 38k, 38 high
// pointer_over_arrow uses inclusive bounds, so an arrow covers x 304..336 and 33 pixels in each
// direction.
constexpr int32_t ARROW_X = 304, ARROW_UP_Y = 54, ARROW_DOWN_Y = 407, ARROW_SIZE = 32;
constexpr int32_t EMPTY_ROW_DIFFICULTY = 4;   // the empty difficulty name
// For example, areas 1 to 12 are stage 1, and area 13 is stage 2: (13 - 1) / 12 + 1 = 2.
constexpr int32_t AREAS_PER_STAGE = 12;

static void empty_row(int32_t r)
{
    // These values draw as a blank row: empty texts, no HP bar for 0, no score for -1, and the
    // empty difficulty name.
    slot_date_texts[r][0] = 0;
    slot_stage_texts[r][0] = 0;
    slot_difficulty[r] = EMPTY_ROW_DIFFICULTY;
    slot_hp[r] = 0;
    slot_scores[r] = -1;
    slot_used[r] = 0;
}

void fill_save_slot_list(uint8_t save_mode)
{
    kit_hold_folder_listings();  // one listing of option/sav/ for every slot
    int32_t rows = save_mode == 1 ? SAVE_LIST_ROWS : LOAD_LIST_ROWS;
    int32_t first_slot = save_mode == 1 ? 1 : 0;
    // Every row is visited, so the rows beyond the current screen's count are emptied too and
    // never show an earlier screen's slots.
    for (int32_t r = 0; r < SAVE_SLOT_COUNT; r++) {
        int32_t year, month, day, hour, minute, score;
        int16_t d, area, hp;
        if (r >= rows || !save_slot_read_header(r + first_slot, &year, &month, &day, &hour,
                                                &minute, &d, &area, &score, &hp)) {
            empty_row(r);
            continue;
        }
        snprintf(slot_date_texts[r], SAVE_SLOT_TEXT, "%04d/%02d/%02d %02d:%02d", year, month, day,
                 hour, minute);
        // An area above LAST_AREA shows as stage -1. For example, area 25 gives (24 / 12) + 1 = 3.
        int32_t stage = area <= LAST_AREA ? (area - 1) / AREAS_PER_STAGE + 1 : -1;
        // The header has passed the slot range checks, so d lies in 0..3. %6s pads the name to six
        // characters on the right.
        snprintf(slot_stage_texts[r], SAVE_SLOT_TEXT, "%6s %d-%02d", difficulty_names[d], stage,
                 area_number_in_stage(area));
        slot_difficulty[r] = d;
        slot_hp[r] = hp;
        slot_scores[r] = score;
        slot_used[r] = 1;
    }
    kit_release_folder_listings();
}

// The hit-point bar: red-tinted when short, green-tinted when full; 1 pixel
// for any hit points above 0, nothing at all for none.
static void draw_hp_bar(int32_t y, int32_t hp)
{
    // Full HP gives 96 pixels, which fills the frame from 418 up to 514.
    int32_t w = hp * 96 / PLAYER_HP_MAX;
    if (hp > 0 && w == 0) w = 1;
    if (w <= 0) return;
    KitDrawBox(417, y + 10, 515, y + 20, KitGetColor(64, 64, 64), 1);
    // The tint slides from (254, 160, 155) at w = 1 to (159, 255, 155) at w = 96.
    KitDrawBox(418, y + 11, 418 + w, y + 19, KitGetColor(255 - w, 159 + w, 155), 1);
}

void draw_save_slot_list(int16_t top_row, int16_t cursor_row, uint8_t save_mode,
                         uint8_t cancel_highlighted)
{
    // A half-alpha black box over the whole screen dims the background behind the list.
    KitSetBlendMode(KIT_BLEND_ALPHA, 128);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
    blend_off();
    draw_text(287, 20, save_mode == 1 ? "SAVE" : "LOAD", 1);
    draw_text(540, 440, "CANCEL", cancel_highlighted);
    draw_small_text(20, 86, "FILE");
    draw_small_text(82, 86, "DATE");
    draw_small_text(283, 86, "STAGE");
    draw_small_text(417, 86, "HP");
    draw_small_text(521, 86, "SCORE");

    for (int32_t k = 0; k < SAVE_LIST_VISIBLE_ROWS; k++) {
        int32_t y = LIST_FIRST_Y + LIST_ROW_STEP * k;
        int32_t r = top_row + k;
        if (r < 0 || r >= SAVE_SLOT_COUNT) continue;
        // The highlight is drawn before the row's text, so the text lies on top of it.
        if (r == cursor_row) {
            KitSetBlendMode(KIT_BLEND_ALPHA, 192);
            KitDrawImage(14, y - 1, save_select_image, 1);
            blend_off();
        }
        if (save_mode == 1) {
            // SAVE numbers a row r + 1 because that is its slot. LOAD shows row 0 as AUTO SAVE and
            // numbers the others by their own row.
            draw_small_number(23, y + 7, r + 1, 2);
        } else if (r == 0) {
            draw_small_text(20, y, "AUTO");
            draw_small_text(20, y + 14, "SAVE");
        } else {
            draw_small_number(23, y + 7, r, 2);
        }
        draw_small_text(82, y + 7, slot_date_texts[r]);
        draw_small_text(283, y + 7, slot_stage_texts[r]);
        draw_hp_bar(y, slot_hp[r]);
        if (slot_scores[r] >= 0) draw_small_number(521, y + 7, slot_scores[r], 8);
    }
}

// ---------------------------------------------------------------- pointer, cursor, scrolling

bool pointer_over_cancel()
{
    // The bounds are strict and surround the CANCEL text at 540, 440. The test is made only in
    // mouse mode.
    return mouse_mode != 0 && cursor_x > 535 && cursor_x < 645 && cursor_y > 435 &&
           cursor_y < 465;
}

static bool pointer_over_arrow(int32_t top)
{
    return mouse_mode != 0 && cursor_x >= ARROW_X && cursor_x <= ARROW_X + ARROW_SIZE &&
           cursor_y >= top && cursor_y <= top + ARROW_SIZE;
}

bool pointer_over_up_arrow() { return pointer_over_arrow(ARROW_UP_Y); }
bool pointer_over_down_arrow() { return pointer_over_arrow(ARROW_DOWN_Y); }

void update_slot_list_cursor(SlotScreen* s, int16_t rows)
{
    if (mouse_mode != 0) {
        // The pointer picks a visible line; the row is counted from the top.
        int16_t line = s->cursor_row >= 0 ? (int16_t)(s->cursor_row - s->top_row) : -1;
        int16_t answer = menu_cursor(LIST_ROW_STEP, LIST_CURSOR_TOP, line, rows, LIST_ROW_STEP, 0);
        int16_t row = -1;
        // The row is dropped when the answer lies off the page, the pointer is over a scroll
        // arrow, or the row is past the list's end. This leaves -1, so confirm picks nothing.
        if (answer >= 0 && answer < SAVE_LIST_VISIBLE_ROWS && !pointer_over_up_arrow() &&
            !pointer_over_down_arrow() && s->top_row + answer < rows)
            row = (int16_t)(s->top_row + answer);
        // The sound plays only when the pointer moves to a different row, not when it leaves the
        // list.
        if (row != -1 && row != s->cursor_row) request_se(SE_MENU_OK);
        s->cursor_row = row;
        return;
    }
    // Buttons walk through all rows; the page follows the cursor.
    int16_t row =
        menu_cursor(LIST_ROW_STEP, LIST_CURSOR_TOP, s->cursor_row, rows, LIST_ROW_STEP, 0);
    s->cursor_row = row;
    if (row < 0) return;
    // For example, moving down to row 8 with top row 0 gives 8 >= 0 + 8, so the top row becomes 8
    // - 7 = 1 and the cursor sits on the page's last line.
    if (row >= s->top_row + SAVE_LIST_VISIBLE_ROWS)
        s->top_row = (int16_t)(row - (SAVE_LIST_VISIBLE_ROWS - 1));
    else if (row < s->top_row)
        s->top_row = row;
}

// This is true on the first held frame and then on every frame past 16, so holding on an arrow
// scrolls without stop after a pause.
static bool pressed_or_repeating(int32_t count) { return count == 1 || count > 16; }

void scroll_slot_list(SlotScreen* s, int16_t max_top)
{
    // The wheel is read before the mode test, so it is taken on every frame, in button mode as
    // well.
    int wheel = take_mouse_wheel();
    if (mouse_mode == 0) return;
    int32_t confirm = pad_bindings[PADB_CONFIRM];
    bool press = pressed_or_repeating(mouse_left_hold) ||
                 (confirm >= 0 && confirm < PAD_BUTTON_COUNT &&
                  pressed_or_repeating(pad_hold_counts[confirm]));
    int32_t top = s->top_row;
    if (press && pointer_over_up_arrow()) top -= 1;
    else if (press && pointer_over_down_arrow()) top += 1;
    // An arrow press and a wheel turn in the same frame add up, for example two rows up at once.
    if (wheel > 0) top -= 1;
    else if (wheel < 0) top += 1;
    // Scrolling wraps around: going above the first page jumps to the last, and going past the
    // last page returns to the top.
    if (top < 0) top = max_top;
    else if (top > max_top) top = 0;
    s->top_row = (int16_t)top;
}

void draw_slot_arrows(const SlotScreen* s)
{
    KitDrawImage(ARROW_X, ARROW_UP_Y, s->up_arrow_images[pointer_over_up_arrow() ? 1 : 0], 1);
    KitDrawImage(ARROW_X, ARROW_DOWN_Y, s->down_arrow_images[pointer_over_down_arrow() ? 1 : 0], 1);
}

void draw_slot_pointer(const SlotScreen* s)
{
    if (mouse_mode == 0) return;
    // frames from finish_frame changes the image every 4 frames through 4 images, for a 16-frame
    // loop.
    KitDrawImageRotated(cursor_x, cursor_y, 1.0, 0.0, cursor_images[(s->frames / 4) % 4], 1, 0);
}
