// Area 40: the boss, a long gun platform that flies in from the right at a
// fixed height and patrols above the player, its ten downward guns firing
// one after another. It speeds up and fires faster as guns are lost, calls
// diving drones when fewer than seven and fewer than three are left, and
// dies with its last gun; it then falls and crashes, raising the end of the
// fight: the way opens once no counted object is left.
//
// Fields used:
// Body: step      0 entering, 1 cruising left, 2 braking, 3 cruising right,
//                 4 braking
//       aux_d0    speed along angle_f; aux_d1 acceleration; aux_d2 cruise speed
//       phase     firing step 0-23; counter_a frames since the last step
//       counter_b step interval before difficulty (not read); counter_c guns last frame
// Gun:  aux_s1    burst counter (0 idle, 1 started by the body, fires at 2, 6, 10)
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t GUN_KIND = 31;
constexpr int32_t GUN_COUNT = 10;
constexpr int32_t DRONE_KIND = 27;
constexpr int32_t BOSS_HP = 6900;
constexpr int32_t GUN_HP = 1600;
constexpr int16_t BOSS_HALF_W = 160, BOSS_HALF_H = 16;
constexpr double BOSS_ENTRY_SPEED = 5.6;
constexpr double BOSS_START_X = 7744.0, BOSS_START_Y = 2784.0;
constexpr double BOSS_ENTERED_X = 7296.0;
constexpr double PATROL_LEFT_X = 6656.0, PATROL_RIGHT_X = 7456.0;
constexpr double PATROL_PAST_PLAYER = 160.0;
constexpr int32_t FIRING_STEPS = 24;
constexpr double CRASH_Y = 3232.0;
constexpr double FALL_GRAVITY = (double)0.24f;
constexpr int32_t CRASH_SHAKE = 16;

enum BossStep : int16_t {
    BOSS_ENTERING = 0,
    BOSS_CRUISE_LEFT = 1,
    BOSS_BRAKE_LEFT = 2,
    BOSS_CRUISE_RIGHT = 3,
    BOSS_BRAKE_RIGHT = 4,
};

// ---------------------------------------------------------------- set-up

static bool attach_guns(ObjectRecord* o)
{
    // Gun j hangs at x offset -144 + 32j, from -144 for gun 0 to +144 for gun 9, 32 below the body
    // and at angle 256. If any attach fails, abandon_set_up is called and false stops set_up_boss
    // before it places the body or sets its patrol values.
    for (int32_t j = 0; j < GUN_COUNT; j++) {
        PartRecord* gun = attach_part_to_list(o, false, j, GUN_KIND, -144.0 + 32.0 * j, 32.0,
                                              256.0, nullptr, 0);
        if (!gun) {
            abandon_set_up(o);
            return false;
        }
        gun->bright = 192;
    }
    return true;
}

static void set_up_boss(ObjectRecord* o)
{
    // Ten circles of radius 22 sit at the listed x offsets with y offset 10, five per side; the
    // eleventh covers the centre at y offset 0.
    static const int16_t CIRCLE_DX[11] = {138, 108, 81, 54, 27, -138, -108, -81, -54, -27, 0};
    HitCircle circles[11];
    for (int k = 0; k < 11; k++) circles[k] = {22, CIRCLE_DX[k], (int16_t)(k < 10 ? 10 : 0)};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BOSS_HP);
    set_hit_circles(o, circles, 11);
    o->view_margin = 160.0;
    set_object_boxes(o, BOSS_HALF_W, BOSS_HALF_H, BOSS_HALF_H, BOSS_HALF_W, BOSS_HALF_H,
                     BOSS_HALF_H);
    o->stance_width = BOSS_HALF_W;
    o->cull_margin = -1.0;
    // The body enters at 5.6 along angle_f 512, and nothing eases that speed during step 0. From x
    // 7744 it reaches 7296, 448 pixels on, after about 80 frames.
    o->aux_d0 = BOSS_ENTRY_SPEED;
    o->frame = 0;
    o->airborne = 1;
    if (!attach_guns(o)) return;
    o->angle_f = 512.0;
    o->x = BOSS_START_X;
    o->y = BOSS_START_Y;
    spawn_info_indicator(INFO_TARGET, 0.0, 32.0, 0, o, nullptr, 0, 0);
    o->aux_d2 = 1.6;
    o->phase = 0;
    // Each step of approach moves the speed by aux_d1, so reaching the cruise speed from 0 takes
    // 30 frames.
    o->aux_d1 = 1.6 / 30.0;
    o->counter_a = 0;
    // run_boss overwrites counter_b with g + 10 every frame.
    o->counter_b = 12;
    o->counter_c = 0;
}

