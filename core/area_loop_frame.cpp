// One pass of an area's frame loop: the pause toggle, the pause menu frame
// or the running frame, the clear timer that books the area's time and ends
// it, the RESET key, the area end with its achievements, and the music.
#include "core/bullets.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/achievements.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shake.h"

// The quiet areas' menu shows only the first two rows, RESUME and RETURN.
constexpr int16_t PAUSE_ITEMS = 6;
constexpr int16_t PAUSE_ITEMS_QUIET = 2;
constexpr int32_t PAUSE_MENU_TOP = 110;
constexpr int32_t PAUSE_MENU_SPACING = 28;

// Values are the cursor rows given by menu_cursor.
enum : int16_t {
    PAUSE_RESUME = 0, PAUSE_RESTART = 1, PAUSE_AREA_RESTART = 2, PAUSE_SAVE = 3,
    PAUSE_LOAD = 4, PAUSE_RETURN = 5,
};

// ---------------------------------------------------------------- pause

static void put_pointer_back()
{
    // Restores the cursor position saved by the last running frame.
    cursor_x = cursor_last_x;
    cursor_y = cursor_last_y;
    set_mouse_point(cursor_x, cursor_y);
}

static bool pause_pressed()
{
    // Only a count of exactly 1 toggles the pause, so holding the key does not flip it on every
    // frame.
    return bound_key_count(KEY_PAUSE) == 1 || pad_hold_count(pad_bindings[PADB_PAUSE]) == 1 ||
           key_hold_counts[SCAN_ESCAPE] == 1;
}

static void toggle_pause()
{
    pause_active = !pause_active;
    set_mouse_may_leave_window(pause_active);
    if (!pause_active) put_pointer_back();
    // Once the clear timer has reached CLEAR_TIMER_BOOK, the pause is forced back off.
    if (clear_timer >= CLEAR_TIMER_BOOK) {
        pause_active = 0;
        shot_input_armed = 0;
    }
    // Each time the menu opens, the cursor starts on RESUME.
    if (pause_active) pause_cursor = 0;
}

static void leave_frame_loop(int32_t reason)
{
    pause_active = 0;
    shot_input_armed = 0;
    // quit_requested ends run_area_loop's inner frame loop, and end_area_frames then acts on the
    // reason.
    quit_requested = 1;
    area_end_reason = reason;
}

int16_t stage_first_area(int16_t area)
{
    // For example, area 30 gives 25 and area 12 gives 1.
    if (area >= 37) return 37;
    if (area >= 25) return 25;
    if (area >= 13) return 13;
    return 1;
}

void choose_pause_item(int16_t item)
{
    // The two-item menu of the quiet areas: RESUME and RETURN.
    if (is_quiet_area()) {
        // Row 1 of the quiet menu is RETURN. Rows other than 0 and 1 are ignored.
        if (item == PAUSE_RESTART) item = PAUSE_RETURN;
        else if (item != PAUSE_RESUME) return;
    }
    switch (item) {
    case PAUSE_RESUME:
        put_pointer_back();
        pause_active = 0;
        shot_input_armed = 1;
        break;
    case PAUSE_RESTART:
        leave_frame_loop(AREA_END_RESTART_SAME);
        break;
    case PAUSE_AREA_RESTART:
        restart_area = stage_first_area(area_number);
        leave_frame_loop(AREA_END_RESTART_AT);
        break;
    case PAUSE_SAVE:
        game_running = run_save_screen();
        break;
    case PAUSE_LOAD: {
        // cancelled starts at 1, so the loop is left only when the load screen clears it and the
        // game still runs.
        uint8_t cancelled = 1;
        game_running = run_load_screen(&cancelled);
        if (game_running && !cancelled) leave_frame_loop(AREA_END_RESTART_AT);
        break;
    }
    case PAUSE_RETURN:
        leave_frame_loop(AREA_END_NONE);
        // Area 0 also ends run_area_loop's outer loop.
        area_number = 0;
        break;
    default:
        break;
    }
}

static bool confirm_pressed()
{
    return pad_hold_count(pad_bindings[PADB_CONFIRM]) == 1 ||
           key_hold_counts[SCAN_RETURN] == 1 || mouse_left_hold == 1;
}

// Gives end_frame's result, or 1 when the frame loop was left at once.
static uint8_t run_pause_frame()
{
    update_menu_cursor();
    int16_t items = is_quiet_area() ? PAUSE_ITEMS_QUIET : PAUSE_ITEMS;
    pause_cursor = menu_cursor(-1, PAUSE_MENU_TOP, pause_cursor, items, PAUSE_MENU_SPACING, 1);
    if (confirm_pressed()) {
        choose_pause_item(pause_cursor);
        // Returns without drawing, because the frame loop is being left.
        if (quit_requested || !game_running) return 1;
    }
    redraw_world();
    service_sound();
    return end_frame();
}

