// Walkers that change the plain walk in one respect each: the set-3 walkers
// dash at the player, the set-1 pouncer leaps at it with weak gravity, and
// the set-2 small walker aims and fires with its whole body.
//
// Fields used:
//   phase      dashers: frames left before another dash may start (80 after
//              a dash); body gunner: 2 on a frame that fires, counting down
//              (its barrel reads 1 for the muzzle flash)
//   step       body gunner: 0 idle, else the burst's frame count (a shot
//              every 6 frames, over past 19)
//   aux_d1     aimed dasher: its standoff from the player; pouncer: the
//              height its leap started from
//   walk_flag  [0] dashing, [1] the request to end the dash
//   timer      landing sink (no leap while above 0)
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/standard/walkers.h"
#include "player/player.h"

constexpr double WALK_SPEED = 1.6;
constexpr double JUMP_SPEED = 8.0;
constexpr double NO_JUMP = 0.1;
constexpr int32_t DASH_COOLDOWN = 80;

// The dashing walkers. The dash cooldown is kept in phase, the standoff of
// the aimed one in aux_d1.
struct Dasher {
    uint8_t long_gun;           // near trail, near limit 96, dashes beyond 128
    uint8_t cliff;
};

static void walk_dasher(ObjectRecord* o, const Dasher* d)
{
    if (o->phase > 0) o->phase--;
    bool was_dashing = o->walk_flag[0] == 1;
    int16_t saved = o->dir_x;
    int32_t phase = walker_alert_phase(o);
    double standoff = d->long_gun ? (phase == 0 ? 48.0 : 0.0) : walker_standoff(o, phase, 170);
    if (!d->long_gun) o->aux_d1 = standoff;
    double aim = walker_standing_point(o, d->long_gun, standoff);
    notice_player(o, 192, o->facing_row > 1 ? 0 : 512);

    double px = player_hit_circle_x(0);
    double distance = std::fabs(px - o->x);
    double near_limit = d->long_gun ? 96.0 : o->aux_d1;
    if (phase == 0 && (distance < near_limit || o->phase > 0)) {
        walker_choose_direction(o, phase, aim);
    } else if (phase == 0) {
        int16_t toward = o->known_x < o->x ? -1 : 1;
        if (o->walk_flag[0] == 0 && o->dir_x == 0) o->dir_x = toward;
        bool far = d->long_gun ? distance > 128.0
                               : (o->aux_d1 + 32.0 < distance && distance < o->aux_d1 + 128.0);
        if (far && o->dir_x == toward) {
            if (o->walk_flag[0] == 0) o->walk_flag[1] = 0;
            o->walk_flag[0] = 1;
            if (o->vx * o->dir_x < 0.0) o->vx = 0.0;
        }
    } else {
        walker_choose_direction(o, phase, aim);
    }

    uint8_t dashing = o->walk_flag[0] == 1 ? 1 : 0;
    bool busy = walker_gun_command(o) != 0;
    step_anim_direction(o, dashing, (!busy && !o->airborne) ? 1 : 0);
    if (o->no_push == 1) o->dir_x = saved;

    // The brake is only asked of a dash: a brake word left on a walker that
    // does not dash would stop its legs rolling.
    double stop_limit = d->long_gun ? 48.0 : o->aux_d1;
    if (dashing && (o->dir_x != saved || o->airborne || distance < stop_limit || o->dir_x == 0))
        o->walk_flag[1] = 1;

    double speed = (dashing ? 4.0 + 0.5 * difficulty : WALK_SPEED) + walker_speed_spread(o);
    double jump = dashing ? NO_JUMP : JUMP_SPEED;
    int16_t before = o->dir_x;
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved, 0, dashing, WALK_ANY_GROUND, WALK_ON_FLOOR,
                            d->cliff, speed, jump);
    if (o->dir_x != before && o->walk_flag[0] == 1) o->walk_flag[1] = 1;
    if (was_dashing && o->walk_flag[0] == 0) o->phase = DASH_COOLDOWN;
}

static const WalkerBuild DASH_LANCE_WALKER = {
    96, {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}}, 40, 40.0, 80.0, 12, 0.0, 8.0,
    {PART_KIND_JET, 16.0, -14.0, 160.0, 100}, {9, 3.0, -20.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 1};
static const WalkerBuild DASH_AIMED_WALKER = {
    96, {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}}, 40, 40.0, 80.0, 14, 0.0, 8.0,
    {PART_KIND_JET, 16.0, -14.0, 160.0, 100}, {1, 0.0, -20.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 1};
static const Dasher DASH_LANCE = {1, 1};
static const Dasher DASH_AIMED = {0, 0};

static void run_dasher(ObjectRecord* o, const WalkerBuild* b, const Dasher* d)
{
    if (o->state == STATE_NEW) set_up_walker(o, b);
    else if (o->state == STATE_ACTIVE) walk_dasher(o, d);
    else if (o->state == STATE_DYING) enemy_die_small(o);
}

void enemy_set4_kind00(ObjectRecord* o) { run_dasher(o, &DASH_LANCE_WALKER, &DASH_LANCE); }
void enemy_set4_kind01(ObjectRecord* o) { run_dasher(o, &DASH_AIMED_WALKER, &DASH_AIMED); }

// The pouncer: within 200 px of a player in front of it, it leaps in a long
// low-gravity arc. The take-off height is kept in aux_d1.
constexpr double POUNCE_RANGE_X = 200.0;
constexpr double POUNCE_RANGE_Y = 96.0;
constexpr double POUNCE_LIFT = -1.6;

