#include "loop_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/angles.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/input.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "tools/standin/standin.h"
#include "support/input_state.h"

Scratch LoopTest::scratch;

void scratch_enter(Scratch* s)
{
    // mkdtemp overwrites the XXXXXX in place, so this must be a writable array, not a literal.
    char tmpl[] = "/tmp/loop_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    s->path = tmpl;
    s->old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(s->path);
}

void scratch_leave(Scratch* s)
{
    // An empty path means enter failed before setting it or leave already ran, so nothing is
    // removed twice.
    if (s->path.empty()) return;
    // Leaving first keeps the process from sitting in a deleted working folder.
    std::filesystem::current_path(s->old_cwd);
    std::filesystem::remove_all(s->path);
    s->path.clear();
}

void reset_run_state()
{
    build_trig_tables();
    reset_input();
    mouse_mode = 0;  // the menus follow the keys until the pointer moves
    game_running = 1;
    area_load_failed = 0;
    screen_mode_change = 0;
    difficulty = 1;
    area_number = 0;
    area_end_reason = AREA_END_NONE;
    quit_requested = 0;
    clear_timer = 0;
    frame_counter = 0;
    last_cleared_area = 0;
    pause_active = 0;
    pause_cursor = 0;
    shot_input_armed = 0;
    continue_used = 0;
    same_area_restart = area_restart = stage_restart = 0;
    restart_area = -1;
    area_assets_loaded = 0;
    area_cleared = 0;
    boss_defeated = 0;
    frame_ms = FRAME_MS;
    last_frame_ms = KitGetNowMs();
    music_request = -1;
    reset_game_state();
}

void LoopTest::SetUpTestSuite()
{
    scratch_enter(&scratch);
    ASSERT_TRUE(standin_make_folder("option/sav"));
    ASSERT_TRUE(standin_write_maps("data"));
}

void LoopTest::TearDownTestSuite() { scratch_leave(&scratch); }

void LoopTest::SetUp()
{
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    reset_run_state();
}

void LoopTest::TearDown()
{
    area_number = 0;
    game_running = 1;
    KitEnd();
}
