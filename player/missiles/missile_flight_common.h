// The frame that every missile flight routine shares: the launch test, the
// end with its explosion, smoke puffs, frame cycling, hit circles, straight
// flight and the swerving waypoints.
#pragma once

#include <cstdint>

#include "player/missiles/missiles.h"

// The launch: size and culling margin, then a launch point off screen by
// more than the margin frees the missile (false); otherwise it flies (state
// 2) from a standstill. The routine then sets its own fields.
bool launch_missile(EnemyMissileRecord* record, double size, double margin);
// The launch sound (the falling bomb is silent).
void sound_missile_launch();
// The common end: a tiny explosion when on screen within size, the sound,
// and the slot freed.
void end_missile(EnemyMissileRecord* record);
// A smoke puff every `interval` frames, `behind` px behind the missile.
void puff_missile_smoke(EnemyMissileRecord* record, int32_t interval, int32_t behind);
// Frame + 1 every `interval` frames; above `last` it returns to `first`.
void cycle_missile_frames(EnemyMissileRecord* record, int32_t interval, int32_t first,
                          int32_t last);
void set_missile_circle(EnemyMissileRecord* record, int32_t c, int16_t radius, int16_t dx,
                        int16_t dy);
// Velocity along the heading at the missile's speed (times factor), then
// the move.
void fly_missile_straight(EnemyMissileRecord* record, double factor);
// The velocity of the last step added once more.
void move_missile(EnemyMissileRecord* record);

// The waypoints of a swerve: pattern 0..5, any other value the default
// pair, each wrapped. W1 goes to `turn`, W2 to `turn_decay`.
void set_missile_waypoints(EnemyMissileRecord* record, int32_t launch_angle);
// Steps 0 and 1 of a swerve: the heading turns by 8 toward W1, then toward
// W2, flying straight. True on the frame W2 is reached (step 2 begins; the
// missile does not move on that frame).
bool swerve_missile(EnemyMissileRecord* record);
