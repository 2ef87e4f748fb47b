// The area-17 boss: a large four-legged walker with a gun, a beam cannon
// (its weak point) and three shell launchers, running a 1300-frame cycle of
// attack phases. Where its parts sit in the body's lists and what they read
// of the body.
//
// Body fields:
//   step       attack phase 0-3 of the 1300-frame cycle
//   phase      distance choice 0-2 (keeps 320, 440 or 560 px from the player)
//   counter_a  shell volley clock: 0 idle, else frames since the volley began
//   counter_b  shell pattern 0-4
//   aux_d1     how far the wreck has fallen
// Each weapon's mode is its aux_s1; the part files list the fields their
// parts keep.
#pragma once

#include <cstdint>

constexpr int32_t A17_ENTRY_GUN = 6;          // list A
constexpr int32_t A17_ENTRY_CANNON = 7;       // list A
constexpr int32_t A17_ENTRY_LAUNCHER_FIRST = 8;  // list A 8-10
constexpr int32_t A17_ENTRY_LAUNCHER_LAST = 10;
constexpr int32_t A17_ENTRY_NEAR_HIP = 0;     // list B: the gait reference

// Attack phases by the cycle frame.
constexpr int16_t A17_PHASE_GUNS = 0;         // gun and cannon fire
constexpr int16_t A17_PHASE_GUN_ONLY = 1;
constexpr int16_t A17_PHASE_SHELLS = 2;       // shell volleys; the cannon turns to 512
constexpr int16_t A17_PHASE_QUIET = 3;

constexpr int16_t A17_WRECK_FALLING = 4;
constexpr int16_t A17_WRECK_LANDED = 5;
