// Area 37 boss: a tall two-legged mech fought on the convoy.
//
// It alternates two modes. In flight it hovers after a point 320 px beside
// the player and 96 px above the player's hit point and, once per boss,
// launches its bit (later cycles call the bit back instead); after 640
// frames it climbs out of the view and swings back into the middle band of
// the arena, where it walks, charging the player and striking with its
// blade. Shot down it falls off the bottom of the screen; it is counted, so
// the convoy waits for it before the area ends.
//
// Fields used:
//        step       the mode (-10, -9, 0, 1, 3, 4, 5 flight; 10 walking)
//        phase      charge cooldown while walking (and the factor draw test)
//        counter_a  frames of the current flight or walk cycle
//        counter_b  charge state (A37_CHARGE_*)
//        counter_c  bit launches done
//        aux_d0     flight speed
//        aux_d1     side offset of the hover point (+320 / -320)
//        aux_d2     flight speed factor; heading of the swing back; walk
//                   target x, then charge target x
//        aux_d3     player's hit x as last sampled while walking
//        aux_s1     landing crouch: 32 on touching down, counting down (the
//                   body sinks while 16 or more; the walk is slowed)
//        aux_s8     the side the shared walk found blocked (-1, 1; 0 none),
//                   cleared in the middle band; a charge toward it strikes
// Weapon parts: aux_s1 the blade's and the gun's command word (0 idle).
#include "core/dispatch_stage4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/balance.h"
#include "enemies/stage4/area37_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t BOSS_HP = 12000;
constexpr int32_t BIT_KIND = 26;
constexpr int32_t CYCLE_FRAMES = 640;
constexpr int32_t BIT_FRAME = 350;
constexpr double HOVER_SIDE = 320.0;
constexpr double HOVER_ABOVE = 96.0;
constexpr double CLIMB_SPEED = 4.8;
constexpr double SWING_SPEED = 5.6;
constexpr double FLOOR_Y = 576.0;
constexpr double CRASH_Y = 560.0;
constexpr double FALL_GRAVITY = (double)0.24f;
constexpr int32_t CHARGE_COOLDOWN = 1200;
constexpr int32_t CRASH_SHAKE = 16;
constexpr int16_t STATE_FALLING = 4, STATE_GONE = 5;

struct BossPartMount {
    bool list_b;
    int32_t position, kind, image;
    double dx, dy, angle;
    int32_t parent;  // position in the same list, -1 none
};
static const BossPartMount BOSS_PARTS[14] = {
    {false, 0, 27, 2, 7, -52, 256, -1},   // far upper arm
    {false, 1, 27, 3, 47, 0, 512, 0},     // far forearm
    {false, 2, 28, 0, 88, 3, 512, 1},     // blade
    {false, 3, 26, 0, 0, 0, 256, -1},     // far thigh
    {false, 4, 26, 1, 52, 0, 256, 3},     // far shin
    {false, 5, 26, 2, 52, 0, 256, 4},     // far foot
    {false, 6, 26, 3, 12, -48, 256, -1},  // exhaust glow
    {false, 7, 29, 0, 0, -78, 256, -1},   // head piece
    {true, 0, 26, 0, 0, 0, 256, -1},      // near thigh
    {true, 1, 26, 1, 52, 0, 256, 0},      // near shin
    {true, 2, 26, 2, 52, 0, 256, 1},      // near foot
    {true, 3, 30, 0, 7, -56, 960, -1},    // booster
    {true, 4, 27, 0, 7, -52, 256, -1},    // near upper arm
    {true, 5, 27, 1, 47, 0, 512, 4},      // near forearm (gun)
};

bool a37_owner_turning(const ObjectRecord* body)
{
    return body->facing_row == 1 || body->facing_row == 2;
}

bool a37_moving_forward(const ObjectRecord* body)
{
    return body->facing_row < 2 ? body->vx < -0.8 : body->vx > 0.8;
}

bool a37_moving_backward(const ObjectRecord* body)
{
    return body->facing_row < 2 ? body->vx > 0.8 : body->vx < -0.8;
}

static int16_t part_trigger(const ObjectRecord* o, bool list_b, int32_t position)
{
    PartRecord* p = part_in_list(o, list_b, position, true);
    return p ? p->aux_s1 : 0;
}

static bool weapons_idle(const ObjectRecord* o)
{
    return part_trigger(o, false, A37_BLADE) == 0 && part_trigger(o, true, A37_GUN) == 0;
}

// The side of the player the boss hovers on: away from the player's side.
static double side_away_from_player(const ObjectRecord* o)
{
    return std::fabs(o->aux_d1) * (player_hit_circle_x(0) > o->x ? -1.0 : 1.0);
}

// ---------------------------------------------------------------- set-up

