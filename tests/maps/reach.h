// Where the mech can get to in a loaded map, for the tests that ask whether a
// trigger rectangle can be skipped or passed around.
//
// The reach is a flood over the positions of the mech's reference point on
// an 8-px grid, from its start. It walks along the ground and takes off from
// anywhere it stands; in the air it is never higher above its takeoff than a
// held jump with its booster lifts it (the jump curve, frame by frame) and
// never further to the side than the walking speed takes it in the frames
// since. Only full blocks stop it (slopes and one-way platforms carry it),
// it may turn back or wait in the air, and a ceiling does not cut its rise:
// on the map, what the flood reaches is more than a player can, so a
// rectangle the flood cannot pass around, no player can. Of the objects, it
// stands only on the rides it is given (lifts and shuttles that carry the
// mech where the map alone does not), not on belts, presses or vehicles.
#pragma once
#include <cstdint>
#include <vector>

// A trigger rectangle as the map gives it (edges in pixels; absent: -1).
struct Zone {
    int32_t left, top, right, bottom;
};
Zone spawn_wave_zone(int i);
Zone event_zone(int i);
Zone goal_zone();
bool zone_present(const Zone& z);
// Whether a mech at (x, y) is inside, as the area progress tests it: 16 px
// in from each side, strictly between top and bottom.
bool zone_holds(const Zone& z, double x, double y);

// The highest the mech can be above its takeoff in each frame after it: a
// held jump, its booster, then the fall (below zero), down past any map.
struct JumpCurve {
    std::vector<double> height;
};

// A ride: once the mech has entered spawn wave `wave`, it stands anywhere
// over [left, right] from `bottom` up to `top` (its y standing on a lift,
// carried through every height between; a shuttle has top = bottom). A
// shuttle carries it from about `from_x` toward `to_x`. A lift that runs
// `once` stays up when it has risen, with the mech standing on it at `rest`
// (its top, or lower where it sinks once more); the others come back.
struct Ride {
    double left, right, top, bottom;
    int16_t wave;
    double from_x, to_x;
    bool once;
    double rest;
};

struct Reach {
    int32_t x0, columns, rows;  // grid: x = x0 + 8 * column, y = 8 * row
    std::vector<uint8_t> reached;
    std::vector<uint8_t> standing;  // reached, on the map's ground
};

// A place of the mech: its reference point.
struct Place {
    double x, y;
};

// Floods the loaded map from its start point (or from `starts`, when given)
// with the jump curve and the rides given, never entering `avoid` (null:
// nothing avoided).
void flood_reach(Reach* r, const JumpCurve& jump, const std::vector<Ride>& rides, const Zone* avoid,
                 const std::vector<Place>* starts = nullptr);
// A reached position inside the zone: true, with its place in x and y.
bool reach_enters(const Reach& r, const Zone& z, double* x, double* y);
// A reached place where the mech stands outside [left, right]: true, with
// its place in x and y.
bool reach_stands_outside(const Reach& r, double left, double right, double* x, double* y);
