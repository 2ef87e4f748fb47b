#include "play_bot.h"

#include <cstdio>
#include <cstring>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/player.h"

namespace {

constexpr int NO_SCENE = -1;
constexpr int64_t RUN_FRAME_LIMIT = 400000;
constexpr int32_t AREA_FRAME_LIMIT = 6000;     // well inside the area's time limit
constexpr double FIGHT_DISTANCE = 320.0;       // enemies nearer than this are fought
constexpr int32_t FIGHT_FRAME_LIMIT = 300;     // and passed after this many frames
constexpr int MOUSE_RIGHT_INPUT = KEY_COUNT;   // the two inputs past the scan codes
constexpr int MOUSE_LEFT_INPUT = KEY_COUNT + 1;
constexpr int INPUT_COUNT = KEY_COUNT + 2;

struct Bot {
    PlayRecord* record;
    int difficulty;
    int scene;                 // the scene of the frame being ended, NO_SCENE in play
    int last_scene;            // the scene of the previous frame
    bool play_over;            // the total result has run
    bool down[INPUT_COUNT];    // inputs held now (the last two: the mouse buttons)
    bool want[INPUT_COUNT];    // inputs to hold from the next frame
    // The area being played.
    int area;
    int32_t area_entry_time;
    int32_t area_play_frames;
    // Walking: the best x reached and the frames since, a jump in progress.
    double best_x;
    int32_t frames_without_progress;
    int32_t jump_frames_left;
    // Fighting: the enemy aimed at and the frames spent on it.
    int32_t target_slot;
    int32_t target_frames;
};

Bot bot;

void fail(const char* what)
{
    if (!bot.record->failure.empty()) return;
    char text[256];
    snprintf(text, sizeof text, "%s (area %d, frame %d, x %.1f, y %.1f)", what, area_number,
             frame_counter, player_x, player_y);
    bot.record->failure = text;
    KitTestQuit();
}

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

// A fresh press: only when the input was up on this frame.
void tap(int input)
{
    if (!bot.down[input]) bot.want[input] = true;
}

void hold(int input) { bot.want[input] = true; }

uint64_t picture_hash()
{
    int pitch = 0;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    uint64_t h = 1469598103934665603ull;
    if (!px) return 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            h ^= px[(size_t)y * pitch + x] & 0xffffffu;
            h *= 1099511628211ull;
        }
    return h;
}

// ---------------------------------------------------------------- areas

void close_area()
{
    if (bot.area <= 0) return;
    bot.record->area_frames[bot.area] = total_time - bot.area_entry_time;
    bot.area = 0;
}

void enter_area(int n)
{
    close_area();
    bot.area = n;
    bot.area_entry_time = total_time;
    bot.area_play_frames = 0;
    bot.best_x = player_x;
    bot.frames_without_progress = 0;
    bot.jump_frames_left = 0;
    bot.target_slot = -1;
    bot.target_frames = 0;
    bot.record->areas_entered.push_back(n);
}

// Area 25 is flown in a window that scrolls at the speed its carrier sets:
// the carrier launches the mech and keeps the flight at 2.0 px a frame. The
// stand-in map places no carrier (and the area's objects have no behaviour
// yet), so while none is in the pool the flight is held at that speed here,
// as the carrier would hold it; without it the window never moves and the
// area cannot end. This is the only thing the player does besides pressing
// keys.
constexpr int16_t AREA25_CARRIER_KIND = 25;
constexpr double AREA25_CRUISING_SPEED = 2.0;

void stand_in_for_area_objects()
{
    if (area_number != 25 || flight_mode != 1) return;
    for (const ObjectRecord& o : object_pool)
        if (o.state != 0 && o.kind == AREA25_CARRIER_KIND) return;
    area_scratch_a[0] = AREA25_CRUISING_SPEED;
}

