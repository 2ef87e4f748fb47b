// No stand-in map has a trap: from every place the mech can get to, it can
// still get to where its area ends (finish.h says what moves count). A place
// where the mech lives on but never gets there leaves the area unfinishable;
// a fall to the kill line is none, since the area starts again.
//
// The end is the map's goal zone, or where the list below says (a boss's
// fight, a ride's boarding place); an area that a script or a ride carries
// to its end wherever the mech stands needs no place. The map is taken as
// the way on opens: area 14's wall open, area 38's wall burst, area 18's
// hanging platforms there as footing (they hold until stood on, over a pit
// out of the map).
//
// A lift that rises once is weighed before and after: before, a place over
// it finishes if its top does; after, the lift stays up with its floor laid
// and carries nobody, and every place the mech can be in then (a place of
// the reach off the lift, or the lift's top) must finish without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/map.h"
#include "enemies/stage4/area38.h"
#include "finish.h"
#include "flights.h"
#include "reach.h"
#include "standin_fixture.h"
#include "standin_rides.h"

namespace {

// Where an area ends, when its map's goal zone does not say it: a rectangle
// of tiles that the mech stands in, or no place at all.
struct AreaEnd {
    int16_t area;
    const char* what;  // as a failure names it
    int16_t c0, r0, c1, r1;
};
constexpr int16_t NO_PLACE = -1;
const AreaEnd AREA_ENDS[] = {
    {1, "the vehicle's drive: the mech rides it from the start", NO_PLACE, 0, 0, 0},
    {7, "the boss's fight: it drops in past column 40 and strides after the mech", 41, 0, 399, 30},
    {11, "the boss's fight: it wakes on the open ground as it comes into view", 50, 0, 99, 15},
    {19, "the boss's fight: it comes after the mech along the train and the track", 0, 0, 263, 20},
    {24, "the carriers' climb: the script walks the mech aboard", NO_PLACE, 0, 0, 0},
    {25, "the flight's arena: the mech flies there", NO_PLACE, 0, 0, 0},
    {27, "the aircraft, boarded from the landing's end", 78, 0, 83, 11},
    {28, "the ship's fall: a scene without the mech", NO_PLACE, 0, 0, 0},
    {29, "the fortress's fight: the aircraft are all the footing there is", NO_PLACE, 0, 0, 0},
    {35, "the boss's fight in its arena", 0, 0, 49, 19},
    {37, "the boss's fight on the convoy's deck", 20, 0, 47, 18},
    {39, "the boss's fight in its arena", 0, 0, 23, 21},
    {42, "the boss's fight at the lift's top", 6, 84, 23, 87},
    {43, "the closing scene: it ends the area wherever the mech stands", NO_PLACE, 0, 0, 0},
};

// The area's end as a zone, with its name; false when no place is needed.
bool end_of(int16_t area, Zone* zone, std::string* what)
{
    for (const AreaEnd& e : AREA_ENDS) {
        if (e.area != area) continue;
        *what = e.what;
        *zone = {32 * e.c0, 32 * e.r0, 32 * e.c1 + 32, 32 * e.r1 + 32};
        return e.c0 != NO_PLACE;
    }
    *what = "the goal";
    *zone = goal_zone();
    return true;
}

// Area 38's wall (object kind 32 of draw layer 1) bursts once beaten,
// clearing the lower rows of its barrier.
void burst_area38_wall(int16_t area)
{
    constexpr int WALL_CODE = 32 + 64;
    if (area != 38) return;
    for (int r = 0; r < map_height_tiles; r++)
        for (int c = 0; c < map_width_tiles; c++)
            if (map_spawn_codes[r][c] == WALL_CODE)
                for (const auto& cell : AREA38_WALL_CLEARED_CELLS)
                    map_collision[r + cell[1]][c + cell[0]] = 0;
}

// What the failure says of a stretch the mech cannot finish from.
std::string stuck_text(const Stuck& s, const char* when, const std::string& what)
{
    std::ostringstream t;
    t << when << "the mech can stand at x " << s.at.x << ", y " << s.at.y << " (column "
      << (int)s.at.x / 32 << ", on row " << (int)(s.at.y + 32) / 32 << ")";
    if (s.right > s.left) t << " and walk over x " << s.left << ".." << s.right;
    t << " but never reach " << what;
    return t.str();
}

struct Check {
    const JumpCurve& jump;
    const Flights& flights;
    Zone end;
    std::string what;
    std::vector<std::string> faults;
    std::vector<Stuck> told;

