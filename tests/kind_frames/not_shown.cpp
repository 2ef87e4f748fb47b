#include "front/images.h"
#include "kind_frames/kind_frames.h"

// Reasons that several kinds share.
static const char* const HIDDEN_SUPPLY_POINT =
    "the supply point hides itself (frame -1) as it puts its item out";
static const char* const UNUSED_DASH_FLAME =
    "the dash flame is loaded with every set; only set 3's dashing walkers carry it";

// Every kind with a picture row that no kind frame shows, and why. The
// coverage test fails for a kind with a picture that is neither on a frame
// nor here, and for a kind listed here that a frame does show. Sets are
// numbered 0-3 (the routines' set1-set4). Each of them draws nothing in
// play, so no boss frame of tests/boss_frames holds any of them either.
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
};
