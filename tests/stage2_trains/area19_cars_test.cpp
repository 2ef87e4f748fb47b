// Area 19: the train cars that write their roofs into the collision map,
// bob on their springs, and are crushed and thrown off by the boss.
#include <cmath>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "stage2_trains/trains_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t CAR_SLOT = 410;
constexpr int32_t COL = 40;
constexpr int32_t ROW = 20;

class Cars19 : public TrainWorld {
protected:
    void SetUp() override
    {
        TrainWorld::SetUp();
        enter_area(19);
        ride_vx = -12.8;
        centre_view_on(COL * 32 + 16.0, ROW * 32 + 16.0);
    }
    int16_t cell(int32_t dc, int32_t dr) const { return map_collision[ROW + dr][COL + dc]; }
    int16_t attribute(int32_t dc, int32_t dr) const { return map_attribute[ROW + dr][COL + dc]; }
};

TEST_F(Cars19, SetUpByVariant)
{
    using Circles = std::vector<std::pair<int16_t, int16_t>>;   // (dx, dy), radius 17 each
    const Circles flat = {{-80, 0}, {-72, 0}, {-56, 0}, {-40, 0}, {-24, 0}, {-8, 0},
                          {8, 0},   {24, 0},  {40, 0},  {56, 0},  {72, 0},  {80, 0}};
    Circles tall;   // the flat car's row 64 px up, and four on the sides
    for (const auto& c : flat) tall.push_back({c.first, (int16_t)(c.second - 64)});
    for (const auto& c : Circles{{-80, -32}, {80, -32}, {-80, 0}, {80, 0}}) tall.push_back(c);
    const Circles locomotive = {{-40, -32}, {-24, -32}, {-8, -32}, {8, -32}, {24, -32}, {56, -32}};
    const Circles coupling = {{0, 0}};
    struct Case {
        int16_t variant;
        int16_t frame;
        double margin;
        double dx;
        int16_t half_width, up, down;
        const Circles* circles;
        int32_t wheels;
    };
    const Case cases[] = {
        {0, 0, 96, 16, 96, 17, 17, &flat, 4},        {1, 2, 96, 16, 96, 81, 33, &tall, 4},
        {2, 4, 256, 112, 192, 81, 33, &locomotive, 8}, {3, 5, 32, 0, 17, 17, 17, &coupling, 0},
        {7, 5, 32, 0, 17, 17, 17, &coupling, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "variant " << c.variant);
        SetUp();
        ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL, ROW, c.variant);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->frame, c.frame);
        EXPECT_DOUBLE_EQ(o->view_margin, c.margin);
        EXPECT_DOUBLE_EQ(o->x, COL * 32 + 16.0 + c.dx);
        EXPECT_EQ(o->map_half_w, c.half_width);
        EXPECT_EQ(o->body_up, c.up);
        EXPECT_EQ(o->body_down, c.down);
        EXPECT_EQ(o->obj_class, CLASS_CRUSHABLE);
        EXPECT_EQ(o->hp, -1);
        EXPECT_EQ(o->push_speed, 0.0);
        Circles got;
        for (int32_t n = 0; n < OBJECT_HIT_CIRCLES && o->hit_r[n] >= 0; n++) {
            EXPECT_EQ(o->hit_r[n], 17) << "circle " << n;
            got.push_back({o->hit_dx[n], o->hit_dy[n]});
        }
        EXPECT_EQ(got, *c.circles) << "the hit circles' offsets";
        EXPECT_EQ(o->list_a_count, c.wheels);
    }
}

