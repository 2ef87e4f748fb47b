// The area-15 boss's body: it walks to keep its distance from the player
// (300 px, 64 px once its gun battery has fired four volleys), turns away
// toward the middle of its arena when the player gets behind it, raises its
// shield when it and the player face each other, and rises on its wire when
// the arm has hooked the ceiling. Destroyed, it falls and burns out.
//
// Fields used: the body's, listed in area15_boss.h; a part's aux_s1 is its
// mode.
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/enemy_walker_bosses.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage2/area15_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t BOSS_HP = 12800;
constexpr int32_t PART_LEG = 24;
constexpr int32_t PART_ARM = 25;
constexpr int32_t PART_GUN = 26;
constexpr int32_t PART_SHIELD = 27;
constexpr int32_t PART_WIRE = 28;
constexpr int32_t PART_JET = 22;
constexpr int32_t JET_SCALE = 190;          // the jet flame takes its image as its size
constexpr int32_t BEHIND_FRAMES = 32;       // the player behind it this long: it turns away
constexpr double ARENA_LEFT = 560.0;        // it never turns away past this band
constexpr double ARENA_RIGHT = 592.0;
constexpr double RISE_SPEED = 8.1;
constexpr double RISE_ABOVE_PLAYER = 384.0;
constexpr double RISE_TOP = 96.0;
constexpr int16_t WRECK_STATE = 4;
constexpr int32_t BURN_OUT = 64;

int16_t area15_mode_a(const ObjectRecord* body, int32_t entry)
{
    PartRecord* part = live_part_in_list(body, false, entry);
    return part ? part->aux_s1 : 0;
}

int16_t area15_mode_b(const ObjectRecord* body, int32_t entry)
{
    PartRecord* part = live_part_in_list(body, true, entry);
    return part ? part->aux_s1 : 0;
}

void area15_set_mode_b(const ObjectRecord* body, int32_t entry, int16_t mode)
{
    PartRecord* part = live_part_in_list(body, true, entry);
    if (part) part->aux_s1 = mode;
}

double area15_forward_angle(const ObjectRecord* body) { return body->facing_row < 2 ? 512.0 : 0.0; }

double area15_clamp_to_front(const ObjectRecord* body, double angle)
{
    return body->facing_row >= 2 ? clamp_angle(angle, body->angle, 896, 128)
                                 : clamp_angle(angle, body->angle, 384, 640);
}

static bool attach_parts(ObjectRecord* o)
{
    struct Mount {
        int32_t entry, kind;
        double dx, dy, angle;
        int32_t parent_entry;   // list-A entry of the parent, -1 none
        int32_t image;
    };
    static const Mount list_a[] = {
        {A15_ENTRY_LEG_BACK, PART_LEG, 0, 17, 256, -1, 0},
        {A15_ENTRY_SHIELD, PART_SHIELD, 15, -21, 0, -1, 0},
        {A15_ENTRY_GUN_BASE, PART_GUN, 15, -39, 0, -1, 0},
        {2, PART_GUN, 18, -9, 160, A15_ENTRY_GUN_BASE, 1},
        {3, PART_GUN, 21, 0, 160, A15_ENTRY_GUN_BASE, 1},
        {4, PART_GUN, 18, 9, 160, A15_ENTRY_GUN_BASE, 1},
        {A15_ENTRY_JET, PART_JET, 21, -15, 160, -1, JET_SCALE},
    };
    for (const Mount& m : list_a) {
        PartRecord* parent = m.parent_entry >= 0 ? &part_pool[o->list_a[m.parent_entry]] : nullptr;
        if (!attach_part_to_list_a(m.entry, m.kind, o, m.dx, m.dy, m.angle, parent, m.image))
            return false;
    }
    if (attach_part_to_list_b(A15_ENTRY_LEG_FRONT, PART_LEG, o, 0, 17, 768, nullptr, 0) < 0)
        return false;
    int32_t arm = attach_part_to_list_b(A15_ENTRY_ARM, PART_ARM, o, 15, -21, 0, nullptr, 0);
    if (arm < 0) return false;
    for (int32_t k = 0; k < A15_WIRE_PIECES; k++) {
        int32_t image = k == A15_WIRE_PIECES - 1 ? 1 : 0;
        if (attach_part_to_list_b(A15_ENTRY_WIRE_FIRST + k, PART_WIRE, o, -96, 8, 0,
                                  &part_pool[arm], image) < 0)
            return false;
    }
    return true;
}

