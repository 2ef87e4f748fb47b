// The area-21 boss's body and legs. The body closes in on the player and
// keeps a distance that shrinks once the alert has settled, hops forward with
// light gravity over a player in front of it when it has drawn that lot, and
// every few seconds (sooner when the player is near) either asks for a hop
// or opens the mortar. Destroyed, it falls, burns for a while and goes.
//
// Fields used: the body's, listed in area21_boss.h; a part's aux_s1 is its
// mode (the mortar's 1 asks it to fire).
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/enemy_walker_bosses.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage2/area21_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t BOSS_HP = 14800;
constexpr int32_t PART_LEG = 24;
constexpr int32_t PART_GUN_ARM = 25;
constexpr int32_t PART_SHIELD = 26;
constexpr int32_t PART_CANNON = 27;
constexpr int32_t PART_MORTAR = 28;
constexpr int32_t PART_JET = 22;
constexpr int32_t JET_SCALE = 210;          // the jet flame takes its image as its size
constexpr int16_t FRESH_ALERT = 1520;       // alert timer above this: the first 80 frames
constexpr double HOP_RISE = 1.6;
constexpr double WALK_CALM = 2.8;
constexpr double WALK_ALERT = 3.2;
constexpr double JUMP_FREE = 8.0;
constexpr double JUMP_BUSY = 0.1;           // the walk cannot jump at this strength
constexpr int16_t WRECK_STATE = 4;
constexpr int32_t BURN_OUT = 64;

int16_t area21_part_mode(const ObjectRecord* body, int32_t entry)
{
    PartRecord* part = live_part_in_list(body, true, entry);
    return part ? part->aux_s1 : 0;
}

bool area21_faces_right(const ObjectRecord* body) { return body->facing_row >= 2; }

static PartRecord* entry_b(ObjectRecord* o, int32_t entry) { return &part_pool[o->list_b[entry]]; }

static bool attach_parts(ObjectRecord* o)
{
    if (!attach_part_to_list_a(A21_ENTRY_LEG_BACK, PART_LEG, o, 0, 16, 256, nullptr, 0))
        return false;
    if (!attach_part_to_list_a(A21_ENTRY_JET, PART_JET, o, 22, -40, 160, nullptr, JET_SCALE))
        return false;
    struct Mount {
        int32_t entry, kind;
        double dx, dy, angle;
        int32_t parent_entry;   // list-B entry of the parent, -1 none
        int32_t image;
    };
    static const Mount list_b[] = {
        {A21_ENTRY_LEG_FRONT, PART_LEG, 0, 16, 768, -1, 0},
        {A21_ENTRY_GUN_ARM, PART_GUN_ARM, -68, 18, 0, -1, 0},
        {A21_ENTRY_SHIELD, PART_SHIELD, -41, 5, 0, -1, 0},
        {A21_ENTRY_CANNON_BASE, PART_CANNON, 36, -47, 256, -1, 0},
        {A21_ENTRY_BARREL, PART_CANNON, 37, 0, 0, A21_ENTRY_CANNON_BASE, 1},
        {A21_ENTRY_MORTAR, PART_MORTAR, 0, 0, 0, A21_ENTRY_CANNON_BASE, 0},
    };
    for (const Mount& m : list_b) {
        PartRecord* parent = m.parent_entry >= 0 ? entry_b(o, m.parent_entry) : nullptr;
        if (attach_part_to_list_b(m.entry, m.kind, o, m.dx, m.dy, m.angle, parent, m.image) < 0)
            return false;
    }
    return true;
}

static void set_up(ObjectRecord* o)
{
    static const int16_t circles[4][3] = {{38, 2, -44}, {35, -30, -20}, {32, -9, 28}, {34, -9, 81}};
    set_up_walking_boss_body(o, BOSS_HP, circles, 4, 112.0, 2, 16, 110, 56);
    if (!attach_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, o, nullptr, 0, 0);
    music_request = 0;
}

// The x the body heads for: the player's trailing x moved toward the body by
// a standoff that is wide when it has just noticed the player, narrow while
// it hops or waits to hop, and nothing once the alert has settled.
static double standoff_x(ObjectRecord* o)
{
    double standoff = 0.0;
    if (o->walk_mode == 0 && o->step < A21_HOP_READY) {
        if (notice_timer_state(o) == 0) standoff = 320.0;
    } else if (o->alert_timer > FRESH_ALERT) {
        standoff = 48.0;
    }
    return clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, standoff);
}

// A hop over a player in front of the body, once the cannon is quiet and the
// body stands settled on the ground.
static void try_hop(ObjectRecord* o)
{
    if (area21_part_mode(o, A21_ENTRY_BARREL) != 0 || o->step != A21_HOP_READY ||
        o->airborne || o->walk_mode != 0 || o->timer != 0 || !object_faces_player(o, 0))
        return;
    o->vy = -HOP_RISE;
    o->walk_mode = 1;
    o->aux_d1 = o->y;
    o->step = A21_HOP_NONE;
}