TEST_F(Cars19, RoofCellsByVariant)
{
    set_up_cell(CAR_SLOT, 24, COL, ROW, 0);
    for (int32_t c = -3; c <= 4; c++) EXPECT_EQ(cell(c, 0), c >= -2 && c <= 3 ? 1001 : 0) << c;
    EXPECT_EQ(cell(0, -1), 0);

    SetUp();
    set_up_cell(CAR_SLOT, 24, COL, ROW, 1);
    const int16_t row0[6] = {1001, 1001, 0, 0, 1001, 1001};
    for (int32_t c = -2; c <= 3; c++) {
        EXPECT_EQ(cell(c, 0), row0[c + 2]) << c;
        EXPECT_EQ(cell(c, -1), 1001) << c;
        EXPECT_EQ(cell(c, -2), 1001) << c;
    }
    for (int32_t c : {-3, 4})
        for (int32_t r : {-2, -1}) EXPECT_EQ(cell(c, r), 0) << "beside the roof, " << c << "," << r;
    EXPECT_EQ(attribute(-3, 0), 65);
    EXPECT_EQ(attribute(4, 0), 65);

    SetUp();
    set_up_cell(CAR_SLOT, 24, COL, ROW, 2);
    for (int32_t r = -3; r <= -1; r++)
        for (int32_t c = -2; c <= 8; c++) EXPECT_EQ(cell(c, r), 1) << c << "," << r;
    EXPECT_EQ(cell(0, 0), 0);

    SetUp();
    set_up_cell(CAR_SLOT, 24, COL, ROW, 3);
    EXPECT_EQ(cell(0, 0), 1001);
    EXPECT_EQ(cell(1, 0), 0);
}

// A car on the map's edge writes only the cells that are on the map.
TEST_F(Cars19, CarAtTheMapEdgeWritesNothingOffTheMap)
{
    ObjectRecord* o = set_up_cell(CAR_SLOT, 24, 0, 0, 2);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    ObjectRecord* flat = set_up_cell(CAR_SLOT + 1, 24, TRAIN_WORLD_COLUMNS - 1, 3, 0);
    EXPECT_EQ(flat->state, STATE_ACTIVE);
    EXPECT_EQ(map_collision[3][TRAIN_WORLD_COLUMNS - 1], 1001);
}

// The bob of a car depends on its slot; it stays still while cells lie on
// its roof. The car never moves, its wheels turn with the ride.
TEST_F(Cars19, BobsByItsSlotAndTurnsItsWheels)
{
    ObjectRecord* o = set_up_cell(CAR_SLOT + 1, 24, COL, ROW, 0);   // slot % 4 = 3: starts at 30
    double base = o->aux_d1;
    const int16_t expected[12] = {1, 1, 2, 2, 1, 1, 0, 0, -1, -1, 0, 0};
    for (int32_t start : {30, 90}) {   // once a second
        ASSERT_TRUE(wait_until(
            90, "the car never reached its start", [&] { return o->ticks == start; },
            run_world_frame));
        for (int32_t i = 0; i < 12; i++) {
            run_world_frames(1);
            EXPECT_EQ(o->counter_a, expected[i]) << start << " + " << i;
            EXPECT_DOUBLE_EQ(o->y, base + expected[i]) << i;
            EXPECT_DOUBLE_EQ(list_a_part(o, 0)->y, base + 22.0) << "the wheel left the rail, " << i;
        }
    }
    EXPECT_DOUBLE_EQ(o->x, COL * 32 + 32.0);
    int16_t phase = list_a_part(o, 0)->roll_phase;
    run_world_frames(60);
    EXPECT_DOUBLE_EQ(o->vx, 12.8);
    EXPECT_NE(list_a_part(o, 0)->roll_phase, phase);
    EXPECT_DOUBLE_EQ(list_a_part(o, 0)->y, o->y + 22.0 - o->counter_a);

    map_collision[ROW - 1][COL + 1] = 1;
    run_world_frames(60);
    EXPECT_EQ(o->counter_a, 0);
}

// Only a flat car stops bobbing, and only for a load over its own six
// columns; the tall car and the locomotive bob under their own roofs.
TEST_F(Cars19, OnlyALoadedFlatCarStopsBobbing)
{
    struct Case {
        int16_t variant;
        int32_t load_column;   // relative to the car's cell; 99 for none
        bool bobs;
    };
    const Case cases[] = {
        {0, -3, true}, {0, -2, false}, {0, 3, false}, {0, 4, true}, {1, 99, true}, {2, 99, true},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL, ROW, c.variant);
        if (c.load_column != 99) map_collision[ROW - 1][COL + c.load_column] = 1;
        int16_t highest = 0;
        for (int32_t f = 0; f < 60; f++) {
            run_world_frames(1);
            if (o->counter_a > highest) highest = o->counter_a;
        }
        EXPECT_EQ(highest, c.bobs ? 2 : 0) << "variant " << c.variant << ", load " << c.load_column;
    }
}

