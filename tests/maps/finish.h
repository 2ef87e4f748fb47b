// Where on the loaded map the mech can still reach the area's end from: the
// backward question to the reach flood's forward one. The flood stands the
// mech on more places than a player can get to, so that no way past a
// rectangle is missed, and every one of them is checked here; but a place
// counts as finishing only through moves the mech really makes, so that no
// trap is hidden (a flood that jumped higher than the mech would call a pit
// escapable). What it takes:
// - The places are where the flood stands the mech, each at the real
//   ground's height on the flood's 8-px grid of x. A place stands for the
//   ground within 4 px of it: the mech creeps there first.
// - Walking: the mech creeps along the ground to the next grid point, step
//   by step through the map's own collision.
// - Flights: every jump (from standing still) and every walk off an edge of
//   flights.h, replayed frame by frame from the place through the map's own
//   collision. A flight counts only while the collision leaves it alone, up
//   to the frame on which it lands the mech from above on a place; one that
//   meets a wall or a ceiling, leaves the view's sides or falls to the kill
//   line counts for nothing. Its landing, on the grid, stands for the real
//   one nearby. (On a slope the takeoff's first step is a fraction of a
//   pixel shorter than measured on flat ground.)
// - Objects are not there: only the map and the rides given hold or carry
//   the mech, and what the end waits for (a gate, a boss) gives way in time.
// - Rides that come back: a lift takes the mech from any place over it,
//   between the ground under it and its top, up to its floor, which the
//   caller lays as tiles (lay_ride_floor); a shuttle takes it from a place
//   level with it where it sets off to any place level with it further on.
//   A lift that runs once is the caller's to weigh (the finish test does).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "flights.h"
#include "reach.h"

struct Finish {
    int32_t x0;                     // the grid: x = x0 + 8 * column
    std::vector<Place> places;      // the places found, with the ground's y
    std::vector<uint8_t> finishes;  // per place
    std::vector<std::vector<int32_t>> by_column;
    std::vector<std::vector<int32_t>> walks;  // the places one walk away
    std::vector<std::vector<int32_t>> into;   // the places one move before
};

// Finds the places of the reach (on the map as it is now) and those of them
// from which a chain of moves leads to a place where at_end(x, y) holds.
void find_finishing(Finish* f, const Reach& r, const Flights& flights, const std::vector<Ride>& rides,
                    const std::function<bool(double, double)>& at_end);
// Whether the mech standing at (x, y) finishes (false off the places found).
bool finishes_from(const Finish& f, double x, double y);

// A stretch of ground the reach stands the mech on, walked end to end, from
// which it cannot finish: a place on it, and its ends' x.
struct Stuck {
    Place at;
    double left, right;
};
std::vector<Stuck> stuck_places(const Finish& f, const Reach& r);
