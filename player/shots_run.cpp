// Starting, running and ending shots: slot defaults, the player's and the
// enemies' starters, the per-frame pass with its wall, screen and player
// tests, the hit-point test, target noting for homing shots, and the common
// impact and blast endings.
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/random.h"
#include "core/view.h"
#include "front/draw_player.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"

// step_shot_impact plays image frames 8..11, then frees the slot.
constexpr int32_t IMPACT_FIRST_FRAME = 8;
constexpr int32_t IMPACT_LAST_FRAME = 11;
// A blast is freed once shot_timer reaches this count.
constexpr int16_t BLAST_END_COUNT = 33;
// Any flash frame of 4 or more counts as a finished flash, so spend_shot frees a blast slot at
// once instead of leaving it spent.
constexpr int16_t FLASH_NONE = 100;

// A slot index outside 0..192 is ignored. The slot ends free, with the defaults listed in the
// header.
void reset_shot_slot(int32_t slot)
{
    if (slot < 0 || slot >= SHOT_SLOT_COUNT) return;
    shot_state[slot] = SHOT_FREE;
    shot_kind[slot] = 0;
    shot_level[slot] = 1;
    shot_x[slot] = shot_y[slot] = 0;
    shot_prev_x[slot] = shot_prev_y[slot] = 0;
    shot_direction[slot] = 0;
    shot_angle[slot] = 0;
    shot_damage[slot] = 0;
    shot_speed[slot] = shot_vx[slot] = shot_vy[slot] = 0;
    for (int j = 0; j < SHOT_POINTS; j++) {
        shot_point_radius[slot][j] = 0;
        shot_point_dx[slot][j] = 0;
        shot_point_dy[slot][j] = 0;
        // Each hit point starts at full damage until a starter lowers it.
        shot_point_damage_scale[slot][j] = 1.0;
    }
    shot_hurts_player[slot] = 0;
    shot_screen_margin[slot] = 0;
    shot_view_radius[slot] = 0;
    shot_left_screen[slot] = 0;
    shot_age[slot] = 0;
    shot_frame[slot] = 0;
    shot_blend_mode[slot] = 0;
    shot_alpha[slot] = 0;
    shot_scale[slot] = 100;
    shot_flash_scale[slot] = 0;
    shot_timer[slot] = 0;
    shot_phase[slot] = 0;
    shot_size[slot] = 0;
    shot_grow_step[slot] = 0;
    shot_target_scale[slot] = 0;
    shot_turn_max[slot] = 0;
    shot_turn_growth[slot] = 0;
    // These four flags start at 1, so a fresh shot stops at walls, ends on its first hit, is
    // offered to the hit tests and counts as fired in the clear.
    shot_hits_map[slot] = 1;
    shot_ends_on_hit[slot] = 1;
    shot_hits_enabled[slot] = 1;
    shot_is_blade[slot] = 0;
    shot_muzzle_clear[slot] = 1;
    shot_flash_dx[slot] = shot_flash_dy[slot] = shot_flash_dy_raw[slot] = 0;
    shot_flash_spin[slot] = 0;
    shot_flash_frame[slot] = 0;
    shot_impact_started[slot] = 0;
    shot_beam_width[slot] = 0;
    shot_is_beam[slot] = 0;
    shot_beam_length[slot] = 0;
    shot_origin_x[slot] = shot_origin_y[slot] = 0;
    // -1 means none here and in shot_hit_tag; a 0 would name slot 0.
    shot_parent[slot] = -1;
    shot_seek_state[slot] = 0;
    shot_target_x[slot] = shot_target_y[slot] = 0;
    shot_trail_on[slot] = 0;
    shot_trail_alpha[slot] = 0;
    shot_hit_tag[slot] = -1;
    shot_pending_state[slot] = 0;
}

void clear_shots()
{
    for (int32_t slot = 0; slot < SHOT_SLOT_COUNT; slot++) reset_shot_slot(slot);
}

// Resets the slot and starts it at (x, y) along the angle.
static void start_shot(int32_t slot, int32_t kind, int16_t level, double x, double y,
                       int32_t angle)
{
    int16_t a = wrap_angle(angle);
    reset_shot_slot(slot);
    shot_state[slot] = SHOT_NEW;
    shot_kind[slot] = kind;
    shot_level[slot] = level;
    // Setting the previous position equal to the start means the first swept wall test covers no
    // distance, rather than a segment from the origin.
    shot_x[slot] = shot_prev_x[slot] = x;
    shot_y[slot] = shot_prev_y[slot] = y;
    // Motion and drawing angle start equal; routines may later set them apart.
    shot_direction[slot] = shot_angle[slot] = a;
}

