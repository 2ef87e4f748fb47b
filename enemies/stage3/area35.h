// Area 35: the walking boss that closes stage 3, its legs, weapons and the
// ground pieces and buildings of its arena.
//
// Fields used (the boss's generic words, for every area-35 file):
// Body (object kind 24) words, some read or written by its parts:
//   step         intro phases -100 wait, -99 rise, -98 crouch, -97 leap,
//                -9 fall, -8 landing squat, -7 recover; combat phases 0-3
//                (0 cannons and launcher fire, 2 lasers held; t = ticks % 1400)
//   ticks        frame counter (reset at each intro phase change)
//   body_dy      how far the body sits down (parts add it); leg_dy its copy
//   phase        intro: saved body_dy; combat: next walk target 0-5
//   counter_a    pause counter (60 on arrival at a walk target)
//   counter_b    salvo clock, 0 while no gun salvo runs
//   counter_c    salvo pattern 1-7, read by the guns
//   aux_d1       walk target x
//   aux_d2       vertical speed of the intro moves / landing squat speed
//   aux_d3       depth of the landing squat
//   aux_d4       cleared when the intro ends; not read
//   aux_d0       the shared walk's move factor (cleared at set-up)
//   bright       255 until the leap ends, then 192
//   timer        landing dip (set by the legs, counted down by the core)
//   frame        0 alive, 1 wreck
// Command word (aux_s1) of the parts, set by the body:
//   emitters     140 when combat phase 2 starts (their laser sequence); the
//                body stops walking while the left emitter's word is above 0
//                and runs its gun salvos while it is exactly 48
//   guns         1 to fire one salvo shot (pairs 0, 1, 2 in that order)
//   lamp         copied from the launcher's word; the body clears the
//                launcher's word once it reaches 32
// The weak point sets the body's die_flag when it is destroyed.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Object kinds of area 35.
constexpr int32_t AREA35_BOSS = 24;
constexpr int32_t AREA35_GROUND_PIECE = 25;
constexpr int32_t AREA35_BLAST = 26;
constexpr int32_t AREA35_BUILDING = 27;

// Part kinds of the boss.
constexpr int32_t AREA35_PART_LEG = 24;
constexpr int32_t AREA35_PART_ARMOUR = 25;
constexpr int32_t AREA35_PART_WEAK_POINT = 26;
constexpr int32_t AREA35_PART_EMITTER = 27;
constexpr int32_t AREA35_PART_CANNON = 28;
constexpr int32_t AREA35_PART_LAUNCHER = 29;
constexpr int32_t AREA35_PART_GUN = 30;
constexpr int32_t AREA35_PART_LAMP = 21;  // the stage's standard lamp

// Positions in list A (far side, drawn behind the body).
constexpr int32_t AREA35_A_FAR_LEFT_HIP = 0;
constexpr int32_t AREA35_A_FAR_RIGHT_HIP = 3;
constexpr int32_t AREA35_A_ARMOUR = 10;
constexpr int32_t AREA35_A_CANNON_LEFT = 11;
constexpr int32_t AREA35_A_CANNON_RIGHT = 12;
constexpr int32_t AREA35_A_LAUNCHER = 13;
constexpr int32_t AREA35_A_LAMP = 14;
constexpr int32_t AREA35_A_COUNT = 15;

// Positions in list B (near side).
constexpr int32_t AREA35_B_NEAR_LEFT_HIP = 0;
constexpr int32_t AREA35_B_NEAR_LEFT_THIRD = 2;
constexpr int32_t AREA35_B_NEAR_RIGHT_HIP = 3;
constexpr int32_t AREA35_B_NEAR_RIGHT_THIRD = 5;
constexpr int32_t AREA35_B_WEAK_POINT = 10;
constexpr int32_t AREA35_B_EMITTER_LEFT = 11;
constexpr int32_t AREA35_B_EMITTER_RIGHT = 12;
constexpr int32_t AREA35_B_GUN_FIRST = 13;  // guns 13-18: pairs (13,14) (15,16) (17,18)
constexpr int32_t AREA35_B_COUNT = 19;

// Intro phases of the body (step); combat phases are 0-3.
constexpr int16_t AREA35_PHASE_WAIT = -100;
constexpr int16_t AREA35_PHASE_RISE = -99;
constexpr int16_t AREA35_PHASE_CROUCH = -98;
constexpr int16_t AREA35_PHASE_LEAP = -97;
constexpr int16_t AREA35_PHASE_FALL = -9;
constexpr int16_t AREA35_PHASE_SQUAT = -8;
constexpr int16_t AREA35_PHASE_RECOVER = -7;
constexpr int16_t AREA35_PHASE_FIRE = 0;    // cannons and launcher fire
constexpr int16_t AREA35_PHASE_LASERS = 2;  // emitters hold their beams

// Emitter command value that starts the laser sequence, and the value at
// which the beam is held (gun salvos run then).
constexpr int16_t AREA35_LASER_START = 140;
constexpr int16_t AREA35_LASER_HOLD = 48;

// Ground the arena pieces stand on.
constexpr double AREA35_GROUND_Y = 576.0;
