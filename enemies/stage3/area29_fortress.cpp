// Area 29's flying fortress: it visits the aircraft that the area names in
// turn, smashing every aircraft it touches on the way, parks beside the
// player and attacks with its cannons or its missile salvo. Its life is its
// weak point; once that is gone the fortress falls out of the view and the
// area ends.
//
// Fields used:
// Fortress (object kind 25): step, phase and aux_d0 as in area29.h (flight
//   phase; weapon set; speed along angle_f). It reads the triggers (aux_s1)
//   of its body, big cannon, turret and charge glow to aim and to stand still.
// Body (part kind 25):
//   aux_s1     the salvo counter copied from the hatch (a missile at 18-70)
//   aux_b1     1: a piece that smashes the aircraft it touches
// Hatch (part kind 26):
//   aux_s1     salvo counter (0 idle, 1-96)
// Armour plate (part kind 27):
//   aux_s1     0 closed, else its plate swings open; nothing in the area sets it
//   aux_b1     1: a piece that smashes the aircraft it touches
//   roll_phase  plate swing added to the fortress's angle
// Charge glow (the standard part kind 21, list A 4):
//   aux_s1     the big cannon's charge counter while below 32, else 0
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage3/area29.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t STATE_FALLING = 4;
constexpr double FALL_GRAVITY = (double)0.12f;
constexpr int32_t GLOW_PART_KIND = 21;

// Positions of the parts in the fortress's lists.
constexpr int32_t A_WEAK_POINT = 0, A_BIG_CANNON = 1, A_BODY = 2, A_HATCH = 3, A_GLOW = 4;
constexpr int32_t B_TURRET = 8;

struct FortressPart {
    bool list_b;
    int32_t position;
    int32_t kind;
    int32_t image;
    bool has_parent;
    bool parent_in_b;
    int32_t parent_position;
    double dx, dy, angle;
};

// The fourteen parts in attach order: a parent is always attached first.
static const FortressPart FORTRESS_PARTS[14] = {
    {false, A_BODY, 25, 0, false, false, 0, 0.0, 0.0, 0.0},
    {false, A_WEAK_POINT, 32, 0, true, false, A_BODY, 192.0, 45.0, 0.0},
    {false, A_BIG_CANNON, 30, 0, true, false, A_BODY, 144.0, 96.0, 0.0},
    {false, A_HATCH, 26, 0, true, false, A_BODY, -34.5, -48.0, 0.0},
    {false, A_GLOW, GLOW_PART_KIND, 0, true, false, A_BIG_CANNON, 52.0, 0.0, 0.0},
    {true, 2, 27, 0, false, false, 0, -93.0, 67.5, 0.0},
    {true, 1, 29, 0, true, true, 2, -96.0, 0.0, 512.0},
    {true, 0, 24, 2, true, true, 1, 52.0, 0.0, 512.0},
    {true, B_TURRET, 28, 0, true, true, 2, 43.5, 69.0, 0.0},
    {true, 5, 31, 0, true, true, B_TURRET, 69.0, -27.0, 896.0},
    {true, 6, 31, 0, true, true, B_TURRET, 72.0, -10.5, 0.0},
    {true, 7, 31, 0, true, true, B_TURRET, 69.0, 6.0, 128.0},
    {true, 4, 29, 0, true, true, B_TURRET, -58.5, 13.5, 512.0},
    {true, 3, 24, 2, true, true, 4, 52.0, 0.0, 512.0},
};

bool fortress_arms(const PartRecord* part, int32_t weapon_set)
{
    const ObjectRecord* o = part->owner;
    return o && o->phase == weapon_set && o->step == FORTRESS_ATTACK;
}

static int16_t trigger_of(const ObjectRecord* o, bool list_b, int32_t position)
{
    const PartRecord* p = part_in_list(o, list_b, position, true);
    return p ? p->aux_s1 : 0;
}

static bool attach_fortress_parts(ObjectRecord* o)
{
    for (const FortressPart& f : FORTRESS_PARTS) {
        PartRecord* parent =
            f.has_parent ? part_in_list(o, f.parent_in_b, f.parent_position, true) : nullptr;
        if (!attach_part_to_list(o, f.list_b, f.position, f.kind, f.dx, f.dy, f.angle, parent,
                                 f.image))
            return false;
    }
    return true;
}

