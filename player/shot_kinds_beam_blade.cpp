// The shot kinds with a life of their own: the lightning beam and the
// segments that draw it, the railgun slug with its fading trail, the blade
// slash and the homing missile with its fan-out.
#include <cmath>

#include "core/angles.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/draw_player.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shot_kinds.h"
#include "player/shots.h"
#include "player/weapons.h"

// The parent slot a piece keeps in shot_parent, -1 when it is not a slot.
static int32_t parent_of(int32_t slot)
{
    int32_t parent = shot_parent[slot];
    // Any value outside the slot range gives -1, so callers only test for a negative.
    return parent >= 0 && parent < SHOT_SLOT_COUNT ? parent : -1;
}

static int32_t first_free_shot(int32_t first, int32_t end)
{
    // Linear scan of [first, end); -1 when every slot there is taken.
    for (int32_t s = first; s < end; s++)
        if (shot_state[s] == SHOT_FREE) return s;
    return -1;
}

// ---------------------------------------------------------------- lightning

void shot_kind05(int32_t slot)
{
    int16_t L = shot_level[slot];
    if (shot_state[slot] == SHOT_NEW) {
        shot_state[slot] = SHOT_ACTIVE;
        shot_alpha[slot] = 255;
        shot_blend_mode[slot] = 1;
        shot_screen_margin[slot] = -1;
        shot_view_radius[slot] = 96;
        shot_frame[slot] = 4;
        shot_flash_frame[slot] = 0;
        // Width 4·(L+3), e.g. 20 at level 2, with a hit radius of a fifth of it (4).
        shot_beam_width[slot] = (int16_t)((L + 3) * 4);
        shot_point_radius[slot][0] = (int16_t)(shot_beam_width[slot] / 5);
        // Damage starts at 0 and is recomputed from lightning_heat on each active frame.
        shot_damage[slot] = 0;
        shot_is_beam[slot] = 1;
        shot_beam_length[slot] = 0;
        shot_flash_scale[slot] = 4 * L + 68;
        request_se(SE_LASER);
        return;
    }
    if (shot_state[slot] != SHOT_ACTIVE) {
        // Once ended, the slot lingers until shot_timer counts to 3, then frees.
        if (++shot_timer[slot] >= 3) shot_state[slot] = SHOT_FREE;
        return;
    }

    int32_t alpha = std::abs(lightning_heat) * 8;
    shot_alpha[slot] = (int16_t)alpha;
    // (5L+54)/2 is integer division, scaled by the alpha clamped to 255. At level 2 the full value
    // is 32. Heat 20 gives alpha 160 and damage 20. Heat 40 gives alpha 320 and full damage 32,
    // while shot_alpha keeps the unclamped 320.
    double strength = ((5 * L + 54) / 2) * (double)(alpha < 255 ? alpha : 255) / 255;
    shot_damage[slot] = (int32_t)(strength > 2 ? strength : 2);
    // alpha ≤ 16 means |lightning_heat| ≤ 2.
    if (player_death_timer != 0 || alpha <= 16) {
        shot_state[slot] = SHOT_SPENT;
        return;
    }

    // The beam leaves the muzzle along the arm.
    int16_t a = aim_angle;
    shot_angle[slot] = shot_direction[slot] = a;
    double c = cos_at(a), s = sin_at(a);
    // The flash offset is rotated by the aim, dx along it and dy across, to place the muzzle.
    double x = gun_x + shot_flash_dx[slot] * c - shot_flash_dy[slot] * s;
    double y = gun_y + shot_flash_dx[slot] * s + shot_flash_dy[slot] * c;
    // Both the shot and the beam origin move to the muzzle every frame, so the beam follows the
    // arm.
    shot_x[slot] = shot_origin_x[slot] = x;
    shot_y[slot] = shot_origin_y[slot] = y;

    double& length = shot_beam_length[slot];
    // A blocked muzzle collapses the beam to 0. Otherwise the beam grows 32 px per frame, and the
    // growth is undone when is_off_screen reports the new tip with the 96 px view radius.
    if (!muzzle_clear) {
        length = 0;
    } else {
        length += 32;
        if (is_off_screen(1, x + length * c, y + length * s, shot_view_radius[slot])) length -= 32;
    }
    trace_beam(&length, a, &shot_origin_x[slot], &shot_origin_y[slot]);

    // One segment per frame comes from the gun range, put 32 px out along the beam with this slot
    // as its parent. When that range is full, the frame gets no segment.
    int32_t piece = first_free_shot(SHOT_GUN_FIRST, SHOT_GUN_END);
    if (piece >= 0)
        put_player_shot(piece, SHOT_LIGHTNING_SEGMENT, L, x + 32 * c, y + 32 * s, (int16_t)slot, 0,
                        a, -1);
    // The flash frame cycles 0..3, stepping every other age frame.
    if (shot_age[slot] % 2 == 0) shot_flash_frame[slot] = (int16_t)((shot_flash_frame[slot] + 1) % 4);
}

