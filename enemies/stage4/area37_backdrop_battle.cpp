// Area 37: the battle in the distance behind the convoy. An allied mech flies
// in from the left, brakes, turns and fires three bursts from its gun arm at
// a squadron of enemy flyers coming from the right, then boosts away. All of
// it lives in draw layer 0 at half the camera's movement: nothing here
// touches the player or is touched by the player's shots. The mech keeps its
// slot in area_event_value and its y in area_scratch_b[0]; the flyers keep
// the range of their slots in area_event_flag .. area_event_counter.
//
// Fields used:
// Mech (object kind 32):
//   step       MECH_*: flying in, firing, leaving
//   phase      frames in the firing or leaving step (its image steps on their beat)
//   aux_d0     x speed (eased to -0.8 while firing, up to 6.4 to leave)
//   counter_b  1 once braked to its firing speed (its images then step back up)
// Shot (kind 33), flyer (kind 34):
//   aux_d0     speed (a flyer's x speed)
//   counter_c  a struck flyer's frames falling (freed after 64)
// Gun arm (part kind 33):
//   aux_s1       aim: 0 level, 1 angle 992, 2 angle 64
//   bend         burst clock from 1, a shot every 6th frame (0 idle)
//   mirror_angle shots of the burst (it ends at 12)
// Jet flame (part kind 34):
//   bend, mirror_angle  first and last image of its idle loop
//   aux_s1       frames of the departure burn (0 before it)
//   aux_i3       frames per image of the burn: 6 the long flame, then 2 its loop
#include "core/dispatch_stage4.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

constexpr int16_t BACKDROP_DEPTH = 2;
constexpr int32_t BACKDROP_LAYER = 0;
constexpr int32_t KIND_MECH = 32;
constexpr int32_t KIND_SHOT = 33;
constexpr int32_t KIND_FLYER = 34;
constexpr int32_t KIND_SMOKE_LARGE = 16;
constexpr int32_t KIND_SMOKE = 17;
constexpr int32_t KIND_SMOKE_SMALL = 18;

// Mech phases (kept in step).
constexpr int16_t MECH_FLYING_IN = 0;
constexpr int16_t MECH_FIRING = 1;
constexpr int16_t MECH_LEAVING = 2;

// The screen x of a record drawn at the given depth.
int32_t screen_x_at_depth(const ObjectRecord* o)
{
    return (int32_t)(o->x + view_offset_x / o->parallax + shake_dx);
}

// A shot or a smoke cloud put straight into layer 0 with its angle and spawn
// parameter; not counted.
ObjectRecord* place_backdrop_object(int32_t kind, double x, double y, int32_t angle,
                                    int16_t parameter)
{
    ObjectRecord* o = place_child_object(BACKDROP_LAYER, kind, x, y, 0, 0, 0, 0, 0);
    if (!o) return nullptr;
    o->angle = wrap_angle(angle);
    o->angle_f = o->angle;
    o->frame = parameter;
    return o;
}

void smoke(int32_t kind, double x, double y, int32_t angle)
{
    place_backdrop_object(kind, x, y, angle, 0);
}

int32_t smoke_angle() { return 448 + game_rand() % 129; }

// Moves a speed toward the target by step; true once it is there.
bool ease_speed(double* v, double target, double step)
{
    if (*v < target) *v = std::fmin(*v + step, target);
    else if (*v > target) *v = std::fmax(*v - step, target);
    return *v == target;
}

struct GunCommand {
    int32_t tick;
    int16_t aim;
    bool fire;
};
constexpr GunCommand GUN_COMMANDS[] = {
    {1360, 1, true}, {1460, 2, true}, {1520, 0, false}, {1560, 1, true}};

