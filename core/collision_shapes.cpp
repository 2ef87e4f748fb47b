// Tile shapes and the map queries that read them: point and box tests, the
// horizontal blocking tests and the ground and ceiling searches.
#include "core/collision.h"
#include "core/map.h"
#include "core/collision_geometry.h"

// Each entry gives, in pixels below the tile top, the upper surface at the left and right edges
// and the lower surface at the left and right edges; a full block has its floor at 0 and its
// underside at 32.
const ShapeEdges shape_edges[32] = {
    {0, 0, 0, 0},                                          // 0 empty
    {0, 0, 32, 32},                                        // 1 full block
    {32, 0, 32, 32},   {0, 32, 32, 32},                    // 2, 3 45 degree slopes
    {32, 16, 32, 32},  {16, 0, 32, 32},                    // 4, 5 half slope rising
    {0, 16, 32, 32},   {16, 32, 32, 32},                   // 6, 7 half slope falling
    {32, 24, 32, 32},  {24, 16, 32, 32}, {16, 8, 32, 32}, {8, 0, 32, 32},   // 8-11
    {0, 8, 32, 32},    {8, 16, 32, 32},  {16, 24, 32, 32}, {24, 32, 32, 32}, // 12-15
    {0, 0, 0, 0},      {0, 0, 0, 0},                       // 16, 17 no geometry
    {0, 0, 0, 32},     {0, 0, 32, 0},                      // 18, 19 45 degree ceilings
    {0, 0, 0, 16},     {0, 0, 16, 32}, {0, 0, 32, 16}, {0, 0, 16, 0},        // 20-23
    {0, 0, 0, 8},      {0, 0, 8, 16},  {0, 0, 16, 24}, {0, 0, 24, 32},       // 24-27
    {0, 0, 32, 24},    {0, 0, 24, 16}, {0, 0, 16, 8},  {0, 0, 8, 0},         // 28-31
};

bool tile_shape_edges(int32_t shape, int16_t *tl, int16_t *tr, int16_t *bl, int16_t *br)
{
    // Values without geometry return false; one-way shapes fold onto 1..15.
    int32_t s = geometric_shape(shape);
    if (s == 0) return false;
    const ShapeEdges &e = shape_edges[s > 32 ? s - 32 : s];
    *tl = e.tl;
    *tr = e.tr;
    *bl = e.bl;
    *br = e.br;
    return true;
}

// Only the differences the table produces have a code: shape 2 (32, 0) gives -32 and 896, shape 13
// (8, 16) gives 8 and 40; flat or any other difference gives 0.
int16_t slope_angle(int16_t tl, int16_t tr)
{
    switch (tr - tl) {
    case -32: return 896;
    case -16: return 960;
    case -8: return 984;
    case 8: return 40;
    case 16: return 64;
    case 32: return 128;
    default: return 0;
    }
}

// Steeper surfaces scale factor down more: shape 5 (16, 0) differs by 16 and multiplies it by 0.9;
// a flat surface leaves factor unchanged but still sets the angle to 0.
void apply_slope_factor(int16_t tl, int16_t tr, double *factor, int16_t *angle)
{
    *angle = slope_angle(tl, tr);
    int d = tr - tl;
    if (d < 0) d = -d;
    if (d == 32) *factor *= 0.7;
    else if (d == 16) *factor *= 0.9;
    else if (d == 8) *factor *= 0.96;
}

static bool tile_of(double x, double y, int32_t *column, int32_t *row)
{
    // False when either coordinate is beyond any map or the cell is not on the map.
    return tile_index(x, column) && tile_index(y, row) && map_cell_on_map(*column, *row);
}

int32_t tile_value_at(double x, double y)
{
    int32_t c, r;
    // The raw value; object tiles keep their 1000 offset.
    if (!tile_of(x, y, &c, &r)) return 0;
    return map_collision[r][c];
}

bool tile_blocks_horizontal(double dx, double x, double y)
{
    if (dx == 0) return false;
    int32_t s = cell_shape(tile_value_at(x, y));
    // Full blocks stop motion both ways; the listed slopes have an upper surface reaching the tile
    // top on the side the mover meets, 3, 6 and 12 on their left and 2, 5 and 11 on their right.
    // One-way platforms never block.
    if (s == 1) return true;
    if (dx > 0) return s == 3 || s == 6 || s == 12;
    return s == 2 || s == 5 || s == 11;
}

// Object tiles count as their shape.
bool is_full_block_at(double x, double y) { return cell_shape(tile_value_at(x, y)) == 1; }