// Segments draw the beam; their distance along it is kept in shot_size.
void shot_kind06(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        shot_state[slot] = SHOT_ACTIVE;
        shot_blend_mode[slot] = 1;
        shot_alpha[slot] = 255;
        // The parent slot arrives in shot_timer and is kept in shot_parent.
        shot_parent[slot] = shot_timer[slot];
        shot_hits_enabled[slot] = 0;
        shot_flash_frame[slot] = SHOT_FLASH_HIDDEN;
        shot_screen_margin[slot] = -1;
        shot_view_radius[slot] = 48;
        shot_frame[slot] = game_rand() % 4;
        shot_size[slot] = 0;
        int32_t parent = parent_of(slot);
        // The scale is the beam width × 99/48, so width 20 gives 41.25.
        if (parent >= 0) shot_scale[slot] = shot_beam_width[parent] * 99.0 / 48;
        return;
    }
    int32_t parent = parent_of(slot);
    shot_size[slot] += 32;
    // Freed when the parent is gone or no longer active, or when its own alpha (copied from the
    // parent on the previous frame) is 8 or less. It is also freed once within 32 px of the beam's
    // end. Example: with length 160, a segment draws at 32, 64 and 96 and is freed on reaching
    // 128.
    if (parent < 0 || shot_size[slot] >= shot_beam_length[parent] - 32 ||
        shot_state[parent] != SHOT_ACTIVE || shot_alpha[slot] <= 8) {
        shot_state[slot] = SHOT_FREE;
        return;
    }
    int16_t a = shot_angle[parent];
    shot_alpha[slot] = shot_alpha[parent];
    shot_scale[slot] = shot_beam_width[parent] * 99.0 / 48;
    shot_angle[slot] = shot_direction[slot] = a;
    // Placed from the parent's current muzzle point and angle, so segments march outward along the
    // beam even while it swings.
    shot_x[slot] = shot_x[parent] + shot_size[slot] * cos_at(a);
    shot_y[slot] = shot_y[parent] + shot_size[slot] * sin_at(a);
    if (shot_age[slot] % 4 == 0) shot_frame[slot] = (shot_frame[slot] + 1) % 4;
}

// ---------------------------------------------------------------- railgun

static void fade_trail(int32_t slot)
{
    // Drops by 6 per call, to a floor of 0; from 255 that takes 43 calls.
    shot_trail_alpha[slot] = (int16_t)(shot_trail_alpha[slot] > 6 ? shot_trail_alpha[slot] - 6 : 0);
}

