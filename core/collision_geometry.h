// Shape geometry shared by the collision sources.
#pragma once
#include <cstdint>

#include "core/map.h"

// Edge heights below the tile top: TL, TR (upper surface), BL, BR (lower).
struct ShapeEdges {
    int8_t tl, tr, bl, br;
};

extern const ShapeEdges shape_edges[32];

// Shape 1..47 that has geometry, or 0 (16, 17, 32, negatives, 48 and up).
inline int32_t geometric_shape(int32_t v)
{
    if (v < 1 || v > 47 || v % 16 == 0 || v == 17) return 0;
    return v;
}

// The shape a cell value collides as: object tiles (1000 and up) as their shape.
inline int32_t cell_shape(int32_t value)
{
    return geometric_shape(value >= 1000 ? value - 1000 : value);
}

// One-way platforms 33..47 share the geometry of 1..15.
inline const ShapeEdges &edges_of(int32_t shape)
{
    return shape_edges[shape > 32 ? shape - 32 : shape];
}

// Upper and lower surface lines of tile (c, r) at x.
inline double surface_floor(const ShapeEdges &e, int32_t c, int32_t r, double x)
{
    return 32.0 * r + e.tl + (e.tr - e.tl) * (x - 32.0 * c) / 32.0;
}

inline double surface_ceiling(const ShapeEdges &e, int32_t c, int32_t r, double x)
{
    return 32.0 * r + e.bl + (e.br - e.bl) * (x - 32.0 * c) / 32.0;
}

// Tile index of a coordinate, truncated toward zero (so -31..31 is tile 0);
// false for values no map can reach.
inline bool tile_index(double v, int32_t *out)
{
    if (!(v > -1.0e9 && v < 1.0e9)) return false;
    *out = (int32_t)v / MAP_TILE;
    return true;
}
