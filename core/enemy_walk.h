// Enemy walking with map collision: the shared walk of walking kinds, the
// push out of walls and floors, and the fall of a destroyed wreck.
#pragma once

#include <cstdint>

#include "core/objects.h"

// walk_with_map_collision's walker groups and flags. group:
constexpr int32_t WALK_GROUP_SMALL = 1;  // navigation codes 34-45, probes ledges
constexpr int32_t WALK_GROUP_LARGE = 2;  // navigation codes 50-61
// forced:
constexpr uint8_t WALK_FREE = 0;    // holds and chase-jumps where the codes say
constexpr uint8_t WALK_FORCED = 1;  // never holds nor chase-jumps
// search_mode:
constexpr int32_t WALK_ANY_GROUND = 0;    // ground searches stop at platforms
constexpr int32_t WALK_SOLID_GROUND = 1;  // ground searches pass platforms
// ceiling:
constexpr uint8_t WALK_ON_FLOOR = 0;
constexpr uint8_t WALK_ON_CEILING = 1;
// no_turn:
constexpr uint8_t WALK_MAY_TURN = 0;  // an alerted walker stops at obstacles
constexpr uint8_t WALK_NO_TURN = 1;   // an alerted walker goes on

// One frame of a walking enemy: its speed eased toward walk_speed on its
// side (dir_x: -1, 1, 0 standing), the push of the player, the navigation
// code under it and the decision to go on, stop, turn back or jump, the move
// against the solid objects and the tile map, gravity, and death by crushing
// or by falling out of the map.
//   group        WALK_GROUP_SMALL: reads the navigation codes 34-45 (65-78
//                their jump variants), probes for a ledge ahead and steps off
//                a drop beside it; WALK_GROUP_LARGE: reads the codes 16
//                higher (50-61, 81-94), and probes nothing
//   resume_side  the side (-1, 1) a WALK_GROUP_SMALL walker takes after its
//                probe found a ledge, or when it stands at a wall or edge with
//                no side
//   tilt_rate    angle steps (1024 a turn) per frame by which the body's angle
//                and bob phase turn toward the ground's slope; 0 never
//   forced       WALK_FREE: holds on the floor and jumps after the player
//                where the codes say so; WALK_FORCED (a rush, a dash): never
//                (the plain jump codes still make it jump)
//   search_mode  WALK_ANY_GROUND: the ground (or ceiling) searches stop at
//                any tile; WALK_SOLID_GROUND: they pass one-way platforms
//   ceiling      WALK_ON_FLOOR; WALK_ON_CEILING: hangs from the ceiling,
//                gravity pulls it up and its jumps go down, and solid objects
//                do not stop it
//   no_turn      WALK_MAY_TURN: an alerted walker at a wall or edge stops and
//                faces about where it cannot jump or a stop code says so;
//                WALK_NO_TURN: it goes on instead, unless a hold code stops it
//                (at a ledge a walker that cannot jump stops either way)
//   walk_speed   px per frame; 0 stands (a small-group walker resuming after
//                a ledge walks at 1.6)
//   jump_speed   upward px per frame of its jumps; 0 (or up to 0.1) never
//                jumps; negative: never jumps, and an unaware walker at an
//                obstacle turns back even with the player ahead of it
void walk_with_map_collision(ObjectRecord* object, int32_t group, int16_t resume_side,
                             int32_t tilt_rate, uint8_t forced, int32_t search_mode,
                             uint8_t ceiling, uint8_t no_turn, double walk_speed,
                             double jump_speed);
bool push_out_of_wall(double speed, ObjectRecord* object);
bool push_out_of_floor(int32_t mode, double speed, ObjectRecord* object);
int32_t fall_as_wreck(uint8_t tilt, ObjectRecord* object);