// The caller picks the slot, and whatever shot was in it is overwritten. Flash frame 0 lets the
// muzzle flash play: run_shots raises it every other age, and from 4 on it is over.
void put_player_shot(int32_t slot, int32_t kind, int16_t level, double x, double y,
                     int16_t timer, double size, int32_t angle, int16_t tag)
{
    if (slot < 0 || slot >= SHOT_SLOT_COUNT) return;
    start_shot(slot, kind, level, x, y, angle);
    shot_frame[slot] = 4;
    shot_flash_frame[slot] = 0;
    shot_impact_started[slot] = 0;
    shot_timer[slot] = timer;
    shot_size[slot] = size;
    shot_hit_tag[slot] = tag;
}

// Scans 97..192 for the first free slot and starts it at level 1. When every slot is taken the
// shot is silently dropped, and the caller is never told which slot was used.
void alloc_shot_slot(int32_t kind, double x, double y, int32_t angle, double size)
{
    for (int32_t slot = SHOT_ENEMY_FIRST; slot < SHOT_SLOT_COUNT; slot++) {
        if (shot_state[slot] != SHOT_FREE) continue;
        start_shot(slot, kind, 1, x, y, angle);
        shot_size[slot] = size;
        return;
    }
}

// ---------------------------------------------------------------- hit points

static double point_x(int32_t slot, int j)
{
    // World x of hit point j, from the shot's position, the point's offset and shot_angle through
    // rotate_x.
    return rotate_x(shot_x[slot], shot_point_dx[slot][j], shot_point_dy[slot][j], shot_angle[slot]);
}

static double point_y(int32_t slot, int j)
{
    return rotate_y(shot_y[slot], shot_point_dx[slot][j], shot_point_dy[slot][j], shot_angle[slot]);
}

// Returns the index of the first hit point whose circle overlaps the given one, or -1; it always
// returns -1 while player_death_timer is above 0. Squared distances avoid a root. For example, a
// point of radius 16 lying 25 from a circle of radius 10 gives reach 26, and 625 < 676 is a hit.
// Circles that only touch do not count.
int16_t shot_hits_circle(int32_t slot, double radius, double x, double y)
{
    if (player_death_timer > 0) return -1;
    for (int j = 0; j < SHOT_POINTS; j++) {
        int16_t r = shot_point_radius[slot][j];
        if (r == 0) break;
        double dx = point_x(slot, j) - x, dy = point_y(slot, j) - y;
        double reach = radius + r;
        if (dx * dx + dy * dy < reach * reach) return (int16_t)j;
    }
    return -1;
}

// In seek state 1 the first point noted becomes the target and the state moves to 2. In state 2 a
// later point replaces the target only if it is nearer the shot's current position. With the shot
// at (0,0) and the target at (30,40), squared distance 2500, a point at (10,10) with 200 wins.
// State 0 ignores every call.
void note_shot_hit_point(int32_t slot, double x, double y)
{
    if (slot < 0 || slot >= SHOT_SLOT_COUNT) return;
    if (shot_seek_state[slot] == 1) {
        shot_target_x[slot] = x;
        shot_target_y[slot] = y;
        shot_seek_state[slot] = 2;
    } else if (shot_seek_state[slot] == 2) {
        double nx = x - shot_x[slot], ny = y - shot_y[slot];
        double ox = shot_target_x[slot] - shot_x[slot], oy = shot_target_y[slot] - shot_y[slot];
        if (nx * nx + ny * ny < ox * ox + oy * oy) {
            shot_target_x[slot] = x;
            shot_target_y[slot] = y;
        }
    }
}

// ---------------------------------------------------------------- endings