static void set_up(ObjectRecord* o)
{
    static const HitCircle CIRCLES[4] = {{20, -22, -48}, {27, 5, -52}, {13, -12, -76},
                                         {20, -1, -7}};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BOSS_HP);
    set_hit_circles(o, CIRCLES, 4);
    o->view_margin = 128.0;
    o->cull_margin = -1.0;
    o->aux_d0 = 3.2;
    set_object_boxes(o, 16, 16, 160, 16, 16, 96);
    o->stance_width = 16;
    o->frame = 0;
    o->airborne = 1;
    for (const BossPartMount& p : BOSS_PARTS) {
        PartRecord* parent = p.parent >= 0 ? part_in_list(o, p.list_b, p.parent, true) : nullptr;
        if (!attach_part_to_list(o, p.list_b, p.position, p.kind, p.dx, p.dy, p.angle, parent,
                                 p.image)) {
            abandon_set_up(o);
            return;
        }
    }
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    o->angle_f = angle_to(o->x, o->y, px, py);
    o->aux_d1 = px < o->x ? HOVER_SIDE : -HOVER_SIDE;
    o->aux_d2 = 1.0;
    o->aux_d3 = 0.0;
    if (std::abs(o->push_out) != 2) face_player_axis(o);
    o->push_factor = 0.0;
    o->step = 0;
    o->push_out = 0;
    o->swap_parts = 1;
    o->x = std::max(o->x, 640.0 - view_offset_x + 128.0);
}

// ---------------------------------------------------------------- flight

static void launch_bit(ObjectRecord* o)
{
    if (o->counter_c > 0) {
        area_event_speed = 1;  // call the bit back to the boss
        return;
    }
    if (area_cleared != 1) {
        ObjectRecord* bit = place_child_object(1, BIT_KIND, o->x, o->y - 50.0, 1, 0, 0, 0, 0);
        if (bit) {
            int16_t a = o->facing_row > 1 ? 832 : 704;
            bit->angle_f = a;
            bit->angle = a;
        }
    }
    o->counter_c += 1;
}

static void run_flight_cycle(ObjectRecord* o)
{
    o->counter_a += 1;
    if (o->counter_a == BIT_FRAME) launch_bit(o);
    if (o->counter_a >= CYCLE_FRAMES && o->counter_b == 0) {
        o->aux_d2 = o->aux_d3 = 0.0;
        o->step = 3;
        o->phase = 120;
        o->counter_a = 0;
        o->counter_b = 0;
    }
}

static void run_walk_cycle(ObjectRecord* o)
{
    o->counter_a += 1;
    if (o->counter_a >= CYCLE_FRAMES && o->counter_b == 0 && o->walk_flag[0] == 0) {
        o->step = -10;
        o->aux_d2 = o->aux_d3 = 0.0;
        o->phase = o->counter_a = o->counter_b = 0;
        o->aux_d1 = side_away_from_player(o);
    }
}

static void chase_hover_point(ObjectRecord* o, double d)
{
    o->angle_f = turn_towards(d, o->angle_f, 4.0);
    o->aux_d1 = side_away_from_player(o);
    double s = std::fabs(512.0 - std::fabs(angle_diff_f(d, o->angle_f))) * 0.004 + 2.4;
    if (o->y >= FLOOR_Y - o->map_down) {
        if (o->angle_f <= 512.0) s = 0.0;
        if (o->aux_d0 == 0.0) o->angle_f = 768.0;
    }
    if (o->counter_a >= 311 && o->counter_a <= 359) s = 0.0;
    // The factor is always 1; the draw is kept for the generator's sequence.
    if (o->phase % 60 == 0) o->aux_d2 = (double)((100 + game_rand() % 20) / 100);
    s *= o->aux_d2;
    o->aux_d0 = approach(o->aux_d0, 0.1, s);
}

static void run_flight_step(ObjectRecord* o, double d)
{
    switch (o->step) {
    case -10:
        o->step = -9;
        o->aux_d0 = CLIMB_SPEED;
        o->angle_f = 768.0;
        break;
    case -9:
        o->aux_d0 = approach(o->aux_d0, 0.12, 0.0);
        if (o->aux_d0 == 0.0) o->step = 0;
        break;
    case 0:
        o->angle_f = turn_towards(d, o->angle_f, 4.0);
        o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = 1;
            o->aux_d2 = 1.0;
            o->angle_f = d;
        }
        break;
    case 1:
        chase_hover_point(o, d);
        break;
    case 3:
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = 4;
            bool right = o->x > 1184.0;
            o->angle_f = right ? 832.0 : 704.0;
            o->aux_d2 = right ? 512.0 : 0.0;
        }
        break;
    case 4:
        o->aux_d0 = approach(o->aux_d0, 0.05, CLIMB_SPEED);
        if (o->y < scroll_limit_top + 128) o->step = 5;
        break;
    case 5:
        o->aux_d0 = approach(o->aux_d0, 0.05, SWING_SPEED);
        o->angle_f = turn_towards(o->aux_d2, o->angle_f, 8.0);
        if (o->x > 960.0 && o->x < 1408.0) {
            o->aux_d2 = 0.0;
            o->step = A37_STEP_WALK;
        }
        break;
    default:
        break;
    }
}

