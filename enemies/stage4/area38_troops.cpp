// Area 38: the flying infantry of the distant battle. Enemy troopers come in
// from the right, allied troopers from the left; both fire volleys across the
// field, live a given number of frames and fall as smoking wrecks. Their
// shots burst at the other side's line.
//
// Fields used:
// Trooper (object kinds 25, 26):
//   phase      the variant (its spawn parameter)
//   aux_d0     x speed (enemies speed up toward 4.8 late in their flight)
//   counter_b  the volley clock (starts at a random 0-63; -1 once falling)
//   counter_c  frames left to live (10000: no limit)
// Shot (kinds 27, 28):
//   aux_d0     speed (9.6)
//   phase      its jitter: it bursts this far (-128 to 127) off the other line
// Jet flame (part kind 27): bend, mirror_angle 0 and 3, set at set-up; not read.
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area38.h"
#include "player/shake.h"

namespace {

constexpr int32_t KIND_ENEMY_SHOT = 27;
constexpr int32_t KIND_ALLIED_SHOT = 28;
constexpr int32_t PART_JET = 27;
constexpr int32_t SMOKE_LARGE = 16, SMOKE_MEDIUM = 17, SMOKE_SMALL = 18;
constexpr int16_t STILL_SMOKE = 2;
constexpr int32_t NO_LIFETIME_LIMIT = 10000;
constexpr double SHOT_SPEED = 9.6;
constexpr float WRECK_GRAVITY = 0.015f;

int16_t backdrop_depth() { return parallax_divisors[1] < 1 ? 1 : parallax_divisors[1]; }

struct Point {
    int16_t dx, dy;
};
struct Muzzles {
    const Point* points;
    int32_t count;
};
constexpr Point ENEMY_0[] = {{-13, -8}, {-7, 6}};
constexpr Point ENEMY_2[] = {{-30, -14}, {-5, -17}, {21, -20}, {-24, 16}};
constexpr Point ALLY_0[] = {{13, 0}};
constexpr Point ALLY_2[] = {{-1, -6}, {4, 6}};
constexpr Point ALLY_4[] = {{-18, -24}, {27, -18}, {33, 11}};

Muzzles muzzles_of(bool enemy, int32_t variant)
{
    if (enemy) {
        if (variant == 0) return {ENEMY_0, 2};
        if (variant == 2) return {ENEMY_2, 4};
    } else {
        if (variant == 0) return {ALLY_0, 1};
        if (variant == 2) return {ALLY_2, 2};
        if (variant == 4) return {ALLY_4, 3};
    }
    return {nullptr, 0};
}

struct Jet {
    int16_t dx, dy, angle, scale;
};

// The jet flame of a trooper, or false when its variant has none.
bool jet_of(bool enemy, int32_t variant, Jet* jet)
{
    if (enemy) {
        if (variant == 0) *jet = {7, -2, 0, 30};
        else if (variant == 2) *jet = {52, 10, 0, 100};
        else return false;
    } else {
        if (variant == 0) *jet = {-4, 1, 512, 30};
        else if (variant == 2) *jet = {-19, 1, 512, 45};
        else *jet = {-50, 5, 512, 100};
    }
    return true;
}

void set_up_trooper(ObjectRecord* record, bool enemy)
{
    int32_t variant = record->frame;
    record->state = STATE_ACTIVE;
    if (variant == 0) record->view_margin = 24.0;
    else if (!enemy && variant == 2) record->view_margin = 40.0;
    else record->view_margin = enemy ? 96.0 : 108.0;
    record->cull_margin = -1.0;
    record->parallax = backdrop_depth();
    record->aux_d0 = variant >= 2 ? 1.4 : 0.8;
    // The spawn angle carries the lifetime, unwrapped in the fine angle.
    record->counter_c = (int32_t)record->angle_f;
    record->angle_f = 0.0;
    record->angle = 0;
    record->phase = variant;
    record->counter_b = game_rand() & 63;
    Jet jet;
    if (jet_of(enemy, variant, &jet) &&
        !attach_part_to_list(record, true, 0, PART_JET, jet.dx, jet.dy, jet.angle, nullptr,
                             jet.scale)) {
        record->state = STATE_FREE;
    }
}

void fire_volley(ObjectRecord* record, bool enemy)
{
    Muzzles m = muzzles_of(enemy, record->phase);
    if (m.count == 0) return;
    Point p = m.points[m.count > 1 ? game_rand() % m.count : 0];
    int32_t aim = enemy ? 500 + game_rand() % 25 : game_rand() % 24 - 8;
    ObjectRecord* shot = place_child_object(0, enemy ? KIND_ENEMY_SHOT : KIND_ALLIED_SHOT,
                                            record->x + p.dx, record->y + p.dy, 0, 0, 0, 0, 0);
    if (!shot) return;
    shot->angle = wrap_angle(aim);
    shot->angle_f = shot->angle;
}

// A standing smoke cloud of the standard set.
void puff_smoke(int32_t code, int32_t angle, double x, double y)
{
    spawn_object(code, angle, 0, 0, 0, 0, 0, STILL_SMOKE, 0, 0, 0, 0, x, y);
}

void free_trooper(ObjectRecord* record)
{
    // The jet flame goes with it rather than staying allocated, unowned.
    empty_part_list(record, true);
    record->state = STATE_FREE;
}

void fly_trooper(ObjectRecord* record, bool enemy, int16_t d)
{
    record->x += enemy ? -record->aux_d0 : record->aux_d0;
    record->counter_b++;
    if (record->counter_b % 16 == 0 && (!enemy || record->ticks < 364)) fire_volley(record, enemy);

    if (record->ticks > 16 && record->ticks < 280 &&
        record->ticks % 32 == (record->slot * 3) % 32) {
        int32_t code = game_rand() % 2 == 0 ? SMOKE_MEDIUM : SMOKE_SMALL;
        int32_t angle = record->x < area_scratch_b[0] ? 496 - game_rand() % 5
                                                      : 528 + game_rand() % 5;
        double x = record->x + game_rand() % 33 - 16;
        double y = record->y + game_rand() % 33 - 16;
        puff_smoke(code, angle, x, y);
    }

    if (!is_off_screen_x(d, record->x, 0.0)) record->cull_margin = record->view_margin + 64;
    if (is_off_screen_x(d, record->x, record->cull_margin)) {
        free_trooper(record);
        return;
    }
    if (record->counter_c < NO_LIFETIME_LIMIT) {
        record->counter_c--;
        if (record->counter_c <= 0) record->state = STATE_DYING;
    }
    if (enemy && record->ticks > (record->phase == 0 ? 400 : 432))
        record->aux_d0 = approach(record->aux_d0, 0.02, 4.8);
}

void fall_as_smoking_wreck(ObjectRecord* record, bool enemy, int16_t d)
{
    if (record->counter_b != -1) {
        puff_smoke(SMOKE_LARGE, 448 + game_rand() % 129, record->x, record->y);
        record->counter_b = -1;
        record->counter_c = 0;
    }
    record->x += enemy ? -record->aux_d0 : record->aux_d0;
    record->y += record->vy;
    record->vy += WRECK_GRAVITY;
    if (record->ticks % 4 == 0 || record->ticks % 4 == 2) {
        int32_t code = record->ticks % 4 == 0 ? SMOKE_SMALL : SMOKE_MEDIUM;
        int32_t angle = 448 + game_rand() % 129;
        double x = record->x + game_rand() % 7 - 3;
        double y = record->y + game_rand() % 7 - 3;
        puff_smoke(code, angle, x, y);
    }
    if (is_off_screen_y(d, record->y, record->cull_margin)) free_trooper(record);
}

// The flight and burst of a shot; enemy shots burst at the allied line,
// allied shots at the enemy line, spread by the shot's jitter.
void run_shot(ObjectRecord* record, bool enemy)
{
    int16_t d = backdrop_depth();
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->view_margin = 16.0;
        record->cull_margin = -1.0;
        record->parallax = d;
        record->aux_d0 = SHOT_SPEED;
        record->angle_f = record->angle;
        record->vx = cos_at(record->angle) * SHOT_SPEED;
        record->vy = sin_at(record->angle) * SHOT_SPEED;
        record->phase = (game_rand() & 255) - 128;
        return;
    }
    if (record->state == STATE_ACTIVE) {
        if (record->frame < 3) record->frame++;
        record->x += record->vx;
        record->y += record->vy;
        if (!is_off_screen_x(d, record->x, 0.0)) record->cull_margin = 2 * record->view_margin;
        if (is_off_screen_x(d, record->x, record->cull_margin)) {
            record->state = STATE_FREE;
            return;
        }
        double view = view_offset_x / d + shake_dx;
        if (enemy) {
            if ((int32_t)(record->x - record->phase + view) < area_scratch_a[0])
                record->state = STATE_DYING;
        } else if ((int32_t)(record->x + record->phase + view) > area_scratch_a[1]) {
            record->state = STATE_DYING;
        }
        return;
    }
    if (record->state == STATE_DYING) {
        record->ticks = 0;
        record->state = 4;
    }
    if (record->state == 4) {
        if (record->ticks % 4 == 0) record->frame++;
        if (record->frame > 11) record->state = STATE_FREE;
    }
}

}  // namespace

