// The player's globals with their values before the first area, the body
// offset and hit circles, the arm and gun points, and the damage rule.
#include "player/player.h"

#include <cmath>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/bursts.h"
#include "player/shake.h"

double player_x, player_y;
double player_vx, player_vy;
int16_t player_motion;
// Starts at 3, facing right; player_destroyed later snaps it to 0 or 3.
int16_t player_facing = 3;
int16_t player_platform = -1;
int16_t player_motion_phase;
double player_trail_near_x;
double player_trail_far_x;

int16_t player_crouch;
double player_bob;
int16_t player_land_timer;
int16_t player_weapon_pose;
int16_t player_wheel_angle = 768;
int16_t player_body_height = PLAYER_BODY_HEIGHT;
int16_t player_body_size[2] = {2, 24};
int16_t player_air_pose;
int16_t player_boost_flame;
int16_t player_arm_shift = 48;
int16_t player_aim_angle_b;

int16_t player_hit_radius[PLAYER_HIT_CIRCLES] = {10, 12, 10};
int16_t player_hit_dx[PLAYER_HIT_CIRCLES] = {0, 0, 0};
int16_t player_hit_dy[PLAYER_HIT_CIRCLES] = {-16, 2, 21};
int16_t player_hit_dy_scale[PLAYER_HIT_CIRCLES] = {2, 1, 0};
int16_t player_bounds = 32;

int32_t player_hp = PLAYER_HP_MAX;
int16_t player_invulnerable;
int16_t area_time_left = AREA_TIME_LIMIT;
int32_t hud_flash_counter;
uint8_t area_no_damage;
uint8_t boss_no_damage;
uint8_t landmine_blast;

int32_t player_death_timer;
double player_wreck_x, player_wreck_y;
int32_t wreck_timer;

int16_t arm_pivot[2] = {3, -12};
double arm_x, arm_y;
double gun_x, gun_y;
double arm_recoil;

int16_t ride_mode;
uint8_t flight_mode;

// ---------------------------------------------------------------- body

int32_t player_body_offset()
{
    // Half the landing timer, rounded down by integer division, plus the crouch sink, plus the bob
    // only while not crouching; the sum is truncated. Example: land timer 19, crouch 0 and bob 1.5
    // give 9 + 0 + 1.5 = 10.5, returned as 10.
    double sink = player_land_timer / 2 + player_crouch + (player_crouch > 0 ? 0.0 : player_bob);
    return (int32_t)sink;
}

int16_t player_hit_circle_dy(int32_t i)
{
    int32_t b = player_body_offset();
    // Each circle moves by scale/2 of the body offset, in integer steps. With an offset of 11 the
    // head (scale 2) goes from -16 to -5, the body (scale 1) from 2 to 7, and the legs (scale 0)
    // stay at 21.
    return (int16_t)(player_hit_dy[i] + (b * player_hit_dy_scale[i]) / 2);
}

double player_hit_circle_x(int32_t i)
{
    // Once destroyed, the circles sit on the frozen wreck rather than on player_x, so hits keep
    // landing where the mech blew up.
    double base = player_death_timer > 0 ? player_wreck_x : player_x;
    return base + player_hit_dx[i];
}

double player_hit_circle_y(int32_t i)
{
    double base = player_death_timer > 0 ? player_wreck_y : player_y;
    return base + player_hit_circle_dy(i);
}

