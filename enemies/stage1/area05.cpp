// Area 5, an underground passage: small lifts that rise when the player steps
// on them and leave solid ground at their top, two-barrelled wall cannons,
// and hidden missile launchers below the player's path.
//
// Fields used:
//   phase      the small lift's step: 0 low, 1 rising, 2 up (its top cells
//              solid), 3 sinking (LIFT_*)
//   aux_d1     the small lift's top y
//   aux_d2     the small lift's low y
//   known_x/y  a lift's position of the previous frame (platform carry)
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

// Small lift.
constexpr int32_t LIFT_LOW = 0;
constexpr int32_t LIFT_RISING = 1;
constexpr int32_t LIFT_UP = 2;
constexpr int32_t LIFT_SINKING = 3;
// Negative because rising means y shrinking: RISING adds it (1.6 up per frame) and SINKING
// subtracts it (1.6 down per frame).
constexpr double LIFT_SPEED = -1.6;
// The spawn y is the top stop and the low stop lies this far below it, so each trip takes about
// 352 / 1.6 = 220 frames.
constexpr double LIFT_TRAVEL = 352.0;
constexpr int16_t LIFT_HALF_WIDTH = 48;
constexpr int16_t LIFT_UP_BOX = 16;
constexpr int16_t LIFT_DOWN_BOX = 12;
constexpr int16_t TILE_SOLID = 1;
constexpr int16_t TILE_EMPTY = 0;

// Cannon and barrels.
constexpr int32_t CANNON_HP = 160;
constexpr int32_t PART_BARREL = 24;
constexpr int16_t CANNON_WRECK_FRAME = 4;
constexpr double BARREL_TURN = 4.0;
constexpr int32_t BARREL_INTERVAL = 32;
constexpr double BARREL_LENGTH = 31.0;
constexpr double BARREL_SHOT_SPEED = 1.9;
constexpr double BARREL_RECOIL = 6.0;
constexpr int32_t BULLET_STRAIGHT = 1;

// Missile launcher.
constexpr double LAUNCHER_REACH_ABOVE = 288.0;
constexpr double LAUNCHER_MIN_ABOVE = 16.0;
constexpr int32_t LAUNCHER_ARROW_AT = 36;
constexpr int32_t LAUNCHER_FIRE_AT = 96;
constexpr int32_t MISSILE_AIMED = 2;

void enemy_area05_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->vy = LIFT_SPEED;
        o->frame = 0;
        o->view_margin = 48.0;
        set_up_platform(o, LIFT_HALF_WIDTH, LIFT_UP_BOX, LIFT_DOWN_BOX);
        // For example, spawned at y 100: aux_d1 = 100 (top), the lift starts at 452, aux_d2 = 452
        // (low).
        o->aux_d1 = o->y;
        o->y += LIFT_TRAVEL;
        o->aux_d2 = o->y;
        remember_platform_position(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    // Stored before this frame's move, so known_x/y hold last frame's position for carrying
    // whoever stands on it.
    remember_platform_position(o);
    switch (o->phase) {
    case LIFT_LOW:
        // Starts rising once the player is horizontally within its map half width less 16 px of
        // its centre.
        if (std::abs(player_x - o->x) < o->map_half_w - 16) o->phase = LIFT_RISING;
        break;
    case LIFT_RISING:
        o->y += o->vy;
        if (o->y <= o->aux_d1) {
            // Snapped so float steps can't overshoot the stop.
            o->y = o->aux_d1;
            o->phase = LIFT_UP;
        }
        break;
    case LIFT_UP:
        // Starts back down as soon as the player's y exceeds the lift's, i.e. once the player is
        // lower than it.
        if (o->y < player_y) o->phase = LIFT_SINKING;
        break;
    case LIFT_SINKING:
        o->y -= o->vy;
        if (o->y >= o->aux_d2) {
            o->y = o->aux_d2;
            o->phase = LIFT_LOW;
        }
        break;
    default:
        break;
    }
    // The lift's top position is solid ground only while it is up there.
    int16_t code = o->phase == LIFT_UP ? TILE_SOLID : TILE_EMPTY;
    // Rewritten every frame over three cells (column-1 to column+1), so the ground vanishes the
    // moment the lift leaves LIFT_UP.
    for (int32_t c = o->column - 1; c <= o->column + 1; c++) set_map_tile(code, c, o->row);
}

