#include "play_bot.h"
#include "play_bot_internal.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/shot_hits.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/player.h"


Bot bot;

// The picture the frame presents: the back buffer, which the run's 640x480
// window draws into directly. Two pixels' colours (the byte above each left
// out) make a 64-bit word, taken in four interleaved lanes.
uint64_t picture_hash()
{
    int pitch = 0;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    if (!px) return 0;
    constexpr uint64_t P1 = 0x9e3779b185ebca87ull, P2 = 0xc2b2ae3d27d4eb4full;
    uint64_t lane[4] = {P1, P2, ~P1, ~P2};
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint32_t* row = px + (size_t)y * pitch;
        for (int x = 0; x < SCREEN_WIDTH; x += 8)
            for (int i = 0; i < 4; i++) {
                const uint32_t* p = row + x + 2 * i;
                uint64_t word = (uint64_t)(p[0] & 0xffffffu) << 32 | (p[1] & 0xffffffu);
                lane[i] = std::rotl(lane[i] + word * P2, 31) * P1;
            }
    }
    uint64_t h = lane[0] ^ std::rotl(lane[1], 16) ^ std::rotl(lane[2], 32) ^ std::rotl(lane[3], 48);
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;  // every bit of the lanes reaches the top ones
    h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

void fail(const char* what)
{
    if (!bot.record->failure.empty()) return;
    char text[256];
    snprintf(text, sizeof text, "%s (area %d, frame %d, x %.1f, y %.1f)", what, area_number,
             frame_counter, player_x, player_y);
    bot.record->failure = text;
    KitTestQuit();
}

// A fresh press: only when the input was up on this frame.
void tap(int input)
{
    if (!bot.down[input]) bot.want[input] = true;
}

void hold(int input) { bot.want[input] = true; }

namespace {

constexpr int NO_SCENE = -1;
constexpr int64_t RUN_FRAME_LIMIT = 400000;

void set_input(int input, bool on)
{
    if (input == MOUSE_RIGHT_INPUT) KitTestSetMouseButton(KIT_MOUSE_RIGHT, on ? 1 : 0);
    else if (input == MOUSE_LEFT_INPUT) KitTestSetMouseButton(KIT_MOUSE_LEFT, on ? 1 : 0);
    else KitTestSetKey(input, on ? 1 : 0);
}

// Hands the wanted inputs to the kit; they count from the next frame.
void apply_inputs()
{
    for (int i = 0; i < INPUT_COUNT; i++) {
        if (bot.want[i] != bot.down[i]) set_input(i, bot.want[i]);
        bot.down[i] = bot.want[i];
        bot.want[i] = false;
    }
}

// ---------------------------------------------------------------- scenes

// The title: NEW GAME and the difficulty, or QUIT once the play is over.
void title_step()
{
    const TitleScreen& t = title_screen;
    bool ready = t.running && t.frames_in_state >= 2 && !t.state_changed && t.slide == 192;
    if (!ready) return;
    if (bot.play_over) bot.record->title_after_play = true;
    int target = 0;
    if (t.state == TITLE_MAIN) target = bot.play_over ? 3 : bot.first_area > 1 ? 1 : 0;
    else if (t.state == TITLE_DIFFICULTY) target = bot.difficulty;
    else {
        fail("the title went into a page it should not");
        return;
    }
    if (t.cursor < target) tap(SCAN_DOWN);
    else if (t.cursor > target) tap(SCAN_UP);
    else tap(SCAN_RETURN);
}

void scene_begins(int scene)
{
    PlayRecord& r = *bot.record;
    bool after_last_area = !r.areas_entered.empty() && r.areas_entered.back() == PLAY_AREAS &&
                           area_number == 0;
    if (after_last_area && scene != SCENE_LOADING) r.closing_scenes.push_back(scene);
    switch (scene) {
    case SCENE_STORY:
        r.stories++;
        break;
    case SCENE_AREA_RESULT:
        // After areas 12, 24 and 36 the area is still the current one; the
        // fourth stage's result follows the ending.
        if (r.area_results < 4)
            r.area_result_stages[r.area_results] = area_number > 0 ? (area_number - 1) / 12 : 3;
        r.area_results++;
        if (area_number > 0) r.area_result_after[area_number] = true;
        break;
    case SCENE_GAME_OVER:
        r.game_over = true;
        fail("game over");
        break;
    default:
        break;
    }
}

void scene_step(int scene)
{
    close_area();
    if (scene != bot.last_scene) scene_begins(scene);
    switch (scene) {
    case SCENE_LOGO:
    case SCENE_AREA_RESULT:
    case SCENE_ENDING:
        tap(SCAN_RETURN);
        break;
    case SCENE_TOTAL_RESULT:
        bot.record->final_score = total_score;
        bot.record->final_time = total_time;
        bot.record->last_picture_hash = picture_hash();
        bot.play_over = true;
        tap(SCAN_RETURN);
        break;
    case SCENE_STORY:
        tap(MOUSE_RIGHT_INPUT);                // the story is skipped by the right button
        break;
    case SCENE_TITLE:
        title_step();
        break;
    default:
        break;
    }
}

void note_scene(int32_t scene) { bot.scene = scene; }

void frame_step()
{
    PlayRecord& r = *bot.record;
    if (++r.frames > RUN_FRAME_LIMIT) {
        fail("the run took too many frames");
        return;
    }
    int scene = bot.scene;
    bot.scene = NO_SCENE;
    // Play frames count from 1; the area's loading frame comes before them.
    bool playing = scene == NO_SCENE && area_number > 0 && quit_requested == 0 &&
                   frame_counter > 0 && !title_screen.running;
    bool left_last_area = bot.last_area_ended && (!playing || area_number != bot.last_area);
    if (left_last_area && bot.last_area < PLAY_AREAS) {
        close_area();
        KitTestQuit();
    } else if (scene != NO_SCENE) {
        scene_step(scene);
    } else if (playing) {
        play_step();
    } else if (title_screen.running && bot.first_area > 1 && r.frames % 8 == 0) {
        tap(SCAN_RETURN);  // the load screen: its first row is the automatic slot
    }
    // A frame of play has booked its sounds to the area; those of scenes,
    // menus and loading are no area's.
    bot.frame_sounds = 0;
    bot.frame_sound_hash = 0;
    bot.last_scene = scene;
    apply_inputs();
}

}  // namespace

void bot_start(PlayRecord* record, int difficulty, int first_area, int last_area)
{
    bot = Bot{};
    bot.record = record;
    bot.difficulty = difficulty;
    bot.first_area = first_area;
    bot.last_area = last_area;
    bot.scene = bot.last_scene = NO_SCENE;
    scene_frame_script = note_scene;
    frame_script = frame_step;
    shot_kill_trace = &bot.shot_kills;
    se_play_trace = note_sound;
}

void bot_stop()
{
    close_area();
    for (int i = 0; i < INPUT_COUNT; i++)
        if (bot.down[i]) set_input(i, false);
    scene_frame_script = nullptr;
    frame_script = nullptr;
    shot_kill_trace = nullptr;
    se_play_trace = nullptr;
}
