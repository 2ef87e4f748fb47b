// Area 37: the troop ship of the third wave. An armoured hull that cannot be
// damaged flies in from the left, slows to a crawl over the convoy and drops
// troopers onto the deck while three guns under its hull fire bursts
// downward. With its three guns gone it burns and sinks away down and left.
// Its parts (one kind) are the guns, the jet flame and the damage piece
// shown once it sinks; the image a part was attached with tells which.
//
// Fields used:
// Ship (object kind 29):
//   step       FLYING_IN .. LEAVING below
//   phase      frames in the current step (the troopers drop on fixed ones)
//   aux_d1     the bob's angle
// Gun (part kind 32): bend the burst clock from 1 (shots at 8, 16, 24; 0 idle).
// Damage piece: aux_d1 4.8, set at set-up and not read.
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"

namespace {

// Ship phases (kept in step); the frames in the phase are kept in phase.
constexpr int16_t FLYING_IN = 0;
constexpr int16_t SLOWING = 1;
constexpr int16_t HOVERING = 2;
constexpr int16_t LEAVING = 3;
constexpr int16_t SINKING = 4;  // the wreck's state after STATE_DYING

constexpr double CRUISE_SPEED = 4.8;
constexpr double CRAWL_SPEED = 0.2;
constexpr double SPEED_STEP = 0.05;
constexpr double BOB_HEIGHT = 8.0;
constexpr double BOB_STEP = 4.8;
constexpr double SINK_STEP = 0.029999999329447746;  // single-precision 0.03
constexpr double SHIP_MARGIN = 272.0;
constexpr double SLOW_DOWN_X = 896.0;
constexpr double HOVER_END_X = 2016.0;
constexpr int32_t HOVER_END_TICKS = 1200;
constexpr int32_t TROOPER_KIND = 31;
constexpr int32_t TROOPER_LAYER = 1;
constexpr int32_t DROP_FRAMES[] = {60, 140, 220, 660, 740, 820};
constexpr int32_t GUN_COUNT = 3;

constexpr int32_t PART_KIND = 32;
constexpr int32_t IMAGE_GUN = 0;
constexpr int32_t IMAGE_GUN_GONE = 1;
constexpr int32_t IMAGE_JET_FIRST = 2;
constexpr int32_t IMAGE_JET_LAST = 5;
constexpr int32_t IMAGE_DAMAGE = 6;
constexpr int32_t IMAGE_DAMAGE_HIDDEN = 7;

constexpr int16_t SHIP_CIRCLES[][3] = {
    {65, -174, 8}, {48, -80, -16}, {48, 0, -16}, {48, 80, -16},
    {40, 118, -8}, {24, 168, -24}, {24, 200, -24}, {24, 222, 7},
};

struct ShipPart {
    bool list_b;
    int32_t position;
    int32_t image;
    double dx, dy;
};

constexpr ShipPart SHIP_PARTS[] = {
    {false, 0, IMAGE_JET_FIRST, -334, 16},
    {true, 0, IMAGE_GUN, -58, 54},
    {true, 1, IMAGE_GUN, 49, 44},
    {true, 2, IMAGE_GUN, 175, 14},
    {true, 3, IMAGE_DAMAGE, -138, 13},
};

// Moves a speed toward the target by SPEED_STEP; true once it is there.
bool ease_speed(double* v, double target)
{
    if (*v < target) *v = std::fmin(*v + SPEED_STEP, target);
    else if (*v > target) *v = std::fmax(*v - SPEED_STEP, target);
    return *v == target;
}

bool set_up_ship(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    set_object_circles(o, SHIP_CIRCLES, sizeof SHIP_CIRCLES / sizeof SHIP_CIRCLES[0]);
    o->view_margin = SHIP_MARGIN;
    o->cull_margin = -1.0;
    o->x = -view_offset_x - SHIP_MARGIN;
    set_object_boxes(o, 8, 16, 16, 8, 16, 16);
    o->stance_width = 8;
    o->frame = 0;
    for (const ShipPart& sp : SHIP_PARTS) {
        PartRecord* p = attach_part_to_list(o, sp.list_b, sp.position, PART_KIND, sp.dx, sp.dy,
                                            sp.list_b ? o->angle : 0.0, nullptr, sp.image);
        if (!p) return false;
        if (!sp.list_b) p->bright = 192;
    }
    o->vx = CRUISE_SPEED;
    o->push_dir_mode = 256;  // a player touching the hull is pushed straight down
    o->vy = o->y;            // the centre of the bob while the ship lives
    return true;
}

bool guns_left(const ObjectRecord* o)
{
    for (int32_t i = 0; i < GUN_COUNT; i++) {
        const PartRecord* gun = part_in_list(o, true, i, true);
        if (gun && gun->state == STATE_ACTIVE) return true;
    }
    return false;
}

void drop_trooper(const ObjectRecord* o)
{
    if (area_cleared == 1) return;
    for (int32_t f : DROP_FRAMES) {
        if (o->phase == f) {
            place_child_object(TROOPER_LAYER, TROOPER_KIND, o->x - 188.0, o->y + 40.0, 0, 0, 0,
                               0, 1);
        }
    }
}

void fly_ship(ObjectRecord* o)
{
    o->x += o->vx;
    o->y = o->vy + BOB_HEIGHT * cos_at(o->aux_d1);
    o->aux_d1 = wrap_angle_f(o->aux_d1 + BOB_STEP);
    o->phase++;
    switch (o->step) {
    case FLYING_IN:
        if (o->x > SLOW_DOWN_X) {
            o->step = SLOWING;
            o->phase = 0;
        }
        break;
    case SLOWING:
        if (ease_speed(&o->vx, CRAWL_SPEED)) {
            o->step = HOVERING;
            o->phase = 0;
        }
        break;
    case HOVERING:
        if (o->x > HOVER_END_X || o->ticks > HOVER_END_TICKS) {
            o->step = LEAVING;
            o->phase = 0;
        }
        if (o->step == HOVERING) drop_trooper(o);
        break;
    case LEAVING:
        ease_speed(&o->vx, CRUISE_SPEED);
        if (is_off_screen(1, o->x, o->y, 2.0 * o->view_margin)) {
            o->state = STATE_FREE;
            return;
        }
        break;
    default: break;
    }
    if (!guns_left(o)) o->state = STATE_DYING;
}

// A smouldering blast near the part: the draws go angle, rotation, y, x.
void smoulder(const PartRecord* p, int32_t effect, double speed)
{
    int32_t angle = 504 + game_rand() % 17;
    int32_t rotation = game_rand() & 1023;
    double y = p->y - 4 + game_rand() % 9;
    double x = p->x - 4 + game_rand() % 9;
    spawn_effect(effect, 1, x, y, speed, angle, rotation, 1.0);
}

constexpr int32_t BURST_SHOT_KIND = 1;
constexpr double BURST_SHOT_SPEED = 2.1;
constexpr double MUZZLE_DISTANCE = 14.0;

void run_gun(PartRecord* p)
{
    ObjectRecord* ship = p->owner;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 11.0;
        p->hp = p->max_hp = 1600;
        p->score = enemy_score_for_hp(1600);
        const HitCircle body = {20, 0, 0};
        set_part_hit_circles(p, &body, 1);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, ship, p, 0, 0);
        return;
    }
    if (p->state == STATE_ACTIVE) {
        follow_owner(p);
        double muzzle_y = p->y + p->body_dy;
        double aim = clamp_angle(angle_to(p->x, muzzle_y, player_hit_circle_x(0),
                                          player_hit_circle_y(0)),
                                 0, 64, 448);
        if (ship && ship->step == HOVERING &&
            p->ticks % scale_by_difficulty(1, 72, 0) == scale_by_difficulty(1, 64, 0) &&
            std::fabs(angle_diff_f(aim, p->base_angle)) < 64.0 && p->bend == 0 &&
            !is_off_screen(1, p->x, p->y, 16.0)) {
            p->bend = 1;
        }
        if (p->bend == 0) p->base_angle = turn_towards(aim, p->base_angle, 4.8);
        if (p->bend > 0 && area_cleared == 0) {
            p->bend++;
            if (p->bend == 8 || p->bend == 16 || p->bend == 24) {
                spawn_bullet(BURST_SHOT_KIND, ship ? ship->slot : 0, BULLET_SCALED_SPEED,
                             BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                             rotate_x(p->x, MUZZLE_DISTANCE, 0.0, p->base_angle),
                             rotate_y(muzzle_y, MUZZLE_DISTANCE, 0.0, p->base_angle),
                             BURST_SHOT_SPEED, wrap_angle_f(p->base_angle), -1.0);
            }
            if (p->bend == 32) p->bend = 0;
        }
        p->angle = p->base_angle;
    } else if (p->state == STATE_DYING) {
        follow_owner(p);
        burst_explosion(1, p->x, p->y);
        p->state = SINKING;
        p->image = IMAGE_GUN_GONE;
    } else if (p->state == SINKING) {
        if (p->ticks % 8 == 0) smoulder(p, 3, 0.0);
        follow_owner(p);
    }
}