static bool opposite_sides(int16_t a, int16_t b)
{
    return (a == 1 && b == 2) || (a == 2 && b == 1) || (a == 3 && b == 4) || (a == 4 && b == 3);
}

// Bounces off solids and walls; squeezed between them the boss is crushed.
static void collide_in_flight(ObjectRecord* o, double sx, double sy, double px, double py)
{
    int16_t solid_side = 0, map_side = 0;
    int32_t r = collide_box_with_solid_objects(o->map_half_w, o->map_up, o->map_down,
                                               &solid_side, sx, sy, &o->x, &o->y);
    if (r >= 9999) {
        o->state = STATE_DYING;
        return;
    }
    int32_t m = collide_box_with_map(&o->x, &o->y, o->map_half_w, o->map_up, o->map_down,
                                     &map_side, sx, sy);
    if (m >= 0) {
        if (r >= 0 && opposite_sides(solid_side, map_side)) o->state = STATE_DYING;
        r = m;
    }
    if (r >= 0) {
        o->x -= px;
        o->y -= py;
        o->aux_d0 *= 0.5;
        o->angle_f = reflect_angle((int32_t)o->angle_f, r > 1024 ? 768 : r);
        o->bob_phase = (int16_t)o->angle_f;
    }
}

// ---------------------------------------------------------------- walking

static void walk(ObjectRecord* o)
{
    o->map_down = 156;
    if (o->phase > 0) o->phase -= 1;
    int16_t d0 = o->dir_x;
    double hit_x = player_hit_circle_x(0);
    double t = clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, HOVER_SIDE);

    if (o->counter_b == A37_CHARGE_ROAM && o->phase == 0) o->counter_b = A37_CHARGE_START;
    if (o->counter_b == A37_CHARGE_START) {
        o->aux_d2 = o->aux_d3 = hit_x;
        o->known_x = player_x;
        o->known_y = player_y;
        o->counter_b = A37_CHARGE_RUSH;
    } else if (o->counter_b == A37_CHARGE_ROAM) {
        o->aux_d2 = t;
        o->aux_d3 = hit_x;
    }
    if (o->x > 864.0 && o->x < 1504.0) o->aux_s8 = 0;
    if (o->counter_b == A37_CHARGE_BLADE_BACK && std::fabs(o->aux_d2 - o->x) < 96.0) {
        o->counter_b = A37_CHARGE_ROAM;
        o->counter_a = CYCLE_FRAMES;
        o->phase = CHARGE_COOLDOWN;
    }

    uint8_t& rush = o->walk_flag[0];
    uint8_t& rush_brake = o->walk_flag[1];
    if (o->counter_b == A37_CHARGE_ROAM || std::fabs(o->aux_d3 - o->x) < 96.0 || o->phase > 0) {
        o->known_x = player_x;
        o->known_y = player_y;
        face_x(o->aux_d2, o);
        if (o->counter_b != A37_CHARGE_ROAM || std::fabs(o->x - o->aux_d2) <= 16.0) o->dir_x = 0;
    } else {
        if (rush == 0) o->dir_x = o->known_x < o->x ? -1 : 1;
        bool at_target = (o->dir_x < 0 && o->known_x < o->x) || (o->dir_x > 0 && o->known_x > o->x);
        if (at_target) {
            if (rush == 0) rush_brake = 0;
            rush = 1;
            if (o->vx * o->dir_x < 0.0) o->vx = 0.0;
        }
    }

    bool may_turn = o->airborne == 0 && part_trigger(o, false, A37_BLADE) == 0 &&
                    o->counter_b == A37_CHARGE_ROAM && part_trigger(o, true, A37_GUN) == 0;
    step_anim_direction6(o, 0, may_turn ? 1 : 0, 3);

    if (o->no_push == 1) o->dir_x = d0;
    if (o->dir_x != d0 || o->airborne == 1 || std::fabs(o->aux_d3 - o->x) < 48.0 || o->dir_x == 0)
        rush_brake = 1;

    double speed = rush == 1 ? 4.8 + 0.6 * difficulty : 1.6;
    if (o->aux_s1 > 0) speed *= 0.25;
    int16_t before = o->dir_x;
    walk_with_map_collision(o, WALK_GROUP_SMALL, d0, 0, rush, WALK_ANY_GROUND, WALK_ON_FLOOR,
                            WALK_MAY_TURN, speed, 0.0);
    if (o->dir_x != before) rush_brake = 1;

    if (o->counter_b == A37_CHARGE_RUSH &&
        (std::fabs(o->aux_d2 - o->x) < 160.0 || std::fabs(player_hit_circle_x(0) - o->x) < 96.0 ||
         o->dir_x == o->aux_s8))
        o->counter_b = A37_CHARGE_STRIKE;

    if (o->airborne == 0 && o->was_airborne == 1) o->aux_s1 = 32;
    if (o->aux_s1 >= 16) o->body_dy = approach_short(4, o->body_dy, 64);
    else if (o->aux_s1 <= 4) o->body_dy = approach_short(1, o->body_dy, 0);
    if (o->aux_s1 > 0) o->aux_s1 -= 1;
}