// The nearest enemy on screen that shots can hit, or null.
const ObjectRecord* nearest_target()
{
    const ObjectRecord* best = nullptr;
    double best_d = 1e18;
    for (int slot = OBJECT_LAYER_FIRST[1]; slot < OBJECT_LAYER_FIRST[3]; slot++) {
        const ObjectRecord& o = object_pool[slot];
        if (o.state != STATE_ACTIVE || o.hp <= 0 || o.hit_mode < 2 || o.parallax != 1) continue;
        double sx = o.x + view_offset_x, sy = o.y + view_offset_y;
        if (sx < 8 || sx > 632 || sy < 8 || sy > 392) continue;
        double d = (o.x - player_x) * (o.x - player_x) + (o.y - player_y) * (o.y - player_y);
        if (d < best_d) best_d = d, best = &o;
    }
    return best;
}

// Keeps the trigger pulled and the cursor on the nearest enemy, or ahead.
// Returns whether to stand and fight: an enemy ahead within a screen's half,
// for at most a few seconds each, so that one the gun cannot hurt is passed.
bool aim_and_fire()
{
    const ObjectRecord* target = nearest_target();
    double x = player_x + 240, y = player_y - 24;
    if (target) x = target->x, y = target->y;
    int sx = (int)(x + view_offset_x), sy = (int)(y + view_offset_y);
    KitTestMoveMouse(sx < 4 ? 4 : sx > 636 ? 636 : sx, sy < 4 ? 4 : sy > 396 ? 396 : sy);
    hold(MOUSE_LEFT_INPUT);
    int32_t slot = target ? target->slot : -1;
    if (slot != bot.target_slot) bot.target_slot = slot, bot.target_frames = 0;
    if (!target || target->x < player_x || target->x > player_x + FIGHT_DISTANCE) return false;
    return ++bot.target_frames < FIGHT_FRAME_LIMIT;
}

// One frame of play: walk right firing at what comes, jump over what stops
// the walk.
void play_step()
{
    if (pause_active) {
        fail("the game paused");
        return;
    }
    if (area_number != bot.area) enter_area(area_number);
    if (area_cleared == 1) bot.record->area_reached_goal[bot.area] = true;
    if (++bot.area_play_frames > AREA_FRAME_LIMIT) {
        fail("the area was not cleared in time");
        return;
    }
    if (player_death_timer != 0) {
        fail("the mech was destroyed");
        return;
    }
    stand_in_for_area_objects();
    // The bot does not dodge: it books the damage the mech took and repairs
    // it, so that the run reaches the ending on every difficulty while the
    // enemies fight as they would.
    if (player_hp < PLAYER_HP_MAX) {
        bot.record->damage_taken += PLAYER_HP_MAX - player_hp;
        player_hp = PLAYER_HP_MAX;
    }
    if (aim_and_fire()) {
        bot.best_x = player_x;
        bot.frames_without_progress = 0;
        return;
    }
    hold(SCAN_RIGHT);
    if (player_x > bot.best_x + 0.5) {
        bot.best_x = player_x;
        bot.frames_without_progress = 0;
    } else {
        bot.frames_without_progress++;
    }
    if (bot.jump_frames_left > 0) {
        bot.jump_frames_left--;
        hold(key_bindings[KEY_JUMP]);
    } else if (bot.frames_without_progress > 8 && player_motion == 0) {
        bot.jump_frames_left = 60;
        tap(key_bindings[KEY_JUMP]);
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
    if (t.state == TITLE_MAIN) target = bot.play_over ? 3 : 0;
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
    if (scene != NO_SCENE) scene_step(scene);
    else if (playing) play_step();
    bot.last_scene = scene;
    apply_inputs();
}

}  // namespace

void bot_start(PlayRecord* record, int difficulty)
{
    bot = Bot{};
    bot.record = record;
    bot.difficulty = difficulty;
    bot.scene = bot.last_scene = NO_SCENE;
    scene_frame_script = note_scene;
    frame_script = frame_step;
}

void bot_stop()
{
    close_area();
    for (int i = 0; i < INPUT_COUNT; i++)
        if (bot.down[i]) set_input(i, false);
    scene_frame_script = nullptr;
    frame_script = nullptr;
}
