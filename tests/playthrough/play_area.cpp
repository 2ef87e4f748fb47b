// The scripted player in an area: its usual play (walk right, jump over what
// stops the walk, fire at the nearest enemy), the tactics of the areas that
// need more, and the line that tells what ended each area.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/input.h"
#include "platform/kit.h"
#include "play_bot_internal.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

constexpr int32_t AREA_FRAME_LIMIT = 6000;     // well inside the area's time limit
constexpr double FIGHT_DISTANCE = 320.0;       // enemies nearer than this are fought
constexpr int32_t FIGHT_FRAME_LIMIT = 300;     // and passed after this many frames
constexpr double AIM_AHEAD_X = 240.0;          // with no enemy in sight the mech aims here
constexpr double AIM_AHEAD_Y = -24.0;
constexpr double CLOSE_QUARTERS = 48.0;  // a target fought close up is this near across
constexpr double BLADE_REACH = 112.0;    // the blade's slash reaches this far
constexpr double LEAP_HEIGHT = 80.0;     // a target this far above is leapt at
constexpr double CLOSE_IN = 40.0;              // bot_close_in walks until this near
constexpr int16_t JUMP_AFTER_LANDING = 18;     // the mech jumps again once its landing eases

const AreaTactic* tactics[PLAY_AREAS + 1];
bool kind_seen[OBJECT_KIND_COUNT];  // in the current area's play

bool player_in_box(const int32_t box[4])
{
    return box[0] + 16 <= player_x && player_x <= box[2] - 16 && box[1] < player_y &&
           player_y < box[3];
}

void enter_area(int n)
{
    close_area();
    bot.area = n;
    bot.tactic = n >= 0 && n <= PLAY_AREAS ? tactics[n] : nullptr;
    bot.area_entry_time = total_time;
    bot.area_play_frames = 0;
    bot.area_ended = false;
    bot.rule_fired = false;
    const int32_t goal[4] = {goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom};
    memcpy(bot.goal_zone, goal, sizeof goal);
    bot.best_x = player_x;
    bot.frames_without_progress = 0;
    bot.jump_frames_left = 0;
    bot.leap_frames_left = 0;
    bot.target_slot = -1;
    bot.target_frames = 0;
    bot.ignored_count = 0;
    memset(kind_seen, 0, sizeof kind_seen);
    bot.record->areas_entered.push_back(n);
    if (bot.tactic && bot.tactic->enter) bot.tactic->enter();
}

// What the game's state says cleared the area, read on the frame its clear
// is first seen, before the clear timer counts that frame: a script that
// clears the area sets the timer to its last frame before the booking; a
// boss's end either opens the goal zone to the whole map or, with no exit
// side, clears the area itself.
const char* end_reason()
{
    if (clear_timer == CLEAR_TIMER_BOOK - 1) return "clear_timer";
    const int32_t zone[4] = {goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom};
    if (player_in_box(zone)) {
        bool whole_map = zone[0] == 0 && zone[1] == 0 && zone[2] == 32 * map_width_tiles &&
                         zone[3] == 32 * map_height_tiles;
        return whole_map ? "goal_zone_opened" : "goal_zone";
    }
    if (scroll_unlock_direction < 0) return "scroll_unlock";
    return "unknown";
}

// What ended the area, read on the frame its clear is first seen: the map's
// own goal zone reached while nothing else had happened is the walk; a goal
// zone opened to the whole map or a clear away from the goal zone is the
// area's rule.
const char* end_word()
{
    const AreaTactic* t = bot.tactic;
    bool goal_kept = goal_zone_left == bot.goal_zone[0] && goal_zone_top == bot.goal_zone[1] &&
                     goal_zone_right == bot.goal_zone[2] &&
                     goal_zone_bottom == bot.goal_zone[3];
    bool at_goal = goal_kept && player_in_box(bot.goal_zone);
    if (t && t->end_word && (bot.rule_fired || (!t->rule_fired && !at_goal)))
        return t->end_word;
    if (at_goal) return "goal";
    return goal_kept ? "scene" : "boss";
}

