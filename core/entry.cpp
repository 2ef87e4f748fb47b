// The program's life: start-up (the end signals, options, store, kit), the
// outer loop whose passes build the screen and load every shared asset (a
// change of window or resolution ends a pass and the next rebuilds
// everything, since the kit deletes every image when the screen mode
// changes), the title loop of each pass, and the orderly shut-down.
#include <cstdio>
#include <cstring>
#include <new>

#include "core/angles.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/achievements.h"
#include "front/draw_world.h"
#include "front/images.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "player/aim.h"
#include "player/player.h"

static const char window_title[] = "VEXIL_OMBRANT";
constexpr int WINDOW_ICON_ID = 101;

static void set_window_title_and_icon()
{
    KitSetWindowTitle(window_title);
    KitSetWindowIconId(WINDOW_ICON_ID);
}

// The options as the files give them, with the window mode handed to the kit.
static void load_settings()
{
    load_options();
    sanitize_display_options();
    sanitize_bindings();
    ChangeWindowMode(window_mode);
    KitEnableLogFile(0);
}

// The store client; the game runs without it when it cannot start.
static void start_store()
{
    store_running = SteamAPI_Init() ? 1 : 0;
    if (!store_running) {
        SteamAPI_Shutdown();
        return;
    }
    SteamUserStats()->RequestCurrentStats();
    SteamRemoteStorage();
    reset_store_write_interval();
}

static void stop_store()
{
    if (store_running) {
        store_unsaved_stats();   // the run's last statistics and uploads
        SteamAPI_Shutdown();
    }
    store_running = 0;
}

int32_t start_program()
{
    // First of all: descriptors 0 to 2 are taken, so that nothing the game
    // opens becomes its stderr; then from here on SIGINT, SIGTERM and SIGHUP
    // only ask the game to end, which it then does in order.
    KitOpenStandardStreams();
    KitCatchEndSignals();
    screen_mode_change = 0;
    screen_rebuilt = 0;
    game_running = 1;
    area_load_failed = 0;
    load_settings();
    start_store();
    if (!leaderboards) {
        leaderboards = new (std::nothrow) CSteamLeaderboards;
        if (leaderboards) construct_leaderboards(leaderboards);
    }
    set_window_title_and_icon();
    // Asked to end already: no window opens only to close at once.
    if (KitEndRequested()) return 1;
    if (KitInit() == -1) {
        stop_store();
        delete leaderboards;
        leaderboards = nullptr;
        KitEnd();  // gives the end signals back
        return -1;
    }
    set_window_title_and_icon();
    KitApplyWindowIcon();
    if (KitGetSoundError()[0])
        KitSay("vexil_ombrant: no sound device (%s): the game plays without sound",
               KitGetSoundError());
    return 0;
}

void end_program()
{
    stop_store();
    KitEnd();
}

// ---------------------------------------------------------------- one pass

void new_game_setup()
{
    build_trig_tables();
    standard_set = -1;
    difficulty = 1;
    static const char names[DIFFICULTY_NAME_COUNT][DIFFICULTY_NAME_SIZE] = {
        "  EASY", "NORMAL", "  HARD", "INSANE", ""};
    memcpy(difficulty_names, names, sizeof difficulty_names);
    total_score = 0;
    memset(fastest_time, 0, sizeof fastest_time);
    memset(score_records, 0, sizeof score_records);

    quit_requested = 0;
    frame_counter = 0;
    player_death_timer = 0;
    hud_flash_counter = 0;
    area_cleared = 0;
    memset(se_handles, 0, sizeof se_handles);
    music_layer = music_track = music_request = -1;
    memset(music_handles, 0, sizeof music_handles);

    area_number = 0;
    cursor_x = cursor_y = 0;
    mouse_mode = 0;
    cursor_hidden = 1;
    clear_timer = 0;
    fps_frames = last_frame_ms = fps_tick = fps_value = 0;
    pause_cursor = 0;
    frame_ms = FRAME_MS;
    memset(key_hold_counts, 0, sizeof key_hold_counts);
    mouse_left_hold = mouse_right_hold = mouse_middle_hold = 0;

    fade_alpha = 0;
    pause_active = 0;
    shot_input_armed = 0;
    frame_buffer_screen = 0;
    drawing_offscreen = 0;
    area_assets_loaded = 0;
    continue_used = 0;
    same_area_restart = area_restart = stage_restart = 0;
    map_images_loaded = 0;
    area_images_loaded = 0;
    skip_drawing = 0;
    map_stage = -1;
}

void load_pass_assets()
{
    KitSetTransColor(255, 0, 255);
    KitSetFontSize(16);
    KitSetFontThickness(3);
    KitSetFontType(2);
    KitLoadFont();

    load_score_records();
    load_fastest_times();
    load_screenshot_counter();
    load_balance();
    load_common_sounds();
    memset(se_cooldowns, 0, sizeof se_cooldowns);
    memset(se_requests, 0, sizeof se_requests);
    load_common_images();
    KitSetMouseVisible(0);

    frame_buffer_screen = KitMakeScreen(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    KitSetDrawScreen(KIT_SCREEN_BACK);
    restart_area = -1;
}

static void build_screen_and_assets()
{
    new_game_setup();
    if (resolution_mode == 1) KitSetScreenMode(1024, 768, 32, 60);
    else KitSetScreenMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60);
    load_pass_assets();
}

static void release_area_assets()
{
    if (!area_assets_loaded) return;
    release_area_images();
    release_area_sounds();
    area_assets_loaded = 0;
}

// One return to the title: logo (until the first rebuild), title menu, and
// the play it starts.
static void run_title_iteration()
{
    skip_drawing = 0;
    fade_alpha = 0;
    pause_active = 0;
    shot_input_armed = 0;
    pause_cursor = 0;
    frame_ms = FRAME_MS;
    KitSetDrawArea(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    area_end_reason = AREA_END_NONE;

    release_map_images();
    release_area_assets();
    reset_game_state();
    stop_music();
    if (screen_mode_change == 0 && !screen_rebuilt) {
        game_running = show_logo();
        if (!game_running) return;
    }
    release_standard_images();
    game_running = title_menu();
    if (!game_running) return;
    game_srand(1);
    if (area_number > 0) run_area_loop();
}

bool run_outer_pass()
{
    build_screen_and_assets();
    // A request to end the game cut the loads short: no scene starts on
    // half the assets, the pass shuts down.
    if (KitEndRequested()) game_running = 0;
    while (game_running == 1) run_title_iteration();

    KitDeleteImage(frame_buffer_screen, 0);
    frame_buffer_screen = 0;
    release_map_images();
    save_options();
    save_screenshot_counter();
    release_images();
    release_sounds();

    if (screen_mode_change != 1) return false;
    screen_mode_change = 2;
    screen_rebuilt = 1;
    KitApplyWindowIcon();
    game_running = 1;
    return true;
}

// The end was asked for before the window opened: no pass runs, but the
// option files are written as at any orderly end (the settings as they were
// loaded, defaults where a file was missing), so that what a run leaves in
// option/ does not depend on the moment the request came.
static void end_before_the_window()
{
    game_running = 0;
    load_screenshot_counter();
    save_options();
    save_screenshot_counter();
}

int game_main()
{
    int32_t started = start_program();
    if (started < 0) {
        KitSay("vexil_ombrant: cannot start: %s", KitGetError());
        return 1;
    }
    if (started == 0) {
        while (run_outer_pass()) load_settings();
    } else {
        end_before_the_window();
    }
    end_program();
    return area_load_failed ? 1 : 0;
}