// ---------------------------------------------------------------- body

static PartRecord* gun_of(ObjectRecord* o, int32_t j)
{
    return part_in_list(o, false, j, true);
}

// Only guns in STATE_ACTIVE count. A dying or wrecked gun, or an empty list entry, reduces the
// total.
static int32_t intact_guns(ObjectRecord* o)
{
    int32_t g = 0;
    for (int32_t j = 0; j < GUN_COUNT; j++) {
        const PartRecord* gun = gun_of(o, j);
        if (gun && gun->state == STATE_ACTIVE) g++;
    }
    return g;
}

static void move_along_heading(ObjectRecord* o)
{
    // The position moves by last frame's vx before vx is recomputed from aux_d0, so any speed or
    // heading change shows one frame later.
    o->x += o->vx;
    o->vx = o->aux_d0 * cos_at(o->angle_f);
}

static double player_x_or_wreck()
{
    // While the player's death timer runs, the wreck's position stands in for the player's.
    return (player_death_timer > 0 ? player_wreck_x : player_x) + player_hit_dx[0];
}

static void patrol(ObjectRecord* o)
{
    // Cruising left first eases the 5.6 entry speed down to the cruise speed. Each cruise ends 160
    // pixels past the player or at the patrol bound. Each brake eases to 0 and then starts the
    // cruise the other way.
    switch (o->step) {
    case BOSS_ENTERING:
        if (o->x <= BOSS_ENTERED_X) o->step = BOSS_CRUISE_LEFT;
        break;
    case BOSS_CRUISE_LEFT:
        o->angle_f = 512.0;
        o->aux_d0 = approach(o->aux_d0, o->aux_d1, o->aux_d2);
        if (o->x < player_x_or_wreck() - PATROL_PAST_PLAYER || o->x < PATROL_LEFT_X)
            o->step = BOSS_BRAKE_LEFT;
        break;
    case BOSS_BRAKE_LEFT:
    case BOSS_BRAKE_RIGHT:
        o->aux_d0 = approach(o->aux_d0, o->aux_d1, 0.0);
        if (o->aux_d0 <= 0.0)
            o->step = o->step == BOSS_BRAKE_LEFT ? BOSS_CRUISE_RIGHT : BOSS_CRUISE_LEFT;
        break;
    case BOSS_CRUISE_RIGHT:
        o->angle_f = 0.0;
        o->aux_d0 = approach(o->aux_d0, o->aux_d1, o->aux_d2);
        if (o->x > player_hit_circle_x(0) + PATROL_PAST_PLAYER || o->x > PATROL_RIGHT_X)
            o->step = BOSS_BRAKE_RIGHT;
        break;
    default:
        break;
    }
}

// Steps 0-9 start guns 9..0, steps 10-18 guns 1..9, steps 19-23 rest.
static void fire_next_gun(ObjectRecord* o, int32_t g)
{
    o->counter_a++;
    // Before difficulty, the interval between firing steps is g + 10 frames: 20 with all ten guns,
    // 11 with one left.
    if (o->counter_a < scale_by_difficulty(1, g + 10, 0)) return;
    o->counter_a = 0;
    int32_t k = o->phase;
    int32_t j = k <= 9 ? 9 - k : (k <= 18 ? k - 9 : -1);
    if (j >= 0) {
        PartRecord* gun = gun_of(o, j);
        // A gun that is no longer active ignores aux_s1, so its step passes without a shot.
        if (gun) gun->aux_s1 = 1;
    }
    o->phase = (k + 1) % FIRING_STEPS;
}

static void place_drone(double x, double y)
{
    ObjectRecord* d = place_child_object(2, DRONE_KIND, x, y, 0, 0, 0, 0, 0);
    if (!d) return;
    d->angle = 768;
    d->angle_f = 768.0;
}

static void call_drones(ObjectRecord* o, int32_t g)
{
    if (area_cleared == 1) return;
    // counter_c holds last frame's count, so each threshold fires only on the frame the count
    // drops across it. For example, 7 to 6 places one pair of drones. A drop from 7 to 2 crosses
    // both thresholds but still places only one pair.
    bool below7 = g < 7 && o->counter_c >= 7;
    bool below3 = g < 3 && o->counter_c >= 3;
    if (!below7 && !below3) return;
    place_drone(6752.0, 3168.0);
    place_drone(7360.0, 3168.0);
}

