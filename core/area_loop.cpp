// The area loop of one play: each area's start (stage resets, automatic
// save, story, pool clears, loading, placement), its frame loop, what the
// end reason leads to (game over menu, restarts, the next area), and the
// ending after the last area.
#include <cstdio>
#include <cstring>

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"

constexpr int16_t LAST_AUTOSAVE_AREA = 42;

static bool is_stage_first_area(int16_t area) { return area % 12 == 1; }
static int16_t stage_of(int16_t area) { return (int16_t)((area - 1) / 12); }

void clear_world()
{
    area_cleared = 0;
    clear_object_pool();
    clear_missile_pool();
    clear_part_pool();
    clear_shots();
    clear_bullet_pool();
    memset(effect_pool, 0, sizeof effect_pool);
    memset(info_indicators, 0, sizeof info_indicators);
    memset(item_pool, 0, sizeof item_pool);
    shake_active = shake_frame = shake_length = shake_amplitude = 0;
    shake_dx = shake_dy = 0;
    frame_counter = 0;
    ride_mode = 0;
    flight_mode = 0;
    title_fade = 255;
    clear_timer = 0;
    area_end_reason = AREA_END_NONE;
    hud_flash_counter = 0;
}

bool start_area()
{
    int16_t n = area_number;
    quit_requested = 0;
    if (is_stage_first_area(n)) {
        stage_score = stage_score_area_start = 0;
        stage_time = stage_time_area_start = 0;
        if (n == 1) player_hp = PLAYER_HP_MAX;
    }
    if (last_cleared_area > 0 && !is_quiet_area() && n <= LAST_AUTOSAVE_AREA)
        save_slot_write(0);

    bool restarting = same_area_restart || area_restart || stage_restart;
    if (!restarting && game_running == 1) {
        game_running = show_story(n, 1);
        if (!game_running) return false;
        if (quit_requested) {
            area_number = 0;
            return false;
        }
    }

    clear_world();
    bool loaded = load_area();
    // A request to end the game cut the load short: the program ends as from
    // any scene, with no word of a failure and no frame of a half-loaded area.
    if (KitEndRequested()) {
        game_running = 0;
        return false;
    }
    if (!loaded) {
        KitSay("vexil_ombrant: %s", area_load_error[0] ? area_load_error : "cannot load the area");
        area_load_failed = 1;
        game_running = 0;
        return false;
    }
    wreck_timer = 0;
    player_wreck_x = player_wreck_y = 0;
    place_player_at_area_start();
    set_mouse_may_leave_window(0);
    return true;
}

// Reason 3 or 4: the area to go on at and the restart flags that tell the
// story skip, the loader and the snapshot restore what kind of restart it is.
static void prepare_restart(int16_t entry_area)
{
    continue_used = 1;
    if (restart_area >= 1) {
        area_number = restart_area;
        restart_area = -1;
    }
    if (game_running == 1 && area_number > 0) {
        same_area_restart = entry_area == area_number;
        area_restart = area_end_reason == AREA_END_RESTART_SAME;
        if (area_restart) same_area_restart = 1;
        last_cleared_area = 0;
        if (stage_of(entry_area) == stage_of(area_number) && is_stage_first_area(area_number))
            stage_restart = 1;
        if (same_area_restart && stage_restart) {
            stage_restart = 0;
            area_restart = 1;
        }
    }
    area_end_reason = AREA_END_NONE;
    frame_counter = 0;
}

void end_area_frames(int16_t entry_area)
{
    set_mouse_may_leave_window(1);
    pause_active = 0;
    shot_input_armed = 0;
    frame_ms = FRAME_MS;
    KitSetDrawArea(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);

    if (area_end_reason == AREA_END_GAME_OVER && game_running == 1)
        game_running = show_game_over(&restart_area);
    if (area_end_reason == AREA_END_RESTART_AT || area_end_reason == AREA_END_RESTART_SAME)
        prepare_restart(entry_area);
    if (!same_area_restart && area_assets_loaded) {
        release_area_images();
        release_area_sounds();
        area_assets_loaded = 0;
    }
}

// True while the program runs and no scene asked to return to the title.
static bool play_goes_on() { return game_running == 1 && quit_requested == 0; }

// The closing scenes after the last area, each only while the play goes on.
void finish_play()
{
    quit_requested = 0;
    stop_all_se();
    frame_ms = FRAME_MS;
    if (game_running == 0 || area_end_reason != AREA_END_ALL_DONE) return;
    if (play_goes_on()) game_running = show_story(LAST_AREA, 0);
    if (play_goes_on()) game_running = show_ending();
    if (play_goes_on()) game_running = show_area_result(3);
    if (play_goes_on()) game_running = show_total_result();
}

void run_area_loop()
{
    frame_counter = 0;
    last_cleared_area = 0;
    while (area_number > 0) {
        if (!start_area()) break;
        int16_t entry_area = area_number;
        while (!quit_requested) run_area_frame();
        end_area_frames(entry_area);
    }
    finish_play();
}
