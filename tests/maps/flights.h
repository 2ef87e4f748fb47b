// The mech's own movement, measured by running the real movement code in an
// empty world, for the tests that ask where the mech can get to on a map
// (reach.h) and where it can still finish from (finish.h).
#pragma once
#include <vector>

#include "reach.h"

// The held jump with its booster, for the reach flood.
JumpCurve measure_jump_curve();

// A flight: the mech's offsets from where it left the ground, from its first
// frame in the air on, as the movement makes them when nothing is in the
// way. It runs on down past the deepest map.
struct Flight {
    std::vector<double> dx, dy;
};

// The flights the finish check tries, all to the right (a flight to the left
// is the mirror image):
// - jumps from standing still: the jump held for some frames, and nothing
//   held, or right held from some frame on;
// - walks off an edge: `walk` is the mech's x on each frame of a walk from
//   standing still on flat ground; walk_offs[t][p] is the flight of a mech
//   that runs off an edge on the walk's frame t + 1 (the last entry: at full
//   speed) and then holds right on (p 0), lets go (1) or holds left (2).
struct Flights {
    std::vector<Flight> jumps;
    std::vector<double> walk;
    std::vector<std::vector<Flight>> walk_offs;
};
Flights measure_flights();
