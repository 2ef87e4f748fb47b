// Tile shapes and the collision queries over a small hand-set map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/sight.h"

namespace {

void blank_map(int w, int h)
{
    memset(map_collision, 0, sizeof map_collision);
    memset(map_attribute, 0, sizeof map_attribute);
    map_width_tiles = (int16_t)w;
    map_height_tiles = (int16_t)h;
    for (int16_t& e : solid_object_list) e = -1;
    solid_object_count = 0;
}

enum Kind { EMPTY, SOLID, CEILING, ONEWAY };

struct ShapeRow {
    int shape, tl, tr, bl, br;
    Kind kind;
    bool blocks_right, blocks_left;  // an airborne body moving right / left into it
};

// The 48 tile values: edge heights from the tile's top, and what they are.
const ShapeRow shape_rows[48] = {
    {0, 0, 0, 0, 0, EMPTY, false, false},       {1, 0, 0, 32, 32, SOLID, true, true},
    {2, 32, 0, 32, 32, SOLID, false, true},     {3, 0, 32, 32, 32, SOLID, true, false},
    {4, 32, 16, 32, 32, SOLID, false, false},   {5, 16, 0, 32, 32, SOLID, false, true},
    {6, 0, 16, 32, 32, SOLID, true, false},     {7, 16, 32, 32, 32, SOLID, false, false},
    {8, 32, 24, 32, 32, SOLID, false, false},   {9, 24, 16, 32, 32, SOLID, false, false},
    {10, 16, 8, 32, 32, SOLID, false, false},   {11, 8, 0, 32, 32, SOLID, false, true},
    {12, 0, 8, 32, 32, SOLID, true, false},     {13, 8, 16, 32, 32, SOLID, false, false},
    {14, 16, 24, 32, 32, SOLID, false, false},  {15, 24, 32, 32, 32, SOLID, false, false},
    {16, 0, 0, 0, 0, EMPTY, false, false},      {17, 0, 0, 0, 0, EMPTY, false, false},
    {18, 0, 0, 0, 32, CEILING, false, false},   {19, 0, 0, 32, 0, CEILING, false, false},
    {20, 0, 0, 0, 16, CEILING, false, false},   {21, 0, 0, 16, 32, CEILING, false, false},
    {22, 0, 0, 32, 16, CEILING, false, false},  {23, 0, 0, 16, 0, CEILING, false, false},
    {24, 0, 0, 0, 8, CEILING, false, false},    {25, 0, 0, 8, 16, CEILING, false, false},
    {26, 0, 0, 16, 24, CEILING, false, false},  {27, 0, 0, 24, 32, CEILING, false, false},
    {28, 0, 0, 32, 24, CEILING, false, false},  {29, 0, 0, 24, 16, CEILING, false, false},
    {30, 0, 0, 16, 8, CEILING, false, false},   {31, 0, 0, 8, 0, CEILING, false, false},
    {32, 0, 0, 0, 0, EMPTY, false, false},      {33, 0, 0, 32, 32, ONEWAY, false, false},
    {34, 32, 0, 32, 32, ONEWAY, false, false},  {35, 0, 32, 32, 32, ONEWAY, false, false},
    {36, 32, 16, 32, 32, ONEWAY, false, false}, {37, 16, 0, 32, 32, ONEWAY, false, false},
    {38, 0, 16, 32, 32, ONEWAY, false, false},  {39, 16, 32, 32, 32, ONEWAY, false, false},
    {40, 32, 24, 32, 32, ONEWAY, false, false}, {41, 24, 16, 32, 32, ONEWAY, false, false},
    {42, 16, 8, 32, 32, ONEWAY, false, false},  {43, 8, 0, 32, 32, ONEWAY, false, false},
    {44, 0, 8, 32, 32, ONEWAY, false, false},   {45, 8, 16, 32, 32, ONEWAY, false, false},
    {46, 16, 24, 32, 32, ONEWAY, false, false}, {47, 24, 32, 32, 32, ONEWAY, false, false},
};

// Surface lines of tile (1, 1) at x.
double upper(const ShapeRow& s, double x) { return 32 + s.tl + (s.tr - s.tl) * (x - 32) / 32; }
double lower(const ShapeRow& s, double x) { return 32 + s.bl + (s.br - s.bl) * (x - 32) / 32; }

TEST(Collision, EveryShapeAgainstPointsAndBoxes)
{
    for (const ShapeRow& s : shape_rows) {
        SCOPED_TRACE(testing::Message() << "shape " << s.shape);
        blank_map(3, 3);
        map_collision[1][1] = (int16_t)s.shape;
        bool geometry = s.kind != EMPTY;
        bool point_hits = s.kind == SOLID || s.kind == CEILING;
        int16_t angle = slope_angle((int16_t)s.tl, (int16_t)s.tr);

        int16_t tl = -7, tr = -7, bl = -7, br = -7;
        EXPECT_EQ(tile_shape_edges(s.shape, &tl, &tr, &bl, &br), geometry);
        if (geometry) {
            EXPECT_EQ(tl * 1000 + tr * 100 + bl * 10 + br,
                      s.tl * 1000 + s.tr * 100 + s.bl * 10 + s.br);
        }

        // A point falling into the tile lands on its upper surface.
        double x = 48, y = 63;
        int16_t side;
        int32_t raw;
        int32_t hit = collide_point_with_map(&x, &y, false, &side, &raw, 48, 20);
        EXPECT_EQ(raw, s.shape);
        EXPECT_EQ(hit, point_hits ? angle : HIT_NONE);
        EXPECT_EQ(y, point_hits ? upper(s, 48) : 63);
        if (point_hits) {
            EXPECT_EQ(side, SIDE_FROM_ABOVE);
        }

        // A point rising into it strikes its lower surface.
        x = 48, y = 33;
        hit = collide_point_with_map(&x, &y, false, &side, &raw, 48, 80);
        EXPECT_EQ(hit, point_hits ? angle : HIT_NONE);
        EXPECT_EQ(y, point_hits ? lower(s, 48) : 33);
        if (point_hits) {
            EXPECT_EQ(side, SIDE_FROM_BELOW);
        }

        // A falling box lands on the higher of its two columns; one-way
        // platforms let it through on request.
        for (bool pass : {false, true}) {
            bool lands = geometry && !(pass && s.kind == ONEWAY);
            double bx = 48, by = 60, factor = 1;
            int16_t a = -1;
            int32_t wall = 9;
            int32_t r = resolve_map_collision(&bx, &by, true, pass, &factor, &a, &wall, false, 4, 8,
                                              8, 48, 0);
            EXPECT_EQ(r, lands ? 1 : 0) << "pass " << pass;
            EXPECT_EQ(by, lands ? std::min(upper(s, 44), upper(s, 52)) - 8 : 60);
            EXPECT_EQ(wall, 0);
        }

        // A rising box strikes the lower of the two undersides; one-way
        // platforms have none.
        {
            bool strikes = s.kind == SOLID || s.kind == CEILING;
            double bx = 48, by = 40, factor = 1;
            int16_t a;
            int32_t wall;
            int32_t r = resolve_map_collision(&bx, &by, true, false, &factor, &a, &wall, false, 4,
                                              8, 8, 48, 120);
            EXPECT_EQ(r, strikes ? -1 : 0);
            EXPECT_EQ(by, strikes ? std::max(lower(s, 44), lower(s, 52)) + 8 : 40);
        }

        EXPECT_EQ(tile_blocks_horizontal(1, 33, 48), s.blocks_right);
        EXPECT_EQ(tile_blocks_horizontal(-1, 63, 48), s.blocks_left);
        EXPECT_EQ(tile_blocks_horizontal(0, 48, 48), false);
        EXPECT_EQ(is_full_block_at(48, 48), s.shape == 1);

        // Searches: ground from above, ceiling from below.
        EXPECT_EQ(find_ground_below(nullptr, false, 48, 0, 0, 0), geometry ? upper(s, 48) : 96);
        EXPECT_EQ(find_ground_below(nullptr, true, 48, 0, 0, 0),
                  geometry && s.kind != ONEWAY ? upper(s, 48) : 96);
        EXPECT_EQ(find_ceiling_above(nullptr, false, 48, 90, 0, 0), geometry ? lower(s, 48) : 0);
    }
}

TEST(Collision, SlopeAnglesAndFactors)
{
    const int d_to_angle[][2] = {{-32, 896}, {-16, 960}, {-8, 984}, {0, 0},
                                 {8, 40},    {16, 64},   {32, 128}, {12, 0}};
    for (const auto& c : d_to_angle) EXPECT_EQ(slope_angle(0, (int16_t)c[0]), c[1]) << c[0];
    const double factors[][2] = {{32, 0.7}, {-16, 0.9}, {8, 0.96}, {0, 1.0}};
    for (const auto& f : factors) {
        double factor = 2.0;
        int16_t angle;
        apply_slope_factor(0, (int16_t)f[0], &factor, &angle);
        EXPECT_DOUBLE_EQ(factor, 2.0 * f[1]);
    }
}

TEST(Collision, ObjectTilesNegativeCellsAndTheMapEdge)
{
    blank_map(3, 3);
    map_collision[1][1] = 1001;  // an object's full block
    map_collision[1][0] = -5;    // nothing a map holds: empty
    double x = 48, y = 40;
    int16_t side;
    int32_t raw;
    EXPECT_EQ(collide_point_with_map(&x, &y, false, &side, &raw, 48, 40), HIT_STUCK);
    EXPECT_EQ(raw, 1001);
    EXPECT_EQ(collide_point_with_map(&x, &y, true, &side, &raw, 48, 40), HIT_NONE);
    EXPECT_TRUE(is_full_block_at(40, 40));
    EXPECT_EQ(find_ground_below(nullptr, false, 48, 0, 0, 0), 32.0);
    int16_t angle = 5;
    EXPECT_EQ(find_ground_below_raw(&angle, false, 48, 0, 0, 0), 96.0);  // object tiles do not count
    EXPECT_EQ(angle, 0);

    x = 16, y = 40;
    EXPECT_EQ(collide_point_with_map(&x, &y, false, &side, &raw, 16, 0), HIT_NONE);
    EXPECT_FALSE(is_full_block_at(16, 40));
    EXPECT_EQ(find_ground_below(nullptr, false, 16, 0, 0, 0), 96.0);
    // Off the map reads as empty, truncating toward zero: x -31..31 is column 0.
    EXPECT_EQ(tile_value_at(-20, 40), -5);
    EXPECT_EQ(tile_value_at(-40, 40), 0);
    EXPECT_EQ(tile_value_at(48, 200), 0);
    EXPECT_EQ(tile_value_at(1e300, 40), 0);

    // A point coming from the side into a full block stops at its edge; the
    // block's rows include their edges.
    const struct {
        double x, y, old_x, old_y, stop_x;
        int16_t side;
    } from_sides[] = {
        {40, 48, 20, 48, 32, SIDE_FROM_LEFT},
        {56, 48, 80, 48, 64, SIDE_FROM_RIGHT},
        {40, 40, 20, 32, 32, SIDE_FROM_LEFT},   // old point level with the top edge
    };
    for (const auto& c : from_sides) {
        x = c.x, y = c.y;
        EXPECT_EQ(collide_point_with_map(&x, &y, false, &side, &raw, c.old_x, c.old_y), HIT_SIDE)
            << "from " << c.old_x << "," << c.old_y;
        EXPECT_EQ(x, c.stop_x) << "from " << c.old_x << "," << c.old_y;
        EXPECT_EQ(side, c.side) << "from " << c.old_x << "," << c.old_y;
    }
    // A box tests its corners and goes back to where it was.
    x = 28, y = 44;
    EXPECT_EQ(collide_box_with_map(&x, &y, 6, 4, 4, &side, 20, 44), HIT_SIDE);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 44);
    // Rising with only its top-right corner under the block: the corner
    // strikes the underside.
    x = 28, y = 66;
    EXPECT_EQ(collide_box_with_map(&x, &y, 6, 4, 4, &side, 28, 76), 0) << "top-right corner";
    EXPECT_EQ(side, SIDE_FROM_BELOW);
    EXPECT_EQ(y, 76);
}