int32_t collide_point_with_map(double *x, double *y, bool ignore_object_tiles,
                               int16_t *side, int32_t *raw_value, double old_x,
                               double old_y)
{
    *side = 0;
    int32_t c = 0, r = 0;
    bool on_map = tile_of(*x, *y, &c, &r);
    int32_t v = on_map ? map_collision[r][c] : 0;
    // raw_value is the cell value before the object offset is removed or ignored, 0 off the map.
    if (raw_value) *raw_value = v;
    if (v >= 1000) v = ignore_object_tiles ? 0 : v - 1000;
    int32_t s = geometric_shape(v);
    // Empty shapes and one-way platforms (above 31) let the point through.
    if (!on_map || s == 0 || s > 31) return HIT_NONE;

    double left = 32.0 * c, top = 32.0 * r;
    if (s == 1) {
        bool old_in_cols = old_x >= left && old_x <= left + 32;
        bool old_in_rows = old_y >= top && old_y <= top + 32;
        bool in_cols = *x >= left && *x <= left + 32;
        bool in_rows = *y >= top && *y <= top + 32;
        // Inclusive spans: a point inside the block both now and before is stuck.
        if (in_cols && in_rows && old_in_cols && old_in_rows) return HIT_STUCK;
        // Entering horizontally while already level with the tile, x snaps to the edge it moved
        // toward, the left edge when moving right.
        if (!old_in_cols && old_in_rows) {
            *x = old_x < *x ? left : left + 32;
            *side = old_x < left ? SIDE_FROM_LEFT : SIDE_FROM_RIGHT;
            return HIT_SIDE;
        }
    }
    const ShapeEdges &e = edges_of(s);
    double f = surface_floor(e, c, r, *x);
    // A point that crossed the floor line from above lands on it; the result is the surface's
    // angle code, 0 or more, so any hit is non-negative.
    if (f <= *y && old_y <= surface_floor(e, c, r, old_x)) {
        *y = f;
        *side = SIDE_FROM_ABOVE;
        return slope_angle(e.tl, e.tr);
    }
    double u = surface_ceiling(e, c, r, *x);
    // Crossing the ceiling line from below; the angle still comes from the upper edges, so it is 0
    // for ceiling shapes 18..31.
    if (*y <= u && old_y >= surface_ceiling(e, c, r, old_x)) {
        *y = u;
        *side = SIDE_FROM_BELOW;
        return slope_angle(e.tl, e.tr);
    }
    return HIT_NONE;
}

// The point is a copy, so the snapped position and the side are dropped; only the code is
// returned.
int32_t collide_point_with_map_at(MapPoint point, bool ignore_object_tiles)
{
    int16_t side;
    int32_t raw;
    return collide_point_with_map(&point.x, &point.y, ignore_object_tiles, &side, &raw,
                                  point.old_x, point.old_y);
}

int32_t collide_box_with_map(double *x, double *y, int32_t w, int32_t a, int32_t b,
                             int16_t *side, double old_x, double old_y)
{
    // Corners in order: lower right, lower left, upper right, upper left.
    static const int corner_dx[4] = {1, -1, 1, -1};
    static const bool corner_low[4] = {true, true, false, false};
    *side = 0;
    for (int k = 0; k < 4; k++) {
        double dx = corner_dx[k] * w, dy = corner_low[k] ? b : -a;
        double cx = *x + dx, cy = *y + dy;
        int32_t raw;
        // Corner copies absorb any snap; object tiles count.
        int32_t hit = collide_point_with_map(&cx, &cy, false, side, &raw, old_x + dx,
                                             old_y + dy);
        // The first corner that hits returns the whole box to its old position, not against the
        // surface, and leaves its side code in side.
        if (hit >= 0) {
            *x = old_x;
            *y = old_y;
            return hit;
        }
    }
    return HIT_NONE;
}

// Which cell values a ground or ceiling search stops at.
enum GroundTiles { GROUND_ANY_TILE, GROUND_MAP_TILES_ONLY };

// Map-tiles-only searches skip object tiles; solid_only skips one-way platforms.
static bool search_takes(int32_t value, bool solid_only, GroundTiles tiles)
{
    if (value >= 1000) {
        if (tiles == GROUND_MAP_TILES_ONLY) return false;
        value -= 1000;
    }
    int32_t s = geometric_shape(value);
    return s != 0 && !(solid_only && s > 32);
}

struct ColumnSearch {
    double y;
    bool found;
    int32_t column, row;   // cell where the scan stopped
    // Shape of the stopping cell, object offset removed.
    int32_t shape;
};

