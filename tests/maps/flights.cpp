#include "flights.h"

#include <climits>
#include <cstring>

#include "core/map.h"
#include "core/progress.h"
#include "front/input.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

// The measuring floor: one row of tiles in the middle of a wide empty map,
// taken away as the mech leaves it, so that nothing stops a flight.
constexpr int ROW = 10, COLUMNS = 200, FIRST = 90, LAST = 110;
constexpr double DEEPEST = 32.0 * MAP_MAX_ROWS;

double ground_y() { return stand_y_on_row(ROW); }

// The mech standing still in the floor's middle, free to fly anywhere.
void stand_on_floor()
{
    reset_movement_world(COLUMNS, ROW + 10);
    set_tiles(FIRST, LAST, ROW, 1);
    place_player(32.0 * (FIRST + LAST) / 2 + 16, ground_y(), 0);
    scroll_limit_left = INT32_MIN / 2;
    scroll_limit_right = INT32_MAX / 2;
    scroll_limit_bottom = INT32_MAX / 2;
}

// Runs frames with the pad that `pad_at` gives for each, the floor gone
// after the first; the offsets from (x, y) until the fall is past any map.
template <typename PadAt>
Flight fly(double x, double y, PadAt pad_at)
{
    Flight f;
    for (int t = 0; f.dy.empty() || f.dy.back() < DEEPEST; t++) {
        step_player(pad_at(t));
        set_tiles(FIRST, LAST, ROW, 0);
        f.dx.push_back(player_x - x);
        f.dy.push_back(player_y - y);
    }
    return f;
}

Pad pad_of(bool left, bool right, bool jump) { return {left, right, false, false, jump}; }

Flight jump(int hold, int right_from)
{
    stand_on_floor();
    return fly(player_x, player_y,
               [&](int t) { return pad_of(false, right_from >= 0 && t >= right_from, t < hold); });
}

// Walks right from standing still for `steps` frames, then on the next the
// floor is gone: the flight from where the mech left it, holding right on,
// letting go or holding left.
Flight walk_off(int steps, int then)
{
    stand_on_floor();
    for (int t = 0; t < steps; t++) step_player(PAD_RIGHT_HELD);
    set_tiles(FIRST, LAST, ROW, 0);
    step_player(PAD_RIGHT_HELD);
    return fly(player_x, player_y, [&](int) { return pad_of(then == 2, then == 0, false); });
}

}  // namespace

JumpCurve measure_jump_curve()
{
    stand_on_floor();
    JumpCurve jump{{0.0}};
    for (double dy : fly(player_x, player_y, [](int) { return PAD_JUMP_HELD; }).dy)
        jump.height.push_back(-dy);
    memset(pad_hold_counts, 0, sizeof pad_hold_counts);
    return jump;
}

Flights measure_flights()
{
    // Jumps held from a tap (the hops up a step under a low ceiling) to past
    // the booster's end; right held from the takeoff, from the jump's way
    // up, from its top and from the booster.
    constexpr int HOLDS[] = {1, 2, 3, 5, 8, 12, 16, 22, 28, 36, 46, 58, 80};
    constexpr int RIGHT_FROM[] = {-1, 0, 5, 10, 16, 24, 34, 46, 60};
    Flights f;
    for (int hold : HOLDS)
        for (int from : RIGHT_FROM) f.jumps.push_back(jump(hold, from));

    // The walk from standing still until its speed stops rising, and a run
    // off an edge on each frame up to the first at full speed.
    stand_on_floor();
    double x = player_x;
    std::vector<double> speeds;
    do {
        double before = player_x;
        step_player(PAD_RIGHT_HELD);
        f.walk.push_back(player_x - x);
        speeds.push_back(player_x - before);
    } while (speeds.size() < 2 || speeds.back() > speeds[speeds.size() - 2]);
    for (size_t t = 0; t + 1 < f.walk.size(); t++) {
        f.walk_offs.emplace_back();
        for (int then = 0; then < 3; then++) f.walk_offs.back().push_back(walk_off((int)t, then));
    }
    memset(pad_hold_counts, 0, sizeof pad_hold_counts);
    return f;
}