static void run_boss(ObjectRecord* o)
{
    int32_t g = intact_guns(o);
    // With no gun left the body is marked dying, but the rest of this frame's movement and firing
    // still runs.
    if (g == 0) o->state = STATE_DYING;
    move_along_heading(o);
    o->counter_b = g + 10;
    // Each lost gun adds 0.24 to the cruise speed: 1.6 with ten guns, 3.76 with one. The
    // acceleration stays one thirtieth of it, so speeding up still takes 30 frames.
    o->aux_d2 = (10 - g) * 0.24 + 1.6;
    o->aux_d1 = o->aux_d2 / 30.0;
    patrol(o);
    fire_next_gun(o, g);
    call_drones(o, g);
    o->counter_c = g;
}

static void coast(ObjectRecord* o)
{
    move_along_heading(o);
    o->aux_d0 = approach(o->aux_d0, o->aux_d1, 0.0);
}

void enemy_area40_kind30(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_boss(o);
        break;
    case STATE_ACTIVE:
        run_boss(o);
        break;
    // This state lasts one frame: explosions, culling margin set to twice the 160 view margin,
    // then the fall.
    case STATE_DYING:
        coast(o);
        burst_explosion(1, o->x, o->y);
        burst_explosion_medium(1, o->x - 102.0, o->y - 32.0);
        burst_explosion_medium(1, o->x + 102.0, o->y + 32.0);
        o->state = 4;
        o->cull_margin = 2.0 * o->view_margin;
        o->vy = 0.0;
        break;
    case 4:
        // Horizontal speed keeps easing toward 0 while the body falls. From y 2784, the 448 pixels
        // down to 3232 take about 61 frames at 0.24 per frame.
        coast(o);
        o->y += o->vy;
        o->vy += FALL_GRAVITY;
        if (o->y >= CRASH_Y) {
            burst_explosion_heavy(o->x, o->y);
            o->state = 5;
            // State 5 hides the body, and the default case frees it on the next frame.
            o->frame = -1;
            start_screen_shake(CRASH_SHAKE);
            raise_boss_end(0);
        } else if (o->ticks % 4 == 0) {
            spawn_effect(2, 0, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
        }
        break;
    default:
        o->state = STATE_FREE;
        break;
    }
}

// ---------------------------------------------------------------- gun

constexpr double GUN_SHOT_SPEED = 4.4;
constexpr double GUN_MUZZLE = 33.0;
constexpr double GUN_RECOIL = 6.0;
constexpr int16_t GUN_BURST_END = 10;

static void set_up_gun(PartRecord* p)
{
    static const HitCircle CIRCLES[4] = {{6, 4, -4}, {6, 4, 4}, {6, 13, 0}, {4, 23, 0}};
    p->view_margin = 16.0;
    p->state = STATE_ACTIVE;
    p->image = 0;
    p->hp = GUN_HP;
    p->max_hp = GUN_HP;
    set_part_score_from_hp(p, GUN_HP, 1);
    set_part_hit_circles(p, CIRCLES, 4);
    p->angle = 256.0;
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
}

static void fire_gun(PartRecord* p)
{
    // The muzzle is 33 pixels along the gun's angle from its pivot, including the bob offset. No
    // bullet is spawned once the area is cleared or when the muzzle is off screen beyond a
    // 16-pixel margin.
    double mx = rotate_x(p->x, GUN_MUZZLE, 0.0, p->angle);
    double my = rotate_y(p->y + p->body_dy, GUN_MUZZLE, 0.0, p->angle);
    if (area_cleared == 1) return;
    int16_t a = wrap_angle((int32_t)p->angle);
    if (is_off_screen(1, mx, my, 16.0)) return;
    int16_t owner_slot = p->owner ? p->owner->slot : -1;
    spawn_bullet(3, owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, mx,
                 my, GUN_SHOT_SPEED, a, 16.0);
}

void part_area40_kind31(PartRecord* p)
{
    switch (p->state) {
    case STATE_NEW:
        set_up_gun(p);
        break;
    case STATE_ACTIVE:
        follow_owner(p);
        apply_part_bob_and_recoil(p, 0, 0.0);
        // The counter is advanced before the test, so a burst started at 1 fires at 2, 6 and 10:
        // three shots four frames apart, then it returns to idle. Recoil is renewed on every frame
        // of the burst.
        if (p->aux_s1 >= 1) {
            p->aux_s1++;
            if (p->aux_s1 == 2 || p->aux_s1 == 6 || p->aux_s1 == GUN_BURST_END) fire_gun(p);
            p->recoil = GUN_RECOIL;
            if (p->aux_s1 == GUN_BURST_END) p->aux_s1 = 0;
        }
        break;
    // The gun explodes once, hides with image -1 and stays in state 4, where it does nothing more
    // and is no longer counted as intact.
    case STATE_DYING:
        burst_explosion(1, p->x, p->y);
        p->state = 4;
        p->image = -1;
        break;
    default:
        break;
    }
}
