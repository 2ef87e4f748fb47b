// The feed that plays a save slot (see reader_feeds.h): the slot is loaded as
// the pause menu's LOAD loads it, its area starts on the stand-in maps and
// runs a few frames, then counts as cleared, so that the area's frames are
// booked onto the slot's times and scores. The next area then begins with
// its automatic save, which the game must be able to load again.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/game_state.h"
#include "core/progress.h"
#include "front/draw_world.h"
#include "front/images.h"
#include "front/input.h"
#include "front/options.h"
#include "front/saves.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "reader_feeds.h"
#include "tools/standin/standin.h"

namespace fs = std::filesystem;

constexpr int PLAY_FRAMES = 4;

// RETURN goes down and up every other frame, so that a scene that waits for
// a press (the stage result after areas 12, 24 and 36, the game over menu)
// ends; play itself takes no notice of it.
static int script_frames;
static void press_return_now_and_then()
{
    KitTestSetKey(SCAN_RETURN, ++script_frames % 2);
}

static void run_frames(int n)
{
    for (int i = 0; i < n && !quit_requested; i++) run_area_frame();
}

// Counts the area as cleared: its time is booked at CLEAR_TIMER_BOOK, and
// the black screen after it is skipped.
static void clear_area()
{
    if (quit_requested) return;
    area_cleared = 1;
    clear_timer = CLEAR_TIMER_BOOK - 1;
    run_frames(2);
    if (clear_timer > CLEAR_TIMER_BOOK) clear_timer = CLEAR_TIMER_END;
    run_frames(1);
}

static void drop_everything_loaded()
{
    release_area_images();
    release_area_sounds();
    release_standard_images();
    release_map_images();
    area_assets_loaded = 0;
    area_number = 0;
    quit_requested = 0;
    game_running = 1;
    frame_script = nullptr;
    KitTestSetKey(SCAN_RETURN, 0);
}

void feed_save_slot_play(const uint8_t* data, size_t size)
{
    std::error_code ec;
    if (!fs::exists("data/map/stage43/map.fmf", ec) && !standin_write_maps("data")) abort();
    fs::remove_all("option", ec);
    char slot[64];
    snprintf(slot, sizeof slot, save_slot_file_format, 0);
    feed_put_file(slot, data, size);

    new_game_setup();
    load_options();                    // no option files: the defaults
    reset_game_state();
    game_running = 1;
    area_load_failed = 0;
    if (!save_slot_read(0)) return;
    fs::remove(slot, ec);

    frame_script = press_return_now_and_then;
    int16_t entry = area_number;
    same_area_restart = area_restart = 1;    // a loaded slot restarts without its story
    last_cleared_area = 0;
    if (start_area()) {
        run_frames(PLAY_FRAMES);
        clear_area();
    }
    if (last_cleared_area == entry && area_number > 0 && game_running == 1) {
        end_area_frames(entry);
        if (start_area()) {
            // The automatic save, when this area writes one, loads again.
            if (fs::exists(slot, ec) && !save_slot_read(0)) {
                fprintf(stderr, "the automatic save of area %d does not load\n", area_number);
                abort();
            }
            run_frames(PLAY_FRAMES);
        }
    }
    drop_everything_loaded();
}