static void set_up(ObjectRecord* o)
{
    static const int16_t circles[4][3] = {{33, 0, -24}, {21, 0, 16}, {22, 0, 48}, {22, 0, 60}};
    set_up_walking_boss_body(o, BOSS_HP, circles, 4, 80.0, 2, 16, 80, 48);
    if (!attach_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    o->phase = A15_REQUEST_NONE;
    o->counter_a = o->counter_b = o->counter_c = 0;
    o->swap_parts = 1;
    music_request = 0;
}

// The x the body keeps: the player's trailing x moved toward the body by a
// distance that shrinks once the gun battery has fired four volleys.
static double keep_distance_x(const ObjectRecord* o)
{
    double standoff = 0.0;
    if (o->alert_timer > 1520) standoff = o->counter_b < 4 ? 300.0 : 64.0;
    return clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, standoff);
}

// With the player behind it for a while the body walks away from him, but
// toward the band in the middle of its arena.
static void turn_from_player_behind(ObjectRecord* o)
{
    double px = player_hit_circle_x(0);
    int16_t a = angle_to(o->x, o->y + o->body_dy, px, player_hit_circle_y(0));
    if (angle_within_facing(o, a)) {
        o->counter_a = 0;
        return;
    }
    o->counter_a++;
    if (o->counter_a <= BEHIND_FRAMES) return;
    o->dir_x = px < o->x ? 1 : -1;
    if (o->x >= ARENA_RIGHT) o->dir_x = -1;
    if (o->x <= ARENA_LEFT) o->dir_x = 1;
}

static void fight(ObjectRecord* o)
{
    int16_t arm = area15_mode_b(o, A15_ENTRY_ARM);
    int16_t gun = area15_mode_a(o, A15_ENTRY_GUN_BASE);
    int16_t shield = area15_mode_a(o, A15_ENTRY_SHIELD);
    o->counter_c = gun;

    double target = keep_distance_x(o);
    notice_player(o, 192, o->facing_row < 2 ? 512 : 0);
    int16_t before = boss_walk_direction(o, target);
    turn_from_player_behind(o);

    bool turn = arm == 0 && shield == 0 && gun == 0 && !o->airborne;
    step_anim_direction6(o, 0, turn ? 1 : 0, 3);
    if (o->no_push == 1) o->dir_x = before;

    double speed = (o->awareness > AWARE_AWARE || o->step == 1) ? 2.0 : 2.8;
    double jump = 8.1;
    if (arm > 0 || gun > 0) {
        speed = 0.0;
        jump = 0.1;
    }
    if (arm == A15_ARM_BODY_RISING) {
        o->airborne = 1;
        o->vy = -RISE_SPEED;
        o->y -= RISE_SPEED;
        if (o->y < player_hit_circle_y(0) - RISE_ABOVE_PLAYER || o->y < RISE_TOP)
            area15_set_mode_b(o, A15_ENTRY_ARM, A15_ARM_BODY_AIRBORNE);
    } else {
        walk_with_map_collision(o, WALK_GROUP_SMALL, before, 0, WALK_FREE, WALK_ANY_GROUND,
                                WALK_ON_FLOOR, WALK_NO_TURN, speed, jump);
    }
    if (o->waiting) return;

    // The shield goes up when the boss and the player face each other, and
    // never while a weapon is busy.
    PartRecord* shield_part = live_part_in_list(o, false, A15_ENTRY_SHIELD);
    int16_t raise = 0;
    if (arm <= 0 && gun <= 0 && object_faces_player(o, 1)) raise = 1;
    if (shield_part) shield_part->aux_s1 = raise;
    o->step = raise;
}

static void burn_out(ObjectRecord* o)
{
    fall_as_wreck(0, o);
    if (o->airborne) {
        o->phase = 0;
        if (o->ticks % 8 == 0) spawn_effect(2, 1, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
        return;
    }
    o->phase++;
    if (o->phase % 12 == 0) {
        double dx = game_rand() % 41 - 20;
        double dy = game_rand() % 41 - 20;
        spawn_effect(1, 1, o->x + dx, o->y + dy, 0.0, 0, 0, 1.0);
    }
    if (o->phase > BURN_OUT) {
        o->state = STATE_FREE;
        burst_explosion_medium(1, o->x, o->y);
        stop_music();
    }
}

void enemy_area15_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up(o);
    else if (o->state == STATE_ACTIVE) fight(o);
    else if (o->state == STATE_DYING) break_walking_boss(o, WRECK_STATE);
    else if (o->state == WRECK_STATE) burn_out(o);
    show_boss_hp_bar(o);
}
