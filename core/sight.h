// Line of sight, aim and beam traces over the tile map and solid objects,
// the exact segment tests of beams, and set_map_tile, the one way objects
// change the collision map at run time (breakable walls).
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t BREAKABLE_TILE_BASE = 1000;  // tiles placed by breakable walls
constexpr int32_t TRACE_OFF_SCREEN = 9999;

// Writes code into the collision cell when its shape (code less 1000 for an
// object's tile) is below 48 and the cell is on the map; returns code.
int16_t set_map_tile(int16_t code, int32_t column, int32_t row);

int32_t sight_line_blocked(int32_t angle, double x1, double y1, double x2, double y2);
int32_t sight_blocked(double x1, double y1, double x2, double y2);
int32_t sight_to_player_blocked(int32_t angle, double x, double y);
int32_t object_fire_blocked(int32_t angle, ObjectRecord* object);
int32_t part_fire_blocked(int32_t angle, PartRecord* part);
int32_t trace_aim_line(uint8_t screen_mode, uint8_t report, int32_t angle, double* x,
                       double* y);
void trace_beam(double* length, int32_t angle, double* x, double* y);
bool segment_near_point(double x1, double y1, double x2, double y2, double px, double py,
                        double r);
bool segment_hits_circle(double* x1, double* y1, double x2, double y2, double cx, double cy,
                         double r);
