#include "scenes_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/angles.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/weapons.h"
#include "tools/standin/standin.h"
#include "support/input_state.h"

std::string SceneTest::scratch;
std::string SceneTest::old_cwd;

void set_input(int input, bool down)
{
    // The checks run from the highest offset down, so a TRIGGER_SHORT code is never taken for a
    // TRIGGER one, nor a trigger for a mouse button.
    if (input >= TRIGGER_SHORT) KitTestSetPadAxis(input - TRIGGER_SHORT, down ? 192 * 128 + 127 : 0);
    else if (input >= TRIGGER) KitTestSetPadAxis(input - TRIGGER, down ? 193 * 128 : 0);
    else if (input >= MOUSE) KitTestSetMouseButton(input - MOUSE, down ? 1 : 0);
    else if (input >= PAD) KitTestSetPadButton(input - PAD, down ? 1 : 0);
    else KitTestSetKey(input, down ? 1 : 0);
}

bool tap_step(TapList* list, bool ready)
{
    // The order is pending waits first, then the release of the last tap, then the next input. A
    // tap is therefore pressed on one frame and released on the next, and true comes on the frame
    // that releases the last one.
    if (list->wait > 0) {
        list->wait--;
        return false;
    }
    if (list->down >= 0) {
        set_input(list->down, false);
        list->down = -1;
        return list->next >= list->inputs.size();
    }
    if (list->next >= list->inputs.size()) return true;
    int input = list->inputs[list->next];
    if (input & WAIT) {
        // The frame that reads WAIT | n is itself one of the n, so only n - 1 more are counted
        // down.
        list->wait = (input & INPUT_MASK) - 1;
        list->next++;
        return false;
    }
    // Only presses wait for ready; waits and releases go ahead regardless.
    if (!ready) return false;
    list->next++;
    // HOLD and RELEASE leave down at -1, so no release follows on the next frame.
    if (input & HOLD) set_input(input & INPUT_MASK, true);
    else if (input & RELEASE) set_input(input & INPUT_MASK, false);
    else set_input(list->down = input, true);
    return false;
}

bool title_ready()
{
    const TitleScreen& t = title_screen;
    return t.running && t.frames_in_state >= 2 && !t.state_changed && t.slide == 192;
}

static Script* installed;

static void run_script_frame(int32_t scene)
{
    Script* s = installed;
    if (!s) return;
    s->frames++;
    s->scenes.push_back(scene);
    // The failure is added only once, but KitTestQuit is called on every frame past the limit, and
    // step is no longer called.
    if (s->frames > s->frame_limit) {
        if (s->frames == s->frame_limit + 1) ADD_FAILURE() << "the script ran out of frames";
        KitTestQuit();
        return;
    }
    if (s->step) s->step(scene, s->frames);
}

void script_install(Script* script)
{
    installed = script;
    scene_frame_script = run_script_frame;
}

void script_remove()
{
    installed = nullptr;
    scene_frame_script = nullptr;
}

void reset_scene_state()
{
    build_trig_tables();
    reset_input();
    mouse_mode = 0;
    cursor_x = 320;
    cursor_y = 240;
    mouse_sensitivity = 5;
    game_running = 1;
    screen_mode_change = 0;
    screen_rebuilt = 0;
    window_mode = 0;
    resolution_mode = 0;
    aspect_mode = 0;
    se_volume = 50;
    music_volume = 50;
    difficulty = 1;
    area_number = 0;
    area_end_reason = AREA_END_NONE;
    quit_requested = 0;
    frame_counter = 0;
    fade_alpha = 0;
    continue_used = 0;
    total_score = stage_score = total_time = stage_time = 0;
    memset(score_records, 0, sizeof score_records);
    memset(fastest_time, 0, sizeof fastest_time);
    player_hp = 200;
    for (int w = 0; w < WEAPON_COUNT; w++) {
        weapon_ammo[w] = WEAPON_NOT_OWNED;
        weapon_max_ammo[w] = weapon_default_max_ammo[w];
    }
    frame_ms = FRAME_MS;
    // Starting from now, the first frame's timing is measured from the reset.
    last_frame_ms = KitGetNowMs();
}

void SceneTest::SetUpTestSuite()
{
    char tmpl[] = "/tmp/scenes_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch = tmpl;
    old_cwd = std::filesystem::current_path().string();
    // From here on, relative paths such as data/... resolve inside the scratch folder.
    std::filesystem::current_path(scratch);
    ASSERT_TRUE(standin_make_folder("option/sav"));
    ASSERT_TRUE(standin_write_texts("data"));
}

void SceneTest::TearDownTestSuite()
{
    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(scratch);
}

void SceneTest::SetUp()
{
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    reset_scene_state();
}

void SceneTest::TearDown()
{
    // The Script lives in the test body, so it is uninstalled before it goes out of scope.
    script_remove();
    KitEnd();
    game_running = 1;
    area_number = 0;
    screen_mode_change = 0;
}