void run_mech(ObjectRecord* o)
{
    PartRecord* jet = part_in_list(o, false, 0);
    PartRecord* arm = part_in_list(o, true, 0);
    for (const GunCommand& c : GUN_COMMANDS) {
        if (c.tick != o->ticks || !arm) continue;
        arm->aux_s1 = c.aim;
        if (c.fire) arm->bend = 1;
    }
    switch (o->step) {
    case MECH_FLYING_IN:
        if (o->ticks > 1360) o->step = MECH_FIRING;
        break;
    case MECH_FIRING:
        o->phase++;
        if (ease_speed(&o->aux_d0, -0.8, 0.05)) o->counter_b = 1;
        if (o->phase % 2 == 0) {
            if (o->counter_b == 0 && o->frame > 0) o->frame--;
            else if (o->counter_b == 1 && o->frame < 4) o->frame++;
        }
        if (o->ticks > 1660) {
            o->phase = 0;
            o->step = MECH_LEAVING;
            if (jet) jet->aux_s1 = 1;
            if (arm) arm->aux_s1 = 0;
        }
        break;
    case MECH_LEAVING:
        o->phase++;
        ease_speed(&o->aux_d0, 6.4, 0.09);
        if (o->phase % 4 == 0 && o->frame < 4) o->frame++;
        if (is_off_screen(o->parallax, o->x, o->y, 2.0 * o->view_margin) &&
            player_hit_circle_x(0) < screen_x_at_depth(o)) {
            o->state = STATE_FREE;
            return;
        }
        break;
    default: break;
    }
    o->x += o->aux_d0;
    area_scratch_b[0] = o->y;
}

// The allied mech in its slot word, or null when the word holds no slot or
// the slot holds something else (the mech gone, its slot taken again).
ObjectRecord* allied_mech()
{
    int32_t slot = area_event_value;
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return nullptr;
    ObjectRecord* o = &object_pool[slot];
    if (o->state != STATE_ACTIVE || o->kind != KIND_MECH) return nullptr;
    return o;
}

bool flies_left(const ObjectRecord* o) { return o->angle >= 256 && o->angle <= 768; }

// A shot that struck: true when it (and a struck flyer) starts to burst.
bool shot_strikes(ObjectRecord* o)
{
    constexpr int32_t SHOT_RADIUS = 5;
    if (flies_left(o)) {
        ObjectRecord* mech = allied_mech();
        if (mech && circles_overlap(o->x, o->y, mech->x, mech->y, SHOT_RADIUS, mech->hit_r[0])) {
            o->state = STATE_DYING;
            return true;
        }
        return false;
    }
    int32_t first = std::max<int32_t>(area_event_flag, 0);
    int32_t last = std::min<int32_t>(area_event_counter, OBJECT_POOL_SIZE - 1);
    for (int32_t s = first; s <= last; s++) {
        ObjectRecord* f = &object_pool[s];
        if (f == o || f->state != STATE_ACTIVE || f->kind != KIND_FLYER) continue;
        double dx = o->x - f->x;
        double dy = o->y - f->y;
        double reach = f->hit_r[0] + SHOT_RADIUS;
        if (dx * dx + dy * dy < reach * reach) {
            o->state = STATE_DYING;
            f->state = STATE_DYING;
            return true;
        }
    }
    return false;
}

void run_shot(ObjectRecord* o)
{
    if (o->frame < 3) o->frame++;
    if (shot_strikes(o)) return;
    o->x += o->vx;
    o->y += o->vy;
    if (o->ticks > 320) {
        int32_t sx = screen_x_at_depth(o);
        if (o->angle < 256 || o->angle > 768) {
            if (sx > 640 + 4 * o->view_margin) o->state = STATE_FREE;
        } else if (o->angle > 256 && o->angle < 768) {
            if (sx < -4 * o->view_margin) o->state = STATE_FREE;
        }
    }
}

void run_hit_flyer(ObjectRecord* o)
{
    o->x += o->aux_d0;
    o->y += o->vy;
    o->vy += 0.11999999731779099;
    int32_t angle = smoke_angle();
    double x = o->x - 3 + game_rand() % 7;
    double y = o->y - 3 + game_rand() % 7;
    smoke(o->ticks % 2 == 0 ? KIND_SMOKE_SMALL : KIND_SMOKE, x, y, angle);
    if (o->counter_c == 0) request_se(SE_FLYER_HIT);
    o->counter_c++;
    if (o->counter_c <= 64) return;
    smoke(KIND_SMOKE_LARGE, o->x, o->y, smoke_angle());
    for (int i = 0; i < 8; i++) {
        // The final clouds lean away from the mech's height.
        int32_t a = area_scratch_b[0] > o->y ? 512 - 16 - game_rand() % 5
                                             : 512 + 16 + game_rand() % 5;
        double cx = o->x - 16 + game_rand() % 33;
        double cy = o->y - 16 + game_rand() % 33;
        smoke(KIND_SMOKE, cx, cy, a);
    }
    o->state = STATE_FREE;
}

}  // namespace