TEST(Collision, CellWritesStayOnTheMap)
{
    blank_map(4, 3);
    const struct {
        int column, row;
        bool written;
    } cases[] = {{1, 1, true},  {3, 2, true},   {4, 0, false},   {-1, 0, false},
                 {0, 3, false}, {0, -1, false}, {399, 99, false}};
    for (const auto& c : cases) {
        set_map_collision(c.column, c.row, 1);
        set_map_attribute(c.column, c.row, 40);
        EXPECT_EQ(map_collision_at(c.column, c.row), c.written ? 1 : 0);
        if (c.column >= 0 && c.column < 400 && c.row >= 0 && c.row < 100) {
            EXPECT_EQ(map_attribute[c.row][c.column], c.written ? 40 : 0);
        }
    }
    EXPECT_EQ(map_collision[0][4], 0);  // past the map's width, inside the table
    set_map_tile(1047, 1, 0);
    set_map_tile(1048, 2, 0);
    set_map_tile(5, 7, 0);
    EXPECT_EQ(map_collision[0][1], 1047);
    EXPECT_EQ(map_collision[0][2], 0);
    EXPECT_EQ(map_collision[0][7], 0);
    blank_map(10, 10);
}

TEST(Collision, GroundStepsLandingsAndSlopeAngles)
{
    // A body (half width 0, 24 up, 32 down) stands at y 64 on a floor at 96
    // (column 1, row 3) and steps into column 2.
    const struct {
        const char* name;
        int shape, row;
        double x;
        int result;
        double y;
    } steps[] = {
        {"15 px up is followed", 2, 2, 79, 1, 49},
        {"16 px up blocks at the old height", 2, 2, 80, 1, 64},
        {"15 px down is followed", 13, 3, 92, 1, 79},
        {"16 px down loses the ground", 7, 3, 64, 0, 64},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        blank_map(4, 6);
        map_collision[3][1] = 1;
        map_collision[c.row][2] = (int16_t)c.shape;
        double x = c.x, y = 64, factor = 1;
        int16_t angle;
        int32_t wall;
        EXPECT_EQ(resolve_map_collision(&x, &y, false, false, &factor, &angle, &wall, false, 0, 24,
                                        32, 60, 64),
                  c.result);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(x, c.x);
    }

    // Landing forgives an old position up to 5 px below the surface line,
    // and a head strike one up to 5 px above the underside.
    const struct {
        double y, old_y;
        int result;
        double end_y;
    } forgiven[] = {
        {72, 69, 1, 64}, {72, 70, 0, 72},      // falling onto the top at 96
        {80, 83, -1, 88}, {80, 82, 0, 80},     // rising into the underside at 64
    };
    for (const auto& c : forgiven) {
        blank_map(4, 6);
        map_collision[c.result < 0 ? 1 : 3][1] = 1;
        double x = 48, y = c.y, factor = 1;
        int16_t angle;
        int32_t wall;
        int32_t r = resolve_map_collision(&x, &y, true, false, &factor, &angle, &wall, false, 0, 24,
                                          32, 48, c.old_y);
        EXPECT_EQ(r, c.result) << "from " << c.old_y;
        EXPECT_EQ(y, c.end_y) << "from " << c.old_y;
    }

    // In the air only the tile's full side stops a sideways move.
    blank_map(4, 6);
    map_collision[2][2] = 3;
    double x = 62, y = 70, factor = 1;
    int16_t angle;
    int32_t wall;
    resolve_map_collision(&x, &y, true, false, &factor, &angle, &wall, false, 2, 24, 32, 58, 70);
    EXPECT_EQ(x, 58);
    EXPECT_EQ(wall, -1);
    x = 94;
    resolve_map_collision(&x, &y, true, false, &factor, &angle, &wall, false, 2, 24, 32, 98, 70);
    EXPECT_EQ(x, 94);
    EXPECT_EQ(wall, 0);
    // A full block level with the body's bottom alone still stops it.
    blank_map(4, 6);
    map_collision[3][2] = 1;
    x = 62;
    resolve_map_collision(&x, &y, true, false, &factor, &angle, &wall, false, 2, 24, 32, 58, 70);
    EXPECT_EQ(x, 58) << "stopped at the feet";
    EXPECT_EQ(wall, -1);

    // One column on a falling 45 degree slope, the other on flat ground.
    blank_map(4, 6);
    map_collision[3][1] = 1;
    map_collision[3][2] = 3;
    x = 64, y = 65, factor = 1;
    EXPECT_EQ(resolve_map_collision(&x, &y, false, false, &factor, &angle, &wall, false, 2, 24, 32,
                                    64, 65),
              1);
    EXPECT_EQ(y, 64);
    EXPECT_EQ(angle, 64);
    EXPECT_DOUBLE_EQ(factor, 0.7);

    // Walking on ceilings: rising onto a 45 degree ceiling slope stands on
    // it, with the slope of the tile's underside.
    blank_map(4, 6);
    map_collision[1][1] = 18;
    x = 48, y = 54, factor = 1;
    EXPECT_EQ(resolve_map_collision(&x, &y, true, false, &factor, &angle, &wall, true, 0, 8, 8, 48,
                                    60),
              1);
    EXPECT_EQ(y, 56);
    EXPECT_EQ(angle, 64) << "half the underside's slope, from one column";
    EXPECT_DOUBLE_EQ(factor, 0.7);
}

