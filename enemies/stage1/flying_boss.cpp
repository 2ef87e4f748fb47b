// The flying boss body of areas 4 and 8, run under an area's configuration.
//
// Fields used (as in flying_boss.h):
//   aux_d0     flight speed along the heading (angle_f)
//   aux_d1     home x, the x at set-up (the band may be measured from it)
//   step       0 arriving, 1 hovering, 2 missile volley (the parts read it)
//   phase      frames in steps 1 and 2 (a volley after 480 of hovering; the
//              missile pairs at 32, 48 and 64 of the volley)
//   hatches (part): aux_s1 the body's order, 1 open, 0 closed
#include "enemies/stage1/flying_boss.h"

#include <algorithm>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_children.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage1/area04_boss.h"
#include "enemies/stage1/lift_bosses.h"
#include "enemies/standard/flight.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t BOSS_HP = 4100;
constexpr double BOSS_SPEED = 3.2;
constexpr int16_t BOSS_HALF_WIDTH = 116;
constexpr int16_t BOSS_HALF_HEIGHT = 48;
constexpr int32_t HOVER_FRAMES = 480;
constexpr double HOVER_ABOVE = 200.0;       // the hover point is this far above the player
constexpr double HOVER_BESIDE = 64.0;       // and this far from the player on the home side
constexpr int32_t VOLLEY_END = 80;
constexpr int32_t MISSILE_KIND = 0;         // the standard set's homing missile

constexpr int32_t PART_ARM = 24;
constexpr int32_t PART_CORE = 25;
constexpr int32_t PART_HATCH = 26;
constexpr int32_t PART_GUN = 27;

// One pair of the volley: the frame, the launch point (mirrored for the
// left missile) and the two launch angles.
struct MissilePair {
    int32_t step;
    int16_t dx, dy;
    int16_t left_angle, right_angle;
};
static const MissilePair missile_pairs[] = {
    {32, 41, -11, 576, 960},
    {48, 37, -24, 640, 896},
    {64, 25, -34, 704, 832},
};

// The parts; false when one could not be attached (the boss is then freed).
static bool attach_boss_parts(ObjectRecord* o)
{
    PartRecord* core = attach_part_to_list_a(BOSS_LIST_A_CORE, PART_CORE, o, 0, 0, 0, nullptr, 0);
    if (!core) return false;
    if (!attach_part_to_list_a(0, PART_ARM, o, -107, 5, 0, core, 0)) return false;
    if (!attach_part_to_list_a(1, PART_ARM, o, 107, 5, 0, core, 0)) return false;
    if (attach_part_to_list_b(BOSS_LIST_B_LEFT_HATCH, PART_HATCH, o, -11, -40, 0, nullptr, 0) < 0)
        return false;
    if (attach_part_to_list_b(BOSS_LIST_B_RIGHT_HATCH, PART_HATCH, o, 11, -40, 0, nullptr, 1) < 0)
        return false;
    if (attach_part_to_list_b(BOSS_LIST_B_LEFT_GUN, PART_GUN, o, -35, 19, 256, nullptr, 0) < 0)
        return false;
    return attach_part_to_list_b(BOSS_LIST_B_RIGHT_GUN, PART_GUN, o, 35, 19, 256, nullptr, 0) >= 0;
}

static void set_up_boss(ObjectRecord* o, const FlyingBossConfig& c)
{
    static const int16_t circle[1][3] = {{48, 0, 0}};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BOSS_HP);
    set_object_circles(o, circle, 1);
    o->view_margin = 160.0;
    o->cull_margin = 320.0;
    o->aux_d0 = BOSS_SPEED;
    set_object_boxes(o, BOSS_HALF_WIDTH, BOSS_HALF_HEIGHT, BOSS_HALF_HEIGHT, BOSS_HALF_WIDTH,
                     BOSS_HALF_HEIGHT, BOSS_HALF_HEIGHT);
    o->stance_width = BOSS_HALF_WIDTH;
    o->frame = 0;
    o->airborne = 1;
    if (!attach_boss_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    o->angle_f = 256.0;
    o->x += c.set_up_shift_x;
    o->aux_d1 = o->x;
    spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, o, nullptr, 0, 0);
    show_boss_hp_bar(o);
}

static void order_hatches(ObjectRecord* o, int16_t order)
{
    for (int32_t entry = BOSS_LIST_B_LEFT_HATCH; entry <= BOSS_LIST_B_RIGHT_HATCH; entry++) {
        PartRecord* hatch = list_b_entry(o, entry);
        if (hatch) hatch->aux_s1 = order;
    }
}

// Slows to a stop; then the heading turns back into the band: diagonally
// while the area's event word is not 0, level once it is.
static void brake_and_turn(ObjectRecord* o, double heading_diagonal, double heading_level)
{
    o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
    if (o->aux_d0 == 0.0) o->angle_f = area_event_state != 0 ? heading_diagonal : heading_level;
}

