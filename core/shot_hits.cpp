// The player's-shot test steps shared by the object and the part dispatchers.
#include "core/shot_hits.h"

#include <cmath>

#include "core/angles.h"
#include "core/hits.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"

// Turns the point's offset by the shot's angle around the shot's position.
void shot_point_centre(int32_t slot, int32_t k, double* x, double* y)
{
    double dx = shot_point_dx[slot][k];
    double dy = shot_point_dy[slot][k];
    *x = rotate_x(shot_x[slot], dx, dy, shot_angle[slot]);
    *y = rotate_y(shot_y[slot], dx, dy, shot_angle[slot]);
}

void scan_shot_points(int32_t slot, ShotPointTest* test, void* target, ShotPointScan* scan)
{
    *scan = ShotPointScan{};
    // A point of -1 with NO_HIT means no point hit.
    scan->point = -1;
    scan->result = NO_HIT;
    bool ends_on_hit = shot_ends_on_hit[slot] != 0;
    // A shot's point list ends at its first zero radius.
    for (int32_t k = 0; k < SHOT_POINTS && shot_point_radius[slot][k] != 0; k++) {
        // With no test, every point is offered and none is recorded as a hit.
        if (!test) {
            scan->offer = true;
            continue;
        }
        double x, y, hit_x = 0, hit_y = 0;
        int32_t hit_r = 0;
        shot_point_centre(slot, k, &x, &y);
        int32_t radius = shot_point_radius[slot][k];
        int32_t r = test(target, radius, x, y, &hit_x, &hit_y, &hit_r);
        // A result below -1 is not recorded as a hit; it only lets the shot offer aim points.
        if (r < -1) {
            scan->offer = true;
            continue;
        }
        if (!ends_on_hit) scan->offer = true;
        // Only the first point that hits is recorded; a shot that ends on a hit stops there, while
        // any other shot keeps scanning only to set offer.
        if (scan->point < 0) {
            scan->point = k;
            scan->result = r;
            scan->x = x;
            scan->y = y;
            scan->radius = radius;
            scan->target_x = hit_x;
            scan->target_y = hit_y;
            scan->target_radius = hit_r;
        }
        if (ends_on_hit) break;
    }
}

void stop_beam(int32_t slot, double x, double y)
{
    shot_origin_x[slot] = x;
    shot_origin_y[slot] = y;
    // A shot head at (100, 0) with a hit at (40, 0) leaves an origin of (40, 0) and a length of
    // 60.
    shot_beam_length[slot] = std::hypot(shot_x[slot] - x, shot_y[slot] - y);
}

// Returns true when the shot is used up by this hit.
bool strike_with_shot(int32_t slot, const ShotPointScan* scan, int32_t target_hp,
                      int32_t damage)
{
    if (shot_ends_on_hit[slot]) {
        bool spent = true;
        // A result of -1 never lets a trail shot fly on.
        if (shot_trail_on[slot] && scan->result != -1 && scan->result <= damage) {
            spent = false;  // the trail shot destroys the target and flies on
        } else {
            // A target hp below 0 leaves the shot's state as it is but still marks it spent for
            // later.
            if (target_hp >= 0) shot_state[slot] = SHOT_SPENT;
            shot_pending_state[slot] = SHOT_PENDING_SPENT;
            if (shot_trail_on[slot]) {
                shot_x[slot] = scan->x;
                shot_y[slot] = scan->y;
            }
        }
        spawn_effect(target_hp < 0 ? EFFECT_SMALL_FLASH : EFFECT_HIT_FLASH, 1, shot_x[slot],
                     shot_y[slot], 0.0, 0, shot_angle[slot], 1.0);
        return spent;
    }
    if (shot_is_blade[slot]) {
        if (target_hp < 0) {
            spawn_effect(EFFECT_SMALL_FLASH, 1, shot_x[slot], shot_y[slot], 0.0, 0,
                         shot_angle[slot], 1.0);
            return false;
        }
        // The contact point divides the two centres in the ratio of the radii.
        double share = 0.5;
        int32_t reach = scan->radius + scan->target_radius;
        // With radii 10 and 30 the share is 0.25, so the contact point lies a quarter of the way
        // from the blade's point to the target's centre.
        if (reach != 0) share = (double)scan->radius / reach;
        double x = scan->x + (scan->target_x - scan->x) * share;
        double y = scan->y + (scan->target_y - scan->y) * share;
        int16_t direction = angle_to(player_hit_circle_x(0), player_hit_circle_y(0), x, y);
        request_se(SE_BLADE_HIT);
        spawn_effect(EFFECT_HIT_FLASH, 2, x, y, 0.0, direction, direction, 1.0);
    }
    return false;
}

void offer_aim_point(int32_t slot, double x, double y, double margin, int32_t hp,
                     double line_x, double line_y, double aim_x, double aim_y)
{
    // Only a seeking shot takes points; spare the line test for the others.
    if (shot_seek_state[slot] == 0 || hp <= 0) return;
    // The cheap checks come first; the sight line is traced only for a seeking shot whose point is
    // alive and on screen.
    if (is_off_screen(1, x, y, margin)) return;
    if (sight_blocked(shot_x[slot], shot_y[slot], line_x, line_y) != 0) return;
    note_shot_hit_point(slot, aim_x, aim_y);
}
