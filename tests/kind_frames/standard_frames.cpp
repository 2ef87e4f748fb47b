/*
 * Lists which kind pictures each standard frame shows: one frame per set for its large kinds, its
 * beam gun, its small kinds and its shots, all taken in areas 3, 16, 26 and 41, then one frame of
 * common effects taken in area 3. Each entry names a kind by its table (object, bullet, missile or
 * effect) and number. Some entries carry extra trailing values, such as a variant of 1, HANG or
 * FLOAT. The same kind may sit on several frames: set 1's large walker is on both set1_large and
 * set1_beam. In every frame here the entry count is at most the product of the third and fourth
 * numbers: effects has 7 × 4 = 28 entries, and set2_small has 14 entries against 5 × 3 = 15.
 * all_kind_frames joins this table with the area and moment tables into one list.
 */
#include "kind_frames/kind_frames.h"

// The standard sets' kinds, each set in an area without an event of its own
// (3, 16, 26 and 41 load sets 0-3; the frames are named by the routines'
// set1-set4): the large walkers and spiders, a gun firing its beam, the
// smaller kinds, and the set's bullets, missiles and blasts; then the
// common effects.
// clang-format off
const std::vector<KindFrame> standard_kind_frames = {
    {"set1_large", 3, 4, 1, 4, {
        {KIND_OBJECT, 2, "large walker with a beam cannon"},
        {KIND_OBJECT, 2, "large walker with a missile hatch", 1},
        {KIND_OBJECT, 4, "six-legged spider with a mortar"},
        {KIND_OBJECT, 3, "big walker with a heavy gun"},
    }},
    // A beam (bullet kind 9) and the pieces flowing along it (kind 8) come
    // only from a gun that fires at a player it has seen: the player stands
    // on the field's floor and the frame is taken while the beam fires.
    {"set1_beam", 3, 1, 1, 290, {
        {KIND_OBJECT, 2, "large walker with a beam cannon"},
    }, 100, 12},
    {"set1_small", 3, 5, 3, 4, {
        {KIND_OBJECT, 0, "walker with a lance"},
        {KIND_OBJECT, 1, "walker with an aimed gun"},
        {KIND_OBJECT, 8, "grenadier"},
        {KIND_OBJECT, 5, "running bomb"},
        {KIND_OBJECT, 6, "emplacement"},
        {KIND_OBJECT, 7, "drone"},
        {KIND_OBJECT, 10, "suicide drone"},
        {KIND_OBJECT, 11, "missile carrier"},
        {KIND_OBJECT, 16, "turret"},
        {KIND_OBJECT, 15, "land mine"},
        {KIND_OBJECT, 12, "gate"},
        {KIND_OBJECT, 13, "destructible wall"},
    }},
    {"set2_large", 16, 3, 1, 4, {
        {KIND_OBJECT, 2, "large walker"},
        {KIND_OBJECT, 14, "heavy walker with a shield arm"},
        {KIND_OBJECT, 3, "spider walker"},
    }},
    {"set2_beam", 16, 1, 1, 330, {
        {KIND_OBJECT, 2, "large walker"},
    }, 100, 12},
    {"set2_small", 16, 5, 3, 4, {
        {KIND_OBJECT, 1, "walker with an aimed gun"},
        {KIND_OBJECT, 8, "grenadier"},
        {KIND_OBJECT, 9, "pouncer"},
        {KIND_OBJECT, 5, "running bomb"},
        {KIND_OBJECT, 6, "emplacement"},
        {KIND_OBJECT, 7, "drone"},
        {KIND_OBJECT, 10, "twin-gun drone"},
        {KIND_OBJECT, 16, "turret"},
        {KIND_OBJECT, 17, "wall sensor"},
        {KIND_OBJECT, 18, "wall gun"},
        {KIND_OBJECT, 19, "sensor car"},
        {KIND_OBJECT, 15, "land mine"},
        {KIND_OBJECT, 12, "gate"},
        {KIND_OBJECT, 13, "destructible wall"},
    }},
    {"set3_large", 26, 4, 1, 4, {
        {KIND_OBJECT, 2, "large walker"},
        {KIND_OBJECT, 14, "heavy spider"},
        {KIND_OBJECT, 9, "launcher spider"},
        {KIND_OBJECT, 10, "ceiling launcher spider", 0, HANG},
    }},
    {"set3_beam", 26, 1, 1, 200, {
        {KIND_OBJECT, 2, "large walker with a beam emitter"},
    }, 100, 12},
    {"set3_small", 26, 5, 3, 4, {
        {KIND_OBJECT, 1, "small walker firing with its body"},
        {KIND_OBJECT, 8, "grenadier"},
        {KIND_OBJECT, 3, "spider walker"},
        {KIND_OBJECT, 4, "ceiling spider walker", 0, HANG},
        {KIND_OBJECT, 5, "spider bomb"},
        {KIND_OBJECT, 6, "ceiling spider bomb", 0, HANG},
        {KIND_OBJECT, 7, "winged ramming drone"},
        {KIND_OBJECT, 11, "bomb carrier"},
        {KIND_OBJECT, 0, "thunderstorm"},
        {KIND_OBJECT, 16, "lightning flash"},
        {KIND_OBJECT, 15, "land mine"},
        {KIND_OBJECT, 12, "gate"},
        {KIND_OBJECT, 13, "destructible wall"},
    }},
    {"set4_large", 41, 4, 1, 4, {
        {KIND_OBJECT, 2, "large walker"},
        {KIND_OBJECT, 3, "heavy walker with a missile pod"},
        {KIND_OBJECT, 4, "heavy walker with a shield arm"},
        {KIND_OBJECT, 11, "heavy walker with a twin beam cannon"},
    }},
    // The gunships fly in from beyond the field's edges to hover beside the
    // player.
    {"set4_gunships", 41, 2, 1, 150, {
        {KIND_OBJECT, 7, "gunship", 0, FLOAT},
        {KIND_OBJECT, 10, "claw gunship", 0, FLOAT},
    }, 320, 12},
    {"set4_beam", 41, 1, 1, 200, {
        {KIND_OBJECT, 11, "heavy walker with a twin beam cannon"},
    }, 100, 12},
    {"set4_small", 41, 5, 3, 4, {
        {KIND_OBJECT, 0, "dashing walker with a lance"},
        {KIND_OBJECT, 1, "dashing walker with an aimed gun"},
        {KIND_OBJECT, 8, "grenadier"},
        {KIND_OBJECT, 5, "small emplacement"},
        {KIND_OBJECT, 6, "emplacement with a sweeping cannon"},
        {KIND_OBJECT, 9, "evasive drone"},
        {KIND_OBJECT, 14, "smoke cloud"},
        {KIND_OBJECT, 16, "smoke cloud"},
        {KIND_OBJECT, 17, "smoke cloud"},
        {KIND_OBJECT, 18, "smoke cloud"},
        {KIND_OBJECT, 15, "land mine"},
        {KIND_OBJECT, 12, "gate"},
        {KIND_OBJECT, 13, "destructible wall"},
    }},
    {"set1_shots", 3, 5, 3, 6, {
        {KIND_BULLET, 1, "small shot"},
        {KIND_BULLET, 3, "large shot"},
        {KIND_BULLET, 5, "small shot"},
        {KIND_BULLET, 6, "grenade"},
        {KIND_BULLET, 10, "fire shell"},
        {KIND_BULLET, 11, "heavy shot"},
        {KIND_BULLET, 12, "heavy shot"},
        {KIND_MISSILE, 0, "missile"},
        {KIND_MISSILE, 1, "missile"},
        {KIND_MISSILE, 2, "missile"},
        {KIND_MISSILE, 3, "missile"},
        {KIND_EFFECT, 16, "small blast"},
        {KIND_EFFECT, 17, "small blast"},
    }},
    {"set2_shots", 16, 5, 2, 6, {
        {KIND_BULLET, 0, "accelerating shot"},
        {KIND_BULLET, 1, "small shot"},
        {KIND_BULLET, 3, "large shot"},
        {KIND_BULLET, 5, "small shot"},
        {KIND_BULLET, 6, "grenade"},
        {KIND_BULLET, 10, "small grenade"},
        {KIND_MISSILE, 0, "missile"},
        {KIND_MISSILE, 1, "missile"},
        {KIND_EFFECT, 16, "small blast"},
        {KIND_EFFECT, 17, "small blast"},
    }},
    {"set3_shots", 26, 5, 3, 6, {
        {KIND_BULLET, 1, "small shot"},
        {KIND_BULLET, 3, "large shot"},
        {KIND_BULLET, 4, "shell"},
        {KIND_BULLET, 5, "small shot"},
        {KIND_BULLET, 6, "grenade"},
        {KIND_BULLET, 10, "fire shell"},
        {KIND_BULLET, 11, "heavy shot"},
        {KIND_BULLET, 12, "homing shot"},
        {KIND_BULLET, 13, "bouncing shot"},
        {KIND_MISSILE, 0, "missile"},
        {KIND_MISSILE, 1, "missile"},
        {KIND_MISSILE, 2, "missile"},
        {KIND_EFFECT, 16, "small blast"},
        {KIND_EFFECT, 17, "small blast"},
    }},
    {"set4_shots", 41, 5, 3, 6, {
        {KIND_BULLET, 1, "small shot"},
        {KIND_BULLET, 3, "large shot"},
        {KIND_BULLET, 4, "rocket"},
        {KIND_BULLET, 5, "small shot"},
        {KIND_BULLET, 6, "grenade"},
        {KIND_BULLET, 10, "fire bomb"},
        {KIND_BULLET, 11, "heavy shot"},
        {KIND_MISSILE, 0, "missile"},
        {KIND_MISSILE, 1, "napalm"},
        {KIND_MISSILE, 2, "missile"},
        {KIND_MISSILE, 3, "missile"},
        {KIND_MISSILE, 4, "missile"},
        {KIND_MISSILE, 5, "missile"},
        {KIND_EFFECT, 16, "small blast"},
        {KIND_EFFECT, 17, "small blast"},
    }},
    {"effects", 3, 7, 4, 4, {
        {KIND_EFFECT, 0, "large blast"},
        {KIND_EFFECT, 1, "blast"},
        {KIND_EFFECT, 2, "small blast"},
        {KIND_EFFECT, 3, "smallest blast"},
        {KIND_EFFECT, 4, "ring"},
        {KIND_EFFECT, 5, "debris"},
        {KIND_EFFECT, 6, "debris"},
        {KIND_EFFECT, 7, "debris"},
        {KIND_EFFECT, 8, "casing"},
        {KIND_EFFECT, 9, "spark"},
        {KIND_EFFECT, 10, "large wall blast"},
        {KIND_EFFECT, 11, "wall blast"},
        {KIND_EFFECT, 12, "small wall blast"},
        {KIND_EFFECT, 13, "large debris"},
        {KIND_EFFECT, 14, "debris"},
        {KIND_EFFECT, 15, "small debris"},
        {KIND_EFFECT, 18, "moving blast"},
        {KIND_EFFECT, 19, "moving blast"},
        {KIND_EFFECT, 20, "moving blast"},
        {KIND_EFFECT, 21, "thrown fragment, rolling where it landed", 0, FLOAT, 1, 1, 0, 44},
        {KIND_EFFECT, 22, "bouncing piece"},
        {KIND_EFFECT, 23, "bouncing piece"},
        {KIND_EFFECT, 24, "bouncing piece"},
        {KIND_EFFECT, 25, "two-direction flash"},
        {KIND_EFFECT, 26, "smoke puff"},
        {KIND_EFFECT, 27, "large burst"},
        {KIND_EFFECT, 28, "small flash"},
        {KIND_EFFECT, 29, "hit flash"},
    }},
};
// clang-format on

std::vector<KindFrame> all_kind_frames()
{
    // The copy starts the result with the standard frames, so they come first. A fresh vector is
    // built on each call, so a caller may reorder or edit it without touching the global tables.
    // Because the tables are read only when the function runs, it should be called after static
    // initialization, not from another global's initializer.
    std::vector<KindFrame> all = standard_kind_frames;
    // The area frames are appended after the standard ones, keeping their own order. Names are not
    // checked for repeats, so a name used in two tables shows up twice in the result.
    all.insert(all.end(), area_kind_frames.begin(), area_kind_frames.end());
    // The moment frames go last. The final order is standard, then area, then moment.
    all.insert(all.end(), moment_kind_frames.begin(), moment_kind_frames.end());
    // The list is returned by value, so each caller owns its own copy.
    return all;
}