void shot_kind08(int32_t slot)
{
    int16_t L = shot_level[slot];
    switch (shot_state[slot]) {
    case SHOT_NEW: {
        const double dx[2] = {0, -12};
        shot_screen_margin[slot] = -1;
        shot_view_radius[slot] = 16;
        shot_ends_on_hit[slot] = 1;
        shot_hits_enabled[slot] = 1;
        shot_trail_on[slot] = 1;
        shot_trail_alpha[slot] = 255;
        // 64 px per frame. Damage is 90L+972, e.g. 1062 at level 1.
        launch_shot(slot, 64);
        set_shot_points(slot, 6, dx, 2);
        shot_damage[slot] = 90 * L + 972;
        shot_flash_scale[slot] = 10 * L + 80;
        shot_origin_x[slot] = shot_x[slot];
        shot_origin_y[slot] = shot_y[slot];
        request_se(SE_RAIL);
        shot_timer[slot] = 0;
        shot_state[slot] = SHOT_ACTIVE;
        break;
    }
    case SHOT_ACTIVE: {
        shot_frame[slot] = 4;
        move_shot(slot);
        // Points trailing behind the slug, three more on each of its first two frames.
        if (shot_timer[slot] < 2) {
            // Timer 0 adds points 2..4 at -24, -36 and -48, and timer 1 adds points 5..7 at -60,
            // -72 and -84. After two frames the circles reach 84 px behind the slug, more than its
            // 64 px step.
            int first = 2 + 3 * shot_timer[slot];
            for (int j = first; j < first + 3; j++) {
                shot_point_radius[slot][j] = 6;
                shot_point_dx[slot][j] = -12.0 * j;
                shot_point_dy[slot][j] = 0;
            }
            shot_timer[slot]++;
        }
        // One trail piece per frame at the slug, from the trail range; skipped when that range is
        // full.
        int32_t piece = first_free_shot(SHOT_TRAIL_FIRST, SHOT_TRAIL_END);
        if (piece >= 0)
            put_player_shot(piece, SHOT_RAIL_TRAIL, L, shot_x[slot], shot_y[slot], (int16_t)slot, 0,
                            shot_angle[slot], -1);
        // Leaving the screen ends the slug but keeps the slot, so the trail can fade.
        if (is_off_screen(1, shot_x[slot], shot_y[slot], 64)) shot_state[slot] = SHOT_ENDING;
        fade_trail(slot);
        break;
    }
    case SHOT_SPENT:
        step_shot_impact(slot, SHOT_IMPACT_EFFECT);
        fade_trail(slot);
        // When the impact frees the slot, it is held as SHOT_ENDING and hidden instead, so the
        // trail alpha keeps fading.
        if (shot_state[slot] == SHOT_FREE) {
            shot_state[slot] = SHOT_ENDING;
            shot_frame[slot] = -1;
        }
        break;
    default:
        shot_frame[slot] = -1;
        fade_trail(slot);
        // Rail trail pieces read this slot's trail alpha, so the slot is freed only once that
        // alpha is 0 and the muzzle flash has reached frame 4.
        if (shot_trail_alpha[slot] == 0 && shot_flash_frame[slot] >= 4) shot_state[slot] = SHOT_FREE;
        break;
    }
}

void shot_kind09(int32_t slot)
{
    if (shot_state[slot] == SHOT_NEW) {
        shot_state[slot] = SHOT_ACTIVE;
        shot_blend_mode[slot] = 1;
        shot_alpha[slot] = 255;
        shot_parent[slot] = shot_timer[slot];
        shot_hits_enabled[slot] = 0;
        shot_flash_frame[slot] = SHOT_FLASH_HIDDEN;
        shot_screen_margin[slot] = 48;
        shot_view_radius[slot] = 48;
        shot_frame[slot] = 0;
        shot_ends_on_hit[slot] = 0;
        // Scale 20L+80, e.g. 100 at level 1.
        shot_scale[slot] = 20 * shot_level[slot] + 80;
        return;
    }
    int32_t parent = parent_of(slot);
    int32_t alpha = parent >= 0 ? shot_trail_alpha[parent] : 0;
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    // All pieces of one slug read the same trail alpha, so they change frame together. 190 and up
    // is frame 0, 110..129 frame 4, 1..109 frame 5, and 0 frees the piece. Example: 160 gives
    // frame 2.
    if (alpha >= 190) shot_frame[slot] = 0;
    else if (alpha >= 170) shot_frame[slot] = 1;
    else if (alpha >= 150) shot_frame[slot] = 2;
    else if (alpha >= 130) shot_frame[slot] = 3;
    else if (alpha >= 110) shot_frame[slot] = 4;
    else if (alpha >= 1) shot_frame[slot] = 5;
    else {
        shot_state[slot] = SHOT_FREE;
        return;
    }
    // Level 1 draws at a third of that alpha and level 2 at two thirds, so 160 becomes 53 or 106.
    // Other levels use the alpha as it is.
    if (shot_level[slot] == 1) alpha /= 3;
    else if (shot_level[slot] == 2) alpha = alpha * 2 / 3;
    shot_alpha[slot] = (int16_t)alpha;
}

