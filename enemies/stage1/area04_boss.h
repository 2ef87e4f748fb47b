// The area-4 boss's body and its parts (also carried by the area-8 boss):
// where the parts sit in the body's lists and the body's states after its
// destruction.
//
// What the parts read of the body: step (0 arriving, 1 hovering, 2 missile
// volley: the guns fire only while it is 1), angle (body tilt), state (5:
// burst on the elevator); the hatches' order is their aux_s1 (0 closed,
// 1 open), written by the body.
#pragma once

#include <cstdint>

constexpr int32_t BOSS_LIST_A_CORE = 2;        // list A 0 and 1 hold the arms
constexpr int32_t BOSS_LIST_B_LEFT_HATCH = 0;
constexpr int32_t BOSS_LIST_B_RIGHT_HATCH = 1;
constexpr int32_t BOSS_LIST_B_LEFT_GUN = 2;
constexpr int32_t BOSS_LIST_B_RIGHT_GUN = 3;

constexpr int16_t BOSS_FALLING = 4;            // the wreck drops onto the elevator
constexpr int16_t BOSS_BURST = 5;              // burst on the elevator floor; freed next frame