void note_area_end()
{
    if (bot.area_ended || area_cleared != 1) return;
    bot.area_ended = true;
    const char* word = end_word();
    PlayRecord& r = *bot.record;
    r.area_reached_goal[bot.area] = true;
    r.area_end_word[bot.area] = word;
    r.area_end_reason[bot.area] = end_reason();
    r.area_clear_frame[bot.area] = bot.area_play_frames;
    if (bot.area == bot.last_area) bot.last_area_ended = true;
    const AreaTactic* t = bot.tactic;
    if (t && t->end_word && strcmp(word, t->end_word) != 0) {
        char what[160];
        snprintf(what, sizeof what, "area %d ended by %s, not by its %s", bot.area, word,
                 t->end_word);
        fail(what);
    }
}

bool ignored_kind(int32_t kind)
{
    for (int32_t i = 0; i < bot.ignored_count; i++)
        if (bot.ignored_kinds[i] == kind) return true;
    return false;
}

// The nearest enemy on screen that shots can hit (only those ahead of the
// mech when asked), or null.
const ObjectRecord* nearest_target(bool ahead_only = false)
{
    const ObjectRecord* best = nullptr;
    double best_d = 1e18;
    for (int slot = OBJECT_LAYER_FIRST[1]; slot < OBJECT_LAYER_FIRST[3]; slot++) {
        const ObjectRecord& o = object_pool[slot];
        if (o.state != STATE_ACTIVE || o.hp <= 0 || !hit_mode_shootable(o.hit_mode) ||
            o.parallax != 1)
            continue;
        if (ignored_kind(o.kind)) continue;
        double sx = o.x + view_offset_x, sy = o.y + view_offset_y;
        if (sx < 8 || sx > 632 || sy < 8 || sy > 392) continue;
        if (ahead_only && o.x <= player_x) continue;
        double d = (o.x - player_x) * (o.x - player_x) + (o.y - player_y) * (o.y - player_y);
        if (d < best_d) best_d = d, best = &o;
    }
    return best;
}

void aim_ahead() { bot_aim_at(player_x + AIM_AHEAD_X, player_y + AIM_AHEAD_Y); }

// Aims at the target, if any, with the trigger pulled; true when there is one.
bool fire_at(const ObjectRecord* target)
{
    if (target) bot_aim_at(target->x, target->y);
    return target != nullptr;
}

// Keeps the trigger pulled and the cursor on the nearest enemy, or ahead.
// Returns whether to stand and fight: an enemy ahead within a screen's half,
// for at most a few seconds each, so that one the gun cannot hurt is passed.
bool aim_and_fire()
{
    const ObjectRecord* target = nearest_target();
    if (!fire_at(target)) aim_ahead();
    int32_t slot = target ? target->slot : -1;
    if (slot != bot.target_slot) bot.target_slot = slot, bot.target_frames = 0;
    if (!target || target->x < player_x || target->x > player_x + FIGHT_DISTANCE) return false;
    return ++bot.target_frames < FIGHT_FRAME_LIMIT;
}

// One step of the 32-bit FNV-1a hash, a word at a time.
uint32_t hash_word(uint32_t h, uint32_t word) { return (h ^ word) * 16777619u; }

// The sounds the frame played go to the area's digest, under the frame's
// number within the area's play.
void book_frame_sounds()
{
    if (bot.frame_sounds == 0) return;
    PlayRecord& r = *bot.record;
    uint32_t h = hash_word(r.area_sound_hash[bot.area], (uint32_t)bot.area_play_frames);
    r.area_sound_hash[bot.area] = hash_word(h, bot.frame_sound_hash);
    r.area_sounds[bot.area] += bot.frame_sounds;
}

// The picture of every PICTURE_SAMPLE_GAP-th frame of the area's play goes
// to the area's list, as the frame presents it.
void book_frame_picture()
{
    int32_t frame = bot.area_play_frames + 1;  // this frame's number, from 1
    if (frame % PICTURE_SAMPLE_GAP == 0)
        bot.record->area_pictures[bot.area].push_back(picture_hash());
}

int input_of(int input)
{
    if (input == BOT_MOUSE_RIGHT) return MOUSE_RIGHT_INPUT;
    if (input == BOT_MOUSE_LEFT) return MOUSE_LEFT_INPUT;
    return input >= 0 && input < KEY_COUNT ? input : -1;
}

}  // namespace

TacticRegistration::TacticRegistration(const AreaTactic& tactic)
{
    if (tactic.area >= 1 && tactic.area <= PLAY_AREAS) tactics[tactic.area] = &tactic;
}

void bot_hold(int input)
{
    int i = input_of(input);
    if (i >= 0) hold(i);
}

void bot_tap(int input)
{
    int i = input_of(input);
    if (i >= 0) tap(i);
}