// ---------------------------------------------------------------- blade

void shot_kind10(int32_t slot)
{
    bool left = shot_kind[slot] == SHOT_BLADE_LEFT;
    // The left blade swings from 896 to 448 and the right blade from 640 to 64, turned at most 64
    // per frame by turn_towards.
    int16_t swing_end = left ? 448 : 64;
    if (shot_state[slot] == SHOT_NEW) {
        shot_state[slot] = SHOT_ACTIVE;
        shot_ends_on_hit[slot] = 0;
        shot_is_blade[slot] = 1;
        shot_hits_enabled[slot] = 0;
        shot_frame[slot] = 0;
        shot_blend_mode[slot] = 1;
        shot_alpha[slot] = 255;
        shot_angle[slot] = shot_direction[slot] = left ? 896 : 640;
        for (int j = 0; j < BLADE_POINTS; j++) {
            shot_point_radius[slot][j] = blade_table[j];
            shot_point_dx[slot][j] = blade_table[BLADE_POINTS + j];
            shot_point_damage_scale[slot][j] = 1.0;
        }
        shot_damage[slot] = 576;
        shot_scale[slot] = 100;
        shot_flash_frame[slot] = SHOT_FLASH_NONE;
        shot_phase[slot] = 0;
        shot_timer[slot] = 0;
        // blade_direction stays ±1 for the swing and goes back to 0 when the swing ends.
        blade_direction = left ? -1 : 1;
        request_se(SE_BLADE);
    } else {
        // Phase 0 opens the frame from 0 to 4 over four calls, and phase 1 holds it for four
        // calls. The last phase closes the frame by one every other age frame and frees the slot
        // at 0.
        switch (shot_phase[slot]) {
        case 0:
            if (++shot_frame[slot] >= 4) shot_phase[slot] = 1;
            break;
        case 1:
            if (++shot_timer[slot] >= 4) shot_phase[slot] = 2;
            break;
        default:
            if (shot_age[slot] % 2 == 0) shot_frame[slot]--;
            if (shot_frame[slot] <= 0) {
                shot_frame[slot] = 0;
                shot_state[slot] = SHOT_FREE;
                blade_direction = 0;
                blade_state = -1;
                return;
            }
            break;
        }
        int16_t before = shot_angle[slot];
        shot_angle[slot] = shot_direction[slot] = (int16_t)turn_towards(swing_end, before, 64);
        // Hits are on only on the frame the angle first lands on swing_end; on later frames the
        // angle before already equals swing_end.
        shot_hits_enabled[slot] = before != swing_end && shot_angle[slot] == swing_end;
    }
    // The cross offsets follow the facing, as clamp_aim_angle signs them.
    for (int j = 0; j < BLADE_POINTS; j++) shot_point_dy[slot][j] = blade_table[2 * BLADE_POINTS + j];
    shot_x[slot] = blade_x;
    shot_y[slot] = blade_y;
    // The drawing reads the swing through blade_angle and blade_state, which hold the frame and go
    // to -1 once the slot is freed.
    blade_angle = shot_angle[slot];
    blade_state = (int16_t)shot_frame[slot];
}

// ---------------------------------------------------------------- homing missile

// Fan-out offsets from the launch angle by fan place (3 homes at once): for
// a rightward launch while fast, rightward once slow; a leftward launch
// takes the negated values.
static const int16_t missile_fan_offsets[7][2] = {
    {320, 168}, {-128, -192}, {-320, 64}, {0, 0}, {64, -320}, {-192, -128}, {168, 320},
};