    bool at_end(double x, double y) const { return zone_holds(end, x, y); }

    // Each stuck stretch once, though the times before and after a lift may
    // both find it.
    void report(const Finish& f, const Reach& r, const char* when)
    {
        for (const Stuck& s : stuck_places(f, r)) {
            bool again = std::any_of(told.begin(), told.end(), [&](const Stuck& t) {
                return t.left == s.left && t.right == s.right && t.at.y == s.at.y;
            });
            if (again) continue;
            told.push_back(s);
            faults.push_back(stuck_text(s, when, what));
        }
    }
};

// The lift up for good, its floor laid: the reach of the places the mech
// can be in then (a place of the reach off the lift, or the lift's top), and
// what finishes without the lift.
void after_lift(const Check& c, const Reach& before, const Ride& lift,
                const std::vector<Ride>& rides, Reach* r, Finish* f)
{
    std::vector<Place> starts;
    for (double x = lift.left; x <= lift.right; x += 8) starts.push_back({x, lift.rest});
    for (size_t i = 0; i < before.standing.size(); i++) {
        double x = before.x0 + 8.0 * (double)(i % before.columns);
        if (before.standing[i] && (x < lift.left || x > lift.right))
            starts.push_back({x, 8.0 * (double)(i / before.columns)});
    }
    flood_reach(r, c.jump, rides, nullptr, &starts);
    find_finishing(f, *r, c.flights, rides, [&c](double x, double y) { return c.at_end(x, y); });
}

std::vector<std::string> finish_faults(int16_t area, const JumpCurve& jump, const Flights& flights)
{
    Check c{jump, flights, {}, {}, {}, {}};
    if (!end_of(area, &c.end, &c.what)) return {};
    if (!zone_present(c.end)) return {"it has no goal zone and no end listed here"};
    open_area14_wall(area);
    burst_area38_wall(area);
    lay_stepping_platforms(area);

    std::vector<Ride> all = rides_of(area), rides;
    const Ride* once = nullptr;
    for (const Ride& ride : all) {
        if (ride.once) {
            once = &ride;
            continue;
        }
        rides.push_back(ride);
        // A lift that comes back is up whenever the mech is up there.
        if (ride.top != ride.bottom) lay_ride_floor(ride, ride.top);
    }
    Reach reach, reach_after;
    flood_reach(&reach, jump, all, nullptr);
    auto at_end = [&c](double x, double y) { return c.at_end(x, y); };
    Finish before, after;
    if (!once) {
        find_finishing(&before, reach, flights, rides, at_end);
        c.report(before, reach, "");
        return c.faults;
    }
    int row = (int)(once->rest + 32) / 32;
    std::vector<int16_t> saved(map_collision[row], map_collision[row] + MAP_MAX_COLUMNS);
    if (!lay_ride_floor(*once, once->rest))
        return {"its lift does not come to rest on a row's top"};
    after_lift(c, reach, *once, rides, &reach_after, &after);
    std::copy(saved.begin(), saved.end(), map_collision[row]);
    find_finishing(&before, reach, flights, rides, [&](double x, double y) {
        bool aboard = once->left <= x && x <= once->right && once->top - 1 <= y &&
                      y <= once->bottom + 1;
        return at_end(x, y) || (aboard && finishes_from(after, x, once->rest));
    });
    c.report(after, reach_after, "once the lift has risen, ");
    c.report(before, reach, "");
    return c.faults;
}

TEST_F(StandinMaps, FromEveryPlaceTheMechReachesItCanStillReachTheAreasEnd)
{
    JumpCurve jump = measure_jump_curve();
    Flights flights = measure_flights();
    difficulty = 2;  // the easy maps are written from the same layouts
    for (int16_t area = 1; area <= 43; area++) {
        ASSERT_TRUE(load_area_map_data(area)) << area_load_error;
        for (const std::string& f : finish_faults(area, jump, flights))
            ADD_FAILURE() << "area " << area << ": " << f;
    }
}

}  // namespace