TEST(Collision, GroundSearchColumnsAndAttributes)
{
    blank_map(4, 6);
    map_collision[4][2] = 1;  // ground under x 64..95 only, at 128
    map_attribute[4][2] = 40;
    map_collision[3][0] = 1;  // higher ground under x 0..31, at 96
    map_attribute[3][0] = 55;
    int16_t attribute = -1;
    EXPECT_EQ(find_ground_below(&attribute, false, 60, 0, 0, 10), 192.0);  // nothing below
    EXPECT_EQ(attribute, 0);
    EXPECT_EQ(find_ground_below(&attribute, false, 60, 0, 8, 10), 118.0);  // the right column
    EXPECT_EQ(attribute, 40);
    EXPECT_EQ(find_ground_below(&attribute, false, 48, 0, 20, 10), 86.0);  // the higher of two
    EXPECT_EQ(attribute, 55);
    EXPECT_EQ(find_ceiling_above(&attribute, false, 72, 191, 0, 10), 170.0);  // the block's underside
    EXPECT_EQ(find_ceiling_above(&attribute, false, 48, 191, 20, 10), 170.0);  // the lower of two
    EXPECT_EQ(attribute, 40);
    map_collision[0][2] = 1;
    EXPECT_EQ(find_ceiling_above(&attribute, false, 72, 100, 0, 10), 0.0);  // row 0 never looked at

    // The raw search starts at the row of y itself, not of the body's bottom.
    blank_map(4, 6);
    map_collision[1][1] = 2;
    int16_t angle = -1;
    EXPECT_EQ(find_ground_below_raw(&angle, false, 48, 40, 0, 40), 32 + 16 - 40.0);
    EXPECT_EQ(angle, 896);
}

