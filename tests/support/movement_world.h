// A small hand-built world for driving the player's movement frame by frame:
// an empty tile map, the pad's virtual buttons, and the player at rest.
#pragma once

#include <cstdint>

// The buttons held on one frame.
struct Pad {
    bool left, right, up, down, jump;
};
constexpr Pad NO_PAD = {false, false, false, false, false};
constexpr Pad PAD_LEFT_HELD = {true, false, false, false, false};
constexpr Pad PAD_RIGHT_HELD = {false, true, false, false, false};
constexpr Pad PAD_JUMP_HELD = {false, false, false, false, true};
constexpr Pad PAD_DOWN_HELD = {false, false, false, true, false};

// An empty map of the given size in tiles, scroll limits on its edges, no
// solid objects, and the player alive at rest facing right in area 2.
void reset_movement_world(int columns, int rows);
// Fills tiles [first_column, last_column] of one row with a shape.
void set_tiles(int first_column, int last_column, int row, int16_t shape);
// The y at which the mech stands on a flat tile top in that row.
double stand_y_on_row(int row);
// The floor row of flat_floor_world.
constexpr int FLOOR_ROW = 10;
// A 40 x 20 world with a solid floor along FLOOR_ROW, the player standing
// on it at x 200.
void flat_floor_world();
void place_player(double x, double y, int16_t motion);
// One frame of the movement as the frame driver runs it: the frame counter
// advances, the frame start, then the movement step with this frame's pad.
void step_player(const Pad& pad);
// A solid object in the given pool slot, entered in the solid-object list.
struct ObjectRecord;
ObjectRecord* add_solid_object(int slot, double x, double y, int16_t half_w, int16_t up,
                               int16_t down);
