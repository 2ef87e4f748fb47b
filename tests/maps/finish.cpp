#include "finish.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/collision.h"
#include "core/map.h"

namespace {

constexpr int32_t CELL = 8;
constexpr int32_t MECH_HALF_W = 2, MECH_UP = 24, MECH_DOWN = 32;  // the mech against the map
constexpr int32_t CREEP_STEPS = 10;  // a grid step in the creep's steps
constexpr double RUN_UP = 2 * CELL;  // how far a walk off an edge looks ahead
constexpr double LANDING_SLACK = 6;  // a landing's y against its grid place's, on a slope
constexpr double CELL_SLACK = 32;    // a reach cell's y against the ground it stands on

// One step of the mech from (x, y) toward (*nx, *ny) through the map's
// collision, as the movement makes it: 1 standing, -1 against a ceiling, 0
// free; -2 when the collision moved it otherwise than proposed without
// standing it (a wall).
int32_t step(double x, double y, double* nx, double* ny, bool airborne)
{
    double factor = 1.0, tx = *nx, ty = *ny;
    int16_t angle = 0;
    int32_t wall = 0;
    int32_t r = resolve_map_collision(nx, ny, airborne, false, &factor, &angle, &wall, false,
                                      MECH_HALF_W, MECH_UP, MECH_DOWN, x, y);
    if (r == 1) return airborne || (wall == 0 && *nx == tx) ? 1 : -2;
    return r == 0 && (*nx != tx || *ny != ty) ? -2 : r;
}

bool stands_at(double x, double y)
{
    double nx = x, ny = y;
    return step(x, y, &nx, &ny, false) == 1 && std::fabs(ny - y) < 0.01;
}

bool footing(double x, double y)
{
    return tile_value_at(x - MECH_HALF_W, y + MECH_DOWN) != 0 ||
           tile_value_at(x + MECH_HALF_W, y + MECH_DOWN) != 0;
}

int32_t place_near(const Finish& f, int32_t column, double y, double slack)
{
    if (column < 0 || column >= (int32_t)f.by_column.size()) return -1;
    int32_t best = -1;
    for (int32_t i : f.by_column[column]) {
        double d = std::fabs(f.places[i].y - y);
        if (d <= slack && (best < 0 || d < std::fabs(f.places[best].y - y))) best = i;
    }
    return best;
}

int32_t column_of(const Finish& f, double x) { return (int32_t)std::lround((x - f.x0) / CELL); }

void add_move(Finish* f, int32_t from, int32_t to)
{
    if (to >= 0 && to != from) f->into[to].push_back(from);
}

// The flight replayed from (x, y), mirrored when dir is -1: the place it
// lands the mech on, or -1.
int32_t fly(const Finish& f, const Flight& fl, int32_t dir, double x, double y)
{
    double px = x, py = y;
    for (size_t t = 0; t < fl.dx.size(); t++) {
        double nx = x + dir * fl.dx[t], ny = y + fl.dy[t];
        if (nx < scroll_limit_left + 2 || nx > scroll_limit_right - 2) return -1;
        if (ny >= scroll_limit_bottom + 24) return -1;  // the fall kills it
        bool falling = ny >= py;
        int32_t r = step(px, py, &nx, &ny, true);
        if (r == 1 && falling) return place_near(f, column_of(f, nx), ny, LANDING_SLACK);
        if (r != 0) return -1;
        px = nx, py = ny;
    }
    return -1;
}

// Walks from place i toward dir through the collision, `offsets` from its
// x on each frame (up to RUN_UP): the walk's frame on which the ground ends
// (0 for the first), and where; -1 when it does not.
int32_t run_off(const Finish& f, int32_t i, int32_t dir, const std::vector<double>& offsets,
                Place* edge)
{
    double x = f.places[i].x, y = f.places[i].y;
    for (size_t t = 0; t < offsets.size() && offsets[t] <= RUN_UP; t++) {
        double nx = f.places[i].x + dir * offsets[t], ny = y;
        int32_t r = step(x, y, &nx, &ny, false);
        if (r == 0) {
            *edge = {nx, ny};
            return (int32_t)t;
        }
        if (r != 1) return -1;
        x = nx, y = ny;
    }
    return -1;
}

void mark_finishing(Finish* f, int32_t i)
{
    std::deque<int32_t> queue{i};
    while (!queue.empty()) {
        int32_t k = queue.front();
        queue.pop_front();
        if (f->finishes[k]) continue;
        f->finishes[k] = 1;
        for (int32_t p : f->into[k]) queue.push_back(p);
    }
}

// The flights from place i, toward dir first, until one lands on a
// finishing place: the walks off an edge (creeping, a tap at a time, or
// walking from standing), then the jumps.
void try_flights(Finish* f, const Flights& flights, int32_t i, int32_t toward)
{
    auto lands = [&](int32_t to) {
        add_move(f, i, to);
        if (to >= 0 && f->finishes[to]) mark_finishing(f, i);
        return f->finishes[i] != 0;
    };
    const Place p = f->places[i];
    std::vector<double> creep, run = flights.walk;
    for (int32_t k = 1; k <= CREEP_STEPS; k++) creep.push_back(flights.walk[0] * k);
    while (run.back() <= RUN_UP) run.push_back(2 * run.back() - run[run.size() - 2]);
    for (int32_t dir : {toward, -toward}) {
        Place edge;
        for (bool creeping : {true, false}) {
            int32_t t = run_off(*f, i, dir, creeping ? creep : run, &edge);
            if (t < 0) continue;
            size_t speed = creeping ? 0 : std::min((size_t)t, flights.walk_offs.size() - 1);
            for (const Flight& fl : flights.walk_offs[speed])
                if (lands(fly(*f, fl, dir, edge.x, edge.y))) return;
        }
    }
    for (int32_t dir : {toward, -toward})
        for (const Flight& fl : flights.jumps) {
            if (dir != toward && fl.dx.back() == 0) continue;  // straight up: the same both ways
            if (lands(fly(*f, fl, dir, p.x, p.y))) return;
        }
}

void add_places(Finish* f, const Reach& r)
{
    f->x0 = r.x0;
    f->by_column.assign(r.columns, {});
    for (size_t i = 0; i < r.reached.size(); i++) {
        if (!r.reached[i]) continue;
        int32_t column = (int32_t)(i % r.columns);
        double x = r.x0 + CELL * column, y = CELL * (double)(i / r.columns);
        if (!footing(x, y)) continue;
        double ground = find_ground_below(nullptr, false, x, y - MECH_DOWN, MECH_HALF_W, MECH_DOWN);
        if (std::fabs(ground - y) > CELL_SLACK || !stands_at(x, ground)) continue;
        if (place_near(*f, column, ground, 0.5) >= 0) continue;
        f->by_column[column].push_back((int32_t)f->places.size());
        f->places.push_back({x, ground});
    }
    f->finishes.assign(f->places.size(), 0);
    f->walks.assign(f->places.size(), {});
    f->into.assign(f->places.size(), {});
}

// A creep to the next grid point each way.
void add_walks(Finish* f)
{
    for (size_t i = 0; i < f->places.size(); i++)
        for (int32_t dir : {1, -1}) {
            double x = f->places[i].x, y = f->places[i].y;
            bool on = true;
            for (int32_t k = 1; k <= CREEP_STEPS && on; k++) {
                double nx = f->places[i].x + dir * (double)CELL * k / CREEP_STEPS, ny = y;
                on = step(x, y, &nx, &ny, false) == 1;
                x = nx, y = ny;
            }
            int32_t to = on ? place_near(*f, column_of(*f, x), y, 1.0) : -1;
            if (to < 0) continue;
            f->walks[i].push_back(to);
            add_move(f, (int32_t)i, to);
        }
}

void add_rides(Finish* f, const std::vector<Ride>& rides)
{
    for (const Ride& ride : rides) {
        bool lift = ride.top != ride.bottom;
        double dir = ride.to_x < ride.from_x ? -1 : 1;
        double reach = dir > 0 ? ride.from_x - ride.left : ride.right - ride.from_x;
        for (size_t i = 0; i < f->places.size(); i++) {
            const Place& p = f->places[i];
            if (p.x < ride.left || p.x > ride.right) continue;
            if (lift) {
                if (p.y >= ride.top - 1 && p.y <= ride.bottom + 1)
                    add_move(f, (int32_t)i, place_near(*f, column_of(*f, p.x), ride.top, 1.0));
                continue;
            }
            if (std::fabs(p.y - ride.top) > 1 || std::fabs(p.x - ride.from_x) > reach) continue;
            for (size_t k = 0; k < f->places.size(); k++)
                if (std::fabs(f->places[k].y - ride.top) <= 1 && (f->places[k].x - p.x) * dir > 0 &&
                    f->places[k].x >= ride.left && f->places[k].x <= ride.right)
                    add_move(f, (int32_t)i, (int32_t)k);
        }
    }
}

}  // namespace

