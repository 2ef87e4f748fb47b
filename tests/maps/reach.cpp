/*
 * Works out which positions on an 8-px grid the mech's reference point can get to in the loaded
 * map. flood_reach first marks each cell as open (the body fits and is outside `avoid`) and as
 * footing (ground just under the body). It then runs a breadth-first flood in which each cell
 * keeps flights, each a takeoff y and the frames since; Windows, built from the jump curve,
 * decides when a height above the takeoff can be held. When the queue empties, rides whose spawn
 * wave zone has been reached start, and every stored flight is revisited so that their footing
 * counts. The loop ends when a round starts no new ride, and reach_enters and reach_stands_outside
 * then scan the resulting masks.
 */
#include "reach.h"

#include <algorithm>
#include <deque>

#include "core/collision.h"
#include "core/map.h"
#include "core/player_move.h"

namespace {

constexpr int32_t GRID = 8;
constexpr int32_t BODY_HALF_W = 2, BODY_UP = 24, BODY_DOWN = 32;  // the mech against the map
constexpr double NEVER = 1e9;
// Frames to walk one column sideways; the flood charges this for each horizontal step.
constexpr double SIDE_STEP_FRAMES = GRID / PLAYER_WALK_SPEED;

Zone zone_of(const int32_t x[2], const int32_t y[2]) { return {x[0], y[0], x[1], y[1]}; }

// Samples both side edges every 8 px from y - 24 down to y + 24, and also tests y + 31, the bottom
// pixel row, which the stepped samples would miss.
bool body_fits(double x, double y)
{
    for (double px : {x - BODY_HALF_W, x + BODY_HALF_W}) {
        if (is_full_block_at(px, y + BODY_DOWN - 1)) return false;
        for (double py = y - BODY_UP; py < y + BODY_DOWN; py += GRID)
            if (is_full_block_at(px, py)) return false;
    }
    return true;
}

// Any nonzero tile one pixel under either edge counts as footing, so slopes and platforms do as
// well as full blocks.
bool stands_on_map(double x, double y)
{
    return tile_value_at(x - BODY_HALF_W, y + BODY_DOWN) != 0 ||
           tile_value_at(x + BODY_HALF_W, y + BODY_DOWN) != 0;
}

// In the air: where it took off (its y) and the frames since.
struct ReachFlight {
    int32_t takeoff;
    double frames;
};

// The frames after a takeoff in which the mech can be at a height above it
// (multiples of the grid, lowest first): from the first frame the curve
// reaches it to the last.
struct Windows {
    int32_t lowest;
    std::vector<double> first, last;

    Windows(const JumpCurve& jump, int32_t lowest_height, int32_t highest_height)
        : lowest(lowest_height)
    {
        for (int32_t h = lowest_height; h <= highest_height; h += GRID) {
            // A height the curve never reaches keeps f at NEVER and l at -1, so arrive always
            // refuses it.
            double f = NEVER, l = -1;
            for (size_t t = 0; t < jump.height.size(); t++)
                if (jump.height[t] >= h) f = std::min(f, (double)t), l = (double)t;
            // The curve ends while still at or above h, so every later frame also counts.
            if (jump.height.back() >= h) l = NEVER;  // the fall has not got so low yet
            first.push_back(f);
            last.push_back(l);
        }
    }
    // The flight moved to height h no sooner than `frames`: the earliest
    // frame it can be there, or false.
    bool arrive(int32_t h, double* frames) const
    {
        // A height below `lowest` gives a negative quotient, which wraps to a huge index and is
        // refused here.
        size_t k = (size_t)((h - lowest) / GRID);
        if (k >= first.size()) return false;
        *frames = std::max(*frames, first[k]);
        return *frames <= last[k];
    }
};

}  // namespace

Zone spawn_wave_zone(int i) { return zone_of(spawn_wave_area_x[i], spawn_wave_area_y[i]); }
Zone event_zone(int i) { return zone_of(event_area_x[i], event_area_y[i]); }
Zone goal_zone() { return {goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom}; }
bool zone_present(const Zone& z) { return z.left >= 0 && z.right > z.left && z.bottom > z.top; }

bool zone_holds(const Zone& z, double x, double y)
{
    return z.left + 16 <= x && x <= z.right - 16 && z.top < y && y < z.bottom;
}

