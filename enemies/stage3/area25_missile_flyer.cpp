// The missile flyer of the area-25 flight: it closes in on the player's
// level, brakes, looses its two missiles and turns away; and its missiles.
//
// Fields used (besides the flyer and station flyer words of area25.h:
// aux_d0 speed, aux_d1 speed factor, aux_d3 entry x offset, counter_a
// station x offset x 16):
// Missile flyer (object kind 28):
//   step       -1 entering, 0 closing in, 1 braking, from 2 departing (counting
//              up each frame; the sprite turns after 16)
// Missile (part kind 25, list A 2 and 3; 0 and 1 are the jet flames):
//   aux_s1     1 once the flyer lets it go
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area25.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

constexpr int32_t PART_FLAME = 24;
constexpr int32_t PART_MISSILE = 25;

constexpr int16_t CLOSE_IN = 0;
constexpr int16_t BRAKE = 1;
constexpr int16_t DEPART = 2;
constexpr int16_t TURN_AWAY_AFTER = 16;      // departing frames before the sprite turns
constexpr double MISSILE_FLYER_SPEED = 4.8;
constexpr double ENTRY_SPEED = 3.2;
constexpr double ENTRY_DY = 48.0;
constexpr double AIM_AHEAD = 80.0;           // enters heading this far right of the player
constexpr double VX_FACTOR = 1.5, VY_FACTOR = 0.75;
constexpr double DODGE = 90.0;
constexpr double LEFT_MARGIN = 48.0;
constexpr int32_t CLOSE_IN_FRAMES = 440;
constexpr double LEVEL_WITH_PLAYER = 40.0;
constexpr double BRAKE_STEP = 0.1;
constexpr double DEPART_SPEED = 9.6;
constexpr double DEPART_ACCEL = 0.1;
constexpr double DEPART_MARGIN = 48.0;
constexpr int16_t FACING_LEFT_FRAME = 4;

static bool set_up_missile_flyer(ObjectRecord* o)
{
    static const int16_t circles[][3] = {
        {16, 0, 0}, {8, 0, -24}, {8, 0, 24}, {5, 0, -37}, {5, 0, 37}};
    int16_t variant = o->frame;
    area25_flyer_body(o, 128);
    set_object_circles(o, circles, 5);
    o->view_margin = 48.0;
    o->cull_margin = 192.0;
    o->aux_d0 = MISSILE_FLYER_SPEED;
    if (!attach_part_to_list_a(0, PART_FLAME, o, -14.0, -13.0, 512.0, nullptr, 0)) return false;
    if (!attach_part_to_list_a(1, PART_FLAME, o, -14.0, 13.0, 512.0, nullptr, 0)) return false;
    if (!attach_part_to_list_a(2, PART_MISSILE, o, -6.0, -32.0, 0.0, nullptr, 0)) return false;
    if (!attach_part_to_list_a(3, PART_MISSILE, o, -6.0, 32.0, 0.0, nullptr, 0)) return false;
    area25_start_station_flyer(o, variant);
    return true;
}

static void enter_missile_flyer(ObjectRecord* o)
{
    area25_place_station_flyer(o, ENTRY_DY);
    area25_head_in(o, area25_circle_x() + AIM_AHEAD, ENTRY_SPEED);
}

static void move_missile_flyer(ObjectRecord* o)
{
    int32_t h = (int32_t)o->angle_f;
    o->vx = cos_at(h) * o->aux_d0 * VX_FACTOR;
    o->vy = sin_at(h) * o->aux_d0 * VY_FACTOR;
    double px, py;
    area25_flyer_push(o, &px, &py);
    if (area25_push_opposes(px, o->vx) || area25_push_opposes(py, o->vy)) {
        o->aux_d0 = 0.0;
        if (o->step >= DEPART) o->state = STATE_DYING;
    }
    o->x += px + o->vx + area_scratch_a[0];
    o->y += py + o->vy;
}

static void close_in(ObjectRecord* o)
{
    double tx, ty;
    area25_station_behind(o, o->counter_a / 16, DODGE, LEFT_MARGIN, &tx, &ty);
    area25_steer(o, tx, ty, 1.7, 0.0035, 28.0);
    if (o->ticks > CLOSE_IN_FRAMES || spawn_wave == AREA25_WAVE_FLYERS_LEAVE || player_hp <= 0 ||
        std::fabs(area25_circle_y() - o->y) < LEVEL_WITH_PLAYER)
        o->step = BRAKE;
}

// Stopped: both missiles leave, and the flyer turns away from the middle line.
static void brake(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, BRAKE_STEP, 0.0);
    if (o->aux_d0 != 0.0) return;
    o->step = DEPART;
    for (int32_t position = 2; position <= 3; position++) {
        PartRecord* missile = area25_carried_part(o, false, position);
        if (missile) missile->aux_s1 = 1;
    }
    o->angle_f = area25_middle_line() > o->y ? 448.0 : 576.0;
}

static void depart(ObjectRecord* o)
{
    if (o->step < INT16_MAX) o->step++;
    if (o->step > TURN_AWAY_AFTER && o->ticks % 4 == 0)
        o->frame = approach_short(1, o->frame, FACING_LEFT_FRAME);
    o->aux_d0 = approach(o->aux_d0, DEPART_ACCEL, DEPART_SPEED);
    if (is_off_screen(1, o->x, o->y, DEPART_MARGIN)) o->state = STATE_FREE;
}

void enemy_area25_kind28(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_missile_flyer(o);
        return;
    }
    if (!area25_flyer_flies(o)) return;
    int16_t step = o->step;
    if (step < 0) enter_missile_flyer(o);
    move_missile_flyer(o);
    if (o->state != STATE_ACTIVE) return;
    if (step == CLOSE_IN) close_in(o);
    else if (step == BRAKE) brake(o);
    else if (step >= DEPART) depart(o);
}

// A missile on its rail: it leaves when told to, or when its flyer is gone,
// as an enemy missile whose flight pattern is drawn here (the gentler
// patterns on the lower difficulties).
void part_area25_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 32.0;
        part->state = STATE_ACTIVE;
    }
    if (part->state != STATE_ACTIVE) return;
    follow_owner(part);
    const ObjectRecord* owner = part->owner;
    bool owner_flying = owner && owner->state == STATE_ACTIVE;
    if (part->aux_s1 != 1 && owner_flying) return;
    int32_t pattern = game_rand() % 4;
    if (difficulty == DIFFICULTY_EASY) pattern = 2 + game_rand() % 2;
    else if (difficulty == DIFFICULTY_NORMAL) pattern = 1 + game_rand() % 3;
    spawn_missile(1, owner ? owner->slot : 0, part->x, part->y, pattern);
    part->state = STATE_FREE;
}
