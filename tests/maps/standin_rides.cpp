#include "standin_rides.h"

#include <algorithm>
#include <cmath>

#include "core/collision.h"
#include "core/map.h"

namespace {

// The rides, found by their objects' cells. A lift carries the mech from the
// ground under it up to its top, and comes back for it unless it runs
// once; a shuttle (or the spawner that sends shuttles) carries it level from
// the cell to `end_x`. Each runs from its own wave on, or from a later one.
struct RideObject {
    int16_t area;
    int code;           // spawn code: kind + 64 x layer
    int param;          // spawn parameter, -1 any
    double half_width;  // of the platform
    double dx;          // its x from its cell's centre
    double stand_dy;    // the mech's y standing on it at the top, from its cell's centre
    double end_x;       // a shuttle's last x; 0 for a lift
    int16_t wave;       // 0: its own wave
    bool once;          // a lift that stays up once it has risen
    double rest_dy;     // how far below its top it comes to rest at last
};
const RideObject RIDE_OBJECTS[] = {
    // The elevator up the shaft, from its floor to the corridor's; it falls
    // some 140 px when the boss lands on it and stays there: taken as the
    // tile row below, so that the climb back into the corridor is no easier
    // here than in play.
    {4, 24 + 192, -1, 192, 16, -528, 0, 0, true, 160},
    {5, 24 + 192, -1, 48, 0, -48, 0, 0, false, 0},      // the small lift up onto the upper level
    {10, 26 + 192, -1, 48, 0, -48, 4464, 0, false, 0},  // the moving lifts across the gap
    // The end elevator up onto the goal's ledge: once the mech has passed
    // its left end, it rises and stays up.
    {10, 25 + 192, -1, 48, 0, -272, 0, 0, true, 0},
    {20, 25 + 192, 1, 48, 0, -48, 5008, 0, false, 0},  // shuttles across the pit, running right
    {20, 25 + 192, 0, 48, 0, -48, 3088, 0, false, 0},  // and running left, higher up
    // The final lift rises 16 px right of its cell once the doors have
    // opened: they wait for spawn wave 2. It stays up, its floor laid.
    {42, 34 + 64, 0, 192, 16, -80, 0, 2, true, 0},
};
constexpr double MECH_HALF_WIDTH = 2.0;

// Stepping platforms: spawn code, half width, and the top's y from the
// cell's centre.
struct SteppingPlatform {
    int16_t area;
    int code;
    double half_width, top_dy;
};
const SteppingPlatform STEPPING_PLATFORMS[] = {
    {18, 24 + 192, 48, -16},  // the platforms hanging from chains over the pit
};

void lay_floor(double left, double right, int row)
{
    for (int c = 0; c < map_width_tiles; c++)
        if (left <= 32.0 * c && 32.0 * c + 32 <= right) map_collision[row][c] = 1;
}

}  // namespace

std::vector<Ride> rides_of(int16_t area)
{
    std::vector<Ride> rides;
    for (const RideObject& o : RIDE_OBJECTS) {
        if (o.area != area) continue;
        for (int r = 0; r < map_height_tiles; r++)
            for (int c = 0; c < map_width_tiles; c++) {
                int16_t a = map_attribute[r][c];
                if (map_spawn_codes[r][c] != o.code || (o.param >= 0 && a / 1000 != o.param))
                    continue;
                int16_t wave = (int16_t)std::max<int>(o.wave, (a % 100 - 1) % 8 + 1);
                double x = 32.0 * c + 16 + o.dx, stand = 32.0 * r + 16 + o.stand_dy;
                double reach = o.half_width + MECH_HALF_WIDTH;
                if (o.end_x == 0) {
                    double ground = find_ground_below(nullptr, false, x, stand + 64, 2, 32);
                    rides.push_back({x - reach, x + reach, stand, ground, wave, x, x, o.once,
                                     stand + o.rest_dy});
                } else {
                    rides.push_back({std::min(x, o.end_x) - reach, std::max(x, o.end_x) + reach,
                                     stand, stand, wave, x, o.end_x, false, stand});
                }
            }
    }
    return rides;
}

bool lay_ride_floor(const Ride& lift, double y)
{
    double floor = y + 32;
    if (std::fmod(floor, 32.0) != 0) return false;
    lay_floor(lift.left + MECH_HALF_WIDTH, lift.right - MECH_HALF_WIDTH, (int)floor / 32);
    return true;
}

void lay_stepping_platforms(int16_t area)
{
    for (const SteppingPlatform& p : STEPPING_PLATFORMS) {
        if (p.area != area) continue;
        for (int r = 0; r < map_height_tiles; r++)
            for (int c = 0; c < map_width_tiles; c++) {
                if (map_spawn_codes[r][c] != p.code) continue;
                double x = 32.0 * c + 16, top = 32.0 * r + 16 + p.top_dy;
                lay_floor(x - p.half_width, x + p.half_width, (int)top / 32);
            }
    }
}