void update_arm_points()
{
    // Walking angle for the joint's rock, half a turn apart for facings 0 and 1. The joint then
    // moves 2·cos(w) across and lifts by 4·|sin(w)|.
    int32_t w = player_wheel_angle + 256 + (player_facing < 2 ? 512 : 0);
    // The pivot's x sign flips with the aim: +3 for aim angles 257..768 and -3 otherwise. The
    // signed pivot is then rotated by the body tilt, and the body offset is added so the joint
    // sinks with the body.
    double sx = (aim_angle >= 257 && aim_angle <= 768) ? arm_pivot[0] : -arm_pivot[0];
    int16_t pose = player_weapon_pose;
    int16_t b = (int16_t)player_body_offset();
    arm_x = player_x + sx * cos_at(pose) - arm_pivot[1] * sin_at(pose) + 2.0 * cos_at(w);
    arm_y = player_y + sx * sin_at(pose) + arm_pivot[1] * cos_at(pose) + b -
            4.0 * std::fabs(sin_at(w));
    // The gun's rear point sits arm_recoil px back from the joint, against the aim.
    gun_x = arm_x - arm_recoil * cos_at(aim_angle);
    gun_y = arm_y - arm_recoil * sin_at(aim_angle);
}

// ---------------------------------------------------------------- damage

// The common tail of every loss of hit points: the no-damage flags, the
// land-mine achievements, the floor at 0 and the destruction check.
static void lose_hit_points(int32_t points, uint8_t by_fall)
{
    player_hp -= points;
    boss_no_damage = 0;
    area_no_damage = 0;
    // Checked before the floor at 0, so player_hp > 0 still tells a survived blast from a
    // destroying one; the flag is spent either way.
    if (landmine_blast) {
        if (!is_quiet_area())
            unlock_achievement(player_hp > 0 ? ACH_LANDMINE_SURVIVE : ACH_LANDMINE_MISS);
        landmine_blast = 0;
    }
    if (player_hp < 0) player_hp = 0;
    // Called on every loss, so the booster loop stops even when the player survives.
    player_destroyed(by_fall);
}

void damage_player(int16_t damage)
{
    // Any damage above 200, such as DAMAGE_KILL, only raises the area flag here and costs no hit
    // points.
    if (area_number == 17 && damage > 200) {
        area_event_flag = 1;   // the area's own objects react to a kill
        return;
    }
    if (player_hp <= 0 || player_invulnerable > 0) return;
    // Of the values below 2, only -1 gets through; 0, 1 and other negatives do nothing.
    if (damage != -1 && damage <= 1) return;
    // Only positive damage brings sound, shake, burst and the 32 invulnerable frames, so the -1
    // drain never grants invulnerability.
    if (damage > 0) {
        request_se(SE_PLAYER_DAMAGE);
        start_screen_shake(16);
        burst_explosion(1, player_x, player_y);
        player_invulnerable = PLAYER_INVULNERABLE_FRAMES;
    }
    lose_hit_points(damage < 0 ? -(int32_t)damage : damage, 0);
}

void kill_player_by_fall()
{
    if (player_hp <= 0 || player_invulnerable > 0) return;
    player_invulnerable = PLAYER_INVULNERABLE_FRAMES;
    // 201 exceeds PLAYER_HP_MAX, so a fall always destroys.
    lose_hit_points(DAMAGE_KILL, 1);
}

void drain_player_hp()
{
    hud_flash_counter += 1;
    if (hud_flash_counter >= 64) hud_flash_counter = 0;
    // One point every 10th frame while alive, so a full 200 hp lasts 2000 frames. The flash
    // counter still cycles 0..63 on every call.
    if (player_death_timer != 0 || frame_counter % 10 != 0) return;
    damage_player(-1);
}

void player_destroyed(uint8_t by_fall)
{
    stop_sound_loop(SE_BOOSTER);
    if (player_hp > 0) return;
    player_wreck_x = player_x;
    player_wreck_y = player_y;
    player_death_timer = 1;
    wreck_timer = 0;
    player_body_height = 0;
    player_motion = 3;
    // Turning facings collapse: 0 and 1 become 0, and 2 and 3 become 3.
    player_facing = player_facing > 1 ? 3 : 0;
    area_cleared = 0;
    if (clear_timer < CLEAR_TIMER_BOOK) clear_timer = 0;
    if (by_fall == 0) {
        burst_player_explosion(player_x, player_y);
    } else {
        player_facing = PLAYER_FACING_FELL;
        if (!is_quiet_area()) unlock_achievement(ACH_FALLMISS);
    }
}
