// The LOAD screen (title and pause menu) and the SAVE screen (pause menu):
// modal loops over the slot list. Each frame runs update_menu_cursor and
// poll_input, the screen's state, then service_sound and end_frame.
#include <cstring>

#include "core/balance.h"
#include "core/bullet_kinds.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/draw_common.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/saves.h"
#include "front/saves_screens.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"

// finish_frame sets frames_in_state back to 0 at the end of the frame in which set_state was
// called, so a new state skips input on its counts 0 and 1. The LOAD screen never calls set_state,
// so it counts from 0 at open.
constexpr int16_t INPUT_DELAY_FRAMES = 2;     // a state reads input from its third frame
constexpr int32_t DIALOG_X = 160, DIALOG_Y = 200;

// ---------------------------------------------------------------- input

static bool cancel_pressed()
{
    // Only a hold count of exactly 1 triggers, so a key or button kept down cancels once and not
    // again on later frames.
    return key_hold_counts[SCAN_ESCAPE] == 1 || pad_button_pressed(PADB_BLADE) ||
           pad_button_pressed(PADB_CANCEL) || mouse_right_hold == 1;
}

static bool reads_input(const SlotScreen* s) { return s->frames_in_state >= INPUT_DELAY_FRAMES; }

static void set_state(SlotScreen* s, int16_t state)
{
    // The new state is first run on the next call of slot_screen_frame.
    s->state = state;
    // This flag is consumed by finish_frame, which then restarts frames_in_state, so the new state
    // gets its own input delay.
    s->state_changed = 1;
}

// ---------------------------------------------------------------- open and close

void slot_screen_open(SlotScreen* s, uint8_t save_mode)
{
    // Zeroing clears done, cancelled, exit_counter, the cursor and top row, and every image
    // handle, so a reused SlotScreen starts fresh.
    memset(s, 0, sizeof *s);
    s->save_mode = save_mode;
    s->question_cursor = 0;
    // The result stays 1 unless finish_frame sees the window close and sets it to 0.
    // slot_screen_close returns it.
    s->result = 1;
    // The mouse point and the drawn cursor start together at the centre of the 640 x 480 screen.
    set_mouse_point(320, 240);
    cursor_x = 320;
    cursor_y = 240;
    // In save mode, row r of the list is slot r + 1, so the automatic slot 0 cannot be picked as a
    // target.
    fill_save_slot_list(save_mode);
    load_scene_tiles(SI_LIST_ARROW_UP, s->up_arrow_images);
    load_scene_tiles(SI_LIST_ARROW_DOWN, s->down_arrow_images);
    s->background_image = load_scene_image(SI_STORY_BACK1);
    if (save_mode == 1) s->dialog_image = load_scene_image(SI_OVERWRITE_DIALOG);
}

uint8_t slot_screen_close(SlotScreen* s)
{
    // Each arrow has two tiles: 0 is drawn normally and 1 while the pointer is over it.
    for (int32_t i = 0; i < 2; i++) {
        KitDeleteImage(s->up_arrow_images[i], 0);
        KitDeleteImage(s->down_arrow_images[i], 0);
    }
    KitDeleteImage(s->background_image, 0);
    KitDeleteImage(s->dialog_image, 0);
    // Leaving the SAVE screen changes no run state.
    if (s->save_mode == 1) return s->result;

    // Whatever the outcome, a visit to LOAD ends the run's unbroken play:
    // no no-continue bonus, no run achievements until a difficulty is chosen.
    continue_used = 1;
    // The leaderboard is looked up only when the object exists and difficulty can index
    // leaderboard_names.
    if (leaderboards && difficulty >= 0 && difficulty < LEADERBOARD_COUNT)
        leaderboards->find_leaderboard(leaderboard_names[difficulty]);
    boss_no_damage = 0;
    area_undetected = 0;
    area_no_damage = 0;
    area_blade_only = 0;
    area_rifle_only = 0;
    area_handgun_only = 0;
    landmine_blast = 0;
    detected_count = 0;
    return s->result;
}

// ---------------------------------------------------------------- frames