static void hover(ObjectRecord* o, const FlyingBossConfig& c)
{
    o->phase++;
    bool braking = false;
    double home = o->aux_d1;
    double band_left = c.band_from_home ? home + c.band_left : c.band_left;
    double band_right = c.band_from_home ? home + c.band_right : c.band_right;
    bool heading_left = o->angle_f > 256.0 && o->angle_f < 768.0;
    bool heading_right = o->angle_f < 256.0 || o->angle_f > 768.0;
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    if (o->x < band_left && heading_left) {
        braking = true;
        brake_and_turn(o, 896.0, 0.0);
    } else if (o->x > band_right && heading_right) {
        braking = true;
        brake_and_turn(o, 640.0, 512.0);
    } else {
        double tx = px < home ? px + HOVER_BESIDE : px - HOVER_BESIDE;
        double ty = std::min(py - HOVER_ABOVE, c.hover_highest);
        o->angle_f = turn_towards(angle_to(o->x, o->y, tx, ty), o->angle_f, 4.0);
    }
    if (o->vy > 0.0 && py - o->y < c.brake_above) {
        braking = true;
        o->aux_d0 = approach(o->aux_d0, 0.2, 0.0);
    }
    if (o->phase > HOVER_FRAMES) {
        o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
        if (o->aux_d0 == 0.0) {
            o->angle_f = 768.0;
            o->step = 2;
            o->phase = 0;
        }
    } else if (!braking) {
        o->aux_d0 = approach(o->aux_d0, 0.1, BOSS_SPEED);
    }
    order_hatches(o, 0);
}

static void launch_missile(ObjectRecord* o, double dx, double dy, double angle)
{
    double y = o->y + o->body_dy;
    spawn_missile(MISSILE_KIND, o->slot, rotate_x(o->x, dx, dy, o->angle),
                  rotate_y(y, dx, dy, o->angle), angle);
}

static void missile_volley(ObjectRecord* o)
{
    o->phase++;
    o->aux_d0 = approach(o->aux_d0, 0.02, 0.8);
    order_hatches(o, 1);
    for (const MissilePair& pair : missile_pairs) {
        if (o->phase != pair.step) continue;
        launch_missile(o, -pair.dx, pair.dy, pair.left_angle);
        launch_missile(o, pair.dx, pair.dy, pair.right_angle);
    }
    if (o->phase == VOLLEY_END) {
        o->phase = 0;
        o->step = 1;
    }
}

static void fly(ObjectRecord* o, const FlyingBossConfig& c)
{
    // The frame's step: last frame's velocity plus the push of the player's contact.
    FlightStep move;
    move.x0 = o->x;
    move.y0 = o->y;
    double push_cos = cos_at(o->recoil_dir), push_sin = sin_at(o->recoil_dir);
    move.dx = push_cos * o->recoil_speed + o->vx;
    move.dy = push_sin * o->recoil_speed + o->vy;
    if (o->waiting == 1) return;

    o->cull_margin = -1.0;
    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    if (push_cos * o->vx * o->recoil_speed < 0.0 || push_sin * o->vy * o->recoil_speed < 0.0)
        o->aux_d0 = 0.0;
    o->x += move.dx;
    o->y += move.dy;
    alert_to_player(o);

    switch (o->step) {
    case 0:
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->angle_f = 768.0;
            o->step = 1;
        }
        break;
    case 1:
        hover(o, c);
        break;
    case 2:
        missile_volley(o);
        break;
    }

    flight_collide(o, &move);
    if (o->ticks % 2 == 0)
        o->angle = (int16_t)turn_towards((int32_t)(o->vx * 10.0) + 1024, o->angle, 1.0);
    show_boss_hp_bar(o);
}

// One frame of the falling wreck; true once it has burst on its floor.
static bool drop_wreck(ObjectRecord* o, const FlyingBossConfig& c)
{
    if (c.falls_onto_lift) return drop_wreck_onto_lift(o);
    o->y += o->vy;
    o->vy += WRECK_GRAVITY;
    if (o->y >= c.ground_y) {
        burst_explosion_heavy(o->x, o->y);
        start_screen_shake(WRECK_LANDING_SHAKE);
        return true;
    }
    if (o->ticks % 4 == 0) spawn_wreck_blast(o->x, o->y, game_rand() % 1024);
    return false;
}

void run_flying_boss(ObjectRecord* o, const FlyingBossConfig& config)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_boss(o, config);
        break;
    case STATE_ACTIVE:
        fly(o, config);
        break;
    case STATE_DYING:
        burst_explosion(1, o->x, o->y);
        o->state = BOSS_FALLING;
        o->cull_margin = 2.0 * o->view_margin;
        o->vy = 0.0;
        show_boss_hp_bar(o);
        break;
    case BOSS_FALLING:
        if (drop_wreck(o, config)) {
            o->state = BOSS_BURST;
            o->frame = -1;
        }
        show_boss_hp_bar(o);
        break;
    case BOSS_BURST:
        o->state = STATE_FREE;
        break;
    }
}