// The launch angle is kept in shot_timer, the fan place in shot_phase, the
// current turn rate in shot_grow_step, the base rate in shot_target_scale
// and the lock flag in shot_size.
void shot_kind11(int32_t slot)
{
    int16_t L = shot_level[slot];
    if (shot_state[slot] == SHOT_NEW) {
        const double dx[2] = {-2, 2};
        shot_screen_margin[slot] = 64;
        shot_ends_on_hit[slot] = 1;
        launch_shot(slot, 0.8 * L + 5.6);
        set_shot_points(slot, 4, dx, 2);
        shot_damage[slot] = 210;
        shot_flash_scale[slot] = 3 * L + 68;
        // Each missile takes the next fan place, cycling 0..6 through missile_salvo_index.
        shot_phase[slot] = missile_salvo_index;
        missile_salvo_index = (int16_t)(missile_salvo_index >= 6 ? 0 : missile_salvo_index + 1);
        shot_timer[slot] = shot_direction[slot];
        request_se(SE_MISSILE);
        // Turn rate 6L+8 (14 at level 1), capped at four times that (56), and grown by 1/80 of it
        // (0.175) per frame once old.
        double rate = 6 * L + 8;
        shot_grow_step[slot] = shot_target_scale[slot] = rate;
        shot_turn_max[slot] = 4 * rate;
        shot_turn_growth[slot] = rate / 80;
        shot_size[slot] = 0;
        shot_seek_state[slot] = 1;
        shot_state[slot] = SHOT_ACTIVE;
        return;
    }
    if (shot_state[slot] != SHOT_ACTIVE) {
        if (shot_state[slot] == SHOT_SPENT) step_shot_impact(slot, SHOT_IMPACT_EFFECT);
        return;
    }

    int16_t launch = shot_timer[slot];
    double heading = shot_direction[slot];
    int16_t place = shot_phase[slot];
    // Places other than 3 fan out first. They turn up to 4L+32 per frame toward the launch angle
    // plus the table offset, which is negated for launches in 256..768. They slow by 0.06L+0.3 per
    // frame until the speed is that small, then become place 3. At level 1 the speeds 6.4, 6.04,
    // 5.68 and 5.32 use the fast column and lower speeds use the slow one; homing starts on the
    // 17th frame.
    if (place != 3 && place >= 0 && place < 7) {
        bool fast = shot_speed[slot] > 0.642857 * L + 4.5;
        bool rightward = launch < 256 || launch > 768;
        int16_t offset = missile_fan_offsets[place][fast ? 0 : 1];
        heading = turn_towards(wrap_angle(launch + (rightward ? offset : -offset)), heading, 4 * L + 32);
        double slow = 0.06 * L + 0.3;
        shot_speed[slot] -= slow;
        if (shot_speed[slot] <= slow) shot_phase[slot] = 3;
    } else {
        // Homing speeds up by 0.1L+0.7 per frame while below 1.2L+8.4, so it can end up to one
        // step above that limit.
        if (shot_speed[slot] < 1.2 * L + 8.4) shot_speed[slot] += 0.1 * L + 0.7;
        double& rate = shot_grow_step[slot];
        double base = shot_target_scale[slot];
        // Until locked, the missile turns back to its launch angle and locks once within 5 of it.
        if (shot_size[slot] == 0) {
            heading = turn_towards(launch, heading, rate);
            if (std::fabs(angle_diff_f(launch, heading)) <= 5) shot_size[slot] = 1;
        } else {
            // It steers to the target only on frames where the seek state reads 2; otherwise the
            // rate falls back to its base.
            if (shot_seek_state[slot] == 2) {
                int16_t to = angle_to(shot_x[slot], shot_y[slot], shot_target_x[slot],
                                      shot_target_y[slot]);
                heading = turn_towards(to, heading, rate);
            } else {
                rate = base;
            }
            // From age 180 the rate grows each frame, up to the cap.
            if (shot_age[slot] >= 180) {
                rate += shot_turn_growth[slot];
                if (rate > shot_turn_max[slot]) rate = shot_turn_max[slot];
            }
        }
    }
    // The heading is truncated to a whole angle, then the velocity is rebuilt from it and the
    // current speed.
    shot_direction[slot] = shot_angle[slot] = (int16_t)heading;
    launch_shot(slot, shot_speed[slot]);
    move_shot(slot);
    shot_frame[slot] = 4;
    if (shot_age[slot] % 2 == 0) puff_shot_smoke(slot, 8);
    // Reset on every frame, so steering toward the target needs the seek state raised to 2 again
    // before the next run.
    shot_seek_state[slot] = 1;
}
