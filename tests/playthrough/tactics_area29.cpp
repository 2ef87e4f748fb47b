// Area 29: the mech stands on the hovering aircraft, high over a ground
// that lies below the kill line, and shoots the flying fortress's weak
// point with the strongest weapon it owns. When the aircraft under it is
// the one the fortress is sent to next (or near it), it hops
// on along the line to the right, out of the reach of the fortress's next
// visit, before the fortress gets there.
#include <cmath>

#include "core/game_state.h"
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

constexpr int16_t AIRCRAFT_KIND = 24;
constexpr int16_t FORTRESS_KIND = 25;
constexpr int16_t WEAK_POINT_KIND = 32;
constexpr double CENTRE_SLACK = 24.0;
constexpr double AIM_PAST = 1.7;
constexpr double TAKE_OFF_FROM_CENTRE = 64.0;
const int16_t WEAPON_ORDER[] = {WEAPON_RAILGUN, WEAPON_ROCKET,  WEAPON_MISSILE, WEAPON_AS_RIFLE,
                                WEAPON_SHOTGUN, WEAPON_LIGHTNING, WEAPON_GRENADE, WEAPON_HANDGUN};

constexpr double FORTRESS_REACH = 400.0;   // how far past its point the fortress's visit breaks aircraft
constexpr int32_t NAMING_FRAMES = 960;      // the area names the next aircraft this often
constexpr int32_t HOP_LEAD = 200;           // frames ahead of a naming that the mech moves on

const ObjectRecord* aircraft_under_player()
{
    if (player_platform < 0 || player_platform >= OBJECT_POOL_SIZE) return nullptr;
    const ObjectRecord& o = object_pool[player_platform];
    return o.state == STATE_ACTIVE && o.kind == AIRCRAFT_KIND ? &o : nullptr;
}

const ObjectRecord* intact_aircraft(int32_t index)
{
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == AIRCRAFT_KIND && o.counter_b == index) return &o;
    return nullptr;
}

// The intact aircraft of the lowest index above the given one.
const ObjectRecord* next_aircraft(int32_t index)
{
    const ObjectRecord* best = nullptr;
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == AIRCRAFT_KIND && o.counter_b > index &&
            (!best || o.counter_b < best->counter_b))
            best = &o;
    return best;
}

// The aircraft the fortress will be sent to next, as the area names them.
int32_t next_named_index()
{
    int32_t next = area_event_state + 1;
    if (next <= area_event_counter) next = area_event_counter + 1;
    return next;
}

// The aircraft the fortress is sent to, or, shortly before the area names
// the next one, that one.
int32_t threatened_index()
{
    bool naming_soon = frame_counter % NAMING_FRAMES >= NAMING_FRAMES - HOP_LEAD;
    return naming_soon ? next_named_index() : area_event_state;
}

// An aircraft the fortress's visit may break: the one it is sent to (or an
// earlier one), or one within its reach past that one.
bool in_danger(const ObjectRecord* a)
{
    int32_t threatened = threatened_index();
    if (a->counter_b <= threatened) return true;
    const ObjectRecord* target = intact_aircraft(threatened);
    return target && a->x - target->x < FORTRESS_REACH;
}

// The intact aircraft nearest the mech in x among those not yet named.
const ObjectRecord* nearest_aircraft()
{
    const ObjectRecord* best = nullptr;
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == AIRCRAFT_KIND && o.counter_b > area_event_state &&
            (!best || std::fabs(o.x - player_x) < std::fabs(best->x - player_x)))
            best = &o;
    return best;
}

const ObjectRecord* home = nullptr;   // the aircraft the mech means to stand on

void enter() { home = nullptr; }

void keep_over(const ObjectRecord* a)
{
    if (player_x < a->x - CENTRE_SLACK) bot_walk(1);
    else if (player_x > a->x + CENTRE_SLACK) bot_walk(-1);
    else bot_walk(0);
}

void move_about()
{
    const ObjectRecord* under = aircraft_under_player();
    if (under) home = under;
    if (!home || home->state != STATE_ACTIVE || home->kind != AIRCRAFT_KIND) {
        home = nearest_aircraft();
        if (!home) return;
    }
    if (under && in_danger(under)) {
        const ObjectRecord* next = next_aircraft(under->counter_b);
        if (next) {
            home = next;
            // Run to the right end and jump across.
            bot_walk(1);
            if (player_x > under->x + TAKE_OFF_FROM_CENTRE) bot_jump();
            return;
        }
    }
    keep_over(home);
}

bool fight_fortress()
{
    bot_prefer_weapons(WEAPON_ORDER, (int)(sizeof WEAPON_ORDER / sizeof WEAPON_ORDER[0]));
    const ObjectRecord* fortress = bot_find_object(FORTRESS_KIND);
    const PartRecord* weak = fortress ? bot_find_part(fortress, WEAK_POINT_KIND) : nullptr;
    // It aims along the line to the weak point, well past it: the view then
    // leans toward the fortress and shows its whole length.
    if (weak && weak->state == STATE_ACTIVE)
        bot_aim_at(player_x + AIM_PAST * (weak->x - player_x), player_y + AIM_PAST * (weak->y - player_y));
    else if (!bot_fight_nearest()) bot_aim_at(player_x - 240, player_y - 24);
    move_about();
    return true;
}

const AreaTactic tactic = {29, "boss", nullptr, enter, fight_fortress, 0};
TacticRegistration registration(tactic);

}  // namespace