// A solid object at (x, y) that was at (x - vx, y - vy) a frame ago.
ObjectRecord* solid_at(int slot, int entry, double x, double y, double vx, double vy)
{
    ObjectRecord* p = &object_pool[slot];
    *p = ObjectRecord{};
    p->slot = (int16_t)slot;
    p->obj_class = CLASS_SOLID;
    p->state = STATE_ACTIVE;
    p->map_half_w = 32;
    p->map_up = 8;
    p->map_down = 8;
    p->x = x, p->y = y, p->vx = vx, p->vy = vy;
    p->known_x = x - vx, p->known_y = y - vy;
    solid_object_list[entry] = (int16_t)slot;
    if (solid_object_count <= entry) solid_object_count = (int16_t)(entry + 1);
    return p;
}

TEST(Collision, SolidObjectsCarrySqueezeAndStop)
{
    // A platform rising 3 px a frame carries the body standing on it.
    blank_map(10, 10);
    solid_at(400, 0, 160, 100, 0, -3);
    double x = 160, y = 63;  // stood at 103 - 8 - 32 last frame
    int32_t wall, squeezed, platform = 400, carried;
    EXPECT_EQ(resolve_solid_object_collision(&x, &y, false, &wall, &squeezed, &platform, &carried,
                                             2, 24, 32, 160, 63),
              1);
    EXPECT_EQ(y, 100 - 8 - 32 - 3);
    EXPECT_EQ(platform, 400);
    EXPECT_EQ(carried, 1);
    EXPECT_EQ(squeezed, 0);

    // A platform that is no longer solid carries nothing and is let go.
    object_pool[400].state = STATE_FREE;
    x = 160, y = 63, platform = 400;
    EXPECT_EQ(resolve_solid_object_collision(&x, &y, false, &wall, &squeezed, &platform, &carried,
                                             2, 24, 32, 160, 63),
              0);
    EXPECT_EQ(y, 63);
    EXPECT_EQ(platform, -1);

    // An object pushing left from the right: the object pass stops the body
    // at its left edge (wall -1) while the map wall on the left pushes back
    // (+1): opposite walls mean squeezed.
    blank_map(10, 10);
    for (int r = 0; r < 10; r++) map_collision[r][2] = 1;
    solid_at(401, 0, 130, 150, -4, 0);
    x = 100, y = 150, platform = -1;
    EXPECT_EQ(resolve_solid_object_collision(&x, &y, true, &wall, &squeezed, &platform, &carried, 2,
                                             24, 32, 100, 150),
              0);
    EXPECT_EQ(wall, -1);
    EXPECT_EQ(x, 130 - 32 - 2 - 4);
    double mx = x, my = y, factor = 1;
    int16_t angle;
    int32_t map_wall;
    resolve_map_collision(&mx, &my, true, false, &factor, &angle, &map_wall, false, 2, 24, 32, 100,
                          150);
    EXPECT_EQ(map_wall, 1);
    EXPECT_LT(wall * map_wall, 0);

    // Two objects closing in from both sides: 9999.
    blank_map(10, 10);
    solid_at(402, 0, 66, 150, 6, 0);
    solid_at(403, 1, 134, 150, -6, 0);
    x = 100, y = 150;
    int16_t side;
    EXPECT_EQ(collide_box_with_solid_objects(8, 24, 32, &side, 100, 150, &x, &y), HIT_SQUEEZED);

    // Points: the entry that stopped them.
    int32_t entry = -1;
    EXPECT_EQ(collide_point_with_solid_objects(112, 150, 80, 150, &entry), HIT_SIDE);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(collide_point_with_solid_objects(140, 150, 140, 150, &entry), HIT_STUCK);
    EXPECT_EQ(collide_point_with_solid_objects(140, 120, 140, 120, &entry), HIT_NONE);
    EXPECT_EQ(collide_point_with_solid_objects(140, 145, 140, 100, &entry), 0);
    object_pool[403].map_half_w = 0;  // an entry without a box takes no part
    EXPECT_EQ(collide_point_with_solid_objects(140, 150, 140, 150, &entry), HIT_NONE);
    for (int s : {400, 401, 402, 403}) object_pool[s] = ObjectRecord{};
    blank_map(10, 10);
}

