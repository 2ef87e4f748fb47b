// Area 42's way up to the boss and off the ground: the lift with its doors,
// the gate that opens when the boss allows it, and the booster it sends,
// through the real object dispatcher.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/camera.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/area42_world.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

class Area42Lift : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area42_world();
        trapped_text_progress = -64;
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

ObjectRecord* start_at_cell(int32_t slot, int32_t kind, int32_t col, int32_t row, int16_t variant)
{
    ObjectRecord* o = spawn_at_cell(slot, kind, col, row, variant);
    update_object(o, slot);
    return o;
}

TEST_F(Area42Lift, DoorsOpenInTheSecondWaveThenTheLiftRisesAndTheFightBegins)
{
    constexpr int32_t COL = 20, ROW = 90;
    ObjectRecord* left = start_at_cell(300, AREA42_KIND_LIFT, COL - 3, ROW, 1);
    ObjectRecord* right = start_at_cell(301, AREA42_KIND_LIFT, COL + 4, ROW, 2);
    ObjectRecord* lift = start_at_cell(302, AREA42_KIND_LIFT, COL, ROW, 0);
    EXPECT_DOUBLE_EQ(lift->x, COL * 32 + 32.0);
    EXPECT_DOUBLE_EQ(lift->y, ROW * 32 + 16.0 + 600.0);
    EXPECT_EQ(lift->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(left->map_down, 640);
    auto frame = [&] {
        for (ObjectRecord* o : {left, right, lift}) update_object(o, o->slot);
    };

    // Not in the first wave, nor while the sequence is already under way.
    ride_mode = 1;
    for (int32_t n = 0; n < 10; n++) frame();
    EXPECT_EQ(area_event_value, -1);
    EXPECT_EQ(ride_mode, 0);
    spawn_wave = 2;
    area_event_value = 1;
    frame();
    EXPECT_EQ(area_event_value, 1);
    area_event_value = -1;

    std::vector<std::pair<int32_t, int16_t>> steps;
    int16_t seen = area_event_value;
    double left_x = left->x, right_x = right->x;
    for (int32_t n = 1; n <= 400; n++) {
        if (n == 200) trapped_text_progress = 3;
        if (n == 201) {
            EXPECT_EQ(ride_mode, 1);
            EXPECT_DOUBLE_EQ(player_vx, 0.0);
            trapped_text_progress = -64;
        }
        frame();
        if (area_event_value != seen) steps.push_back({n, seen = area_event_value});
        if (n == 1) {
            EXPECT_EQ(se_requests[SE_LIFT_START], 1);
        }
        if (n == 389) {
            EXPECT_EQ(se_requests[SE_LIFT_STOP], 0);
        }
    }
    // The doors slide 192 px at 2.4 (the sums of 2.4 land on the last frame
    // a hair short: 81 frames), pause, then the lift rises 600 px in 250.
    EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int16_t>>{{1, 8}, {111, 9}, {390, 10}}));
    EXPECT_DOUBLE_EQ(left->x, left_x - 192.0);
    EXPECT_DOUBLE_EQ(right->x, right_x + 192.0);
    EXPECT_DOUBLE_EQ(lift->y, ROW * 32 + 16.0);
    EXPECT_EQ(se_requests[SE_LIFT_STOP], 1);
    for (int32_t c = COL - 6; c <= COL + 7; c++)
        EXPECT_EQ(map_collision[ROW - 1][c], c >= COL - 5 && c <= COL + 6 ? 1 : 0) << c;

    // From then on the doors leave the player's controls alone.
    ride_mode = 2;
    frame();
    EXPECT_EQ(ride_mode, 2);
}

