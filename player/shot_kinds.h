// Small steps the shot kinds' routines share (the routines themselves are
// declared with the slots in player/shots.h).
#pragma once

#include <cstdint>

constexpr int16_t SHOT_FLASH_NONE = 100;      // shot_flash_frame of a shot without a muzzle flash
constexpr int16_t SHOT_FLASH_HIDDEN = 99;     // the same for pieces that only draw
constexpr int32_t SHOT_IMPACT_EFFECT = 18;    // impact effect kind of bullets and missiles
constexpr int32_t SHOT_SMOKE_EFFECT = 26;

// Hit points j = 0.. of radius r at the given offsets along the shot (0 across,
// damage factor 1); the list ends after them.
void set_shot_points(int32_t slot, int16_t radius, const double* dx, int count);
// speed along shot_direction into shot_vx, shot_vy.
void launch_shot(int32_t slot, double speed);
// One step along the velocity.
void move_shot(int32_t slot);
// A smoke puff `distance` px behind the shot, against its direction.
void puff_shot_smoke(int32_t slot, double distance);
