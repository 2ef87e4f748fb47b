// The bridge spans of areas 6-8: set-up on their three cells, the end
// pieces, support through a chain of spans, breaking by shots or for lack
// of support, the fall with its animation, and the pillar.
#include <vector>

#include "core/hits.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "front/sound.h"
#include "stage1_bridges/bridges_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t SPAN = 24;
constexpr int32_t ROW = 5;
constexpr int16_t SPAN_CELL = 1001;

class Spans : public BridgeWorld {
protected:
    void SetUp() override
    {
        BridgeWorld::SetUp();
        enter_area(7);
    }
    // A span placed by the map on (col, ROW) in a layer-2 slot, set up.
    ObjectRecord* span_at(int32_t slot, int32_t col, int16_t variant = 0)
    {
        ObjectRecord* o = spawn_at_cell(slot, SPAN, col, ROW, variant);
        run_object(o, 1);
        return o;
    }
};

TEST_F(Spans, SetUpOwnsThreeCellsAndCarriesItsParts)
{
    put_tile(5, ROW, 1);
    ObjectRecord* a = span_at(300, 7);
    ObjectRecord* b = span_at(301, 20, 3);
    ASSERT_EQ(a->state, STATE_ACTIVE);
    EXPECT_EQ(a->frame, 0);
    EXPECT_EQ(a->phase, 0);
    EXPECT_EQ(b->frame, 4);
    EXPECT_EQ(b->phase, 4);
    EXPECT_EQ(a->hp, 768);
    EXPECT_EQ(a->max_hp, 768);
    EXPECT_EQ(a->hit_mode, HIT_SHOT_ONLY);
    EXPECT_EQ(a->obj_class, CLASS_CRUSHABLE);
    EXPECT_EQ(a->map_half_w, 48);
    EXPECT_EQ(a->map_up, 17);
    EXPECT_EQ(a->body_down, 17);
    EXPECT_DOUBLE_EQ(a->push_speed, 0.0);
    EXPECT_DOUBLE_EQ(a->view_margin, 48.0);
    const int16_t dx[5] = {-32, -16, 0, 16, 32};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(a->hit_r[k], 17) << "circle " << k;
        EXPECT_EQ(a->hit_dx[k], dx[k]) << "circle " << k;
    }
    EXPECT_EQ(a->hit_r[5], -1);
    for (int c = 6; c <= 8; c++) EXPECT_EQ(map_collision[ROW][c], SPAN_CELL) << "column " << c;
    EXPECT_EQ(map_collision[ROW][9], 0);
    EXPECT_EQ(a->list_a_count, 2);
    EXPECT_EQ(b->list_a_count, 3);
    EXPECT_EQ(part_a(b, 2)->kind, 31);
    EXPECT_EQ(part_a(b, 2)->offset_y, 80.0);
    EXPECT_EQ(part_a(a, 0)->kind, 32);
    EXPECT_EQ(part_a(a, 0)->offset_x, -48.0);
    EXPECT_EQ(part_a(a, 1)->bright, 192);
    // The parts' own set-up: their radius (how far off screen they are still
    // drawn) and the end pieces hidden until the span shows them.
    EXPECT_DOUBLE_EQ(part_a(a, 0)->view_margin, 48.0);
    EXPECT_DOUBLE_EQ(part_a(a, 1)->view_margin, 48.0);
    EXPECT_EQ(part_a(a, 1)->image, -1);
    EXPECT_DOUBLE_EQ(part_a(b, 2)->view_margin, 64.0);
}

TEST_F(Spans, EndPiecesShowOnlyWhereNoNeighbourLies)
{
    put_tile(5, ROW, 1);
    ObjectRecord* a = span_at(300, 7);
    ObjectRecord* b = span_at(301, 10);
    run_world_frames(2);
    // a: terrain two cells left, b's cell two cells right; b: a's cell left, empty right.
    EXPECT_EQ(part_a(a, 0)->image, -1);
    EXPECT_EQ(part_a(a, 1)->image, -1);
    EXPECT_EQ(part_a(b, 0)->image, -1);
    EXPECT_EQ(part_a(b, 1)->image, 1);
    EXPECT_EQ(part_a(b, 1)->bright_fixed, 255);
}