TEST_F(Area42Lift, FloorItLaysStaysOnTheMapAtItsEdges)
{
    struct Case {
        int32_t col, row;
    };
    for (const Case& c : {Case{MAP_MAX_COLUMNS - 3, 50}, Case{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "lift at column " << c.col << ", row " << c.row);
        SetUp();
        ObjectRecord* lift = start_at_cell(302, AREA42_KIND_LIFT, c.col, c.row, 0);
        area_event_value = AREA42_LIFT_RISING;
        for (int32_t n = 0; n < 260; n++) update_object(lift, 302);
        ASSERT_EQ(lift->step, 1) << c.col;
        int32_t solid = 0;
        for (int32_t r = 0; r < MAP_MAX_ROWS; r++)
            for (int32_t col = 0; col < MAP_MAX_COLUMNS; col++) solid += map_collision[r][col] != 0;
        // Only the cells on the map: 8 at the right edge, none above the top row.
        EXPECT_EQ(solid, c.row == 0 ? 0 : 8) << c.col;
        if (c.row > 0) { EXPECT_EQ(map_collision[c.row][0], 0); }
    }
}

// A mech already standing where a lift, a door or a terrain platform comes
// to stand (the map floor under the doors, the floor the lift rises through)
// is not taken for one that came from below it and thrown under it, on the
// frame after its set-up: it stands on it, carried by its own motion only.
TEST_F(Area42Lift, PlayerStandingOnItAtItsSetUpStaysOnTop)
{
    constexpr int32_t COL = 20, ROW = 90;
    struct Case {
        int32_t kind;
        int16_t variant;
    };
    for (const Case& c : {Case{AREA42_KIND_LIFT, 0}, Case{AREA42_KIND_LIFT, 1},
                          Case{AREA42_KIND_LIFT, 2}, Case{AREA42_KIND_TERRAIN, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", variant " << c.variant);
        SetUp();
        int16_t variant = c.variant;
        ObjectRecord* o = start_at_cell(300, c.kind, COL, ROW, variant);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        double x = o->x, stand = o->y - o->map_up - 32;
        double y = stand;
        int32_t wall, squeezed, carried, platform = -1;
        resolve_solid_object_collision(&x, &y, false, &wall, &squeezed, &platform, &carried, 2,
                                       32, 32, x, stand);
        EXPECT_DOUBLE_EQ(y, stand + o->vy) << c.kind << " " << variant;
        EXPECT_EQ(platform, 300) << c.kind << " " << variant;
        EXPECT_EQ(squeezed, 0) << c.kind << " " << variant;
    }
}

// ---------------------------------------------------------------- gate and booster

constexpr int32_t GATE_COL = 10, GATE_ROW = 92, GATE_SLOT = 200;

class Area42Gate : public Area42Lift {
protected:
    ObjectRecord* gate = nullptr;
    PartRecord* plate = nullptr;
    void SetUp() override
    {
        Area42Lift::SetUp();
        place_player(1000.0, 2900.0);
        gate = start_at_cell(GATE_SLOT, AREA42_KIND_GATE, GATE_COL, GATE_ROW, 1);
        plate = &part_pool[gate->list_a[0]];
        // The plate's own set-up (it belongs to the boss's part routines).
        if (plate->state == STATE_NEW) plate->state = STATE_ACTIVE;
    }
    void step() { update_object(gate, GATE_SLOT); }
    bool shut() const
    {
        for (int32_t r = GATE_ROW - 1; r <= GATE_ROW + 1; r++)
            if (map_collision[r][GATE_COL] == 0) return false;
        return true;
    }
    ObjectRecord* booster() const
    {
        for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_FIRST[3]; s++)
            if (object_pool[s].state != STATE_FREE && object_pool[s].kind == AREA42_KIND_BOOSTER)
                return &object_pool[s];
        return nullptr;
    }
};

TEST_F(Area42Gate, OpensOnlyWhenTheBossAllowsAndSendsTheBoosterThatStartsTheFlight)
{
    EXPECT_EQ(plate->kind, AREA42_PART_RIFLE);
    EXPECT_EQ(plate->image, AREA42_GATE_PLATE_IMAGE);
    EXPECT_EQ(plate->bright, 192);
    for (int32_t n = 0; n < 5; n++) step();
    EXPECT_EQ(plate->aux_s1, 0);
    EXPECT_TRUE(shut());

    area_event_flag = 0;
    step();
    EXPECT_EQ(area_event_flag, 1);
    EXPECT_EQ(plate->aux_s1, 1);
    EXPECT_EQ(gate->state, STATE_ACTIVE);

    plate->state = STATE_DYING;  // slid home
    step();
    EXPECT_EQ(gate->state, STATE_FREE);
    for (int32_t r = GATE_ROW - 1; r <= GATE_ROW + 1; r++) {
        EXPECT_EQ(map_collision[r][GATE_COL], 0) << "the gate's cells are open: row " << r;
    }
    ObjectRecord* b = booster();
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->x, GATE_COL * 32 + 16.0 - 256.0);
    EXPECT_DOUBLE_EQ(b->y, 2900.0);

    int32_t frames = 0;
    while (b->state != STATE_FREE && frames < 400) {
        update_object(b, b->slot);
        frames++;
        if (b->state == STATE_ACTIVE) { EXPECT_EQ(flight_mode, 0); }
    }
    // Its set-up, then 5.6 px a frame until it reaches the player.
    EXPECT_EQ(frames, 1 + 165);
    EXPECT_EQ(flight_mode, 1);
    EXPECT_EQ(player_leg_angle, 256);
    EXPECT_EQ(player_wheel_angle, 768);
    EXPECT_EQ(se_requests[SE_LAUNCH], 1);
}

