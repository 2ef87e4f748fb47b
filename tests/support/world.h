// A small empty world for the enemy helper tests: a map of a few tiles with
// its collision and navigation cells, the pools cleared, the player placed
// and the view at the map's top-left corner.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

// A fresh area without a map file: every pool emptied and the per-area
// state (progress, triggers, solid objects, the object layers' splits and
// high-water levels, the map tables) reset as the area loop and the map
// loader do, on an empty map of cols x rows tiles; no sound requests counted.
void reset_area_world(int16_t cols, int16_t rows);
// reset_area_world, then what the helpers read besides: angles, the random
// seed, the view at the map's top-left corner with the scroll limits around
// the whole map (so an object of layers 1 and 2 falls out of the view only
// below the map's foot, as on a map whose limits enclose it), every sound
// loaded at full volume (so se_request_count counts what routines request),
// area 1 of standard set 0 on NORMAL, and the player placed off the map
// with full hit points.
void reset_world(int16_t cols = 20, int16_t rows = 10);
// Fills tiles [c0, c1] of a row with a collision value.
void fill_row(int32_t row, int32_t c0, int32_t c1, int16_t value);
void put_tile(int32_t col, int32_t row, int16_t value);
void put_code(int32_t col, int32_t row, int16_t code);
void place_player(double x, double y);
// An active object in the given slot with a 16 x 32 box (8 wide each side,
// 16 up, 16 down), standing at (x, y).
ObjectRecord* make_object(int slot, double x, double y);
// A fresh object (state 1) of the kind in the slot, as the map places one:
// its variant in frame, view margin 32, the layer's high-water levels (of
// its normal or reserved range) raised past it.
ObjectRecord* new_object_in_slot(int slot, int32_t kind, double x, double y, int16_t frame,
                                 uint8_t reserved = 0);
// A registered solid object (class 2) with a square box of half size h,
// that was at (old_x, old_y) last frame.
ObjectRecord* make_solid(int slot, double x, double y, int16_t h, double old_x, double old_y);
// An active part of the owner at (x, y).
PartRecord* make_part(int index, ObjectRecord* owner, double x, double y);
// The part at the pool index an attach returned, or null for its -1
// (nothing attached).
PartRecord* attached_part(int32_t index);