int16_t step_shot_impact(int32_t slot, int32_t effect_kind)
{
    if (!shot_impact_started[slot]) {
        shot_impact_started[slot] = 1;
        // The first call restarts age at 1, so frames then advance whenever age is a multiple of
        // 3.
        shot_age[slot] = 1;
    }
    // The effect is spawned only while the frame is below 8, and the next line lifts it to at
    // least 8, so an impact spawns it once. It is skipped for a shot that left the screen or a
    // negative effect_kind.
    if (!shot_left_screen[slot] && effect_kind >= 0 && shot_frame[slot] < IMPACT_FIRST_FRAME)
        spawn_effect(effect_kind, 1, shot_x[slot], shot_y[slot], 0, 0, game_rand() % 1024, 1.0);
    if (shot_frame[slot] < IMPACT_FIRST_FRAME) shot_frame[slot] = IMPACT_FIRST_FRAME;
    if (shot_age[slot] % 3 == 0) shot_frame[slot]++;
    // With one call per frame, the frame is 8 at age 1, 9 at 3, 10 at 6, 11 at 9 and 12 at 12,
    // where the slot is freed. A return of 1 tells the caller the slot is already free.
    if (shot_frame[slot] > IMPACT_LAST_FRAME) {
        shot_state[slot] = SHOT_FREE;
        return 1;
    }
    return 0;
}

void step_shot_blast(double scale_start, double scale_target, int32_t slot)
{
    // The first call on a new slot only sets the blast up, with damage 0; later calls grow it and
    // deal damage.
    if (shot_state[slot] == SHOT_NEW) {
        shot_damage[slot] = 0;
        // A negative margin keeps run_shots from spending the blast off screen. Together with
        // ends_on_hit 0 it also skips the wall test and the off-screen test.
        shot_screen_margin[slot] = -1;
        shot_state[slot] = SHOT_ACTIVE;
        shot_age[slot] = 0;
        shot_scale[slot] = scale_start;
        // A step of a tenth of the target reaches it within ten calls from 0. For example, start
        // 50 and target 200 give a step of 20, so 150 takes 8 calls, the last one clamped.
        shot_grow_step[slot] = scale_target / 10;
        shot_target_scale[slot] = scale_target;
        shot_ends_on_hit[slot] = 0;
        shot_hits_enabled[slot] = 1;
        shot_blend_mode[slot] = 1;
        shot_alpha[slot] = 192;
        shot_frame[slot] = 0;
        for (int j = 0; j < SHOT_POINTS; j++) {
            // The eight rings grow outward from the centre. Target 100 gives radii 8, 16, ..., 64
            // with damage scales 1.0 down to 0.125, so a hit near the centre counts most.
            shot_point_radius[slot][j] = (int16_t)(scale_target * 8 * (j + 1) / 100);
            shot_point_dx[slot][j] = 0;
            shot_point_dy[slot][j] = 0;
            shot_point_damage_scale[slot][j] = 1.0 - 0.125 * j;
        }
        shot_view_radius[slot] = 96;
        // run_shots keeps raising this each other frame, but it never falls below 4, so no flash
        // is drawn.
        shot_flash_frame[slot] = FLASH_NONE;
        shot_hurts_player[slot] = 1;
        shot_angle[slot] = (int16_t)(game_rand() % 1024);
        request_se(shot_kind[slot] == SHOT_PLAYER_BLAST ? SE_GRENADE_BLAST : SE_GRENADE_BURST);
        spawn_effect(27, 1, shot_x[slot], shot_y[slot], 0, 0, game_rand() % 1024,
                     scale_target / 100);
        return;
    }
    shot_timer[slot]++;
    // Image frames 0..7 advance on every fourth call.
    if (shot_timer[slot] % 4 == 0 && shot_frame[slot] < 7) shot_frame[slot]++;
    // The count runs from whatever shot_timer held at setup.
    if (shot_timer[slot] >= BLAST_END_COUNT) {
        shot_state[slot] = SHOT_FREE;
        return;
    }
    double& scale = shot_scale[slot];
    double target = shot_target_scale[slot], step = std::fabs(shot_grow_step[slot]);
    if (scale < target) scale = scale + step > target ? target : scale + step;
    else if (scale > target) scale = scale - step < target ? target : scale - step;
    // Damage lands only on odd ages, falling with the timer under integer division: timer 1 gives
    // 80, timer 17 gives 40 and timer 32 gives 2.
    shot_damage[slot] = shot_age[slot] % 2 == 1 ? (BLAST_END_COUNT - shot_timer[slot]) * 80 / 32 : 0;
}

// ---------------------------------------------------------------- the pass

// Spent, and freed at once when its muzzle flash is over.
static void spend_shot(int32_t slot)
{
    shot_state[slot] = SHOT_SPENT;
    if (shot_flash_frame[slot] >= 4) shot_state[slot] = SHOT_FREE;
}

