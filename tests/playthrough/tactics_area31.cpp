// Areas 31 and 33, the press works: presses beat down onto the walkway, and
// an arena at the end is closed by a gate until its gunners, its arrow
// spawners and all they sent are gone. The mech waits short of a press until
// its head will stay above the mech's height for as long as the mech needs
// to walk through, and never stops beneath one.
//
// Area 34 ends the same way: its arena's gate opens once the timed spawners
// and all they sent are gone.
//
// In all three the mech fights short of a closed gate: jumping against it,
// it would stand on the gate and be squeezed against the wall above as the
// gate opens.
#include "core/balance.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"
#include "tactics_arena.h"

constexpr int16_t KIND_PRESS = 28;
constexpr int16_t POLE_FRAME = 0;     // heads have frame 1
constexpr int16_t PRESS_DOWN = 0;     // orientation of a press beating down
constexpr double HEAD_REACH = 104.0;  // head half width, the mech's, a margin
constexpr double LOW_LINE = 72.0;     // the mech's height and a margin above the floor
constexpr double APPROACH = 128.0;    // the mech waits within this of the head
constexpr double WALK_SPEED = 3.0;
constexpr double SPARE_FRAMES = 10.0;
constexpr int32_t STROKE_START = 32;  // a stroke moves 31 frames after its beat
constexpr int32_t PERIOD = 220, ARMED_DELAY = 40;
constexpr int16_t KIND_GATE = 12;
constexpr int32_t GATE_CLOSED = 0;
constexpr double GATE_KEEP_OFF = 96.0;  // the mech waits this far short of a closed gate

static double crush_speed()
{
    if (difficulty == DIFFICULTY_EASY) return 2.4;
    return difficulty == DIFFICULTY_NORMAL ? 3.2 : 4.8;
}

// Frames until the head of a press beating down next hangs lower than the
// mech above the floor it slams onto; 0 while it does.
static double frames_until_low(const ObjectRecord& p)
{
    double low = p.aux_d2 - LOW_LINE;  // the pole's y from which the head is low
    if (p.y > low) return 0.0;
    double speed = crush_speed() * p.aux_d3;
    bool crushing = p.counter_a == p.counter_c;
    if (crushing && p.counter_b >= STROKE_START) return (low - p.y) / speed;
    double from_top = (low - p.aux_d1) / speed;
    if (crushing && p.counter_b > 0) return STROKE_START - p.counter_b + from_top;
    int32_t to_beat;
    if (p.step < 0) {
        to_beat = scale_by_difficulty(1, ARMED_DELAY, 0);  // armed as the mech comes near
    } else {
        int32_t period = scale_by_difficulty(2, PERIOD, 0);
        to_beat = (period > PERIOD ? period : PERIOD) - p.step;
    }
    return to_beat + STROKE_START - 1 + from_top;
}

// The nearest press beating down whose head the mech is under or close to.
static const ObjectRecord* press_ahead()
{
    const ObjectRecord* best = nullptr;
    for (const ObjectRecord& o : object_pool) {
        if (o.state != STATE_ACTIVE || o.kind != KIND_PRESS || o.frame != POLE_FRAME ||
            o.phase != PRESS_DOWN)
            continue;
        if (player_x < o.x - HEAD_REACH - APPROACH || player_x > o.x + HEAD_REACH) continue;
        if (!best || o.x < best->x) best = &o;
    }
    return best;
}

// Holds the mech back from a closed gate it has come up to.
static bool hold_short_of_closed_gate()
{
    for (const ObjectRecord& o : object_pool) {
        if (o.state != STATE_ACTIVE || o.kind != KIND_GATE || o.counter_b != GATE_CLOSED) continue;
        if (player_x < o.x - GATE_KEEP_OFF || player_x > o.x) continue;
        bot_walk(-1);
        bot_fight_nearest();
        return true;
    }
    return false;
}

static bool step()
{
    if (hold_short_of_closed_gate()) return true;
    const ObjectRecord* press = press_ahead();
    if (!press) return false;
    double right = press->x + HEAD_REACH;
    if (press->step < 0) {
        // A press waiting for the mech is armed by walking up to it; its
        // first stroke then comes late enough to be timed as any other.
        bot_walk(1);
        bot_fight_nearest();
        return true;
    }
    double low_in = frames_until_low(*press);
    double through = (right - player_x) / WALK_SPEED;
    if (low_in > through + SPARE_FRAMES) bot_walk(1);
    else if (player_x < press->x - HEAD_REACH) bot_walk(0);
    else bot_walk(through < low_in ? 1 : -1);  // beneath it: out by the way that is open
    bot_fight_nearest();
    return true;
}

static const AreaTactic area31 = {31, "arena", arena_gate_opened, forget_arena_gates, step, 0};
static const AreaTactic area33 = {33, "arena", arena_gate_opened, forget_arena_gates, step, 0};
static const AreaTactic area34 = {34, "arena", arena_gate_opened, forget_arena_gates, step, 0};
static TacticRegistration registrations[] = {TacticRegistration(area31), TacticRegistration(area33),
                                             TacticRegistration(area34)};