void find_finishing(Finish* f, const Reach& r, const Flights& flights,
                    const std::vector<Ride>& rides, const std::function<bool(double, double)>& at_end)
{
    *f = Finish{};
    add_places(f, r);
    add_walks(f);
    add_rides(f, rides);
    for (size_t i = 0; i < f->places.size(); i++)
        if (at_end(f->places[i].x, f->places[i].y)) mark_finishing(f, (int32_t)i);
    // The flights, from the places nearest a finishing one first, toward
    // it first: most land on a place already known to finish, and the rest
    // of that place's flights are left untried. One pass is enough: a
    // flight that lands on a place not known to finish yet is kept in
    // `into`, and marks its start when that place does.
    std::vector<int32_t> order, toward(f->places.size(), 1);
    std::vector<double> distance(f->places.size(), 1e18);
    for (size_t i = 0; i < f->places.size(); i++) {
        if (f->finishes[i]) continue;
        for (size_t k = 0; k < f->places.size(); k++) {
            double dx = f->places[k].x - f->places[i].x, dy = f->places[k].y - f->places[i].y;
            if (!f->finishes[k] || std::fabs(dx) + std::fabs(dy) >= distance[i]) continue;
            distance[i] = std::fabs(dx) + std::fabs(dy);
            toward[i] = dx < 0 ? -1 : 1;
        }
        order.push_back((int32_t)i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return distance[a] < distance[b]; });
    for (int32_t i : order)
        if (!f->finishes[i]) try_flights(f, flights, i, toward[i]);
}

