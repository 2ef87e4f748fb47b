// Enemy walking with map collision: the shared walk of walking kinds, the
// push out of walls and floors, and the fall of a destroyed wreck.
#pragma once

#include <cstdint>

#include "core/objects.h"

void walk_with_map_collision(ObjectRecord* object, int32_t group, int16_t resume_side,
                             int32_t tilt_rate, uint8_t forced, int32_t search_mode,
                             uint8_t ceiling, uint8_t no_turn, double walk_speed,
                             double jump_speed);
bool push_out_of_wall(double speed, ObjectRecord* object);
bool push_out_of_floor(int32_t mode, double speed, ObjectRecord* object);
int32_t fall_as_wreck(uint8_t tilt, ObjectRecord* object);