TEST(Collision, BodyInsideASolidObjectOrSlidingOffIt)
{
    // A static object with edges x 126..194, stand y 110, head y 182 for a
    // body of (2, 24, 32). A body found inside near an edge snaps out to it;
    // deeper inside it is squeezed, from the third frame of the area on.
    const struct {
        double x;
        int32_t frame;
        double end_x;
        int32_t squeezed;
    } inside[] = {
        {130.5, 10, 126, 0}, {189.5, 10, 194, 0}, {160, 3, 160, 1}, {160, 2, 160, 0},
    };
    int32_t wall, squeezed, platform, carried;
    for (const auto& c : inside) {
        blank_map(10, 10);
        solid_at(400, 0, 160, 150, 0, 0);
        frame_counter = c.frame;
        double x = c.x, y = 150;
        platform = -1;
        resolve_solid_object_collision(&x, &y, false, &wall, &squeezed, &platform, &carried, 2, 24,
                                       32, c.x, 150);
        EXPECT_EQ(x, c.end_x) << "inside at " << c.x << " on frame " << c.frame;
        EXPECT_EQ(squeezed, c.squeezed) << "inside at " << c.x << " on frame " << c.frame;
    }

    // Falling onto the right edge of an object moving right: carried past
    // its edge, the body does not land.
    blank_map(10, 10);
    solid_at(400, 0, 160, 150, 4, 0);
    double x = 193, y = 115;
    platform = -1;
    EXPECT_EQ(resolve_solid_object_collision(&x, &y, true, &wall, &squeezed, &platform, &carried,
                                             2, 24, 32, 193, 100),
              0);
    EXPECT_EQ(platform, -1);
    EXPECT_EQ(y, 115);
    frame_counter = 0;
    object_pool[400] = ObjectRecord{};
    blank_map(10, 10);
}