bool finishes_from(const Finish& f, double x, double y)
{
    int32_t i = place_near(f, column_of(f, x), y, 1.0);
    return i >= 0 && f.finishes[i];
}

std::vector<Stuck> stuck_places(const Finish& f, const Reach& r)
{
    std::vector<uint8_t> seen(f.places.size(), 0);
    std::vector<Stuck> stuck;
    for (size_t i = 0; i < r.standing.size(); i++) {
        if (!r.standing[i]) continue;
        double x = r.x0 + CELL * (double)(i % r.columns), y = CELL * (double)(i / r.columns);
        int32_t k = place_near(f, column_of(f, x), y, CELL_SLACK);
        if (k < 0) {
            stuck.push_back({{x, y}, x, x});  // no ground found there: nothing says it finishes
            continue;
        }
        if (f.finishes[k] || seen[k]) continue;
        Stuck s{f.places[k], f.places[k].x, f.places[k].x};
        std::deque<int32_t> queue{k};
        seen[k] = 1;
        while (!queue.empty()) {
            int32_t j = queue.front();
            queue.pop_front();
            s.left = std::min(s.left, f.places[j].x);
            s.right = std::max(s.right, f.places[j].x);
            for (int32_t w : f.walks[j])
                if (!seen[w] && !f.finishes[w]) seen[w] = 1, queue.push_back(w);
        }
        stuck.push_back(s);
    }
    return stuck;
}