void run_jet(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 96.0;
        p->blend = 1;
        p->blend_param = 255;
        return;
    }
    if (p->state == STATE_ACTIVE) {
        follow_owner(p);
        if (p->ticks % 2 == 0 && ++p->image > IMAGE_JET_LAST) p->image = IMAGE_JET_FIRST;
    } else if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
    }
}

void run_damage_piece(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 60.0;
        p->image = IMAGE_DAMAGE_HIDDEN;
        p->aux_d1 = 4.8;
        return;
    }
    if (p->state != STATE_ACTIVE && p->state != STATE_DYING) return;
    follow_owner(p);
    if (p->image == IMAGE_DAMAGE_HIDDEN && p->owner && p->owner->state >= STATE_DYING) {
        burst_explosion_large(1, 1, p->x, p->y);
        p->image = IMAGE_DAMAGE;
    }
    if (p->image == IMAGE_DAMAGE) {
        if (p->ticks % 4 == 0) smoulder(p, 2, 4.8);
        else if (p->ticks % 4 == 2) smoulder(p, 3, 4.8);
    }
}

}  // namespace

void enemy_area37_kind29(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        if (!set_up_ship(o)) o->state = STATE_FREE;
        return;
    }
    if (o->state == STATE_ACTIVE) {
        fly_ship(o);
    } else if (o->state == STATE_DYING) {
        o->vy = 0.0;
        o->state = SINKING;
    } else if (o->state == SINKING) {
        o->x += o->vx;
        o->y += o->vy;
        o->vx -= SINK_STEP;
        o->vy += SINK_STEP;
        if (is_off_screen(1, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
    }
}

void part_area37_kind32(PartRecord* p)
{
    if (p->image <= IMAGE_GUN_GONE) run_gun(p);
    else if (p->image <= IMAGE_JET_LAST) run_jet(p);
    else run_damage_piece(p);
}