void flood_reach(Reach* r, const JumpCurve& jump, const std::vector<Ride>& rides, const Zone* avoid,
                 const std::vector<Place>* starts)
{
    // The first multiple of 8 at least 2 px inside the left limit; for example, a limit of 0 gives
    // (0 + 2 + 7) / 8 * 8 = 8.
    r->x0 = (scroll_limit_left + 2 + GRID - 1) / GRID * GRID;
    // Columns run up to 2 px inside the right limit; for example, a limit of 640 gives (638 - 8) /
    // 8 + 1 = 79 columns, the last at x 632.
    r->columns = (scroll_limit_right - 2 - r->x0) / GRID + 1;
    r->rows = std::min(32 * map_height_tiles, scroll_limit_bottom + 24) / GRID;
    size_t cells = (size_t)r->columns * r->rows;
    std::vector<uint8_t> open(cells), footing(cells);
    for (size_t i = 0; i < cells; i++) {
        double x = r->x0 + GRID * (double)(i % r->columns), y = GRID * (double)(i / r->columns);
        open[i] = body_fits(x, y) && !(avoid && zone_holds(*avoid, x, y));
        footing[i] = stands_on_map(x, y);
    }
    // A span of plus or minus 8 * rows covers any height difference inside the grid.
    Windows windows(jump, -GRID * r->rows, GRID * r->rows);

    // Each position keeps the flights that reach it and that no other
    // reaching it does better (taking off no lower, no later).
    std::vector<std::vector<ReachFlight>> flights(cells);
    std::vector<bool> riding(rides.size(), false);
    std::deque<std::pair<size_t, ReachFlight>> queue;
    auto visit = [&](int32_t col, int32_t row, ReachFlight f) {
        if (col < 0 || col >= r->columns || row < 0 || row >= r->rows) return;
        size_t i = (size_t)row * r->columns + col;
        if (!open[i]) return;
        double x = r->x0 + GRID * col;
        int32_t y = GRID * row;
        bool stands = footing[i];
        for (size_t k = 0; k < rides.size(); k++)
            stands = stands || (riding[k] && rides[k].left <= x && x <= rides[k].right &&
                                rides[k].top <= y && y <= rides[k].bottom);
        // Standing anywhere makes a new takeoff from here at frame 0.
        if (stands) f = {y, 0.0};
        std::vector<ReachFlight>& here = flights[i];
        for (const ReachFlight& g : here)
            if (g.takeoff <= f.takeoff && g.frames <= f.frames) return;
        here.erase(std::remove_if(here.begin(), here.end(),
                                  [&](const ReachFlight& g) {
                                      return f.takeoff <= g.takeoff && f.frames <= g.frames;
                                  }),
                   here.end());
        here.push_back(f);
        queue.push_back({i, f});
    };
    auto move = [&](int32_t col, int32_t row, ReachFlight f, double frames) {
        f.frames = frames;
        // The height above takeoff is takeoff - 8 * row; for example, takeoff 400 and row 48 (y
        // 384) give 16.
        if (windows.arrive(f.takeoff - GRID * row, &f.frames)) visit(col, row, f);
    };
    std::vector<Place> from{{start_point_x[0], start_point_y[0]}};
    for (const Place& p : starts ? *starts : from) {
        int32_t row = (int32_t)p.y / GRID;
        // Each start counts as a takeoff at its own row, even in mid-air.
        visit((int32_t)(p.x - r->x0) / GRID, row, {GRID * row, 0.0});
    }

    for (;;) {
        while (!queue.empty()) {
            auto [i, f] = queue.front();
            queue.pop_front();
            int32_t col = (int32_t)(i % r->columns), row = (int32_t)(i / r->columns);
            move(col - 1, row, f, f.frames + SIDE_STEP_FRAMES);
            move(col + 1, row, f, f.frames + SIDE_STEP_FRAMES);
            // Vertical steps cost no frames; only the window limits them.
            move(col, row - 1, f, f.frames);
            move(col, row + 1, f, f.frames);
        }
        // A ride starts once its wave has come; from there on the flood
        // goes on with it.
        r->reached.assign(cells, 0);
        r->standing.assign(cells, 0);
        for (size_t i = 0; i < cells; i++) {
            r->reached[i] = !flights[i].empty();
            r->standing[i] = r->reached[i] && footing[i];
        }
        bool started = false;
        double x, y;
        for (size_t k = 0; k < rides.size(); k++)
            if (!riding[k] && reach_enters(*r, spawn_wave_zone(rides[k].wave - 1), &x, &y))
                riding[k] = started = true;
        // Each round that goes on starts at least one ride, so there are at most rides.size() + 1
        // rounds.
        if (!started) return;
        for (size_t i = 0; i < cells; i++) {
            std::vector<ReachFlight> again;
            // Emptying the list first keeps visit's dominance test from rejecting the flight being
            // re-added; cells under a newly started ride then become takeoffs.
            again.swap(flights[i]);
            for (const ReachFlight& f : again)
                visit((int32_t)(i % r->columns), (int32_t)(i / r->columns), f);
        }
    }
}

bool reach_enters(const Reach& r, const Zone& z, double* x, double* y)
{
    if (!zone_present(z)) return false;
    // Scans row by row from the top and returns the first reached cell inside the zone.
    for (int32_t row = 0; row < r.rows; row++)
        for (int32_t col = 0; col < r.columns; col++) {
            if (!r.reached[(size_t)row * r.columns + col]) continue;
            double px = r.x0 + GRID * col, py = GRID * row;
            if (!zone_holds(z, px, py)) continue;
            *x = px, *y = py;
            return true;
        }
    return false;
}

bool reach_stands_outside(const Reach& r, double left, double right, double* x, double* y)
{
    for (size_t i = 0; i < r.standing.size(); i++) {
        double px = r.x0 + GRID * (double)(i % r.columns);
        if (!r.standing[i] || (left <= px && px <= right)) continue;
        *x = px, *y = GRID * (double)(i / r.columns);
        return true;
    }
    return false;
}
