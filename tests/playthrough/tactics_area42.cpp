// Area 42, the final fight. The mech walks onto the lift's doors and waits
// for the lift to carry it up to the first form's chest; from the lift's
// right end it hops and slashes the weak point with the blade, firing
// whenever the blade rests. Once the second form has walked it into place
// and the booster has docked, the controls stay taken while the climb lasts;
// then the mech flies low in the view (the falling platforms must break on
// the boss, not on it) until the second form's weak point opens, and flies
// in to slash and shoot it; on HARD and INSANE it then hunts the escort
// machine. Whatever closes in to threaten it is shot first.
#include <cmath>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "enemies/stage4/area42_boss.h"
#include "front/input.h"
#include "play_tactics.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

// The area's own script is long: the lift, the second form's entry and the
// climb take some 2500 frames of the fight's 6000 or so.
constexpr int32_t FRAME_LIMIT = 12000;
constexpr double THREAT_DISTANCE = 160.0;   // missiles nearer than this are shot first
constexpr double LIFT_END = 184.0;          // where on the lift it fights, right of its middle
constexpr double STAND_TOLERANCE = 3.0;
constexpr double FLY_TOLERANCE = 6.0;
constexpr double LOW_FLIGHT = 72.0;         // above the view's bottom while the terrain falls
constexpr double LOW_FLIGHT_X = 256.0;      // right of the view's left edge
// The blade's arc ends ahead of the mech and above it: a target this far
// right of it and this far above its blade is struck.
constexpr double SLASH_DX = 75.0, SLASH_DY = 13.0;
constexpr double SLASH_REACH_X = 150.0;     // the hop starts once the weak point is this near
// A hop from the lift: the jump is held this many frames, the blade drawn
// on the given frame, so that its arc ends at the top of the hop.
constexpr int32_t HOP_HOLD = 6;
constexpr int32_t HOP_SLASH_AT = 2;

int32_t hop_frame = -1;   // frames into a hop, -1 when on the ground

// The final end: the second form's fall (EASY, NORMAL) or the escort's
// (HARD, INSANE) leaves no exit side; the first form's landing opens one.
bool boss_down() { return boss_defeated == 1 && scroll_unlock_direction == -1; }

void enter() { hop_frame = -1; }

const ObjectRecord* live(int16_t kind)
{
    const ObjectRecord* o = bot_find_object(kind);
    return o && o->state == STATE_ACTIVE ? o : nullptr;
}

// The open weak point of a form, or null while it is shut or gone.
const PartRecord* open_weak_point(const ObjectRecord* form, int32_t position)
{
    if (!form) return nullptr;
    const PartRecord* p = a42_part(form, false, position);
    return p && hit_mode_shootable(p->hit_mode) && p->hp > 0 ? p : nullptr;
}

// An enemy missile closing in, or null.
const EnemyMissileRecord* near_missile()
{
    for (const EnemyMissileRecord& m : enemy_missile_pool) {
        if (m.state != 2 || m.hp <= 0) continue;
        if (std::hypot(m.x - player_x, m.y - player_y) < THREAT_DISTANCE) return &m;
    }
    return nullptr;
}

// Aims at what threatens the mech, else at the target, and fires.
void shoot(double x, double y)
{
    const EnemyMissileRecord* m = near_missile();
    if (m) bot_aim_at(m->x, m->y);
    else bot_aim_at(x, y);
}

void slash()
{
    if (blade_timer == 0) bot_tap(BOT_MOUSE_RIGHT);
}

// Walking to x and standing there, without the usual hop over what stops
// the walk (a hop off the lift's edge would be a fall).
void stand_at(double x)
{
    if (player_x < x - STAND_TOLERANCE) bot_hold(SCAN_RIGHT);
    else if (player_x > x + STAND_TOLERANCE) bot_hold(SCAN_LEFT);
}

// Flying toward (x, y) in the eight directions of free flight.
void fly_to(double x, double y)
{
    if (player_x < x - FLY_TOLERANCE) bot_hold(SCAN_RIGHT);
    else if (player_x > x + FLY_TOLERANCE) bot_hold(SCAN_LEFT);
    if (player_y > y + FLY_TOLERANCE) bot_hold(key_bindings[KEY_JUMP]);
    else if (player_y < y - FLY_TOLERANCE) bot_crouch();
}

// A hop straight up with a slash at its top; true while one is under way.
bool hop_and_slash(bool start)
{
    if (hop_frame < 0) {
        if (!start || player_motion != 0 || blade_timer != 0) return false;
        hop_frame = 0;
    }
    if (hop_frame < HOP_HOLD) bot_hold(key_bindings[KEY_JUMP]);
    if (hop_frame == HOP_SLASH_AT) slash();
    hop_frame++;
    if (hop_frame > HOP_HOLD && player_motion == 0) hop_frame = -1;
    return true;
}

const ObjectRecord* lift_platform()
{
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == AREA42_KIND_LIFT && o.frame == 0) return &o;
    return nullptr;
}

// Before the climb: onto the lift over the opening, up with it, and at the
// first form's weak point from the lift's right end.
void fight_on_the_ground()
{
    const ObjectRecord* lift = lift_platform();
    bool up = area_event_value >= AREA42_LIFT_ARRIVED;
    if (lift) stand_at(lift->x + (up ? LIFT_END : 0.0));
    const PartRecord* weak = open_weak_point(live(A42_FIRST_FORM), A42_1_A_WEAK);
    if (!weak) {
        bot_fight_nearest();
        return;
    }
    double wy = weak->y + weak->body_dy;
    shoot(weak->x, wy);
    bool near = lift && std::fabs(player_x - (lift->x + LIFT_END)) <= STAND_TOLERANCE &&
                weak->x - player_x < SLASH_REACH_X;
    hop_and_slash(near);
}

// The climb: low in the view while the terrain falls, then in at the
// second form's weak point; then at the escort machine.
void fight_in_flight()
{
    const PartRecord* weak = open_weak_point(bot_find_object(A42_SECOND_FORM), A42_2_A_WEAK);
    const ObjectRecord* escort = live(AREA42_KIND_ESCORT);
    if (weak) {
        double wy = weak->y + weak->body_dy;
        fly_to(weak->x - SLASH_DX, wy + SLASH_DY);
        shoot(weak->x, wy);
        if (std::fabs(player_x - (weak->x - SLASH_DX)) < 2 * FLY_TOLERANCE) slash();
        return;
    }
    if (escort) {
        fly_to(escort->x - SLASH_DX, escort->y + SLASH_DY);
        shoot(escort->x, escort->y);
        if (std::hypot(escort->x - SLASH_DX - player_x, escort->y + SLASH_DY - player_y) < 24)
            slash();
        return;
    }
    fly_to(scroll_limit_left + LOW_FLIGHT_X, scroll_limit_bottom - LOW_FLIGHT);
    bot_fight_nearest();
}

bool step()
{
    // Cleared, or the controls taken: nothing to press.
    if (area_cleared == 1 || ride_mode != 0) return true;
    if (flight_mode == 1) fight_in_flight();
    else fight_on_the_ground();
    return true;
}

const AreaTactic tactic = {42, "boss", boss_down, enter, step, FRAME_LIMIT};
TacticRegistration registration(tactic);

}  // namespace