static void set_up_fortress(ObjectRecord* o)
{
    o->view_margin = 0.0;
    o->cull_margin = -1.0;
    o->push_factor = 0.0;
    o->aux_d0 = 3.2;
    o->hp = o->max_hp = -1;
    o->angle_f = 0.0;
    set_object_boxes(o, 8, 16, 32, 24, 16, 32);
    o->frame = -1;
    if (!attach_fortress_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    o->angle_f = angle_to(o->x, o->y, area_scratch_a[0], area_scratch_a[1]);
    o->phase = WEAPONS_CANNONS;
    o->step = FORTRESS_APPROACH;
    o->state = STATE_ACTIVE;
}

static void attack(ObjectRecord* o, double target_x)
{
    int16_t cannon = trigger_of(o, false, A_BIG_CANNON);
    int16_t body = trigger_of(o, false, A_BODY);
    double aim_y = player_hit_circle_y(0) - 48.0;
    if (cannon > 0) aim_y = player_hit_circle_y(0);
    if (body > 0) aim_y = player_hit_circle_y(0) + 64.0;

    double aim = angle_to(o->x, o->y, target_x, aim_y);
    o->angle_f = turn_towards(aim, o->angle_f, 4.0);
    double cruise = 1.8 + 0.002 * std::fabs(512.0 - std::fabs(angle_diff_f(aim, o->angle_f)));
    if (std::hypot(target_x - o->x, aim_y - o->y) < 80.0) cruise /= 2.0;

    int16_t busy = trigger_of(o, true, B_TURRET) + trigger_of(o, false, A_GLOW) + body;
    if (busy == 0 && area_event_flag == 1) o->step = FORTRESS_LEAVE;

    PartRecord* glow = part_in_list(o, false, A_GLOW, true);
    if (glow) glow->aux_s1 = cannon >= 32 ? 0 : cannon;

    busy = trigger_of(o, true, B_TURRET) + trigger_of(o, false, A_GLOW) + body;
    if (busy > 0) o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
    else o->aux_d0 = approach(o->aux_d0, cruise / 16.0, cruise);
}

static void fly(ObjectRecord* o)
{
    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    o->x += o->vx + cos_at(o->recoil_dir) * o->recoil_speed;
    o->y += o->vy + sin_at(o->recoil_dir) * o->recoil_speed;
    o->awareness = AWARE_ALERTED;
    double target_x = player_hit_circle_x(0) - 460.0;

    switch (o->step) {
    case FORTRESS_APPROACH:
        o->aux_d0 = approach(o->aux_d0, 0.05, 5.6);
        if (area_scratch_a[0] < o->x ||
            std::hypot(area_scratch_a[0] - o->x, area_scratch_a[1] - o->y) < 48.0)
            o->step = FORTRESS_BRAKE;
        break;
    case FORTRESS_BRAKE:
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = FORTRESS_ATTACK;
            o->angle_f = angle_to(o->x, o->y, target_x, player_hit_circle_y(0) - 64.0);
        }
        break;
    case FORTRESS_ATTACK: attack(o, target_x); break;
    default:
        area_event_flag = 0;
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->phase = o->phase == WEAPONS_CANNONS ? WEAPONS_MISSILES : WEAPONS_CANNONS;
            o->step = FORTRESS_APPROACH;
            o->angle_f = angle_to(o->x, o->y, area_scratch_a[0], area_scratch_a[1]);
        }
        break;
    }
    destroy_touching_objects(o, CLASS_SOLID);
}

// Falling out of the view; below it the fortress is gone and the area opens.
static void fall(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    if (o->ticks % 4 == 0) {
        int32_t angle = 480 + game_rand() % 65;
        int32_t rotation = game_rand() % 1024;
        int32_t dy = game_rand() % 257 - 128;
        int32_t dx = game_rand() % 321 - 160;
        spawn_effect(0, 1, o->x + dx, o->y + dy, 4.8, angle, rotation, 1.0);
    }
    if (o->y <= scroll_limit_bottom + 192) return;
    burst_explosion_large(1, 1, o->x, scroll_limit_bottom + 32.0);
    spawn_effect(4, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    o->state = STATE_FREE;
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = 16;
    start_screen_shake(60);
    scroll_unlock_direction = -1;
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
}

void enemy_area29_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW: set_up_fortress(o); break;
    case STATE_ACTIVE: fly(o); break;
    case STATE_DYING:
        burst_explosion_large(1, 1, o->x, o->y);
        o->vy = 0.0;
        o->state = STATE_FALLING;
        break;
    case STATE_FALLING: fall(o); break;
    default: break;
    }
}

// ---------------------------------------------------------------- body and hatch

struct MissileLaunch {
    int16_t trigger;
    int32_t kind;
    double dx, dy;
    double angle;
};
static const MissileLaunch SALVO[9] = {
    {18, 2, 12, -35, 896}, {24, 0, 0, -43, 856}, {30, 0, -20, -49, 816},
    {38, 0, 12, -35, 896}, {44, 2, 0, -43, 856}, {50, 0, -20, -49, 816},
    {58, 0, 12, -35, 896}, {64, 0, 0, -43, 856}, {70, 2, -20, -49, 816},
};
constexpr int16_t SALVO_LENGTH = 96;

static const HitCircle BODY_CIRCLES[4] = {{85, -54, 36}, {50, 72, 27}, {28, 144, 10},
                                          {27, 127, 80}};

// Smoke and debris flying off a dying part at a random point near it.
static void dying_smoke(const PartRecord* p)
{
    if (p->ticks % 4 != 0) return;
    int32_t angle = 480 + game_rand() % 65;
    int32_t rotation = game_rand() % 1024;
    int32_t dy = game_rand() % 25;
    int32_t dx = game_rand() % 25;
    spawn_effect(0, 1, p->x + dx, p->y + dy, 4.8, angle, rotation, 1.0);
}

