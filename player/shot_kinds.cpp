// The shot kinds that fly as bullets or shells: the handgun and rifle
// bullets, shotgun pellets, grenade and rocket with the blast they leave,
// the enemies' blasts and the wall-nozzle jet; and the steps they share.
#include "player/shot_kinds.h"

#include <cmath>

#include "core/angles.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shots.h"

// ---------------------------------------------------------------- shared steps

void set_shot_points(int32_t slot, int16_t radius, const double* dx, int count)
{
    for (int j = 0; j < SHOT_POINTS; j++) {
        // Every one of the SHOT_POINTS entries is written. Points past count get radius 0, and all
        // points get no cross offset and a damage factor of 1. Example: count 2 with dx {-2, 2}
        // gives two circles, 2 px behind and 2 px ahead of the centre.
        shot_point_radius[slot][j] = j < count ? radius : 0;
        shot_point_dx[slot][j] = j < count ? dx[j] : 0;
        shot_point_dy[slot][j] = 0;
        shot_point_damage_scale[slot][j] = 1.0;
    }
}

void launch_shot(int32_t slot, double speed)
{
    // The speed is kept so that steering routines can re-launch along a new direction. The
    // velocity follows shot_direction, not shot_angle.
    shot_speed[slot] = speed;
    shot_vx[slot] = speed * cos_at(shot_direction[slot]);
    shot_vy[slot] = speed * sin_at(shot_direction[slot]);
}

void move_shot(int32_t slot)
{
    shot_x[slot] += shot_vx[slot];
    shot_y[slot] += shot_vy[slot];
}

void puff_shot_smoke(int32_t slot, double distance)
{
    double x = shot_x[slot] - distance * cos_at(shot_direction[slot]);
    double y = shot_y[slot] - distance * sin_at(shot_direction[slot]);
    // Each puff gets a random angle, 0..1023.
    spawn_effect(SHOT_SMOKE_EFFECT, 1, x, y, 0, 0, game_rand() % 1024, 1.0);
}

// ---------------------------------------------------------------- bullets

// First run of a gun bullet: speed, two points of radius 4, damage, flash
// scale, screen margin 64 and its firing sound.
static void start_bullet(int32_t slot, double speed, double point_dx, int32_t damage,
                         double flash, int32_t sound)
{
    const double dx[2] = {-point_dx, point_dx};
    launch_shot(slot, speed);
    set_shot_points(slot, 4, dx, 2);
    shot_damage[slot] = damage;
    shot_flash_scale[slot] = flash;
    shot_screen_margin[slot] = 64;
    request_se(sound);
    // From here on, fly_bullet moves the bullet on every call.
    shot_state[slot] = SHOT_ACTIVE;
}

// Straight flight; spent bullets play their impact.
static void fly_bullet(int32_t slot)
{
    if (shot_state[slot] == SHOT_ACTIVE) {
        shot_frame[slot] = 4;
        move_shot(slot);
    } else if (shot_state[slot] == SHOT_SPENT) {
        // Other states, such as SHOT_ENDING, do nothing here.
        step_shot_impact(slot, SHOT_IMPACT_EFFECT);
    }
}

void shot_kind00(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        int16_t L = shot_level[slot];
        // Rifle at level 2: points at ±3, damage 58, flash scale 74, speed 15.
        start_bullet(slot, 15, L + 1, 5 * L + 48, 3 * L + 68, SE_RIFLE);
        shot_view_radius[slot] = 16;
        return;
    }
    fly_bullet(slot);
}

void shot_kind12(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        int16_t L = shot_level[slot];
        // Handgun: points are fixed at ±2; level 1 gives damage 36 and flash scale 76.
        start_bullet(slot, 13, 2, 4 * L + 32, 4 * L + 72, SE_HANDGUN);
        return;
    }
    fly_bullet(slot);
}

void shot_kind04(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        int16_t L = shot_level[slot];
        // Each pellet draws its own speed, 12.0 to 14.9 in steps of 0.1; damage stays 34 at every
        // level.
        start_bullet(slot, 12 + (game_rand() % 30) / 10.0, L + 1, 34, 70, SE_SHOTGUN);
        return;
    }
    fly_bullet(slot);
}

// ---------------------------------------------------------------- grenade and rocket

// The spent shell puts its blast (kind 2) into slot + 24 once, passing on its
// hit tag, then finishes without an impact effect.
static void explode_shell(int32_t slot, int16_t blast_level)
{
    // explode_shell runs again on each later frame, so the started flag keeps a second blast from
    // being put. A slot index past SHOT_SLOT_COUNT gets no blast at all.
    if (!shot_impact_started[slot]) {
        int32_t blast = slot + SHOT_BLAST_OFFSET;
        if (blast < SHOT_SLOT_COUNT)
            put_player_shot(blast, SHOT_PLAYER_BLAST, blast_level, shot_x[slot], shot_y[slot], 0, 0,
                            shot_angle[slot], shot_hit_tag[slot]);
    }
    shot_state[slot] = SHOT_ENDING;
    step_shot_impact(slot, -1);
}

