// The area-9 spider boss: where its parts sit in the body's lists and what
// the parts read of the body.
//
// Body fields the parts read: step (-1 entering, then the attack cycle 0-3:
// the head and the cannons fire only in 0), awareness (2 while the elevator
// has not started), angle, body_dy (bob). The head's charge is its aux_s1;
// a hatch's order to throw a shell is its aux_s1 (1), given by the body.
#pragma once

#include <cstdint>

constexpr int32_t SPIDER_LEGS = 6;
constexpr int32_t SPIDER_LEG_SEGMENTS = 3;            // list A 0-17, three per leg
constexpr int32_t SPIDER_LIST_B_LEFT_HATCH = 0;
constexpr int32_t SPIDER_LIST_B_RIGHT_HATCH = 1;
constexpr int32_t SPIDER_LIST_B_LEFT_CANNON = 2;
constexpr int32_t SPIDER_LIST_B_RIGHT_CANNON = 3;
constexpr int32_t SPIDER_LIST_B_HEAD = 4;

constexpr int16_t SPIDER_ENTERING = -1;
constexpr int16_t SPIDER_ATTACKING = 0;               // cycle step in which the head and cannons fire
constexpr int16_t SPIDER_FAST_HATCHES = 2;

constexpr int16_t SPIDER_FALLING = 4;
constexpr int16_t SPIDER_WRECK = 5;                   // rides the falling elevator down