// Solid objects are tested first, over the move from the previous position. The map's side and raw
// results are discarded here.
static bool shot_meets_wall(int32_t slot)
{
    if (collide_point_with_solid_objects(shot_x[slot], shot_y[slot], shot_prev_x[slot],
                                         shot_prev_y[slot], nullptr) != HIT_NONE)
        return true;
    int16_t side = 0;
    int32_t raw = 0;
    return collide_point_with_map(&shot_x[slot], &shot_y[slot], false, &side, &raw,
                                  shot_prev_x[slot], shot_prev_y[slot]) != HIT_NONE;
}

static void test_shot_against_player(int32_t slot)
{
    // No test while the player is dying or riding, for harmless shots, or while the player is off
    // screen.
    if (player_death_timer != 0 || ride_mode != 0 || !shot_hurts_player[slot]) return;
    if (is_off_screen(1, player_x, player_y, player_bounds)) return;
    int16_t found = -1;
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        int16_t j = shot_hits_circle(slot, player_hit_radius[i], player_hit_circle_x(i),
                                     player_hit_circle_y(i));
        if (j < 0) continue;
        // The lowest point index across all player circles is kept, so its damage scale applies. A
        // shot that ends on hit stops at the first circle that hits.
        if (found < 0 || j < found) found = j;
        if (shot_ends_on_hit[slot]) break;
    }
    if (found < 0) return;
    // The product is truncated toward zero by the cast.
    damage_player((int16_t)(shot_damage[slot] * shot_point_damage_scale[slot][found]));
    if (shot_ends_on_hit[slot]) spend_shot(slot);
}

void run_shots(int32_t first, int32_t end)
{
    // The range is clamped to 0..193, so callers can pass a player or an enemy range.
    if (first < 0) first = 0;
    if (end > SHOT_SLOT_COUNT) end = SHOT_SLOT_COUNT;
    for (int32_t slot = first; slot < end; slot++) {
        if (shot_state[slot] == SHOT_FREE) continue;
        if (shot_state[slot] == SHOT_ACTIVE && shot_pending_state[slot] == SHOT_PENDING_SPENT)
            shot_state[slot] = SHOT_SPENT;
        if (shot_state[slot] == SHOT_ACTIVE && shot_ends_on_hit[slot] && shot_hits_map[slot] &&
            shot_meets_wall(slot))
            shot_state[slot] = SHOT_SPENT;
        // While aim_angle is in 257..768 the flash offset is mirrored across the shot.
        shot_flash_dy[slot] = aim_angle >= 257 && aim_angle <= 768 ? -shot_flash_dy_raw[slot]
                                                                   : shot_flash_dy_raw[slot];
        // The shot is drawn at last frame's result, before its routine moves it.
        draw_shot(slot);
        // The position is saved before the routine moves the shot, so next frame's wall test
        // sweeps from here to the new position.
        shot_prev_x[slot] = shot_x[slot];
        shot_prev_y[slot] = shot_y[slot];

        int32_t kind = shot_kind[slot];
        if (kind >= 0 && kind < SHOT_KIND_COUNT) shot_kind_table[kind](slot);
        // A slot its routine has freed is done for this frame.
        if (shot_state[slot] == SHOT_FREE) continue;

        shot_age[slot] = (shot_age[slot] + 1) % SHOT_AGE_WRAP;
        // Live beams skip the off-screen, muzzle, player and flash steps.
        if (shot_beam_width[slot] > 0) continue;
        if (shot_ends_on_hit[slot] && shot_screen_margin[slot] >= 0 &&
            is_off_screen(1, shot_x[slot], shot_y[slot], shot_screen_margin[slot])) {
            shot_left_screen[slot] = 1;
            spend_shot(slot);
            if (shot_state[slot] == SHOT_FREE) continue;
        }
        // A shot fired inside a wall is spent once, and the flag goes back to 1 so it cannot
        // trigger again.
        if (shot_state[slot] == SHOT_ACTIVE && shot_muzzle_clear[slot] == 0) {
            shot_state[slot] = SHOT_SPENT;
            shot_muzzle_clear[slot] = 1;
        }
        test_shot_against_player(slot);
        // After age 2 the shot is drawn at its flash scale.
        if (shot_flash_scale[slot] != 0 && shot_age[slot] > 2) shot_scale[slot] = shot_flash_scale[slot];
        // The flash frame advances every other age, never for beams.
        if (!shot_is_beam[slot] && shot_age[slot] % 2 == 0) shot_flash_frame[slot]++;
    }
}
