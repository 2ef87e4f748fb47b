// Area 27's fire chase: the wall of fire that stands still while the first
// waves are fought and advances once the counted enemies of wave 2 are gone,
// the timed spawners that bring those enemies in with warning arrows, and
// the broken-wall scenery.
//
// Fields used:
// Wall of fire (object kind 25):
//   phase      the last non-zero children_alive seen (it chases once wave 2's
//              counted enemies, seen before, are all gone)
// Spawners (object kinds 28 and 29):
//   phase      the variant (kind 28: 0-1 pair spawners, from 2 the late ones;
//              kind 29: 0 the first beat, else the second)
//   counter_a  dir_x handed to the enemies
//   counter_b  their dir_y
//   counter_c  spawns made
//   step       0 waiting (1200 frames and for the crowd to thin), 1 running;
//              not used by the pair spawners
#include "core/dispatch_stage3.h"

#include <algorithm>

#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_dispensers.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t FIRE_KIND = 25;
constexpr double FIRE_CHASE_SPEED = 2.4;
constexpr double FIRE_CHASE_SPEED_HARD = 3.0;
constexpr double FIRE_CARRY_SPEED = 8.0;
constexpr double FIRE_ACCEL = 0.05;
constexpr int32_t FIRE_CHASE_WAVE = 2;
constexpr int32_t VIEW_WIDTH = 640;

static void start_shake(int32_t frames)
{
    shake_active = 1;
    shake_frame = 0;
    shake_length = frames;
}

// Flames thrown from the wall's edge: speed, angle, rotation, y offset and
// kind are drawn in that order.
static void throw_flame(const ObjectRecord* o)
{
    double speed = (80 + game_rand() % 40) / 20 + o->vx;
    int32_t angle = game_rand() % 17 - 8;
    int32_t rotation = game_rand() % 1024;
    int32_t dy = game_rand() % 401 - 200;
    int32_t kind = 1 + game_rand() % 3;
    spawn_effect(kind, 2, o->x - 20, o->y + dy, speed, angle, rotation, 1.0);
}

static void run_fire(ObjectRecord* o)
{
    if (children_alive != 0) o->phase = children_alive;
    if (chasing_wall_kind != FIRE_KIND) return;
    double half = chasing_wall_margin;
    if (ride_mode == 2) {
        o->x = std::max(o->x, -view_offset_x - half);
        o->vx = approach(o->vx, FIRE_ACCEL, FIRE_CARRY_SPEED);
    } else if (spawn_wave == FIRE_CHASE_WAVE && o->phase > 0 && children_alive == 0) {
        double chase = difficulty >= DIFFICULTY_HARD ? FIRE_CHASE_SPEED_HARD : FIRE_CHASE_SPEED;
        o->vx = approach(o->vx, FIRE_ACCEL, chase);
    }
    double old_x = o->x;
    kill_line_x = old_x;
    o->x += o->vx;
    o->y = 200 - view_offset_y;

    int32_t s = (int32_t)(old_x + view_offset_x + shake_dx);
    int32_t h = chasing_wall_margin;
    if (s > -h && s < h + VIEW_WIDTH) {
        if (o->ticks % 32 == 0) start_shake(24);
        if (o->ticks % 8 == 0) throw_flame(o);
    } else if (s > -2 * h && s < 2 * h + VIEW_WIDTH) {
        if (o->ticks % 64 == 0) start_shake(5);
    } else {
        return;
    }
    if (o->ticks % 12 == 0 && game_rand() % 3 != 0) request_se(SE_ENEMY_DEATH1 + game_rand() % 2);
}

void enemy_area27_kind25(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->vx = 0.0;
        record->cull_margin = -1.0;
        record->frame = -1;
        record->angle = 256;
        record->state = STATE_ACTIVE;
        return;
    }
    if (record->state == STATE_ACTIVE) run_fire(record);
}

// Spawners count as living children while they work, so that the way on
// stays shut until their enemies have come and gone; the dispatcher gives
// the count back when the spawner frees itself (or is freed).
static void set_up_spawner(ObjectRecord* o, int16_t map_flag, int32_t dir_x, int32_t dir_y)
{
    o->phase = o->frame;
    o->counter_a = dir_x;
    o->counter_b = dir_y;
    o->counter_c = 0;
    o->frame = -1;
    o->map_flag = map_flag;
    o->counted = 1;
    children_alive++;
    set_map_tile(1, o->column, o->row);
    o->state = STATE_ACTIVE;
}

// The pair spawners wait 1200 frames and for the crowd to thin to four.
static bool spawner_waiting(ObjectRecord* o)
{
    if (o->step != 0) return false;
    if (o->ticks >= 1200 && children_alive <= 4) {
        o->step = 1;
        o->ticks = 0;
    }
    return o->step == 0;
}

static void warn(double x, double y, int16_t angle)
{
    spawn_info_indicator(INFO_DANGER, x, y, angle, nullptr, nullptr, 0, 0);
}

static void spawn_enemy(const ObjectRecord* o, int32_t kind)
{
    spawn_object(kind + 2 * SPAWN_CODES_PER_LAYER, 0, 0, 0, (int16_t)o->counter_a,
                 (int16_t)o->counter_b, 1, 0, 1, 0, 0, 0, o->x, o->y);
}

static const int32_t series_kinds[2][4] = {{6, 4, 6, 10}, {5, 9, 5, 3}};

static void run_pair_spawner(ObjectRecord* o, bool odd)
{
    if (o->ticks % 200 == 36 && o->counter_c <= 3)
        warn(o->x, odd ? o->y - 96 : o->y + 96, odd ? 256 : 768);
    if (o->ticks % 200 != 96) return;
    spawn_enemy(o, series_kinds[odd ? 1 : 0][std::clamp(o->counter_c, 0, 3)]);
    if (o->counter_c >= 3) o->state = STATE_FREE;
    o->counter_c++;
}

void enemy_area27_kind28(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        int16_t variant = o->frame;
        set_up_spawner(o, 1, 0, variant % 2 != 0 ? -2 : 2);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    bool odd = o->phase % 2 != 0;
    if (o->phase <= 1) {
        run_pair_spawner(o, odd);
        return;
    }
    if (spawner_waiting(o)) return;
    if (o->ticks % 600 == 36 && o->counter_c <= 1)
        warn(o->x, odd ? o->y - 96 : o->y + 96, odd ? 256 : 768);
    if (o->ticks % 600 == 96 && o->counter_c <= 1) {
        spawn_enemy(o, odd ? 9 : 10);
        o->counter_c++;
        if (o->counter_c >= 2) o->state = STATE_FREE;
    }
}

void enemy_area27_kind29(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        set_up_spawner(o, 0, -1, -2);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    if (spawner_waiting(o)) return;
    bool first = o->phase == 0;
    int32_t beat = o->ticks % 400;
    if (o->counter_c <= 0 && beat == (first ? 130 : 320)) warn(o->x - 112, o->y, 0);
    if (beat != (first ? 190 : 380)) return;
    if (o->counter_c <= 0 && area_cleared != 1)
        place_child_object(1, 14, o->x, o->y, o->map_flag, 0, -1, -2, 1);
    o->counter_c++;
    o->state = STATE_FREE;
}

void enemy_area27_kind30(ObjectRecord* record)
{
    if (record->state != STATE_NEW) return;
    record->view_margin = 80.0;
    record->cull_margin = -1.0;
    record->state = STATE_ACTIVE;
    record->y += record->frame % 2 == 0 ? -32 : 32;
}