// The end of every frame; false when the window was closed.
static bool finish_frame(SlotScreen* s)
{
    service_sound();
    // After a close, result 0 and done make the next slot_screen_frame return false at once, and
    // quit_requested tells the caller's loop to stop too.
    if (!end_frame()) {
        quit_requested = 1;
        area_number = 0;
        s->result = 0;
        s->done = 1;
        return false;
    }
    // frames drives the pointer animation, and frames_in_state is capped at SLOT_SCREEN_EXIT so a
    // state that lasts long cannot overflow it.
    s->frames += 1;
    if (s->state_changed) s->frames_in_state = 0;
    else if (s->frames_in_state < SLOT_SCREEN_EXIT) s->frames_in_state += 1;
    s->state_changed = 0;
    return true;
}

static void leave(SlotScreen* s, bool cancelled)
{
    s->cancelled = cancelled ? 1 : 0;
    // The frame that leaves returns false before finish_frame, so that frame runs neither
    // service_sound nor end_frame here.
    request_se(cancelled ? SE_MENU_CANCEL : SE_MENU_OK);
    s->done = 1;
}

static void draw_background(const SlotScreen* s)
{
    KitDrawImage(0, 0, s->background_image, 1);
}

static bool load_screen_frame(SlotScreen* s)
{
    update_slot_list_cursor(s, LOAD_LIST_ROWS);
    // Nothing is drawn on the first two frames after open, because the whole list waits for the
    // input delay.
    if (reads_input(s)) {
        draw_background(s);
        draw_save_slot_list(s->top_row, s->cursor_row, 0, s->cancel_hover);
        draw_slot_arrows(s);
        draw_slot_pointer(s);
        // The highest top row is the one whose page of eight rows ends at the last LOAD row.
        scroll_slot_list(s, LOAD_LIST_ROWS - SAVE_LIST_VISIBLE_ROWS);
        bool confirm = menu_confirm_pressed();
        if (confirm && s->cancel_hover) {
            leave(s, true);
            return false;
        }
        // Row r of LOAD is slot r, so the cursor row is passed as the slot number. A successful
        // read leaves with cancelled 0.
        if (confirm && s->cursor_row >= 0 && slot_used[s->cursor_row] == 1) {
            // A slot listed but no longer readable counts as a cancel.
            leave(s, !save_slot_read(s->cursor_row));
            return false;
        }
        if (cancel_pressed() || bound_key_count(KEY_RESET) == 1) {
            leave(s, true);
            return false;
        }
    }
    return finish_frame(s);
}

// Writes the chosen slot and shows the list with it, or the failure.
static void write_chosen_slot(SlotScreen* s)
{
    // SAVE row r is slot r + 1. The list is refilled so the row just written shows its new date,
    // stage and score.
    bool written = save_slot_write(s->chosen_row + 1);
    fill_save_slot_list(1);
    set_state(s, written ? SAVE_STATE_SAVED : SAVE_STATE_FAILED);
    request_se(written ? SE_MENU_OK : SE_MENU_CANCEL);
}

static void save_list_state(SlotScreen* s)
{
    update_slot_list_cursor(s, SAVE_LIST_ROWS);
    draw_background(s);
    draw_save_slot_list(s->top_row, s->cursor_row, 1, s->cancel_hover);
    draw_slot_arrows(s);
    if (!reads_input(s)) return;
    draw_slot_pointer(s);
    scroll_slot_list(s, SAVE_LIST_ROWS - SAVE_LIST_VISIBLE_ROWS);
    bool confirm = menu_confirm_pressed();
    if (confirm && s->cancel_hover) {
        // Setting exit_counter to SLOT_SCREEN_EXIT makes save_screen_frame set done after this
        // frame's finish_frame, so the screen ends on the same frame.
        s->exit_counter = SLOT_SCREEN_EXIT;
        request_se(SE_MENU_CANCEL);
    } else if (confirm && s->cursor_row >= 0 && s->cursor_row < SAVE_LIST_ROWS) {
        s->chosen_row = s->cursor_row;
        // A used slot asks before it is replaced; an empty one is written at once.
        if (slot_used[s->chosen_row] == 1) {
            s->question_cursor = 0;
            set_state(s, SAVE_STATE_OVERWRITE);
            request_se(SE_MENU_OK);
        } else {
            write_chosen_slot(s);
        }
    } else if (cancel_pressed()) {
        s->exit_counter = SLOT_SCREEN_EXIT;
        request_se(SE_MENU_CANCEL);
    }
}