// The wheels sit 22 px below the car at their mounts, each starting at its
// mount's turn, and roll 1 + 60 x |vx| / 7 a frame (a wheel of radius 7),
// the picture turning with them.
TEST_F(Cars19, WheelsSitOnTheirMountsAndRollWithTheRide)
{
    struct Mount {
        double x;
        int16_t angle;
    };
    const Mount four[4] = {{-80, 0}, {-27, 128}, {27, 192}, {80, 368}};
    const Mount eight[8] = {{-176, 0}, {-123, 128}, {-69, 192}, {-16, 368},
                            {16, 0},   {69, 128},   {123, 192}, {176, 368}};
    for (int16_t variant : {0, 2}) {
        SetUp();
        ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL, ROW, variant);
        const Mount* mounts = variant == 2 ? eight : four;
        int32_t count = variant == 2 ? 8 : 4;
        ASSERT_EQ(o->list_a_count, count);
        for (int32_t i = 0; i < count; i++) {
            PartRecord* w = list_a_part(o, i);
            EXPECT_EQ(w->offset_x, mounts[i].x) << variant << " wheel " << i;
            EXPECT_EQ(w->offset_y, 22.0) << variant << " wheel " << i;
            EXPECT_EQ(w->roll_phase, mounts[i].angle) << variant << " wheel " << i;
        }
        run_world_frames(1);   // the ride at 12.8: 1 + trunc(768 / 7) = 110 a frame
        for (int32_t i = 0; i < count; i++) {
            PartRecord* w = list_a_part(o, i);
            EXPECT_EQ(w->roll_phase, (mounts[i].angle + 110) % 1024) << variant << " wheel " << i;
            EXPECT_EQ(w->angle, w->roll_phase) << "the picture of wheel " << i;
        }
    }
}

TEST_F(Cars19, CouplingShowsTheEndPieceWhenItsLeftCellIsEmpty)
{
    ObjectRecord* left = set_up_cell(CAR_SLOT, 24, COL - 1, ROW, 3);
    ObjectRecord* o = set_up_cell(CAR_SLOT + 1, 24, COL, ROW, 3);
    run_world_frames(1);
    EXPECT_EQ(o->frame, 5);
    double x = left->x, y = left->y;
    left->state = STATE_DYING;
    run_world_frames(2);
    EXPECT_EQ(left->state, STATE_FREE);
    EXPECT_TRUE(blast_at(12, x, y)) << "a small blast where the coupling was";
    EXPECT_EQ(cell(-1, 0), 0);
    EXPECT_EQ(o->frame, 6);
}