void enemy_area37_kind32(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 64.0;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        o->aux_d0 = 5.6;
        o->parallax = BACKDROP_DEPTH;
        o->angle_f = o->angle;
        const HitCircle body = {40, 0, 0};
        set_hit_circles(o, &body, 1);
        PartRecord* jet = attach_part_to_list(o, false, 0, 34, -34, -31, 512, nullptr, 0);
        if (!jet || !attach_part_to_list(o, true, 0, 33, 0, 0, 0, nullptr, 0)) {
            o->state = STATE_FREE;
            return;
        }
        jet->bright = 192;
        o->frame = 4;
        area_event_value = o->slot;
        return;
    }
    if (o->state == STATE_ACTIVE) run_mech(o);
}

void part_area37_kind33(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 2.0);
    double aim = p->aux_s1 == 1 ? 992.0 : p->aux_s1 == 2 ? 64.0 : 0.0;
    p->angle = std::trunc(turn_towards(aim, p->angle, 6.0));
    if (p->bend > 0) {
        p->bend++;
        if (p->bend % 6 == 0) {
            double a = p->angle;
            double y0 = p->y + p->body_dy;
            place_backdrop_object(KIND_SHOT, rotate_x(p->x, 62.0, 0.0, a),
                                  rotate_y(y0, 62.0, 0.0, a), (int32_t)a, 1);
            p->mirror_angle++;
            if (p->mirror_angle >= 12) p->bend = p->mirror_angle = 0;
        }
    }
}

void part_area37_kind34(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->state = STATE_ACTIVE;
        p->blend = 1;
        p->blend_param = 255;
        p->bend = p->image;
        p->mirror_angle = p->image == 0 ? 3 : 9;
        p->aux_i3 = 6;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    if (p->mirror_angle >= 8 && p->mirror_angle <= 11) {
        if (p->ticks % 2 == 0 && ++p->image > p->mirror_angle) p->image = p->bend;
        p->view_margin = 24.0;
    } else if (p->aux_s1 > 0) {
        // The departure burn: the long flame once, then its loop.
        if (p->image < 4) p->image = 4;
        p->aux_s1++;
        if (p->aux_s1 % p->aux_i3 == 0) p->image++;
        if (p->aux_i3 == 6) {
            p->view_margin = 256.0;
            if (p->image >= 8) {
                p->image = 12;
                p->aux_i3 = 2;
            }
        } else if (p->aux_i3 == 2) {
            p->view_margin = 128.0;
            if (p->image >= 16) p->image = 12;
        }
    } else {
        p->view_margin = 64.0;
        if (p->ticks % 2 == 0 && ++p->image > p->mirror_angle) p->image = p->bend;
    }
}

void enemy_area37_kind33(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 32.0;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        o->parallax = BACKDROP_DEPTH;
        o->angle_f = o->angle;
        bool mech_shot = o->frame == 1;
        o->scale = mech_shot ? 120.0 : 80.0;
        o->aux_d0 = mech_shot ? 14.0 : 11.6;
        o->vx = cos_at(o->angle) * o->aux_d0;
        o->vy = sin_at(o->angle) * o->aux_d0;
        o->frame = 0;
        request_se(SE_BACKDROP_SHOT);
        return;
    }
    if (o->state == STATE_ACTIVE) {
        run_shot(o);
    } else if (o->state == STATE_DYING) {
        o->ticks = 0;
        o->state = 4;
        smoke(KIND_SMOKE_SMALL, o->x, o->y, smoke_angle());
    } else if (o->state == 4) {
        if (o->ticks % 4 == 0) o->frame++;
        if (o->frame > 11) o->state = STATE_FREE;
    }
}

void enemy_area37_kind34(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 40.0;
        o->cull_margin = -1.0;
        o->aux_d0 = -5.6;
        o->state = STATE_ACTIVE;
        o->parallax = BACKDROP_DEPTH;
        const HitCircle body = {29, 0, 0};
        set_hit_circles(o, &body, 1);
        if (!attach_part_to_list(o, false, 0, 34, 0, -14, 0, nullptr, 8)) {
            o->state = STATE_FREE;
            return;
        }
        if (area_event_flag > o->slot) area_event_flag = o->slot;
        if (area_event_counter < o->slot) area_event_counter = o->slot;
        return;
    }
    if (o->state == STATE_ACTIVE) {
        if (o->ticks > 1280 && o->ticks % 64 == o->slot % 60)
            place_backdrop_object(KIND_SHOT, o->x - 33, o->y - 8, 510 + game_rand() % 5, 0);
        o->x += o->aux_d0;
    } else if (o->state == STATE_DYING) {
        run_hit_flyer(o);
    }
}
