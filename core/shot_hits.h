// The hit steps of the object dispatcher (the player's shots against an
// object, ramming), and the parts of the player's-shot test that the object
// and the part dispatchers share: placing and testing a shot's hit points,
// stopping a beam, spending a shot that struck, its hit effects, and offering
// a target's aim point to a seeking shot.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Null in play; a whole-game run points it at a counter that every object
// destroyed by a shot of the player's slots raises by one.
extern int32_t* shot_kill_trace;

// Every active shot slot against an active object at full scale.
void test_shots_on_object(ObjectRecord* record, int32_t slot);
// A ramming object dies on touching another active object of layers 1-2.
void ram_objects(ObjectRecord* rammer);

// What a shot's hit points met on one target.
struct ShotPointScan {
    int32_t point;            // first point that hit, -1 none
    int32_t result;           // the test's result for it (the target's HP)
    double x, y;              // that point's centre
    int32_t radius;           // and radius
    double target_x, target_y;  // centre and radius of the target circle it met
    int32_t target_radius;
    bool offer;               // some point leaves the target's aim point to a seeking shot
};

// A circle test of one target: its result (-1 or more a hit, else NO_HIT),
// with the centre and radius of the circle met.
typedef int32_t ShotPointTest(void* target, int32_t radius, double x, double y,
                              double* hit_x, double* hit_y, int32_t* hit_r);

// Centre of the shot's hit point k.
void shot_point_centre(int32_t slot, int32_t k, double* x, double* y);
// Tests the shot's points 0..7 (until a radius of 0) in order; a shot that
// ends on hit stops at its first hit. A point that misses, and any point of
// a shot that does not end on hit, offers. With no test every point offers.
void scan_shot_points(int32_t slot, ShotPointTest* test, void* target, ShotPointScan* scan);
// A beam stops at (x, y): its far end moves there and its length follows.
void stop_beam(int32_t slot, double x, double y);
// The shot's reaction to a hit on a target with the given HP, for a damage
// d: a shot that ends on hit is spent (a trail shot that destroys the target
// passes on) with its hit flash; a blade slash flashes at the contact point.
// True when the shot was spent by the hit.
bool strike_with_shot(int32_t slot, const ShotPointScan* scan, int32_t target_hp,
                      int32_t damage);
// Offers the point (aim_x, aim_y) to a seeking shot when (x, y) is on screen
// within margin, hp is above 0 and the line from the shot to (line_x,
// line_y) is clear of walls.
void offer_aim_point(int32_t slot, double x, double y, double margin, int32_t hp,
                     double line_x, double line_y, double aim_x, double aim_y);