// ---------------------------------------------------------------- tilt

static void tilt_body(ObjectRecord* o)
{
    if (a37_owner_turning(o)) {
        o->angle = 0;
        return;
    }
    bool left = o->facing_row < 2;
    double target = 0.0, step = 4.0;
    if (o->aux_s1 >= 16) {
        target = left ? 960.0 : 64.0;
        step = 1.0;
    } else if (a37_moving_forward(o)) {
        bool rush = o->walk_flag[0] != 0;
        target = left ? (rush ? 960.0 : 992.0) : (rush ? 64.0 : 32.0);
        step = 1.0;
    }
    o->angle = (int16_t)turn_towards(target, o->angle, step);
}

// ---------------------------------------------------------------- fighting

static void fight(ObjectRecord* o)
{
    double sx = o->x, sy = o->y;
    double px = cos_at(o->recoil_dir) * o->recoil_speed + o->vx;
    double py = sin_at(o->recoil_dir) * o->recoil_speed + o->vy;

    if (o->waiting == 0 && o->step >= -10 && o->step <= 5) {
        o->map_down = 96;
        bool may_turn = (o->counter_a < 320 || o->counter_a > 350) && o->step >= 0 &&
                        weapons_idle(o);
        step_anim_direction6(o, 0, may_turn ? 1 : 0, 3);
        o->vx = cos_at(o->angle_f) * o->aux_d0;
        o->vy = sin_at(o->angle_f) * o->aux_d0;
        // A push against the motion stops the flight at once.
        if (cos_at(o->recoil_dir) * o->vx * o->recoil_speed < 0.0 ||
            sin_at(o->recoil_dir) * o->vy * o->recoil_speed < 0.0)
            o->aux_d0 = 0.0;
        o->x += px;
        o->y += py;
    }
    if (o->waiting == 0) alert_to_player(o);
    if (o->waiting == 1) return;

    double hx = player_hit_circle_x(0) + o->aux_d1;
    double hy = player_hit_circle_y(0) - HOVER_ABOVE;
    double d = angle_to(o->x, o->y, hx, hy);
    area_scratch_a[0] = o->x;
    area_scratch_a[1] = o->y - 50.0;

    if (o->step <= 2) run_flight_cycle(o);
    else if (o->step >= A37_STEP_WALK) run_walk_cycle(o);

    if (o->step < A37_STEP_WALK) run_flight_step(o, d);
    if (o->step < 3) collide_in_flight(o, sx, sy, px, py);
    else if (o->step >= A37_STEP_WALK) walk(o);
    tilt_body(o);
}

// ---------------------------------------------------------------- defeat

static void fall(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    if (o->ticks % 8 == 0) {
        spawn_effect(1, 1, o->x, o->y, 0.0, 0, game_rand() & 1023, 1.0);
    } else if (o->ticks % 4 == 2) {
        double ex = o->x + game_rand() % 81 - 40;
        double ey = o->y + game_rand() % 81 - 40;
        spawn_effect(2, 1, ex, ey, 0.0, 0, game_rand() & 1023, 1.0);
    }
    if (o->y >= CRASH_Y) {
        burst_explosion_medium(1, o->x, o->y);
        spawn_effect(4, 0, o->x, o->y, 0.0, 0, 0, 1.0);
        request_se(SE_BOSS_DEATH);
        o->frame = -1;
        bullet_purge_timer = 16;
        shake_active = 1;
        shake_frame = 0;
        shake_length = CRASH_SHAKE;
        o->state = STATE_GONE;
    }
}

void enemy_area37_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up(o);
        break;
    case STATE_ACTIVE:
        fight(o);
        if (o->waiting == 1) return;
        break;
    case STATE_DYING:
        burst_explosion_medium(1, o->x, o->y);
        o->cull_margin = 2.0 * o->view_margin;
        o->state = STATE_FALLING;
        o->vy = 0.0;
        set_anim_rows_by_facing(o);
        break;
    case STATE_FALLING:
        fall(o);
        break;
    case STATE_GONE:
        o->state = STATE_FREE;
        break;
    default:
        break;
    }
    if (o->waiting == 1) return;
    show_boss_hp_bar(o);
}