// One column of a ground (down) or ceiling (up) search from row start.
static ColumnSearch search_column(double px, double fallback_y, int32_t start, bool down,
                                  bool solid_only, GroundTiles tiles, int32_t extent)
{
    // found stays false and y keeps fallback_y when the column or start row is off the map.
    ColumnSearch cs = {fallback_y, false, -1, -1, 0};
    int32_t c;
    if (!tile_index(px, &c) || !map_cell_on_map(c, start)) return cs;
    cs.column = c;
    int32_t r = start;
    // The scan includes the start row, so a surface inside the row the feet or head already occupy
    // is found.
    for (; down ? r < map_height_tiles : r > 0; r += down ? 1 : -1) {
        int32_t v = map_collision[r][c];
        if (!search_takes(v, solid_only, tiles)) continue;
        cs.shape = cell_shape(v);
        const ShapeEdges &e = edges_of(cs.shape);
        // A full block in row 5 with extent 16 gives 160 - 16 = 144.
        cs.y = down ? surface_floor(e, c, r, px) - extent : surface_ceiling(e, c, r, px) + extent;
        cs.found = true;
        cs.row = r;
        return cs;
    }
    cs.row = r;
    // With nothing found, y is the map bottom in pixels searching down and 0 searching up.
    cs.y = down ? 32.0 * map_height_tiles : 0.0;
    return cs;
}

// Combines the one or two columns of a search: a found column wins over a
// missing one; with both found the higher ground (or lower ceiling) wins.
static const ColumnSearch &pick_column(const ColumnSearch &c0, const ColumnSearch &c1,
                                       bool two, bool down)
{
    // One column, or a missing second one, gives c0; equal heights also keep c0.
    if (!two || !c1.found) return c0;
    if (!c0.found) return c1;
    if (down) return c1.y < c0.y ? c1 : c0;
    return c1.y > c0.y ? c1 : c0;
}

// 0 for a search that stopped off the map.
static int16_t attribute_of(const ColumnSearch &cs)
{
    return map_cell_on_map(cs.column, cs.row) ? map_attribute[cs.row][cs.column] : 0;
}

// -1 for a coordinate tile_index rejects.
static int32_t start_row(double v)
{
    int32_t r;
    return tile_index(v, &r) ? r : -1;
}

double find_ground_below(int16_t *attribute, bool solid_only, double x, double y, int32_t w,
                         int32_t b)
{
    // Starts at the feet's row and probes both lower corners unless w is 0.
    int32_t start = start_row(y + b);
    ColumnSearch c0 = search_column(x - w, y, start, true, solid_only, GROUND_ANY_TILE, b);
    ColumnSearch c1 = c0;
    if (w != 0) c1 = search_column(x + w, y, start, true, solid_only, GROUND_ANY_TILE, b);
    const ColumnSearch &pick = pick_column(c0, c1, w != 0, true);
    // With no ground in either column, y is the map bottom, or the body's own y for an off-map
    // column.
    if (attribute) *attribute = attribute_of(pick);
    return pick.y;
}

double find_ceiling_above(int16_t *attribute, bool solid_only, double x, double y, int32_t w,
                          int32_t a)
{
    // Starts at the head's row and moves up; the lower of the two ceilings wins.
    int32_t start = start_row(y - a);
    ColumnSearch c0 = search_column(x - w, y, start, false, solid_only, GROUND_ANY_TILE, a);
    ColumnSearch c1 = c0;
    if (w != 0) c1 = search_column(x + w, y, start, false, solid_only, GROUND_ANY_TILE, a);
    const ColumnSearch &pick = pick_column(c0, c1, w != 0, false);
    if (attribute) *attribute = attribute_of(pick);
    return pick.y;
}

double find_ground_below_raw(int16_t *angle, bool solid_only, double x, double y, int32_t w,
                             int32_t b)
{
    // Starts at the row of y itself rather than the feet's row.
    int32_t start = start_row(y);
    ColumnSearch c0 =
        search_column(x - w, y, start, true, solid_only, GROUND_MAP_TILES_ONLY, b);
    ColumnSearch c1 = c0;
    if (w != 0)
        c1 = search_column(x + w, y, start, true, solid_only, GROUND_MAP_TILES_ONLY, b);
    const ColumnSearch &pick = pick_column(c0, c1, w != 0, true);
    // angle is 0 when no ground was found.
    if (angle) {
        *angle = 0;
        if (pick.found) {
            const ShapeEdges &e = edges_of(pick.shape);
            *angle = slope_angle(e.tl, e.tr);
        }
    }
    return pick.y;
}
