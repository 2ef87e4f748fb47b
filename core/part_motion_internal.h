// Pieces shared by the leg and arm animators of the part motion helpers.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

// The angle that swings from lo (phase 0) to hi (phase 512) and back.
int32_t swing_angle(int32_t lo, int32_t hi, int16_t phase);
bool phase_within(int16_t phase, int32_t from, int32_t to);
// Front parts (drawn in front of the body) rest with the phase at 768,
// the others at 256.
int16_t rest_phase(const PartRecord* part);
// A foot coming down: a screen shake of shake frames with sound_zero (shake 0)
// or sound_more (above 0); a negative shake plays sound_negative (-1 none).
void foot_down(int32_t shake, int32_t sound_zero, int32_t sound_more, int32_t sound_negative);
// Bends a planted leg onto its surface: the foot by the whole gap, its knee
// by two thirds and the hip above by one third.
void settle_leg_chain(PartRecord* foot, double gap);
// The ground a foot stands on below (x, y), as the y of its pivot with depth
// below it. False when the search found no tile.
bool foot_ground_below(double x, double y, double depth, double* ground, int16_t* slope);