void bot_jump()
{
    // A jump needs a fresh press: while the key is still down from the last
    // jump it is first let go.
    if (bot.jump_frames_left > 0 || bot.down[key_bindings[KEY_JUMP]]) return;
    bot.jump_frames_left = 60;
    tap(key_bindings[KEY_JUMP]);
}

bool bot_leap(int32_t frames)
{
    if (player_motion != 0 || player_land_timer >= JUMP_AFTER_LANDING || bot.leap_frames_left > 0)
        return false;
    tap(key_bindings[KEY_JUMP]);
    bot.leap_frames_left = frames - 1;
    return true;
}

void bot_crouch() { hold(key_bindings[KEY_DOWN]); }

void bot_close_in(double x, double y)
{
    double dx = x - player_x;
    if (dx > CLOSE_IN) bot_hold(SCAN_RIGHT);
    else if (dx < -CLOSE_IN) bot_hold(SCAN_LEFT);
    bot_aim_at(x, y);
    if (blade_timer == 0 && std::fabs(dx) < BLADE_REACH) bot_tap(BOT_MOUSE_RIGHT);
}

bool bot_pick_weapon(int weapon)
{
    if (weapon < 0 || weapon >= WEAPON_COUNT) return false;
    if (weapon != WEAPON_HANDGUN && weapon_ammo[weapon] <= 0) return false;
    if (current_weapon != weapon) tap(key_bindings[KEY_SELECT_HANDGUN + weapon]);
    return true;
}

void bot_walk(int direction)
{
    if (direction != 0) hold(direction < 0 ? SCAN_LEFT : SCAN_RIGHT);
    double progress = direction < 0 ? bot.best_x - player_x : player_x - bot.best_x;
    if (direction == 0 || progress > 0.5) {
        bot.best_x = player_x;
        bot.frames_without_progress = 0;
    } else {
        bot.frames_without_progress++;
    }
    if (bot.jump_frames_left > 0) {
        bot.jump_frames_left--;
        hold(key_bindings[KEY_JUMP]);
    } else if (bot.frames_without_progress > 8 && player_motion == 0) {
        bot_jump();
    }
}

void bot_walk_to(double x)
{
    constexpr double CLOSE_ENOUGH = 6.0;
    double gap = x - player_x;
    bot_walk(gap > CLOSE_ENOUGH ? 1 : gap < -CLOSE_ENOUGH ? -1 : 0);
}

void bot_aim_at(double x, double y)
{
    int sx = (int)(x + view_offset_x), sy = (int)(y + view_offset_y);
    KitTestMoveMouse(sx < 4 ? 4 : sx > 636 ? 636 : sx, sy < 4 ? 4 : sy > 396 ? 396 : sy);
    hold(MOUSE_LEFT_INPUT);
}

void bot_ignore_kind(int16_t kind)
{
    int32_t capacity = (int32_t)(sizeof bot.ignored_kinds / sizeof bot.ignored_kinds[0]);
    if (!ignored_kind(kind) && bot.ignored_count < capacity)
        bot.ignored_kinds[bot.ignored_count++] = kind;
}

void bot_prefer_weapons(const int16_t* weapons, int count)
{
    for (int i = 0; i < count; i++)
        if (bot_pick_weapon(weapons[i])) return;
}

bool bot_fight_nearest() { return fire_at(nearest_target()); }

void bot_pick_best_weapon()
{
    // Against one tough target: the railgun's slug, the lightning beam, the
    // missiles, the rocket, the rifle's bursts, the shotgun, the grenade.
    static const int16_t best_first[WEAPON_COUNT] = {7, 6, 5, 4, 1, 2, 3, 0};
    bot_prefer_weapons(best_first, WEAPON_COUNT);
}

void bot_use_best_weapon(bool boss)
{
    static const int16_t sparing[] = {WEAPON_AS_RIFLE, WEAPON_HANDGUN};
    if (boss) bot_pick_best_weapon();
    else bot_prefer_weapons(sparing, 2);
}

void bot_fight_close(double x, double y)
{
    double dx = x - player_x, dy = y - player_y;
    bot_walk(dx > CLOSE_QUARTERS ? 1 : dx < -CLOSE_QUARTERS ? -1 : 0);
    if (dy < -LEAP_HEIGHT && std::fabs(dx) < BLADE_REACH && player_motion == 0) bot_jump();
    bot_aim_at(x, y);
    if (blade_timer == 0 && dx * dx + dy * dy < BLADE_REACH * BLADE_REACH) bot_tap(BOT_MOUSE_RIGHT);
}

