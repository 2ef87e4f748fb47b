// The stand-in maps' spawn-wave and event rectangles against every way the
// mech moves: walking, jumping, falling and riding. A wave comes only when
// the spawn wave changes to it, and the spawn wave only rises, so a wave
// whose rectangle a jump or a ride can skip (or enter in the same frame as a
// later one) never comes: its objects never appear and the routines that
// wait for it wait for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/map.h"
#include "flights.h"
#include "reach.h"
#include "standin_fixture.h"
#include "standin_rides.h"

namespace {

constexpr int16_t AREA_FLIGHT = 25;  // its waves follow the view, not the mech

// A band across the way through is crossed within one frame only by a step
// longer than it is deep: sideways the mech walks 3 px a frame (a door
// carries it 2.4 more), far less than a tile; up or down the fastest step is
// that of a fall from the map's top to its foot.
constexpr double WIDEST_SIDE_STEP = 32.0;

double fastest_fall(const JumpCurve& jump)
{
    const std::vector<double>& h = jump.height;
    size_t t = 1;
    while (t + 1 < h.size() && h[t] > -32.0 * map_height_tiles) t++;
    return h[t - 1] - h[t];
}

std::string where(double x, double y)
{
    std::ostringstream s;
    s << " (the mech at " << x << ", " << y << ")";
    return s.str();
}

struct Trigger {
    Zone zone;
    std::string name;  // "wave 3", "event rectangle 1"
    int wave;          // 0 for an event rectangle
};

std::vector<Trigger> triggers()
{
    std::vector<Trigger> t;
    for (int i = 0; i < TRIGGER_RECTS; i++) {
        if (zone_present(spawn_wave_zone(i)))
            t.push_back({spawn_wave_zone(i), "wave " + std::to_string(i + 1), i + 1});
        if (zone_present(event_zone(i)))
            t.push_back({event_zone(i), "event rectangle " + std::to_string(i + 1), 0});
    }
    return t;
}

// Rectangles one step of the mech crosses, and waves whose rectangles
// share a point: one frame enters both, and only the later wave comes.
std::vector<std::string> thin_or_overlapping(const std::vector<Trigger>& all, const JumpCurve& jump)
{
    std::vector<std::string> faults;
    for (size_t i = 0; i < all.size(); i++) {
        const Zone& z = all[i].zone;
        if (z.right - z.left - 32 < WIDEST_SIDE_STEP || z.bottom - z.top < fastest_fall(jump))
            faults.push_back(all[i].name + " is too thin: one step of the mech crosses it");
        for (size_t j = i + 1; j < all.size(); j++) {
            const Zone& o = all[j].zone;
            bool overlap = std::max(z.left, o.left) + 16 <= std::min(z.right, o.right) - 16 &&
                           std::max(z.top, o.top) < std::min(z.bottom, o.bottom);
            if (overlap && all[i].wave > 0 && all[j].wave > 0)
                faults.push_back(all[i].name + " and " + all[j].name +
                                 " overlap: one frame enters both");
        }
    }
    return faults;
}

// Whether a lift's way up crosses the zone somewhere, and whether it
// crosses it across the lift's whole width at some height.
bool lift_meets(const Ride& lift, const Zone& z)
{
    if (std::max(lift.left, z.left + 16.0) > std::min(lift.right, z.right - 16.0)) return false;
    for (double y = lift.top; y <= lift.bottom; y += 8)
        if (z.top < y && y < z.bottom) return true;
    return false;
}

bool lift_spans(const Ride& lift, const Zone& z)
{
    for (double y = lift.top; y <= lift.bottom; y += 8)
        if (zone_holds(z, lift.left, y) && zone_holds(z, lift.right, y)) return true;
    return false;
}

// A lift that rises once a wave has come carries the mech into a later
// wave's rectangle only if that rectangle spans the lift's whole width at
// some height: else a mech riding beside it passes it by. When the map
// alone does not reach that rectangle, the lift must also take the mech
// from wherever it can stand: left beside the lift, it never gets there.
std::vector<std::string> lift_faults(const std::vector<Ride>& rides,
                                     const std::vector<Trigger>& all, const JumpCurve& jump)
{
    std::vector<std::string> faults;
    for (size_t k = 0; k < rides.size(); k++) {
        const Ride& lift = rides[k];
        if (lift.top == lift.bottom) continue;  // a shuttle: the flood follows it
        std::vector<Ride> others = rides;
        others.erase(others.begin() + (long)k);
        Reach afoot;
        flood_reach(&afoot, jump, others, nullptr);
        for (const Trigger& t : all) {
            double x, y;
            if (t.wave <= lift.wave || !lift_meets(lift, t.zone)) continue;
            if (!lift_spans(lift, t.zone))
                faults.push_back(t.name + " can be passed riding the lift beside its rectangle");
            if (!reach_enters(afoot, t.zone, &x, &y) &&
                reach_stands_outside(afoot, lift.left, lift.right, &x, &y))
                faults.push_back("the lift can leave the mech below " + t.name + where(x, y));
        }
    }
    return faults;
}

// What must not be reached without passing the trigger: the later waves'
// rectangles and the goal zone.
std::vector<std::string> passed_around(const Trigger& t, const JumpCurve& jump,
                                       const std::vector<Ride>& rides)
{
    std::vector<std::string> faults;
    Reach r;
    flood_reach(&r, jump, rides, &t.zone);
    double x, y;
    for (int j = t.wave; t.wave > 0 && j < TRIGGER_RECTS; j++)
        if (reach_enters(r, spawn_wave_zone(j), &x, &y))
            faults.push_back("wave " + std::to_string(j + 1) + " is entered before it" + where(x, y));
    if (reach_enters(r, goal_zone(), &x, &y))
        faults.push_back("the goal is reached without it" + where(x, y));
    return faults;
}

// Every rectangle is entered, none before an earlier wave's (a rectangle
// the mech starts in fires on the first frame), and none can be passed
// around on the way to the later ones or the goal, afoot or riding. The
// flight of area 25 is left out: its waves follow the view, not the mech.
std::vector<std::string> wave_order_faults(int16_t area, const JumpCurve& jump)
{
    std::vector<Ride> rides = rides_of(area);
    std::vector<Trigger> all = triggers();
    std::vector<std::string> faults = thin_or_overlapping(all, jump);
    for (const std::string& f : lift_faults(rides, all, jump)) faults.push_back(f);
    Reach free;
    flood_reach(&free, jump, rides, nullptr);
    for (const Trigger& t : all) {
        double x, y;
        if (!reach_enters(free, t.zone, &x, &y)) {
            faults.push_back(t.name + " is never entered");
            continue;
        }
        if (zone_holds(t.zone, start_point_x[0], start_point_y[0])) continue;
        for (const std::string& f : passed_around(t, jump, rides))
            faults.push_back(t.name + " can be passed around: " + f);
    }
    return faults;
}

TEST_F(StandinMaps, NoMoveSkipsAWaveOrPassesAroundItsRectangle)
{
    JumpCurve jump = measure_jump_curve();
    difficulty = 2;  // the easy maps are written from the same layouts
    for (int16_t area = 1; area <= 43; area++) {
        if (area == AREA_FLIGHT) continue;
        ASSERT_TRUE(load_area_map_data(area)) << area_load_error;
        open_area14_wall(area);
        for (const std::string& f : wave_order_faults(area, jump))
            ADD_FAILURE() << "area " << area << ": " << f;
    }
}

}  // namespace
