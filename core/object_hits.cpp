// The object dispatcher's hit steps: the player's shots against an object
// (beams and hit points), and ramming objects.
#include "core/shot_hits.h"

#include <cmath>
#include <cstdlib>

#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/parts.h"
#include "player/shots.h"

constexpr int32_t AIM_POINT_SLOT_END = OBJECT_LAYER_FIRST[3];  // layer-3 objects offer none

int32_t* shot_kill_trace;

static int32_t object_point_test(void* target, int32_t radius, double x, double y,
                                 double* hit_x, double* hit_y, int32_t* hit_r)
{
    return circle_hits_object(HIT_MODE_SHOT, radius, x, y, (ObjectRecord*)target, nullptr,
                              hit_x, hit_y, hit_r);
}

// A box that every hit circle of an object and of its parts lies in, to skip
// the exact tests of shots that cannot reach it. At any angle a circle's
// centre lies within |dx| + |dy| of its body's centre on each axis (the
// table entries are at most 1 in size), so a circle of radius r lies within
// |dx| + |dy| + r of it. Every circle counts, whatever its state or mode.
// A shot whose box is apart from it by more than REACH_MARGIN misses every
// circle: on some axis each of its centres is further from each circle's
// centre than the two radii together, so the exact test's squared distances
// are not below the squared reach either (the margin covers the rounding of
// the centres, which stays far below it under REACH_LIMIT). With any
// coordinate beyond REACH_LIMIT (or not a number) nothing is skipped.
struct HitReach {
    double x1, y1, x2, y2;
    bool usable;
};

constexpr double REACH_LIMIT = 1.0e7;
constexpr double REACH_MARGIN = 1.0;

static bool within_limit(double v)
{
    return std::fabs(v) < REACH_LIMIT;
}

static void reach_add(HitReach* reach, double x, double y, double extent)
{
    if (!within_limit(x) || !within_limit(y) || !within_limit(extent)) {
        reach->usable = false;
        return;
    }
    if (x - extent < reach->x1) reach->x1 = x - extent;
    if (x + extent > reach->x2) reach->x2 = x + extent;
    if (y - extent < reach->y1) reach->y1 = y - extent;
    if (y + extent > reach->y2) reach->y2 = y + extent;
}

// An object with no circles gives an empty box, which every shot misses.
static HitReach object_reach(const ObjectRecord* record)
{
    HitReach reach = {INFINITY, INFINITY, -INFINITY, -INFINITY, true};
    for (int k = 0; k < OBJECT_HIT_CIRCLES && record->hit_r[k] >= 0; k++)
        reach_add(&reach, record->x, record->y + record->body_dy,
                  std::abs(record->hit_dx[k]) + std::abs(record->hit_dy[k]) + record->hit_r[k]);
    int32_t count = object_part_count(record);
    for (int32_t n = 0; n < count; n++) {
        int32_t index = object_part_index(record, n);
        if (index < 0) continue;
        const PartRecord* part = &part_pool[index];
        for (int k = 0; k < PART_HIT_CIRCLES && part->hit_r[k] >= 0; k++)
            reach_add(&reach, part->x, part->y + part->body_dy,
                      std::abs(part->hit_dx[k]) + std::abs(part->hit_dy[k]) + part->hit_r[k]);
    }
    return reach;
}

// True when the box from (x1, y1) to (x2, y2), widened by extent, is apart
// from the reach (so no test can hit).
static bool out_of_reach(const HitReach* reach, double x1, double y1, double x2, double y2,
                         double extent)
{
    if (!reach->usable || !within_limit(x1) || !within_limit(y1) || !within_limit(x2) ||
        !within_limit(y2) || !within_limit(extent))
        return false;
    double lo_x = x1 < x2 ? x1 : x2, hi_x = x1 < x2 ? x2 : x1;
    double lo_y = y1 < y2 ? y1 : y2, hi_y = y1 < y2 ? y2 : y1;
    double gap = extent + REACH_MARGIN;
    return hi_x + gap < reach->x1 || lo_x - gap > reach->x2 || hi_y + gap < reach->y1 ||
           lo_y - gap > reach->y2;
}