// A chain of two spans stands while one end reaches terrain or the map edge.
TEST_F(Spans, SupportThroughTheChain)
{
    struct Case {
        int32_t first_col;      // the spans stand on first_col and first_col + 3
        int16_t left, right;    // cells first_col - 2 and first_col + 5 (0 empty)
        bool stands;
    };
    const Case cases[] = {
        {7, 1, 0, true},     // terrain on the left only
        {7, 0, 1, true},     // terrain on the right only
        {7, 999, 0, true},   // any terrain code up to 999
        {7, 0, 0, false},    // gaps on both sides
        {1, 0, 0, true},     // the left scan runs off the map
        {BRIDGE_WORLD_COLUMNS - 5, 0, 0, true},  // the right scan runs off the map
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.first_col >= 2) put_tile(c.first_col - 2, ROW, c.left);
        if (c.first_col + 5 < BRIDGE_WORLD_COLUMNS) put_tile(c.first_col + 5, ROW, c.right);
        ObjectRecord* a = span_at(300, c.first_col);
        ObjectRecord* b = span_at(301, c.first_col + 3);
        run_world_frames(3);
        EXPECT_EQ(a->state == STATE_ACTIVE, c.stands) << c.first_col << " " << c.left;
        EXPECT_EQ(b->state == STATE_ACTIVE, c.stands) << c.first_col << " " << c.left;
    }
}

TEST_F(Spans, ShotSpanBreaksAndItsUnsupportedNeighboursFollow)
{
    put_tile(4, ROW, 1);                 // terrain left of the first span only
    ObjectRecord* a = span_at(300, 6);   // cells 5-7
    ObjectRecord* b = span_at(301, 9);   // cells 8-10
    ObjectRecord* c = span_at(302, 12);  // cells 11-13; cell 14 empty
    run_world_frames(2);
    ASSERT_EQ(c->state, STATE_ACTIVE);
    damage_object(a, 768, -1, -1);
    EXPECT_EQ(a->state, STATE_DYING);
    run_world_frame();
    EXPECT_EQ(a->state, 4);
    for (int col = 5; col <= 7; col++) EXPECT_EQ(map_collision[ROW][col], 0) << "column " << col;
    EXPECT_EQ(count_effects(30), 3);
    EXPECT_EQ(se_request_count(SE_WALL_BREAK0), 1);
    run_world_frames(2);
    EXPECT_GE(b->state, 4);
    EXPECT_GE(c->state, 4);
    for (int col = 8; col <= 13; col++) EXPECT_EQ(map_collision[ROW][col], 0) << "column " << col;
}

TEST_F(Spans, FallAnimationStopsAtTheVariantsLastFrame)
{
    ObjectRecord* a = span_at(300, 7);
    ObjectRecord* b = span_at(301, 20, 1);
    PartRecord* pillar = part_a(b, 2);
    PartRecord* end = part_a(a, 0);
    run_world_frame();  // both unsupported: dying
    run_world_frame();  // broken: falling from here
    ASSERT_EQ(a->state, 4);
    ASSERT_EQ(b->state, 4);
    EXPECT_EQ(pillar->state, STATE_DYING);
    EXPECT_EQ(pillar->image, 1);
    EXPECT_EQ(end->state, STATE_FREE);
    double y0 = a->y;
    double pillar_y = pillar->y;
    // It falls half its speed a frame, gaining 0.12 a frame, and steps its
    // picture on the ticks that are multiples of 18 (the break set tick 0, so
    // fall frame f is tick f) until the variant's last picture.
    double y = y0, vy = 0.0;
    std::vector<int32_t> steps, sinks;
    for (int32_t f = 1; f <= 80; f++) {
        int16_t frame = a->frame;
        double sunk = pillar->y;
        run_world_frame();
        if (pillar->y != sunk) sinks.push_back(f);
        y += vy * 0.5;
        vy += (double)0.12f;
        if (a->frame != frame) steps.push_back(f);
    }
    EXPECT_DOUBLE_EQ(a->y, y);
    EXPECT_EQ(steps, (std::vector<int32_t>{18, 36, 54})) << "fall frames that step the picture";
    EXPECT_EQ(a->frame, 3);
    EXPECT_EQ(b->frame, 7);
    EXPECT_GT(a->y, y0 + 50.0);
    // The pillar sinks 11 px every 8 frames where it broke: its count was 1
    // on the frame the span broke, so fall frame f is count f + 1.
    EXPECT_EQ(sinks, (std::vector<int32_t>{7, 15, 23, 31, 39, 47, 55, 63, 71, 79}));
    EXPECT_DOUBLE_EQ(pillar->y, pillar_y + 11.0 * 10);
    EXPECT_DOUBLE_EQ(pillar->angle, 110.0);
    run_world_frames(200);
    EXPECT_EQ(a->state, STATE_FREE);
}

}  // namespace
