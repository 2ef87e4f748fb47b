// Tile-map collision: the 48 tile shapes, the two movers' resolvers, the point
// and box tests, and the searches for ground below and ceiling above.
//
// A body is a box around its reference point: half width w, height a above
// (top at y - a) and b below (bottom at y + b). Tile values: 0 empty, 1-15
// solid shapes, 18-31 ceiling shapes, 33-47 one-way platforms shaped as
// 1-15, 16, 17 and 32 empty, 1000 and more an object's tile (shape + 1000).
#pragma once
#include <cstdint>

// Results of the point and box tests.
constexpr int32_t HIT_STUCK = 1768;      // inside a block
constexpr int32_t HIT_SIDE = 768;        // hit from the side
constexpr int32_t HIT_NONE = -1;
constexpr int32_t HIT_SQUEEZED = 9999;   // between two solid objects
// Side codes: where the mover came from.
constexpr int16_t SIDE_FROM_LEFT = 1;
constexpr int16_t SIDE_FROM_RIGHT = 2;
constexpr int16_t SIDE_FROM_ABOVE = 3;
constexpr int16_t SIDE_FROM_BELOW = 4;

// A point and where it was the frame before.
struct MapPoint {
    double x, y, old_x, old_y;
};

int16_t slope_angle(int16_t tl, int16_t tr);
// Edge heights of a shape below its tile's top; false (outputs untouched) for
// a shape without geometry.
bool tile_shape_edges(int32_t shape, int16_t *tl, int16_t *tr, int16_t *bl, int16_t *br);
// Tile value at a world point: 0 off the map.
int32_t tile_value_at(double x, double y);
bool tile_blocks_horizontal(double dx, double x, double y);
bool is_full_block_at(double x, double y);
void apply_slope_factor(int16_t tl, int16_t tr, double *factor, int16_t *angle);

// Moves a body from (old_x, old_y) toward the proposed (x, y) against the map.
// Returns 1 standing, -1 against a ceiling, 0 free; wall is -1 when stopped
// moving right, +1 when stopped moving left.
int32_t resolve_map_collision(double *x, double *y, bool airborne, bool pass_one_way,
                              double *ground_factor, int16_t *angle, int32_t *wall,
                              bool upside_down, int32_t w, int32_t a, int32_t b,
                              double old_x, double old_y);
// The same against the solid objects. platform is the object slot the body
// stands on (-1 none), in and out. Returns 1 on an object, -1 head against one.
int32_t resolve_solid_object_collision(double *x, double *y, bool airborne, int32_t *wall,
                                       int32_t *squeezed, int32_t *platform,
                                       int32_t *carried, int32_t w, int32_t a, int32_t b,
                                       double old_x, double old_y);

int32_t collide_point_with_map(double *x, double *y, bool ignore_object_tiles,
                               int16_t *side, int32_t *raw_value, double old_x,
                               double old_y);
int32_t collide_point_with_map_at(MapPoint point, bool ignore_object_tiles);
// entry (out, may be null) is the list entry that gave the result.
int32_t collide_point_with_solid_objects(double x, double y, double old_x, double old_y,
                                         int32_t *entry);
int32_t collide_box_with_solid_object(int32_t entry, double *x, double *y, int32_t w,
                                      int32_t a, int32_t b, int16_t *side, double *push_vx,
                                      double *push_vy, double old_x, double old_y);
int32_t collide_box_with_map(double *x, double *y, int32_t w, int32_t a, int32_t b,
                             int16_t *side, double old_x, double old_y);
int32_t collide_box_with_solid_objects(int32_t w, int32_t a, int32_t b, int16_t *side,
                                       double old_x, double old_y, double *x, double *y);

// The y a body must have to stand on the first ground below (x, y); the
// attribute of that ground's cell goes to attribute (may be null).
double find_ground_below(int16_t *attribute, bool solid_only, double x, double y,
                         int32_t w, int32_t b);
double find_ceiling_above(int16_t *attribute, bool solid_only, double x, double y,
                          int32_t w, int32_t a);
// As find_ground_below from the row of y itself, map tiles only (object tiles
// do not count); gives the ground's slope angle.
double find_ground_below_raw(int16_t *angle, bool solid_only, double x, double y,
                             int32_t w, int32_t b);