void shot_kind01(int32_t slot)
{
    int16_t L = shot_level[slot];
    if (shot_state[slot] == SHOT_NEW) {
        const double dx[1] = {0};
        launch_shot(slot, 8.4);
        set_shot_points(slot, 4, dx, 1);
        // The shell itself deals no damage; all of it comes from the blast.
        shot_damage[slot] = 0;
        shot_flash_scale[slot] = 3 * L + 68;
        shot_screen_margin[slot] = 128;
        shot_view_radius[slot] = 128;
        request_se(SE_GRENADE);
        shot_state[slot] = SHOT_ACTIVE;
        return;
    }
    if (shot_state[slot] == SHOT_ACTIVE) {
        shot_frame[slot] = 4;
        move_shot(slot);
        // Gravity is added after the move. The value is 0.24 rounded to float, a hair under 0.24
        // px per frame.
        shot_vy[slot] += (double)0.24f;
        // The drawn angle follows the velocity along the arc.
        shot_angle[slot] = angle_to(0, 0, shot_vx[slot], shot_vy[slot]);
    } else {
        // Any state other than active sets off the blast, not only SHOT_SPENT.
        explode_shell(slot, L);
    }
}

void shot_kind07(int32_t slot)
{
    int16_t L = shot_level[slot];
    if (shot_state[slot] == SHOT_NEW) {
        const double dx[2] = {-2, 2};
        launch_shot(slot, 0.8 * L + 6.4);
        set_shot_points(slot, 4, dx, 2);
        shot_damage[slot] = 0;
        shot_flash_scale[slot] = 3 * L + 68;
        shot_screen_margin[slot] = 64;
        request_se(SE_ROCKET);
        shot_state[slot] = SHOT_ACTIVE;
        return;
    }
    if (shot_state[slot] == SHOT_ACTIVE) {
        shot_frame[slot] = 4;
        move_shot(slot);
        if (shot_age[slot] % 2 == 0) puff_shot_smoke(slot, 18);
    } else {
        // The rocket's blast is three levels above the shell's level, while a grenade's blast is
        // at the shell's own level.
        explode_shell(slot, (int16_t)(L + 3));
    }
}

// ---------------------------------------------------------------- blasts

void shot_kind02(int32_t slot)
{
    int16_t L = shot_level[slot];
    // Blast size by level: level 3 gives 1.4, passed on as 14 and 140; level 4 gives 1.05.
    double size = L <= 3 ? 0.8 + 0.2 * L : 0.84 + 0.21 * (L - 3);
    step_shot_blast(size * 10, size * 100, slot);
    // Cleared after each step, once step_shot_blast has run.
    shot_hurts_player[slot] = 0;
}

void shot_kind03(int32_t slot)
{
    // Sized from shot_size as the putting code left it; shot_hurts_player is left untouched.
    step_shot_blast(shot_size[slot] * 10, shot_size[slot] * 100, slot);
}

// ---------------------------------------------------------------- wall-nozzle jet

// The distance run so far, per axis, is kept in shot_turn_max and shot_turn_growth.
void shot_kind13(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        const double dx[1] = {0};
        shot_screen_margin[slot] = 128;
        shot_view_radius[slot] = 16;
        shot_hits_map[slot] = 0;
        shot_ends_on_hit[slot] = 1;
        shot_hits_enabled[slot] = 1;
        shot_flash_frame[slot] = SHOT_FLASH_NONE;
        shot_hurts_player[slot] = 1;
        shot_blend_mode[slot] = 1;
        shot_alpha[slot] = 255;
        launch_shot(slot, 5.6);
        set_shot_points(slot, 6, dx, 1);
        shot_damage[slot] = 32;
        // The drawn angle is random, while the flight still follows shot_direction.
        shot_angle[slot] = (int16_t)(game_rand() % 1024);
        shot_turn_max[slot] = shot_turn_growth[slot] = 0;
        shot_state[slot] = SHOT_ACTIVE;
        return;
    }
    if (shot_state[slot] == SHOT_ACTIVE) {
        // The frame climbs once every 5 age frames, and at 8 the jet is freed, so a flight lasts
        // about 40 frames.
        if (shot_age[slot] % 5 == 0) shot_frame[slot]++;
        if (shot_frame[slot] < 8) {
            move_shot(slot);
            shot_turn_max[slot] += std::fabs(shot_vx[slot]);
            shot_turn_growth[slot] += std::fabs(shot_vy[slot]);
            // Map contact stays off until 96 px have been run along either axis. At 5.6 px per
            // step straight along x, that is the 18th step.
            if (shot_turn_max[slot] >= 96 || shot_turn_growth[slot] >= 96) shot_hits_map[slot] = 1;
        }
        if (shot_frame[slot] >= 8) shot_state[slot] = SHOT_FREE;
    } else {
        // After a hit, the jet stops hitting and plays its remaining frames every other age frame
        // before freeing.
        shot_hits_enabled[slot] = 0;
        if (shot_age[slot] % 2 == 0) shot_frame[slot]++;
        if (shot_frame[slot] >= 8) shot_state[slot] = SHOT_FREE;
    }
}
