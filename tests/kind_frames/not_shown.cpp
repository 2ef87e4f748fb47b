#include "front/images.h"
#include "kind_frames/kind_frames.h"

// Reasons that several kinds share.
static const char* const HIDDEN_SUPPLY_POINT =
    "the supply point hides itself (frame -1) as it puts its item out";
static const char* const UNUSED_DASH_FLAME =
    "the dash flame is loaded with every set; only set 3's dashing walkers carry it";
static const char* const JET_WHILE_JUMPING =
    "the jet flame burns only while its walker jumps, rising faster than 1.6 px a frame";
static const char* const FINAL_BOSS_CANNONS =
    "the flying final boss's cannon frames wait beyond the field's right edge until its fight "
    "calls them in";
static const char* const AIR_STRIKE_WAITS =
    "the air strike waits left of the view until the wall fight's event calls it";
static const char* const TALL_WALKING_BOSS =
    "the walking boss is about 700 px tall: area07_boss shows its legs, the rest of it is "
    "above the field";
static const char* const FLIGHT_FLYERS =
    "the flight's flyers enter from the flying view's edges and hold station by the flying "
    "player: they need the area's flight";

// Every kind with a picture row that no kind frame shows, and why. The
// coverage test fails for a kind with a picture that is neither on a frame
// nor here, and for a kind listed here that a frame does show. Sets are
// numbered 0-3 (the routines' set1-set4). No boss frame of
// tests/boss_frames holds any of them.
const std::vector<KindNotShown> kinds_not_shown = {
    // Never drawn: the row is loaded, but nothing draws it.
    {IT_ENEMY, 0, 14,
     "no routine: a record of it never leaves its new state, and only active "
     "records are drawn"},
    {IT_ENEMY, 0, 23, HIDDEN_SUPPLY_POINT},
    {IT_ENEMY, 1, 23, HIDDEN_SUPPLY_POINT},
    {IT_ENEMY, 2, 23, HIDDEN_SUPPLY_POINT},
    {IT_ENEMY, 3, 23, HIDDEN_SUPPLY_POINT},
    {IT_PART, 1, 23, UNUSED_DASH_FLAME},
    {IT_PART, 2, 23, UNUSED_DASH_FLAME},
    {IT_PART, 13, 25,
     "the carriers' leg picture is loaded, but area 13's second carrier has "
     "no legs"},
    // Invisible controllers (frame -1): their row holds only a marker picture.
    {IT_ENEMY, 2, 0,
     "the thunderstorm controller is invisible; its lightning flashes (kind 16) "
     "are on set3_small"},
    {IT_ENEMY, 6, 25, "the distant battle's director is invisible; its battle is area06_battle"},
    {IT_ENEMY, 8, 28, "the distant cliffs' spawner is invisible; its cliffs are on area08"},
    {IT_ENEMY, 37, 27, "the cargo spawner is invisible"},
    {IT_ENEMY, 38, 24,
     "the distant battle's controller is invisible; its troops, shots and "
     "blasts are on area38"},
    {IT_ENEMY, 42, 29, "the climb's timetable is invisible"},
    // Drawn only in a moment of play the frames' few frames do not reach.
    {IT_PART, 0, 15, "the suicide drone's trail burns only in its dive at the player"},
    {IT_PART, 0, 22, JET_WHILE_JUMPING},
    {IT_PART, 1, 22, JET_WHILE_JUMPING},
    {IT_PART, 2, 22, JET_WHILE_JUMPING},
    {IT_PART, 3, 22, JET_WHILE_JUMPING},
    {IT_PART, 40, 30, "the diving drone's trail burns only in its dive"},
    {IT_PART, 22, 28,
     "the tentacle's claw comes out only to grab a player standing by the pit "
     "wall"},
    {IT_PART, 22, 31, "the tentacle boss's death picture shows only as it dies"},
    {IT_ENEMY, 26, 26, "the closing blast shows only once the area is cleared"},
    {IT_PART, 37, 31,
     "the beams strike the convoy's carriers only in the break-up at the "
     "area's clear"},
    {IT_PART, 42, 31, FINAL_BOSS_CANNONS},
    {IT_PART, 42, 34, FINAL_BOSS_CANNONS},
    // Drawn only in a scene the area's own event starts, which a frame built
    // from placed records does not run.
    {IT_ENEMY, 8, 32,
     "a bomb bursts at the near cliff's height, which the cliff publishes: "
     "placed before the cliffs run, it bursts at once; the bombers drop theirs "
     "only in the bombing the area's event starts"},
    {IT_PART, 8, 34,
     "a cliff's damaged pieces show only in the bombing, 260 frames after the "
     "area's event"},
    {IT_PART, 38, 24, AIR_STRIKE_WAITS},
    {IT_PART, 38, 25, AIR_STRIKE_WAITS},
    // Scenes that cannot be built small.
    {IT_PART, 7, 25, TALL_WALKING_BOSS},
    {IT_PART, 7, 26, TALL_WALKING_BOSS},
    {IT_PART, 7, 27, TALL_WALKING_BOSS},
    {IT_PART, 7, 28, TALL_WALKING_BOSS},
    {IT_PART, 7, 29, TALL_WALKING_BOSS},
    {IT_PART, 7, 30, TALL_WALKING_BOSS},
    {IT_ENEMY, 25, 27, FLIGHT_FLYERS},
    {IT_ENEMY, 25, 28, FLIGHT_FLYERS},
    {IT_ENEMY, 25, 29, FLIGHT_FLYERS},
    {IT_ENEMY, 25, 30, FLIGHT_FLYERS},
    {IT_PART, 25, 24, FLIGHT_FLYERS},
    {IT_PART, 25, 25, FLIGHT_FLYERS},
    {IT_PART, 25, 26, FLIGHT_FLYERS},
    {IT_PART, 25, 27, FLIGHT_FLYERS},
    {IT_PART, 35, 26,
     "the walking boss's weak point comes out only after it has leapt and "
     "landed on the player in its arena (area35 shows its rise)"},
    {IT_BULLET, 35, 16,
     "the walking boss's laser is held by its emitters only in the fight "
     "after its landing"},
};