// The shot's hit points (those scan_shot_points tests) lie within this of
// (shot_x, shot_y), radii included; a negative radius reaches as far as its size.
static double shot_points_extent(int32_t slot)
{
    double extent = 0;
    for (int32_t k = 0; k < SHOT_POINTS && shot_point_radius[slot][k] != 0; k++) {
        double e = std::fabs(shot_point_dx[slot][k]) + std::abs(shot_point_dy[slot][k]) +
                   std::abs(shot_point_radius[slot][k]);
        if (!(e <= extent)) extent = e;  // not a number stays
    }
    return extent;
}

static void damage_by_shot(ObjectRecord* record, int32_t damage, int32_t slot)
{
    bool destroyed = damage_object(record, damage, shot_kind[slot], shot_level[slot]);
    if (destroyed && shot_kill_trace && slot < SHOT_PLAYER_END) ++*shot_kill_trace;
}

static void test_shot(ObjectRecord* record, const HitReach* reach, int32_t object_slot,
                      int32_t slot)
{
    if (shot_state[slot] != SHOT_ACTIVE) return;
    // The shot already struck one of this object's parts this frame.
    if (record->shot_tag >= 0 && shot_hit_tag[slot] == record->shot_tag) return;

    if (shot_is_beam[slot]) {
        double x = shot_origin_x[slot], y = shot_origin_y[slot];
        int32_t r = NO_HIT;
        if (!out_of_reach(reach, x, y, shot_x[slot], shot_y[slot],
                          std::abs(shot_point_radius[slot][0])))
            r = segment_hits_object(&x, &y, shot_x[slot], shot_y[slot],
                                    shot_point_radius[slot][0], record);
        if (r < -1 || shot_hits_enabled[slot] != 1) return;
        damage_by_shot(record, shot_damage[slot], slot);
        // An object that survives (or cannot be hurt) stops the beam.
        if (r == -1 || r > shot_damage[slot]) stop_beam(slot, x, y);
        return;
    }
    if (record->state != STATE_ACTIVE || shot_hits_enabled[slot] != 1) return;

    // Out of reach every point misses, as the scan without a test has it.
    bool far = out_of_reach(reach, shot_x[slot], shot_y[slot], shot_x[slot], shot_y[slot],
                            shot_points_extent(slot));
    ShotPointScan scan;
    scan_shot_points(slot, far ? nullptr : object_point_test, record, &scan);
    if (scan.offer && object_slot < AIM_POINT_SLOT_END) {
        double aim_x = record->x + record->aim_dx;
        offer_aim_point(slot, record->x, record->y, record->view_margin, record->hp, aim_x,
                        record->y + record->aim_dy, aim_x,
                        record->y + record->body_dy + record->aim_dy);
    }
    if (scan.point < 0) return;

    int32_t damage = (int32_t)(shot_damage[slot] * shot_point_damage_scale[slot][scan.point]);
    strike_with_shot(slot, &scan, record->hp, damage);
    damage_by_shot(record, damage, slot);
    alert_to_player(record);
}

void test_shots_on_object(ObjectRecord* record, int32_t slot)
{
    // What a hit does (damage, effects, the shot's own state) moves neither
    // the object nor its parts, so one box serves every shot.
    const HitReach reach = object_reach(record);
    for (int32_t shot = 0; shot < SHOT_SLOT_COUNT; shot++) test_shot(record, &reach, slot, shot);
}

void ram_objects(ObjectRecord* rammer)
{
    for (int32_t slot = skip_object_slot_gap(OBJECT_LAYER_FIRST[1]); slot < layer_high[2];
         slot = skip_object_slot_gap(slot + 1)) {
        ObjectRecord* other = &object_pool[slot];
        if (other == rammer || other->state != STATE_ACTIVE || other->rams == 1 ||
            !hit_mode_shootable(other->hit_mode))
            continue;
        for (int k = 0; k < OBJECT_HIT_CIRCLES && rammer->hit_r[k] >= 0; k++) {
            double x, y;
            object_circle_centre(rammer, k, &x, &y);
            if (circle_hits_object(0, rammer->hit_r[k], x, y, other, nullptr, nullptr, nullptr,
                                   nullptr) != NO_HIT) {
                rammer->state = STATE_DYING;
                return;
            }
        }
    }
}
