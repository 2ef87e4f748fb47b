// Area 29, the sky ride: what the flying fortress and its weapons share.
//
// Fields used by the fortress (object kind 25):
//   step       flight phase: 0 approach, 1 brake, 2 attack, 3 leave
//   phase      weapon set: 0 cannons, 1 missile salvo (taken in turn)
//   aux_d0     flight speed along angle_f, the heading
// Each weapon part's aux_s1 is its trigger, a counter from 1 while the
// weapon fires (0 idle); area29_fortress.cpp and area29_cannons.cpp tell
// what each counts.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

constexpr int32_t AREA29_FORTRESS = 25;     // object kind of the fortress
constexpr int32_t AREA29_SHELL = 16;        // bullet kind of the big cannon
constexpr int32_t AREA29_HOMING_A = 17;     // homing shots of the small cannons
constexpr int32_t AREA29_HOMING_B = 18;

// Flight phases of the fortress.
constexpr int16_t FORTRESS_APPROACH = 0;
constexpr int16_t FORTRESS_BRAKE = 1;
constexpr int16_t FORTRESS_ATTACK = 2;
constexpr int16_t FORTRESS_LEAVE = 3;

// Weapon sets, taken in turn at each visit.
constexpr int32_t WEAPONS_CANNONS = 0;
constexpr int32_t WEAPONS_MISSILES = 1;

// True while the fortress attacks with the given weapon set: its weapons
// arm only then.
bool fortress_arms(const PartRecord* part, int32_t weapon_set);
