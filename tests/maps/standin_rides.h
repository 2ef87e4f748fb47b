// The rides of the stand-in maps: the objects that carry the mech where the
// map alone does not (lifts and shuttles), found in the loaded map.
#pragma once
#include <cstdint>
#include <vector>

#include "reach.h"

std::vector<Ride> rides_of(int16_t area);

// Lays as tiles the platforms of the loaded area that hold still until the
// mech stands on them and then fall away, bridging a gap the mech cannot
// jump (area 18's, over a pit out of the map).
void lay_stepping_platforms(int16_t area);

// Lays a lift's floor as solid tiles on the row under a mech standing on it
// at y, over the cells its platform covers whole (as a lift that stays up
// makes it ground). False when y does not stand on a row's top.
bool lay_ride_floor(const Ride& lift, double y);
