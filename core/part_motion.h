// Part motion helpers: the jet and dash flames every set uses, casing
// ejection, recoil and bob, angle mirroring, and the leg and arm animators.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

// Part kinds shared by every set.
void part_kind22(PartRecord* part);   // jet flame
void part_kind23(PartRecord* part);   // dash flame

// Effects.
void eject_casing_from_owner(PartRecord* part, int32_t variant);
void eject_casing_from_part(PartRecord* part, int32_t variant);

// Placement.
void apply_part_bob_and_recoil(PartRecord* part, uint8_t leg_flag, double bob);
void apply_part_recoil(PartRecord* part);
void mirror_part_angle_to_facing(PartRecord* part);
void start_part_and_follow(PartRecord* part, ObjectRecord* owner, int32_t roll_radius);

// Leg and arm segments. Angle arguments are in 1024ths of a turn.
bool snap_phase_to_rest(int16_t* phase, int16_t previous);
void swing_leg_segment(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                       int32_t lo, int32_t hi);
void swing_segment_unmirrored(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                              int32_t lo, int32_t hi);
void swing_segment_by_vy(PartRecord* part, ObjectRecord* owner, int32_t lo, int32_t hi);
void animate_leg_part(ObjectRecord* owner, PartRecord* part, int32_t roll_radius,
                      int32_t swing_radius, int32_t lift_step);
void bend_leg_part(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                   int32_t limit_a, int32_t limit_b, int32_t bend_base, int32_t bend_max,
                   int32_t shake, int32_t snap_value, int32_t probe_offset);
void plant_leg_part(ObjectRecord* owner, PartRecord* part, int32_t knee_target,
                    int32_t foot_target, int32_t foot_base, int32_t shake, uint8_t ceiling,
                    uint8_t mirror, int32_t probe_margin, int32_t limit_a, int32_t limit_b,
                    int32_t roll_radius);
void animate_jump_leg_part(PartRecord* part, ObjectRecord* owner, double stretch);
void swing_boss_arm_part(PartRecord* part, ObjectRecord* owner, int32_t lo, int32_t hi,
                         int32_t base);
void thrust_boss_arm_part(PartRecord* part, uint8_t forward, ObjectRecord* owner);
void swing_part_on_arc(PartRecord* part, double radius, int32_t period, double target,
                       uint8_t keep_y);