static const WalkerBuild POUNCER = {
    224, {{16, -4, -8}, {11, 0, 21}, {10, 21, -12}}, 32, 32.0, 64.0, 14, 12.0, 0.0,
    {14, -23.0, 3.0, 0.0, 12}, {-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, 0};

static void walk_pouncer(ObjectRecord* o)
{
    int16_t saved = o->dir_x;
    notice_player(o, 192, o->facing_row > 1 ? 0 : 512);
    int32_t phase = walker_alert_phase(o);
    uint8_t run = 0;
    if (phase == 0 && std::fabs(o->x - player_x) < POUNCE_RANGE_X && player_death_timer == 0) {
        if (o->dir_x == 0) o->dir_x = o->known_x < o->x ? -1 : 1;
        run = 1;
        if (std::fabs(player_hit_circle_y(0) - o->y) < POUNCE_RANGE_Y && !o->airborne &&
            o->walk_mode == 0 && o->timer == 0 && object_faces_player(o, 0)) {
            o->vy = POUNCE_LIFT;
            o->walk_mode = 1;
            o->aux_d1 = o->y;
        }
    } else if (phase == 0) {
        o->known_x = player_x;
        o->known_y = player_y;
        o->dir_x = player_x < o->x ? -1 : 1;
    } else if (phase == 1) {
        o->dir_x = o->known_x < o->x ? -1 : 1;
        if (std::fabs(o->x - o->known_x) <= 4.0) o->dir_x = 0;
    }
    step_anim_direction(o, run, (o->walk_mode == 0 && !o->airborne) ? 1 : 0);
    if (o->no_push == 1) o->dir_x = saved;

    double speed = o->awareness <= AWARE_AWARE ? 3.2 : 2.0;
    if (o->walk_mode == 1) {
        speed = 5.0 + 0.1 * difficulty;
        o->dir_x = o->facing_row > 1 ? 1 : -1;
        if (o->vx * o->dir_x < 0.0) o->vx = o->dir_x * speed / 2.0;
    }
    if (player_death_timer != 0) speed = 0.0;
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved, 0, run, WALK_ANY_GROUND, WALK_ON_FLOOR,
                            WALK_NO_TURN, speed, JUMP_SPEED);
    if (!o->airborne || o->y > o->aux_d1) o->walk_mode = 0;
}

void enemy_set2_kind09(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_walker(o, &POUNCER);
    else if (o->state == STATE_ACTIVE) walk_pouncer(o);
    else if (o->state == STATE_DYING) enemy_die_small(o);
}

// The body gunner: its aim (angle_f, measured from straight ahead) turns the
// whole body, and a burst is three shots 6 frames apart. step counts the
// burst; phase is 2 in a frame that fires, so the barrel finds it at 1.
static const WalkerBuild BODY_GUNNER = {
    24, {{12, 0, -3}, {12, 0, 14}, {-1, 0, 0}}, 24, 24.0, 48.0, 0, 0.0, 0.0,
    {PART_KIND_JET, 6.0, 1.0, 160.0, 30}, {-1, 0, 0, 0, 0}, {1, -9.0, -6.0, 512.0, 0}, 0};
static const WalkerGait BODY_GUNNER_GAIT = {0, 220, 128, 2.4, 0, 1, 0};

constexpr double BODY_AIM_TURN = 1.6;
constexpr int16_t BURST_PERIOD = 6;
constexpr int16_t BURST_END = 19;

static void aim_and_fire_body(ObjectRecord* o)
{
    bool right = o->facing_row > 1;
    double tx = player_hit_circle_x(0);
    int16_t a = angle_to(o->x, o->y, tx, player_hit_circle_y(0));
    object_fire_blocked(a, o);
    if (o->step == 0) {
        double aim;
        if (!right) aim = tx > o->x ? 512.0 : clamp_angle(a, 0, 448, 576);
        else aim = tx < o->x ? 0.0 : clamp_angle(a, 0, 960, 1088);
        o->angle_f = turn_towards(aim + (right ? 0.0 : 512.0), o->angle_f, BODY_AIM_TURN);
        uint8_t fifth = is_fifth_slot_object(o) ? 1 : 0;
        if (o->fire_timer % scale_by_difficulty(0, 96, fifth) == 0 &&
            object_ready_to_fire(96, 0, o) && !is_off_screen(1, o->x, o->y, 16.0))
            o->step = 1;
    }
    if (o->step > 0) {
        o->step++;
        if (o->step % BURST_PERIOD == 0) {
            double world = wrap_angle_f(o->angle_f + (right ? 0.0 : 512.0));
            double side = right ? -6.0 : 6.0;
            double y = o->y + o->body_dy;
            launch_walker_shot(o->slot, 1, rotate_x(o->x, 24.0, side, world),
                               rotate_y(y, 24.0, side, world), world, 2.1, 0);
            o->phase = 2;
        }
        if (o->step > BURST_END) o->step = 0;
    }
    if (o->phase > 0) o->phase--;
    o->angle = (int16_t)o->angle_f;
    if (o->facing_row % 3 != 0) {
        o->angle_f = 0.0;
        o->angle = 0;
    }
}

void enemy_set3_kind01(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        if (set_up_walker(o, &BODY_GUNNER)) o->phase = 0;
    } else if (o->state == STATE_ACTIVE) {
        walk_plain_walker(o, &BODY_GUNNER_GAIT, o->step != 0);
        aim_and_fire_body(o);
    } else if (o->state == STATE_DYING) {
        enemy_die_small(o);
    }
}
