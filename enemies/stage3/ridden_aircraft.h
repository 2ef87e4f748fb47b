// The ridden aircraft of the stage-3 sky areas (areas 27, 29 and 30): a
// solid platform with an engine part and the jet flame hanging on it.
//
// Fields used:
// Aircraft (object):
//   aux_d1     the hover's target of vx (changes sign when reached)
//   aux_d2     the hover's target of the bob speed (likewise)
//   aux_d3     the bob speed
// Engine (part, list B 0):
//   aux_s1     1 turns it toward the rear (set by the area's aircraft)
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

constexpr int32_t RIDDEN_AIRCRAFT_PART = 24;   // part kind of the engine and the flame

// Boxes, class, margins, the two parts (list B positions 0 and 1, both
// pointing along part_angle) and the place it stands at before its first
// move. Returns false when a part could not be attached: the aircraft has
// then been freed.
bool ridden_aircraft_setup(ObjectRecord* aircraft, double part_angle);

// The hover of a waiting aircraft: its start speeds by slot % 4, then vx
// (target in aux_d1) and the bob speed (aux_d3, target in aux_d2) swing
// between their targets by the step, each target changing sign when reached.
void ridden_aircraft_start_hover(ObjectRecord* aircraft);
void ridden_aircraft_hover(ObjectRecord* aircraft, double step);

// The engine and flame part: set-up, then the engine follows its aircraft
// (turning toward the rear, 512, while its trigger is 1) and the flame
// follows the engine with its image loop (1-2 below 512, 3-4 from 512 on).
// With with_sound the flame requests SE_RIDE_JET as it reaches the rear.
void ridden_aircraft_part(PartRecord* part, bool with_sound);
