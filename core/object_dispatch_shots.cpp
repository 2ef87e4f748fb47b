// The object dispatcher's hit steps: the player's shots against an object
// (beams and hit points), and ramming objects.
#include "core/dispatch_shots.h"

#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/objects.h"
#include "player/shots.h"

// Object slots from the first layer-3 slot on never offer aim points.
constexpr int32_t AIM_POINT_SLOT_END = OBJECT_LAYER_FIRST[3];  // layer-3 objects offer none

// Adapts circle_hits_object to the callback shape scan_shot_points takes; shot mode makes a hit
// report the object's hp.
static int32_t object_point_test(void* target, int32_t radius, double x, double y,
                                 double* hit_x, double* hit_y, int32_t* hit_r)
{
    return circle_hits_object(HIT_MODE_SHOT, radius, x, y, (ObjectRecord*)target, nullptr,
                              hit_x, hit_y, hit_r);
}

// Beams test a segment from the shot's origin and stop where they meet the object; other shots
// test their points and may offer an aim point first. Only the point path requires the object to
// be active.
static void test_shot(ObjectRecord* record, int32_t object_slot, int32_t slot)
{
    if (shot_state[slot] != SHOT_ACTIVE) return;
    // The shot already struck one of this object's parts this frame.
    if (record->shot_tag >= 0 && shot_hit_tag[slot] == record->shot_tag) return;

    if (shot_is_beam[slot]) {
        double x = shot_origin_x[slot], y = shot_origin_y[slot];
        int32_t r = segment_hits_object(&x, &y, shot_x[slot], shot_y[slot],
                                        shot_point_radius[slot][0], record);
        // r of -1 or more is a hit; NO_HIT (-99) and shots whose hits are disabled end here.
        if (r < -1 || shot_hits_enabled[slot] != 1) return;
        damage_object(record, shot_damage[slot], shot_kind[slot], shot_level[slot]);
        // An object that survives (or cannot be hurt) stops the beam.
        if (r == -1 || r > shot_damage[slot]) stop_beam(slot, x, y);
        return;
    }
    if (record->state != STATE_ACTIVE || shot_hits_enabled[slot] != 1) return;

    ShotPointScan scan;
    scan_shot_points(slot, object_point_test, record, &scan);
    if (scan.offer && object_slot < AIM_POINT_SLOT_END) {
        double aim_x = record->x + record->aim_dx;
        offer_aim_point(slot, record->x, record->y, record->view_margin, record->hp, aim_x,
                        record->y + record->aim_dy, aim_x,
                        record->y + record->body_dy + record->aim_dy);
    }
    if (scan.point < 0) return;

    // The point's scale is applied then truncated: damage 10 at scale 0.5 gives 5.
    int32_t damage = (int32_t)(shot_damage[slot] * shot_point_damage_scale[slot][scan.point]);
    // strike_with_shot gets the hp from before damage_object lowers it.
    strike_with_shot(slot, &scan, record->hp, damage);
    damage_object(record, damage, shot_kind[slot], shot_level[slot]);
    alert_to_player(record);
}

void test_shots_on_object(ObjectRecord* record, int32_t slot)
{
    // Every shot slot is tested in order against this one object.
    for (int32_t shot = 0; shot < SHOT_SLOT_COUNT; shot++) test_shot(record, slot, shot);
}

void ram_objects(ObjectRecord* rammer)
{
    // Scans layers 1 and 2 up to layer 2's high-water slot, skipping the gaps; only active objects
    // that do not ram and have a hit_mode of 2 or more can be struck.
    for (int32_t slot = skip_object_slot_gap(OBJECT_LAYER_FIRST[1]); slot < layer_high[2];
         slot = skip_object_slot_gap(slot + 1)) {
        ObjectRecord* other = &object_pool[slot];
        if (other == rammer || other->state != STATE_ACTIVE || other->rams == 1 ||
            other->hit_mode < 2)
            continue;
        // The rammer's circles are tried in order until one with a negative radius; the first
        // touch marks the rammer as dying and ends the scan without damaging the other object.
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