// A destroyed part leaves a blast of the effect kind and is freed.
static void blast_and_free(PartRecord* p, int32_t effect_kind)
{
    spawn_effect(effect_kind, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    p->state = STATE_FREE;
}

void part_area29_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 256.0;
        p->roll_phase = 0;
        p->bright = p->bright_fixed = 255;
        p->hp = p->max_hp = -1;
        set_part_hit_circles(p, BODY_CIRCLES, 4);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->aux_b1 = 1;
        p->state = STATE_ACTIVE;
    }
    if (p->state != STATE_ACTIVE && p->state != STATE_DYING) return;
    follow_owner_eased(p, 4);
    apply_part_bob_and_recoil(p, 1, 0.0);
    if (p->state == STATE_DYING) {
        dying_smoke(p);
        return;
    }
    p->aux_s1 = trigger_of(p->owner, false, A_HATCH);
    for (const MissileLaunch& m : SALVO)
        if (p->aux_s1 == m.trigger)
            spawn_missile(m.kind, p->owner->slot, p->x + m.dx, p->y + p->body_dy + m.dy, m.angle);
}

void part_area29_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->roll_phase = 0;
        p->bright_fixed = 255;
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        blast_and_free(p, 2);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner_part(p);
    ObjectRecord* o = p->owner;
    double aim = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    aim = clamp_angle(aim, o->angle, 0, 64);
    part_fire_blocked((int32_t)aim, p);

    int32_t period = scale_by_difficulty(2, 180, 0);
    if (fortress_arms(p, WEAPONS_MISSILES) && period > 0 &&
        p->fire_timer % period == scale_by_difficulty(2, 90, 0) &&
        part_ready_to_fire(180, 2, p) && p->aux_s1 == 0)
        p->aux_s1 = 1;
    if (p->aux_s1 > 0) {
        if (++p->aux_s1 > SALVO_LENGTH) p->aux_s1 = 0;
        p->angle = turn_towards(832.0, p->angle, 8.0);
    } else {
        p->angle = turn_towards(0.0, p->angle, 4.0);
    }
    PartRecord* body = part_in_list(o, false, A_BODY, true);
    if (body) body->aux_s1 = p->aux_s1;
}

// ---------------------------------------------------------------- armour, jets, weak point

static const HitCircle ARMOUR_CIRCLES[2] = {{54, -37, 12}, {36, 49, -9}};

void part_area29_kind27(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->roll_phase = 0;
        p->view_margin = 192.0;
        p->hp = p->max_hp = -1;
        set_part_hit_circles(p, ARMOUR_CIRCLES, 2);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->aux_b1 = 1;
        p->state = STATE_ACTIVE;
    }
    follow_owner_eased(p, 6);
    if (p->state != STATE_ACTIVE) return;
    double open = p->list_pos != 0 ? 768.0 : 256.0;
    p->roll_phase = (int16_t)turn_towards(p->aux_s1 == 0 ? 0.0 : open, p->roll_phase, 16.0);
    p->angle = wrap_angle_f(p->owner->angle + p->roll_phase);
}

void part_area29_kind29(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->angle = 512.0;
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        blast_and_free(p, 1);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    double wanted = wrap_angle_f(512.0 + p->owner->angle_f);
    if (p->list_pos == 1) wanted = clamp_angle(wanted, 0, 512, 576);
    else wanted = clamp_angle(wanted, 0, 448, 512);
    wanted = clamp_angle(wanted, 0, 448, 576);
    p->angle = turn_towards(wanted, p->angle, 2.0);
    follow_owner_part(p);
}

constexpr int32_t WEAK_POINT_HP = 20000;
static const HitCircle WEAK_POINT_CIRCLE = {32, 0, 0};

static void set_up_weak_point(PartRecord* p)
{
    p->hp = p->max_hp = WEAK_POINT_HP;
    set_part_score_from_hp(p, WEAK_POINT_HP, 1);
    p->view_margin = 48.0;
    set_part_hit_circles(p, &WEAK_POINT_CIRCLE, 1);
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
    p->bright = 255;
    spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, p->owner, p, 0, 0);
    p->blend = 1;
    p->blend_param = 255;
    p->state = STATE_ACTIVE;
}

void part_area29_kind32(PartRecord* p)
{
    if (p->state == STATE_NEW) set_up_weak_point(p);
    if (p->state == STATE_ACTIVE) {
        follow_owner_part(p);
        apply_part_recoil(p);
        if (p->ticks % 3 == 0 && ++p->image > 3) p->image = 0;
    } else if (p->state == STATE_DYING) {
        p->owner->die_flag = 1;
        burst_explosion_medium(1, p->x, p->y);
        p->state = STATE_FREE;
    }
    show_part_hp_bar(p);
}