TEST(Collision, BoxAgainstSolidObjectsSidesPushesAndSqueezes)
{
    blank_map(10, 10);
    // Into the object's top-left corner, as far past its top as past its
    // left side: the top wins.
    solid_at(400, 0, 160, 150, 0, 0);
    double x = 130, y = 114, pvx, pvy;
    int16_t side;
    EXPECT_EQ(collide_box_with_solid_object(0, &x, &y, 2, 24, 32, &side, &pvx, &pvy, 120, 104), 0);
    EXPECT_EQ(side, SIDE_FROM_ABOVE);
    EXPECT_EQ(y, 110);
    EXPECT_EQ(x, 130);

    // Rising into the underside of an object moving down 3 a frame: pushed
    // down with it.
    solid_at(400, 0, 160, 150, 0, 3);
    x = 160, y = 180;
    EXPECT_EQ(collide_box_with_solid_object(0, &x, &y, 2, 24, 32, &side, &pvx, &pvy, 160, 190), 0);
    EXPECT_EQ(side, SIDE_FROM_BELOW);
    EXPECT_EQ(y, 182);
    EXPECT_EQ(pvy, 3);

    // Standing on one object while another comes down on its head: 9999.
    solid_at(400, 0, 160, 200, 0, 0);
    solid_at(401, 1, 160, 130, 0, 6);
    x = 160, y = 162;
    EXPECT_EQ(collide_box_with_solid_objects(2, 24, 32, &side, 160, 158, &x, &y), HIT_SQUEEZED);
    for (int s : {400, 401}) object_pool[s] = ObjectRecord{};
    blank_map(10, 10);
}