// Crushed: the roof goes at once (the tall car's ledge attributes stay),
// the car is thrown up and off to the left, and explodes as it comes down.
TEST_F(Cars19, CrushedCarClearsItsRoofAndIsThrownOff)
{
    ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL, ROW, 1);
    run_world_frames(1);
    double y = o->y;
    o->state = STATE_DYING;
    clear_effects();
    run_world_frames(1);
    EXPECT_EQ(o->state, 4);
    EXPECT_TRUE(blast_at(11, o->x - 96.0, y)) << "the medium burst 96 px behind the car";
    EXPECT_TRUE(blast_at(12, o->x + 96.0, y)) << "the small burst 96 px ahead of the car";
    EXPECT_EQ(o->frame, 3);
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(se_request_count(SE_WALL_BREAK2), 1);
    for (int32_t c = -2; c <= 3; c++)
        for (int32_t r = -2; r <= 0; r++) EXPECT_EQ(cell(c, r), 0) << c << "," << r;
    EXPECT_EQ(attribute(-3, 0), 65);
    EXPECT_EQ(attribute(4, 0), 65);
    EXPECT_DOUBLE_EQ(o->y, y + 19.0);
    EXPECT_EQ(o->list_a_count, 4);
    double x = o->x;
    run_world_frames(1);
    EXPECT_EQ(list_a_part(o, 0)->state, STATE_FREE);
    EXPECT_DOUBLE_EQ(o->x, x - 1.2);
    EXPECT_DOUBLE_EQ(o->y, y + 19.0 - 6.4) << "thrown up at 6.4";
    EXPECT_EQ(o->angle, 956);
    int32_t frames = 0;
    ObjectRecord last = *o;
    while (o->state == 4 && frames < 200) {
        last = *o;
        clear_effects();
        run_world_frames(1);
        frames++;
    }
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(frames, 21);   // it explodes once past its 21st thrown tick
    EXPECT_NEAR(last.y, y + 19.0 - 21 * 6.4 + 210 * 0.12, 0.01) << "the rise under gravity";
    // Large blasts at the middle and 54 px each way along the tilted car,
    // medium ones at the ends, the big burst 64 px behind, and four pieces of
    // debris from each of four points along the car.
    // The car tilts from 956 by 4 a frame and explodes turned to 872, along
    // cos 0.5957 and sin -0.8032.
    double cx = last.x + last.vx, cy = last.y + last.vy;
    EXPECT_EQ(last.angle - 4, 872);
    const double ax = 0.5956993044924329, ay = -0.8032075314806453;
    for (double d : {-54.0, 0.0, 54.0})
        EXPECT_TRUE(blast_at(0, cx + d * ax, cy + d * ay)) << d;
    for (double d : {-54.0, 54.0})
        EXPECT_TRUE(blast_at(11, cx + d * ax, cy + d * ay)) << d;
    EXPECT_TRUE(blast_at(10, cx - 64.0, cy));
    for (double d : {-64.0, -32.0, 32.0, 64.0}) {
        double x = cx + d * ax, y = cy + d * ay;
        int32_t pieces = 0;
        for (const EffectRecord& e : effect_pool)
            pieces += e.state != 0 && e.decelerating && e.kind >= 5 && e.kind <= 7 &&
                      std::abs(e.x - x) < 1e-6 && std::abs(e.y - y) < 1e-6;
        EXPECT_EQ(pieces, 4) << "debris thrown from " << d << " px along the car";
    }
    // Four rings of four pieces at (64 + rand() % 32) / 6.
    EXPECT_TRUE(thrown_debris(16, 64.0 / 6, 95.0 / 6));
}

// Off the screen a crush makes no bursts; its break is still heard up to
// half the car's margin further off, and a car thrown from far off the screen
// comes down without exploding.
TEST_F(Cars19, CrushOffTheScreenIsQuiet)
{
    struct Case {
        int16_t variant;
        int32_t columns;   // right of the car on the view's centre
        bool heard;
    };
    // A flat car 13 columns over stands 112 px past the right edge, 30 over
    // 656 px past it; a coupling 13 over 96 px past it.
    for (Case c : {Case{0, 13, true}, Case{0, 30, false}, Case{3, 13, false}}) {
        SCOPED_TRACE(::testing::Message() << "variant " << c.variant << ", " << c.columns
                                          << " columns right");
        SetUp();
        ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL + c.columns, ROW, c.variant);
        run_world_frames(1);
        clear_effects();
        o->state = STATE_DYING;
        run_world_frames(1);
        ASSERT_EQ(o->state, c.variant == 3 ? STATE_FREE : 4);
        EXPECT_EQ(count_live_effects(), 0);
        EXPECT_EQ(se_request_count(SE_WALL_BREAK1), 0);
        EXPECT_EQ(se_request_count(SE_WALL_BREAK2), c.heard ? 1 : 0);
        if (c.heard || c.variant == 3) continue;
        for (int32_t f = 0; o->state == 4 && f < 200; f++) run_world_frames(1);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(count_live_effects(), 0) << "an explosion off the screen";
    }
}

TEST_F(Cars19, TheLocomotiveKeepsItsSolidCellsWhenCrushed)
{
    ObjectRecord* o = set_up_cell(CAR_SLOT, 24, COL, ROW, 2);
    o->state = STATE_DYING;
    run_world_frames(1);
    EXPECT_EQ(o->state, 4);
    EXPECT_EQ(o->frame, 4);
    EXPECT_EQ(cell(0, -1), 1);
}

}  // namespace
