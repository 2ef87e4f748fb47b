// Area 18: the pit is crossed by hopping over the platforms that hang from
// chains (each falls once stood on); on the waiting train the mech walks to
// the riding car at its head and stands while the train carries it out of
// view, where the car calls in the train boss. The area ends when the train
// and the boss have gone.
#include "core/objects.h"
#include "core/progress.h"
#include "front/input.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr double PIT_LEFT_X = 3200.0;     // the pit's edges
constexpr double PIT_RIGHT_X = 3712.0;
constexpr double TAKE_OFF_MARGIN = 8.0;   // jump this close to the edge
constexpr int32_t HOP_FRAMES = 15;        // jump held: about four columns
constexpr int32_t LEAP_FRAMES = 40;       // with the booster: onto the far side
constexpr double RIDE_START_X = 4512.0;
constexpr int16_t HANGING_PLATFORM_KIND = 24;
constexpr int16_t TRAIN_CAR_KIND = 25;
constexpr double PLATFORM_HALF_WIDTH = 48.0;
constexpr double LANDING_PAST_PIT = 64.0;
constexpr double STEER_SLACK = 6.0;

double landing_x;   // where the hop in progress should come down

bool on_hanging_platform()
{
    return player_motion == 0 && player_platform >= 0 &&
           object_pool[player_platform].kind == HANGING_PLATFORM_KIND;
}

// The next platform still hanging ahead, or the ground beyond the pit.
double next_landing_x()
{
    double best = PIT_RIGHT_X + LANDING_PAST_PIT;
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == HANGING_PLATFORM_KIND && o.phase == 0 &&
            o.x > player_x + PLATFORM_HALF_WIDTH && o.x < best)
            best = o.x;
    return best;
}

// Hops from the edge to each platform in turn and on to the far side,
// steering in the air toward the middle of the next landing.
bool cross_the_pit()
{
    if (on_hanging_platform() || player_x >= PIT_LEFT_X - TAKE_OFF_MARGIN) {
        double next = next_landing_x();
        if (bot_leap(next > PIT_RIGHT_X ? LEAP_FRAMES : HOP_FRAMES)) landing_x = next;
    }
    if (player_motion == 0) {
        if (!on_hanging_platform()) bot_hold(SCAN_RIGHT);
    } else if (player_x < landing_x - STEER_SLACK) {
        bot_hold(SCAN_RIGHT);
    } else if (player_x > landing_x + STEER_SLACK) {
        bot_hold(SCAN_LEFT);
    }
    return true;
}

void enter() { landing_x = 0.0; }

bool step()
{
    // Armed and on the riding car: stand and be carried.
    if (area_event_state >= 0 && player_x + player_hit_dx[0] >= RIDE_START_X) return true;
    if (player_x > PIT_LEFT_X - 48.0 && player_x < PIT_RIGHT_X) return cross_the_pit();
    return false;
}

// The ride has begun once the armed train moves.
bool train_moving()
{
    if (area_event_state < 0) return false;
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == TRAIN_CAR_KIND && o.vx > 0.0) return true;
    return false;
}

const AreaTactic tactic = {18, "ride", train_moving, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
