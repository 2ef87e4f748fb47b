/*
 * Tests for belt objects spawned in slot 400 of the press world, kinds 24 to 27, with the variant
 * choosing the layout. Each case resets the world, spawns at (320, 200) and runs update_object
 * once as the set-up frame. The tests then check the belt's box, its list A segments and its list
 * B stands. The kind sets the belt's vx and how fast each segment's image steps through its sheet
 * of eight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/objects.h"
#include "core/parts.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"

namespace {

using Belts = PressWorks;

// Expected set-up per variant: x shift from the spawn point, half width for both the map and body
// boxes, cull margin, and the counts of list A segments and list B stands.
struct BeltCase {
    int16_t variant;
    double shift;
    int16_t half_width;
    double cull;
    int32_t segments, stands;
};

TEST_F(Belts, VariantsBuildTheirBoxAndPieces)
{
    // Variants 0 and 3 build the same small belt. The looped variants 7 and 10 are one pixel wider
    // than 6 and 9 and carry more segments for their return run and curved ends.
    const BeltCase cases[] = {
        {6, 16, 96, 96, 3, 2},  {7, 16, 97, 96, 8, 2},   {9, 0, 144, 144, 5, 3},
        {10, 0, 145, 144, 10, 3}, {0, 0, 48, 48, 2, 1}, {3, 0, 48, 48, 2, 1},
    };
    for (const BeltCase& c : cases) {
        SCOPED_TRACE(c.variant);
        // Every case reuses slot 400 and the part pool, so the world must be reset or the previous
        // variant's pieces would still be listed.
        reset_press_world();
        ObjectRecord* o = spawn_at(400, 24, 320.0, 200.0, c.variant);
        update_object(o, 400);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(o->x, 320.0 + c.shift);
        // y lands 16 below the spawn in every variant, while x moves only for variants 6 and 7.
        EXPECT_DOUBLE_EQ(o->y, 216.0);
        EXPECT_DOUBLE_EQ(o->known_x, o->x);
        EXPECT_DOUBLE_EQ(o->known_y, o->y);
        EXPECT_EQ(o->map_half_w, c.half_width);
        EXPECT_EQ(o->body_half_w, c.half_width);
        EXPECT_EQ(o->map_up, 32);
        EXPECT_EQ(o->body_down, 32);
        EXPECT_DOUBLE_EQ(o->cull_margin, c.cull);
        EXPECT_EQ(o->frame, -1);
        EXPECT_EQ(o->obj_class, CLASS_SOLID);
        EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
        EXPECT_GE(o->solid_index, 0);
        EXPECT_EQ(o->list_a_count, c.segments);
        EXPECT_EQ(o->list_b_count, c.stands);
        for (int32_t i = 0; i < c.segments; i++) ASSERT_NE(list_a_part(o, i), nullptr) << "segment " << i;
        // The belt is spawned as kind 24, yet each stand part is expected to be kind 25.
        for (int32_t i = 0; i < c.stands; i++) EXPECT_EQ(list_b_part(o, i)->kind, 25) << "stand " << i;
    }
}

// Where the pieces sit on the belt: the flat runs 24 above the middle, the
// return run of a looped belt 24 below and upside down, the curved ends and
// the stands level with it. Every piece of each variant, in list order.
TEST_F(Belts, PiecesSitAtTheirHeights)
{
    // Expected offset from the belt's centre, image, and base angle. The return run and the right
    // curved end carry 512, the upside-down angle.
    struct Piece {
        double dx, dy;
        int32_t image;   // a segment's sheet (0 flat, 8 curved), a stand's image
        double angle;
    };
    struct Variant {
        int16_t variant;
        std::vector<Piece> segments, stands;
    };
    const Variant variants[] = {
        {6, {{-64, -24, 0, 0}, {0, -24, 0, 0}, {64, -24, 0, 0}}, {{-48, 0, 1, 0}, {48, 0, 1, 0}}},
        {7,
         {{-88, 0, 8, 0}, {88, 0, 8, 512}, {-48, -24, 0, 0}, {0, -24, 0, 0}, {48, -24, 0, 0},
          {-48, 24, 0, 512}, {0, 24, 0, 512}, {48, 24, 0, 512}},
         {{-48, 0, 0, 0}, {48, 0, 2, 0}}},
        {9,
         {{-112, -24, 0, 0}, {-48, -24, 0, 0}, {0, -24, 0, 0}, {48, -24, 0, 0}, {112, -24, 0, 0}},
         {{-96, 0, 1, 0}, {0, 0, 1, 0}, {96, 0, 1, 0}}},
        {10,
         {{-136, 0, 8, 0}, {136, 0, 8, 512}, {-96, -24, 0, 0}, {-32, -24, 0, 0}, {32, -24, 0, 0},
          {96, -24, 0, 0}, {-96, 24, 0, 512}, {-32, 24, 0, 512}, {32, 24, 0, 512},
          {96, 24, 0, 512}},
         {{-96, 0, 0, 0}, {0, 0, 1, 0}, {96, 0, 2, 0}}},
        {0, {{-16, -24, 0, 0}, {16, -24, 0, 0}}, {{0, 0, 1, 0}}},
    };
    for (const Variant& v : variants) {
        reset_press_world();
        ObjectRecord* o = spawn_at(400, 24, 320.0, 200.0, v.variant);
        update_object(o, 400);
        // Segments first, then stands, matching list A and list B.
        for (bool stand : {false, true}) {
            const std::vector<Piece>& pieces = stand ? v.stands : v.segments;
            for (size_t index = 0; index < pieces.size(); index++) {
                const Piece& k = pieces[index];
                SCOPED_TRACE(testing::Message() << "variant " << v.variant
                                                << (stand ? " stand " : " segment ") << index);
                PartRecord* p = stand ? list_b_part(o, (int32_t)index) : list_a_part(o, (int32_t)index);
                ASSERT_NE(p, nullptr);
                EXPECT_DOUBLE_EQ(p->offset_x, k.dx);
                EXPECT_DOUBLE_EQ(p->offset_y, k.dy);
                EXPECT_DOUBLE_EQ(p->base_angle, k.angle);
                // A segment's image runs on within its sheet: images 0-7 or 8-15.
                if (stand) EXPECT_EQ(p->image, k.image);
                else EXPECT_EQ(p->image / 8 * 8, k.image);
            }
        }
    }
}

// The kind picks the speed. A speed of 2 steps a flat segment's image by 1 each frame and a speed
// of 4 by 2, wrapping within 0-7: -4 goes 5, 3, 1, then 1 - 2 wraps to 7.
TEST_F(Belts, KindGivesSpeedAndSegmentsRunWithIt)
{
    // kind, belt vx, image sequence of a flat segment over its first frames
    struct Case {
        int32_t kind;
        double vx;
        int32_t images[4];
    } cases[] = {
        {24, 2.0, {2, 3, 4, 5}},
        {25, -2.0, {6, 5, 4, 3}},
        {26, 4.0, {4, 6, 0, 2}},
        {27, -4.0, {5, 3, 1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_press_world();
        // Variant 0 is used so that segment 0 sits at offset (-16, -24), which places it at (304,
        // 192).
        ObjectRecord* o = spawn_at(400, c.kind, 320.0, 200.0, 0);
        update_object(o, 400);
        EXPECT_DOUBLE_EQ(o->vx, c.vx);
        PartRecord* seg = list_a_part(o, 0);
        for (int32_t f = 0; f < 4; f++) {
            // These four frames follow the set-up frame, so the first entry is the image after one
            // running frame.
            update_object(o, 400);
            EXPECT_EQ(seg->image, c.images[f]) << "frame " << f;
        }
        // vx is set from the kind but is not applied to the belt's own position.
        EXPECT_DOUBLE_EQ(o->x, 320.0);   // the belt never moves
        EXPECT_DOUBLE_EQ(seg->x, 320.0 - 16.0);
        EXPECT_DOUBLE_EQ(seg->y, 216.0 - 24.0);
    }
}

// No reset is needed here: the fixture's SetUp already gave a fresh world.
TEST_F(Belts, CurvedEndsRunOnTheirOwnImages)
{
    ObjectRecord* o = spawn_at(400, 25, 320.0, 200.0, 7);
    update_object(o, 400);
    PartRecord* end = list_a_part(o, 0);
    for (int32_t f = 0; f < 3; f++) update_object(o, 400);
    EXPECT_EQ(end->image, 8 + 4);   // 7, 6, 5, 4 on the curved sheet
    // Segment 1 is the right curved end, drawn at 512.
    EXPECT_DOUBLE_EQ(list_a_part(o, 1)->base_angle, 512.0);
    // The second stand of a looped belt uses image 2.
    EXPECT_EQ(list_b_part(o, 1)->image, 2);
}

}  // namespace