void enemy_area05_kind25(ObjectRecord* o)
{
    static const int16_t circles[1][3] = {{28, 0, 0}};
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        set_enemy_hp(o, CANNON_HP);
        set_object_circles(o, circles, 1);
        o->view_margin = 32.0;
        o->y -= 16.0;
        set_object_boxes(o, 16, 0, 16, 16, 0, 16);
        o->stance_width = 16;
        o->frame = 0;
        o->facing_row = 0;
        // If the first barrel can't attach, the second isn't tried either.
        if (!attach_part_to_list_a(0, PART_BARREL, o, 9.0, 14.0, 128.0, nullptr, 0)) return;
        attach_part_to_list_a(1, PART_BARREL, o, -9.0, 14.0, 384.0, nullptr, 0);
        return;
    }
    if (o->state == STATE_ACTIVE) {
        notice_player(o, 192, 256);
        return;
    }
    if (o->state != STATE_DYING) return;
    // The explosion is shown only when the cannon is on screen or its margin is negative.
    if (o->view_margin < 0 || !is_off_screen(o->parallax, o->x, o->y, o->view_margin))
        burst_explosion(1, o->x, o->y);
    // The wreck stays; its barrels are freed with it.
    o->state = 5;
    empty_part_list(o, false);
    empty_part_list(o, true);
    o->frame = CANNON_WRECK_FRAME;
    request_se(SE_ENEMY_DEATH1);
}

// A barrel turns within its side's arc toward the player and fires straight
// shots while its cannon is alerted.
static void aim_and_fire_barrel(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 0.0);
    int16_t target = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0),
                              player_hit_circle_y(0));
    // The barrel's current angle picks its side. Barrel 0 starts at 128 and keeps the 64–192 arc;
    // barrel 1 starts at 384 and keeps 320–448. Each arc is taken relative to the owner's angle.
    double clamped = p->angle > 256 ? clamp_angle(target, owner->angle, 320, 448)
                                    : clamp_angle(target, owner->angle, 64, 192);
    // Turns at most 4 angle units per frame toward the clamped aim.
    p->base_angle = turn_towards(clamped, p->base_angle, BARREL_TURN);
    p->angle = p->base_angle;
    part_fire_blocked((int32_t)p->base_angle, p);

    if (owner->awareness != AWARE_ALERTED || area_cleared) return;
    int32_t interval = scale_by_difficulty(0, BARREL_INTERVAL, owner_is_fifth_slot(p));
    // A non-positive scaled interval disables firing; otherwise shots fall only on multiples of
    // it.
    if (interval <= 0 || p->fire_timer % interval != 0) return;
    // Fires only when the barrel is within 64 units of the true target. When the clamp holds it
    // short of the player, it stays silent.
    if (std::abs(angle_diff_f(target, p->base_angle)) > 64) return;
    if (!part_ready_to_fire(BARREL_INTERVAL, 0, p)) return;
    // The muzzle lies 31 px out along the barrel's angle.
    double mx = rotate_x(p->x, BARREL_LENGTH, 0.0, p->base_angle);
    double my = rotate_y(p->y, BARREL_LENGTH, 0.0, p->base_angle);
    spawn_bullet(BULLET_STRAIGHT, owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, mx, my, BARREL_SHOT_SPEED, p->base_angle, 16.0);
    // Kicks the barrel back after each shot.
    p->recoil = BARREL_RECOIL;
}

void part_area05_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 32.0;
        p->state = STATE_ACTIVE;
        p->image = 0;
        return;
    }
    // A barrel without an owner does nothing; a dying one is freed at once.
    if (p->state == STATE_ACTIVE && p->owner) aim_and_fire_barrel(p);
    else if (p->state == STATE_DYING) p->state = STATE_FREE;
}

void enemy_area05_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    double py = player_hit_circle_y(0);
    // Acts only while the player's hit circle is 16–288 px above the launcher. For example, with
    // the launcher at y 600, py must lie in [312, 584).
    if (py < o->y - LAUNCHER_REACH_ABOVE || py >= o->y - LAUNCHER_MIN_ABOVE) return;
    int32_t interval = difficulty == DIFFICULTY_EASY     ? 224
                       : difficulty == DIFFICULTY_INSANE ? 160
                                                         : 192;
    // Each cycle shows the warning at tick 36 and fires at 96, so there are 60 frames of warning.
    // On the middle interval of 192, missiles come at ticks 96, 288, and so on.
    int32_t clock = o->ticks % interval;
    if (clock == LAUNCHER_ARROW_AT)
        spawn_info_indicator(INFO_DANGER, o->x, o->y - 64, 256, nullptr, nullptr, 0, 0);
    if (clock == LAUNCHER_FIRE_AT)
        spawn_missile(MISSILE_AIMED, o->slot, o->x, o->y + o->body_dy, 0.0);
}
