// Area 42 final boss: the two chest lasers, the shoulder, and the big
// explosion and white-out that the area's closing flash holder carries.
//
// Fields used:
// Owner: counter_c the near arm attacking (no shot starts then); the second
// form's step (area42_boss.h): it fires only while A42_2_CHASE.
// Laser words: aux_s1 the countdown of one shot (the aiming line on its
// first value, the beam at 70); bend the shot cycles 0-6 (the last two of
// every seven stay quiet); aux_i4 1 while the beam is out.
// Explosion words: aux_d2 its drop below the view's bottom.
// The explosion and the white-out drive their holder: its step 1 raises the
// white-out, 2 fades it, and the faded white-out ends the holder (state 3).
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t BEAM_AT = 70;
constexpr int32_t BEAM_WIDTH = 28;
constexpr double BEAM_MOUNT = 107.0;
constexpr int32_t QUIET_FROM = 5, CYCLES = 7;
constexpr int16_t FLASH_GROWING = 1, FLASH_FADING = 2;

// ---------------------------------------------------------------- kind 29

static bool laser_may_fire(const ObjectRecord* o)
{
    if (area_event_value < AREA42_LIFT_ARRIVED) return false;
    return a42_is_first_form(o) || o->step == A42_2_CHASE;
}

// On its beat (two beats apart for the two lasers) a laser starts a shot
// unless the near arm is attacking or the cycle is a quiet one.
static void start_shot(PartRecord* p, const ObjectRecord* o)
{
    if (p->ticks <= 280) return;
    int32_t beat = scale_by_difficulty(2, p->list_pos % 2 == 0 ? 60 : 100, 0);
    if (p->ticks % scale_by_difficulty(2, 280, 0) != beat) return;
    if (p->aux_s1 == 0 && o->counter_c == 0 && p->bend < QUIET_FROM)
        p->aux_s1 = (int16_t)ease_for_low_difficulty(110);
    if (++p->bend >= CYCLES) p->bend = 0;
}

static void laser(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    follow_owner_part(p);
    apply_part_recoil(p);
    double aim = angle_to(p->x, p->y, player_hit_circle_x(0), player_hit_circle_y(0));
    aim = clamp_angle(aim, o->angle, 320, 704);
    p->base_angle = p->angle;
    double target = 512.0;
    if (laser_may_fire(o)) {
        target = aim;
        start_shot(p, o);
    }
    if (p->aux_s1 < 1) {
        p->aux_i4 = 0;
        p->angle = turn_towards(target, p->angle, 2.4);
    } else {
        if (p->aux_s1 == ease_for_low_difficulty(110)) {
            request_se(SE_ENEMY_CHARGE);
            a42_fire_beam(p, 0, BEAM_MOUNT, 0.0);
        }
        if (p->aux_s1 == BEAM_AT) {
            p->aux_i4 = 1;
            request_se(SE_ENEMY_BEAM1);
            a42_fire_beam(p, BEAM_WIDTH, BEAM_MOUNT, 0.0);
        }
        p->aux_s1--;
    }
    if (o->state >= STATE_DYING) p->state = STATE_DYING;
}

void part_area42_kind29(PartRecord* p)
{
    if (!p->owner || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 128.0;
        p->image = 0;
        p->angle = 512.0;
        p->bright_fixed = 255;
    }
    if (p->state == STATE_ACTIVE) {
        laser(p);
    } else if (p->state == STATE_DYING) {
        follow_owner_part(p);
        apply_part_recoil(p);
        p->angle = turn_towards(512.0, p->angle, 4.8);
    }
}

// ---------------------------------------------------------------- kind 30

static void centre_on_view(PartRecord* p, double y)
{
    p->placed = 1;
    p->x = 320.0 - view_offset_x;
    p->y = y - view_offset_y;
}

// The big explosion rises from below the view as it grows; half grown it
// starts the white-out, and once it has faded to 96 the white-out fades.
static void big_explosion(PartRecord* p, ObjectRecord* holder)
{
    centre_on_view(p, 400.0 + p->aux_d2);
    p->scale = approach(p->scale, 1.6, 1000.0);
    p->aux_d2 += 2.0;
    if (p->scale > 50.0) holder->step = FLASH_GROWING;
    if (p->scale > 80.0) {
        if (p->ticks % 2 == 0) p->blend_param = approach_short(1, p->blend_param, 0);
        if (p->blend_param <= 96) holder->step = FLASH_FADING;
    }
}

static void white_out(PartRecord* p, ObjectRecord* holder)
{
    centre_on_view(p, 200.0);
    if (holder->step == FLASH_GROWING) {
        p->blend_param = approach_short(1, p->blend_param, 192);
        start_screen_shake(16);
    } else if (holder->step == FLASH_FADING) {
        p->blend_param = approach_short(1, p->blend_param, 0);
        if (p->blend_param == 0) holder->state = STATE_DYING;
    }
}

static void shoulder(PartRecord* p)
{
    if (a42_is_first_form(p->owner) || area_scratch_a[0] != 0.0) follow_owner(p);
    else follow_owner_eased(p, 3);
    apply_part_bob_and_recoil(p, 1, 0.0);
}

void part_area42_kind30(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (!o || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->blend = p->image == 0 ? 0 : 1;
        if (p->image == AREA42_BIG_EXPLOSION_IMAGE) {
            p->view_margin = -1.0;
            p->scale = 0.0;
            p->blend_param = 128;
            p->aux_d2 = 32.0;
        } else if (p->image == AREA42_WHITE_OUT_IMAGE) {
            p->view_margin = 256.0;
            p->scale = 1200.0;
            p->blend_param = 0;
        } else {
            p->view_margin = 80.0;
        }
    }
    if (p->image == AREA42_BIG_EXPLOSION_IMAGE) {
        if (p->state == STATE_ACTIVE) big_explosion(p, o);
    } else if (p->image == AREA42_WHITE_OUT_IMAGE) {
        if (p->state == STATE_ACTIVE) white_out(p, o);
    } else if (p->state >= STATE_ACTIVE) {
        shoulder(p);
    }
}