// Every period frames (by the distance to the player) the body either asks
// for a hop or, when nothing else is asked, opens the mortar.
static void schedule_attack(ObjectRecord* o)
{
    double distance = std::fabs(o->x - player_hit_circle_x(0));
    int32_t period = 240, offset = 160;
    if (distance < 310.0) {
        period = 160;
        offset = 120;
    } else if (distance <= 420.0) {
        period = 320;
        offset = 240;
    }
    if (o->ticks % period != offset) return;
    if (game_rand() % 2 == 0) {
        o->step = A21_HOP_WANTED;
    } else if (o->step == A21_HOP_NONE && area21_part_mode(o, A21_ENTRY_MORTAR) == 0) {
        PartRecord* mortar = live_part_in_list(o, true, A21_ENTRY_MORTAR);
        if (mortar) mortar->aux_s1 = 1;
    }
}

static void fight(ObjectRecord* o)
{
    o->angle_f = 0.0;
    o->angle = 0;
    int16_t before = o->dir_x;
    double target = standoff_x(o);
    notice_player(o, 192, area21_faces_right(o) ? 0 : 512);
    if (o->alert_timer > FRESH_ALERT && o->step >= A21_HOP_READY) try_hop(o);
    else boss_walk_direction(o, target);

    int16_t barrel = area21_part_mode(o, A21_ENTRY_BARREL);
    bool hopping = o->walk_mode != 0;
    bool idle = o->counter_a == 0 && o->counter_b == 0 && barrel == 0 && !hopping && !o->airborne;
    step_anim_direction6(o, hopping ? 1 : 0, idle ? 1 : 0, 4);
    if (o->no_push) o->dir_x = before;

    double speed = o->awareness == AWARE_UNAWARE ? WALK_CALM : WALK_ALERT;
    if (o->counter_a != 0) speed = 0.0;
    if (hopping) {
        o->dir_x = area21_faces_right(o) ? 1 : -1;
        speed = (0.1 * difficulty + 4.8) * 1.5;
        if (o->vx * o->dir_x < 0.0) o->vx = o->dir_x * speed / 2.0;
    }
    double jump = (o->counter_a != 0 || barrel != 0) ? JUMP_BUSY : JUMP_FREE;
    walk_with_map_collision(o, WALK_GROUP_SMALL, before, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_NO_TURN, speed, jump);
    if (!o->airborne || o->y > o->aux_d1) o->walk_mode = 0;
    if (o->waiting) return;

    if (o->step == A21_HOP_WANTED && o->walk_mode == 0 && o->counter_a == 0)
        o->step = A21_HOP_READY;
    schedule_attack(o);
    o->counter_a = 10 * area21_part_mode(o, A21_ENTRY_GUN_ARM) + area21_part_mode(o, A21_ENTRY_MORTAR);
    PartRecord* shield = live_part_in_list(o, true, A21_ENTRY_SHIELD);
    o->counter_b = shield ? shield->aux_s1 + shield->image : 0;
}

static void burn_out(ObjectRecord* o)
{
    fall_as_wreck(0, o);
    if (o->airborne) {
        o->phase = 0;
        if (o->ticks % 8 == 0) spawn_effect(2, 1, o->x, o->y, 0.0, 0, 0, 1.0);
        return;
    }
    o->phase++;
    if (o->phase % 12 == 0) {
        double x = o->x - 20 + game_rand() % 41;
        double y = o->y - 20 + game_rand() % 41;
        spawn_effect(1, 1, x, y, 0.0, 0, 0, 1.0);
    }
    if (o->phase > BURN_OUT) {
        o->state = STATE_FREE;
        burst_explosion_medium(1, o->x, o->y);
        stop_music();
    }
}

void enemy_area21_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up(o);
    } else if (o->state == STATE_ACTIVE) {
        fight(o);
        if (o->waiting) return;   // asleep: the bar is left alone
    } else if (o->state == STATE_DYING) {
        break_walking_boss(o, WRECK_STATE);
    } else if (o->state == WRECK_STATE) {
        burn_out(o);
    }
    show_boss_hp_bar(o);
}

// ---- Legs -------------------------------------------------------------------

constexpr int32_t CROUCH_DEPTH = 8;

void part_area21_kind24(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 192.0;
        part->roll_phase = (int16_t)part->base_angle;
    }
    animate_leg_part(body, part, 9, 20, 3);
    bool rear = part->bright < 255;
    if (part->state == STATE_ACTIVE) {
        // The rear leg sets the body's bob from its step; both legs sink
        // with the slope under the body and with its crouch.
        if (rear) {
            body->body_dy = body->facing_row % 3 == 0
                                ? (int16_t)(std::fabs(12.0 * cos_at(part->roll_phase)) + body->timer)
                                : 0;
        }
        part->body_dy = (int16_t)std::fabs((body->map_down / 2) * sin_at(body->aux_s4));
        if (rear) {
            body->body_dy = (int16_t)(body->body_dy + part->body_dy);
            body->bob_phase = part->roll_phase;
        }
        if (part->ticks % 3 == 0) {
            int16_t crouch = body->walk_flag[0] ? CROUCH_DEPTH : 0;
            body->aux_s1 = approach_short(1, body->aux_s1, crouch);
        }
        body->body_dy = (int16_t)(body->body_dy + body->aux_s1);
    } else if (part->state == STATE_DYING && !rear && part->ticks % 6 == 0) {
        double x = part->x - 16 + game_rand() % 33;
        double y = part->y - 16 + game_rand() % 33;
        spawn_effect(2, 1, x, y, 0.0, 0, 0, 1.0);
    }
}