// ---------------------------------------------------------------- running frame

// The area counts as cleared while its goal was reached, the player lives,
// and no beaten boss's bullets remain (unless the player rides a carrier).
static bool clear_counts()
{
    if (area_cleared != 1 || player_death_timer != 0) return false;
    return !(boss_defeated == 1 && live_bullet_count > 0 && ride_mode != 2);
}

void update_clear_timer()
{
    if (!clear_counts()) {
        clear_timer = 0;
        return;
    }
    // The timer counts frames while the clear holds and drops to 0 as soon as it does not. Time is
    // booked only on the single frame where it equals CLEAR_TIMER_BOOK.
    clear_timer += 1;
    if (clear_timer != CLEAR_TIMER_BOOK) return;
    total_time = add_play_time(total_time, frame_counter);
    stage_time = add_play_time(stage_time, frame_counter);
    stop_all_se();
    if (area_number == 42) stop_music();
}

static uint8_t run_running_frame()
{
    // The world stops updating after CLEAR_TIMER_BOOK, while the HUD and sound carry on.
    frame_counter = (frame_counter + 1) % FRAME_COUNTER_WRAP;
    KitSetDrawArea(0, 0, FIELD_WIDTH, FIELD_HEIGHT);
    if (clear_timer <= CLEAR_TIMER_BOOK) {
        update_screen_shake();
        frame_driver();
    }
    // Saved so that closing the pause puts the pointer back here.
    cursor_last_x = cursor_x;
    cursor_last_y = cursor_y;
    draw_shake_margins();
    draw_hud();
    service_sound();
    uint8_t ok = end_frame();
    update_clear_timer();
    return ok;
}

// ---------------------------------------------------------------- area end

static void unlock_area_achievements()
{
    if (is_detect_area() && area_undetected) unlock_achievement(ACH_NODETECT);
    if (boss_no_damage) unlock_achievement(ACH_NOMISS_BOSS);
    if (area_no_damage) unlock_achievement(ACH_NOMISS_SECTION);
    // A weapon-only achievement is given only when exactly one of the three flags is still set.
    // Blade and rifle both set gives a sum of 2, so none is given.
    if ((area_blade_only != 0) + (area_rifle_only != 0) + (area_handgun_only != 0) != 1) return;
    if (area_blade_only) unlock_achievement(ACH_SECTION_BLADEONLY);
    if (area_rifle_only) unlock_achievement(ACH_SECTION_RIFLEONLY);
    if (area_handgun_only) unlock_achievement(ACH_SECTION_HANDGUNONLY);
}

void finish_cleared_area()
{
    int16_t n = area_number;
    // Results are shown after areas 12, 24 and 36 with the index (n - 1) / 12: 0, 1 or 2.
    // finish_play uses 3.
    if (n == 12 || n == 24 || n == 36) game_running = show_area_result((n - 1) / 12);
    if (game_running != 0) {
        quit_requested = 1;
        last_cleared_area = n;
        if (!is_quiet_area()) unlock_area_achievements();
    }
    // The next area and the fresh tracking flags are set even when the result scene ended the
    // game.
    area_number = (int16_t)(n + 1);
    boss_no_damage = 0;
    area_undetected = area_no_damage = area_blade_only = area_rifle_only = 1;
    area_handgun_only = 1;
    landmine_blast = 0;
    if (n >= 43) {
        area_number = 0;
        area_end_reason = AREA_END_ALL_DONE;
    }
}

void run_area_frame()
{
    poll_input(1);
    if (pause_pressed()) toggle_pause();

    bool paused = pause_active;
    uint8_t ok = paused ? run_pause_frame() : run_running_frame();
    // When the pause menu left the loop, the reset, clear and music steps are skipped.
    if (quit_requested && paused) return;   // left through the pause menu

    // A 0 from end_frame ends the program, while the RESET key only returns to the title.
    bool reset = bound_key_count(KEY_RESET) > 0 || ok == 0;
    if (reset) {
        quit_requested = 1;
        area_number = 0;
        if (ok == 0) game_running = 0;
    } else if (!paused) {
        // The area ends only after the clear timer passes CLEAR_TIMER_END, and not on paused
        // frames.
        if (clear_timer > CLEAR_TIMER_END) finish_cleared_area();
        if (area_track >= 0 && music_request >= 0) play_music_layer(music_request);
    }
    if (game_running == 0) {
        area_number = 0;
        quit_requested = 1;
    }
}