// The list without a cursor under the dialog plate with its title.
static void draw_dialog(const SlotScreen* s, const char* title)
{
    draw_background(s);
    draw_save_slot_list(s->top_row, -1, 1, s->cancel_hover);
    KitDrawImage(DIALOG_X, DIALOG_Y, s->dialog_image, 1);
    draw_text(210, 219, title, 1);
}

static void save_overwrite_state(SlotScreen* s)
{
    s->question_cursor = menu_cursor(-1, 255, s->question_cursor, 2, 24, 1);
    draw_dialog(s, "Overwrite");
    draw_text(240, 255, "YES", s->question_cursor == 0);
    draw_text(240, 279, "NO", s->question_cursor == 1);
    draw_slot_arrows(s);
    draw_slot_pointer(s);
    // The dialog is drawn before the delay check, so it already shows on the two frames that
    // ignore input.
    if (!reads_input(s)) return;
    bool confirm = menu_confirm_pressed();
    if (confirm && s->question_cursor == 0) {
        write_chosen_slot(s);
    } else if ((confirm && s->question_cursor == 1) || cancel_pressed()) {
        // Going back to the list keeps the cursor row and top row as they were.
        set_state(s, SAVE_STATE_LIST);
        request_se(SE_MENU_CANCEL);
    }
}

static bool save_screen_frame(SlotScreen* s)
{
    switch (s->state) {
    case SAVE_STATE_LIST:
        save_list_state(s);
        break;
    case SAVE_STATE_OVERWRITE:
        save_overwrite_state(s);
        break;
    case SAVE_STATE_SAVED:
        draw_background(s);
        draw_save_slot_list(s->top_row, -1, 1, s->cancel_hover);
        draw_slot_pointer(s);
        // exit_counter starts from 0 here, so the saved list stays for SLOT_SCREEN_EXIT frames
        // before done is set.
        s->exit_counter += 1;
        break;
    default:
        // The slot could not be written: the message, then the list again.
        draw_dialog(s, "Save failed");
        draw_slot_pointer(s);
        // The message shows on the frames where frames_in_state is 0 through SLOT_SCREEN_EXIT - 1,
        // which is SLOT_SCREEN_EXIT frames in all.
        if (s->frames_in_state >= SLOT_SCREEN_EXIT - 1) set_state(s, SAVE_STATE_LIST);
        break;
    }
    if (!finish_frame(s)) return false;
    // done is checked after finish_frame, so the last frame is still ended and shown.
    if (s->exit_counter >= SLOT_SCREEN_EXIT) s->done = 1;
    return !s->done;
}

bool slot_screen_frame(SlotScreen* s)
{
    if (s->done) return false;
    update_menu_cursor();
    // The hover test is made once per frame and then used for both the drawing and the confirm
    // test of either screen.
    s->cancel_hover = pointer_over_cancel() ? 1 : 0;
    poll_input(1);
    return s->save_mode == 1 ? save_screen_frame(s) : load_screen_frame(s);
}

// ---------------------------------------------------------------- the screens

static uint8_t run_slot_screen(uint8_t save_mode, uint8_t* cancelled)
{
    SlotScreen s;
    slot_screen_open(&s, save_mode);
    while (slot_screen_frame(&s)) {
    }
    uint8_t result = slot_screen_close(&s);
    // The SAVE screen passes nullptr, so cancelled is written only when a pointer is given.
    if (cancelled) *cancelled = s.cancelled;
    return result;
}

uint8_t run_load_screen(uint8_t* cancelled) { return run_slot_screen(0, cancelled); }

uint8_t run_save_screen() { return run_slot_screen(1, nullptr); }
