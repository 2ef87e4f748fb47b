// Area 42's escort machine: the images that give its pieces (part kind 32)
// their roles, and where the machine lists the pieces it steers.
#pragma once

#include <cstdint>

constexpr int32_t ESCORT_LIMB_ROOT = 0;     // three swinging segments
constexpr int32_t ESCORT_LIMB_MIDDLE = 1;
constexpr int32_t ESCORT_LIMB_END = 2;
constexpr int32_t ESCORT_UPPER_ARM = 3;
constexpr int32_t ESCORT_GUN = 4;
constexpr int32_t ESCORT_LIMB_TIP = 5;      // glows between images 5 and 6
constexpr int32_t ESCORT_LIMB_TIP_LAST = 6;
constexpr int32_t ESCORT_LASER_EMITTER = 7; // no picture

constexpr int32_t ESCORT_GUN_POSITION = 5;   // in list B
constexpr int32_t ESCORT_LASER_POSITION = 4; // in list A