void bot_circle_of(const ObjectRecord* o, int k, double* x, double* y)
{
    double dx = o->facing_row >= 2 ? -o->hit_dx[k] : o->hit_dx[k];
    *x = o->x + dx;
    *y = o->y + o->body_dy + o->hit_dy[k];
}

void bot_fire_on_the_move()
{
    if (!bot_fight_nearest()) aim_ahead();
}

bool bot_fight_nearest_ahead() { return fire_at(nearest_target(true)); }

void bot_usual_step()
{
    if (aim_and_fire()) {
        bot.best_x = player_x;
        bot.frames_without_progress = 0;
        return;
    }
    bot_walk(1);
}

void note_sound(int32_t slot, bool looped)
{
    bot.frame_sound_hash = hash_word(hash_word(bot.frame_sound_hash, (uint32_t)slot), looped);
    bot.frame_sounds++;
}

const ObjectRecord* bot_find_object(int16_t kind)
{
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == kind) return &o;
    return nullptr;
}

const PartRecord* bot_find_part(const ObjectRecord* owner, int16_t kind)
{
    for (const PartRecord& p : part_pool)
        if (p.state != STATE_FREE && p.owner == owner && p.kind == kind) return &p;
    return nullptr;
}

const ObjectRecord* bot_platform(int16_t kind)
{
    if (player_platform < 0 || player_platform >= OBJECT_POOL_SIZE) return nullptr;
    const ObjectRecord* o = &object_pool[player_platform];
    return o->state != STATE_FREE && o->kind == kind ? o : nullptr;
}

bool bot_beaten(int16_t kind)
{
    if (kind < 0 || kind >= OBJECT_KIND_COUNT) return false;
    const ObjectRecord* o = bot_find_object(kind);
    if (o) kind_seen[kind] = true;
    return kind_seen[kind] && (!o || o->state >= STATE_DYING);
}

int32_t bot_area_frames() { return bot.area_play_frames; }

void close_area()
{
    if (bot.area <= 0) return;
    PlayRecord& r = *bot.record;
    int a = bot.area;
    r.area_frames[a] = total_time - bot.area_entry_time;
    if (bot.area_ended) {
        printf(
            "area %02d: ended by %s (%s) after %d frames; score %d, damage %lld, kills %d, "
            "sound %s, picture %s\n",
            a, r.area_end_word[a].c_str(), r.area_end_reason[a].c_str(), r.area_clear_frame[a],
            r.area_score[a], (long long)r.area_damage[a], r.area_kills[a],
            area_sound_digest(r, a).c_str(), area_picture_digest(r, a).c_str());
        fflush(stdout);
    }
    bot.area = 0;
    bot.tactic = nullptr;
}

// One frame of play: the area's tactic, or walk right firing at what comes
// and jump over what stops the walk.
void play_step()
{
    if (pause_active) {
        fail("the game paused");
        return;
    }
    if (area_number != bot.area) enter_area(area_number);
    PlayRecord& r = *bot.record;
    r.area_score[bot.area] = total_score - total_score_area_start;
    r.area_kills[bot.area] += bot.shot_kills;
    bot.shot_kills = 0;
    book_frame_sounds();
    book_frame_picture();
    const AreaTactic* t = bot.tactic;
    if (t && t->rule_fired && !bot.rule_fired && !bot.area_ended) bot.rule_fired = t->rule_fired();
    note_area_end();
    int32_t limit = t && t->frame_limit > 0 ? t->frame_limit : AREA_FRAME_LIMIT;
    if (++bot.area_play_frames > limit) {
        fail("the area was not cleared in time");
        return;
    }
    if (player_death_timer != 0) {
        fail("the mech was destroyed");
        return;
    }
    // The bot does not dodge: it books the damage the mech took and repairs
    // it, so that the run reaches the ending on every difficulty while the
    // enemies fight as they would.
    if (player_hp < PLAYER_HP_MAX) {
        r.damage_taken += PLAYER_HP_MAX - player_hp;
        r.area_damage[bot.area] += PLAYER_HP_MAX - player_hp;
        player_hp = PLAYER_HP_MAX;
    }
    if (bot.leap_frames_left > 0) {
        bot.leap_frames_left--;
        hold(key_bindings[KEY_JUMP]);
    }
    if (t && t->step && t->step()) return;
    bot_usual_step();
}