// A box meeting a side of an object is pushed with the object's speed only
// while the object moves into it, however slowly: 1 px a frame pushes, 1 px
// the other way does not. The object stands at (160, 150) this frame; the
// box (2 wide, 24 up, 32 down) comes at it from each side.
TEST(Collision, BoxIsPushedByAnObjectMovingIntoItAtOnePixelAFrame)
{
    struct Case {
        const char* name;
        double vx, vy;           // the object's speed
        double old_x, old_y, x, y;
        int16_t side;
        double push_x, push_y;
    } cases[] = {
        {"on top, the object rising", 0, -1, 160, 105, 160, 114, SIDE_FROM_ABOVE, 0, -1},
        {"on top, the object sinking", 0, 1, 160, 105, 160, 114, SIDE_FROM_ABOVE, 0, 0},
        {"under it, the object sinking", 0, 1, 160, 190, 160, 178, SIDE_FROM_BELOW, 0, 1},
        {"under it, the object rising", 0, -1, 160, 190, 160, 178, SIDE_FROM_BELOW, 0, 0},
        {"on its left, the object moving left", -1, 0, 120, 150, 130, 150, SIDE_FROM_LEFT, -1, 0},
        {"on its left, the object moving right", 1, 0, 120, 150, 130, 150, SIDE_FROM_LEFT, 0, 0},
        {"on its right, the object moving right", 1, 0, 200, 150, 190, 150, SIDE_FROM_RIGHT, 1, 0},
        {"on its right, the object moving left", -1, 0, 200, 150, 190, 150, SIDE_FROM_RIGHT, 0, 0},
    };
    blank_map(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solid_at(400, 0, 160, 150, c.vx, c.vy);
        double x = c.x, y = c.y, pvx = 99, pvy = 99;
        int16_t side = 0;
        collide_box_with_solid_object(0, &x, &y, 2, 24, 32, &side, &pvx, &pvy, c.old_x, c.old_y);
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(pvx, c.push_x);
        EXPECT_EQ(pvy, c.push_y);
    }
    object_pool[400] = ObjectRecord{};
}

}  // namespace