TEST_F(Area42Gate, BoosterRightOfThePlayerDocksOnItsFirstRunningFrame)
{
    ObjectRecord* b = start_area42_object(300, AREA42_KIND_BOOSTER, 1100.0, 2900.0, 1);
    EXPECT_EQ(b->hit_mode, HIT_NEITHER);
    EXPECT_EQ(b->frame, 0);
    const PartRecord& flame = part_pool[b->list_a[0]];
    EXPECT_EQ(flame.kind, AREA42_PART_FLAME);
    EXPECT_GE(flame.image, AREA42_BOOSTER_FLAME_IMAGE);      // it flickers between two images
    EXPECT_LE(flame.image, AREA42_BOOSTER_FLAME_IMAGE + 1);
    update_object(b, 300);
    EXPECT_EQ(b->state, STATE_FREE);
    EXPECT_EQ(flight_mode, 1);
}

TEST_F(Area42Gate, WithNoRoomForTheBoosterTheGateStaysShutAndTriesAgain)
{
    for (int32_t s = OBJECT_LAYER_FIRST[2]; s < layer2_reserve; s++) {
        ObjectRecord* o = spawn_at(s, 5, 2000.0, 2000.0, 0);
        o->state = STATE_ACTIVE;
    }
    area_event_flag = 0;
    step();
    plate->state = STATE_DYING;
    step();
    EXPECT_EQ(gate->state, STATE_ACTIVE);
    EXPECT_TRUE(shut());
    init_part(plate);  // the plate is long gone when room comes
    for (int32_t n = 0; n < 10; n++) step();
    EXPECT_EQ(gate->state, STATE_ACTIVE);
    EXPECT_EQ(booster(), nullptr);

    object_pool[330].state = STATE_FREE;
    step();
    EXPECT_EQ(gate->state, STATE_FREE);
    EXPECT_FALSE(shut());
    ASSERT_NE(booster(), nullptr);
    EXPECT_EQ(booster()->slot, 330);
}

TEST_F(Area42Gate, OnceTheAreaIsClearedItOpensWithoutABooster)
{
    for (int32_t s = OBJECT_LAYER_FIRST[2]; s < layer2_reserve; s++) spawn_at(s, 5, 2000.0, 2000.0, 0)->state = 2;
    area_cleared = 1;
    area_event_flag = 0;
    step();
    plate->state = STATE_DYING;
    step();
    EXPECT_EQ(gate->state, STATE_FREE);
    EXPECT_FALSE(shut());
    EXPECT_EQ(booster(), nullptr);
}

}  // namespace
