// Area 40: the invisible enemy timetable. It sends evasive drones (standard
// kind 9) and diving drones on fixed frames, each drone announced by a
// warning arrow, and on HARD and INSANE brings the area boss once every
// other counted enemy is gone. It holds children_alive above 0 while it
// runs, so the way on waits for it.
//
// Fields used:
//   phase      frames of active life
//   counter_a  0, set at set-up and not read
//   counter_b  0 until the boss is placed, then a short count to the end
//   counter_c  the variant (spawn parameter): 0 the short timetable, else the
//              long one that brings the boss on HARD and INSANE
#include "core/dispatch_stage4.h"

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/indicators.h"

constexpr int32_t EVASIVE_DRONE_KIND = 9;
constexpr int32_t DIVING_DRONE_KIND = 27;
constexpr int32_t AREA_BOSS_KIND = 30;
constexpr double DIVING_DRONE_Y = 3168.0;
constexpr double ARROW_DY = 112.0;
constexpr int16_t ARROW_UP = 768;
constexpr int16_t SPAWN_AXIS_DOWN = 2;

// Frames (before the tick's increment) of the arrows and the evasive drones;
// the drones come 60 frames after their arrows.
struct Beat {
    int32_t first_arrow;   // arrows at first, +100, +200, +300
    int32_t end;           // the timetable ends once the new tick passes it
    int32_t dive_from;     // diving drones once the new tick passes it ...
    int32_t dive_phase;    // ... on ticks with tick % 80 == dive_phase
};
static const Beat BEAT_SHORT = {0, 560, 160, 0};
static const Beat BEAT_LONG = {50, 580, 200, 40};

static void place_evasive_drone(ObjectRecord* o)
{
    place_child_object(2, EVASIVE_DRONE_KIND, o->x, o->y, 1, 0, 0, SPAWN_AXIS_DOWN, 1);
}

static void place_diving_drone(ObjectRecord* o)
{
    double x = o->x + game_rand() % 128 - 64;
    ObjectRecord* d = place_child_object(2, DIVING_DRONE_KIND, x, DIVING_DRONE_Y, 0, 0, 0, 0, 0);
    if (!d) return;
    d->angle = 768;
    d->angle_f = 768.0;
}

static void end_timetable(ObjectRecord* o)
{
    children_alive--;
    o->state = STATE_FREE;
}

// Arrows and evasive drones at frame n of the active life.
static void beat_at(ObjectRecord* o, const Beat& beat, int32_t n)
{
    if (area_cleared == 1) return;
    for (int32_t k = 0; k < 4; k++) {
        int32_t arrow = beat.first_arrow + 100 * k;
        if (n == arrow)
            spawn_info_indicator(INFO_DANGER, o->x, o->y + ARROW_DY, ARROW_UP, nullptr, nullptr,
                                 0, 0);
        if (n == arrow + 60) place_evasive_drone(o);
    }
}

// The boss phase: once the timetable alone is left the boss comes, and the
// timetable leaves the frame after.
static void boss_phase(ObjectRecord* o)
{
    if (children_alive == 1 && o->counter_b == 0) {
        // The boss is counted only when it found a slot.
        if (area_cleared != 1) place_child_object(2, AREA_BOSS_KIND, o->x, o->y, 0, 0, 0, 0, 1);
        o->counter_b = 1;
    }
    if (o->counter_b >= 1) {
        o->counter_b++;
        if (o->counter_b > 2) end_timetable(o);
    }
}

void enemy_area40_kind31(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        children_alive++;
        o->counter_a = 0;
        o->counter_b = 0;
        o->counter_c = o->frame;
        o->frame = -1;
        o->map_flag = 1;
        // Its count is given back only by itself: the view's culls must
        // never free it while it holds the way shut.
        o->cull_margin = -1.0;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    const Beat& beat = o->counter_c == 0 ? BEAT_SHORT : BEAT_LONG;
    bool easy = difficulty < DIFFICULTY_HARD;
    beat_at(o, beat, o->phase);
    int32_t t = ++o->phase;
    bool dives = o->counter_c == 0 || easy;
    if (dives && area_cleared != 1 && t > beat.dive_from && t % 80 == beat.dive_phase)
        place_diving_drone(o);
    if (t <= beat.end) return;
    if (o->counter_c == 0 || easy)
        end_timetable(o);
    else
        boss_phase(o);
}