void run_area38_trooper(ObjectRecord* record, bool enemy)
{
    int16_t d = backdrop_depth();
    if (record->state == STATE_NEW) {
        set_up_trooper(record, enemy);
        return;
    }
    if (record->state == STATE_ACTIVE) fly_trooper(record, enemy, d);
    else if (record->state == STATE_DYING) fall_as_smoking_wreck(record, enemy, d);
}

// An enemy trooper of the distant battle.
void enemy_area38_kind25(ObjectRecord* record) { run_area38_trooper(record, true); }

// An enemy shot, bursting at the allied line.
void enemy_area38_kind27(ObjectRecord* record) { run_shot(record, true); }

// An allied shot, bursting at the enemy line.
void enemy_area38_kind28(ObjectRecord* record) { run_shot(record, false); }

// A trooper's jet flame: additive, cycling its four images every second
// frame; once its trooper stops flying it fades out and goes.
void part_area38_kind27(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        part->blend = 1;
        part->blend_param = 255;
        part->bend = 0;
        part->mirror_angle = 3;
        part->scale = part->image;
        part->image = 0;
        part->state = STATE_ACTIVE;
        return;
    }
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;
    follow_owner(part);
    if (part->ticks % 2 == 0) {
        part->image++;
        if (part->image > 3) part->image = 0;
    }
    if (part->state == STATE_ACTIVE) {
        if (!part->owner || part->owner->state != STATE_ACTIVE) part->state = STATE_DYING;
        return;
    }
    part->blend_param--;
    if (part->blend_param <= 0) part->state = STATE_FREE;
}
