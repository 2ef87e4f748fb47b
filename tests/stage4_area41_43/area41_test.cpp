// Area 41: the elevator down the shaft, its cells and walker codes (all of
// them kept on the map), and the spawners' beats.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// An object placed by the map at the cell of (x, y).
ObjectRecord* new_object(int slot, int32_t kind, double x, double y, int16_t frame)
{
    ObjectRecord* o = new_object_in_slot(slot, kind, x, y, frame);
    o->column = (int32_t)(x / 32);
    o->row = (int32_t)(y / 32);
    return o;
}

void reset_area41(int16_t cols, int16_t rows)
{
    reset_world(cols, rows);
    area_number = 41;
    standard_set = 3;
    children_alive = 0;
    trapped_text_progress = -64;
    for (InfoIndicatorRecord& r : info_indicators) r.state = 0;
}

// ---- Elevator ----------------------------------------------------------------

constexpr int32_t ELEVATOR = 24;
constexpr int ELEVATOR_SLOT = 150;

class Area41Elevator : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area41(30, 30);
        e = new_object(ELEVATOR_SLOT, ELEVATOR, 10 * 32, 20 * 32, 0);
        run_object(e);
    }
    void stand_on_it(double dx, double dy, int16_t motion)
    {
        place_player(e->x + dx, e->y + dy);
        player_motion = motion;
    }
    ObjectRecord* e = nullptr;
};

TEST_F(Area41Elevator, WaitsAtTheTopOnItsOwnFloor)
{
    EXPECT_EQ(e->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(e->x, 336.0);
    EXPECT_DOUBLE_EQ(e->y, 640.0 - 416.0);
    EXPECT_EQ(e->obj_class, CLASS_SOLID);
    EXPECT_EQ(solid_object_list[0], ELEVATOR_SLOT);
    EXPECT_DOUBLE_EQ(e->view_margin, 64.0);  // drawn while any of its 128 px is in view
    for (int c = 8; c <= 13; c++) EXPECT_EQ(map_collision[7][c], c >= 9 && c <= 12) << c;
}

TEST_F(Area41Elevator, StartsOnlyForAPlayerOnTheGroundNearItsMiddle)
{
    struct Case {
        double dx, dy;
        int16_t motion;
        bool starts;
    };
    // Within 48 across (its half width 64 less 16) and 128 up or down.
    const Case cases[] = {{0, -40, 0, true},    {47, -40, 0, true},   {-47, 100, 0, true},
                          {48, -40, 0, false},  {-48, -40, 0, false}, {0, -127, 0, true},
                          {0, 127, 0, true},    {0, -128, 0, false},  {0, 128, 0, false},
                          {0, -40, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at (" << c.dx << ", " << c.dy << "), motion "
                                        << c.motion);
        SetUp();
        stand_on_it(c.dx, c.dy, c.motion);
        run_object(e);
        EXPECT_EQ(e->phase == 1, c.starts);
    }
}

TEST_F(Area41Elevator, OpensTheTopDescendsAndBecomesTheBottomFloor)
{
    stand_on_it(0, -40, 0);
    run_object(e);
    ASSERT_EQ(e->phase, 1);
    for (int c = 9; c <= 12; c++) EXPECT_EQ(map_collision[7][c], 0);
    EXPECT_EQ(map_attribute[7][7], 39);
    EXPECT_EQ(map_attribute[7][8], 41);
    EXPECT_EQ(map_attribute[7][13], 40);
    EXPECT_EQ(map_attribute[7][14], 38);
    int frames = 0;
    while (e->phase != 3 && frames < 400) {
        double y = e->y;
        run_object(e);
        frames++;
        EXPECT_DOUBLE_EQ(e->known_y, y);  // the rider is carried by the difference
    }
    EXPECT_EQ(frames, 260);  // 416 px at 1.6 a frame
    EXPECT_DOUBLE_EQ(e->y, 640.0);
    for (int c = 8; c <= 13; c++) EXPECT_EQ(map_collision[20][c], c >= 9 && c <= 12) << c;
}

// Placed near the map's edges, the elevator touches only the cells that are
// on the map.
TEST_F(Area41Elevator, KeepsEveryCellItTouchesOnTheMap)
{
    // Its top's right door code lies 13 rows up and 4 columns right, its
    // floor's cells 2 columns right: on the map or not by the row.
    struct Case {
        int32_t column, row;
        bool door_on_map, floor_on_map;
    };
    const Case cases[] = {{1, 20, true, true}, {18, 20, false, false}, {10, 5, false, true}};
    static int16_t collision_before[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
    static int16_t attribute_before[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "elevator at cell " << k.column << "," << k.row);
        reset_area41(20, 25);
        std::memcpy(collision_before, map_collision, sizeof map_collision);
        std::memcpy(attribute_before, map_attribute, sizeof map_attribute);
        ObjectRecord* o = new_object(ELEVATOR_SLOT, ELEVATOR, k.column * 32, k.row * 32, 0);
        run_object(o);
        place_player(o->x, o->y - 40);
        player_motion = 0;
        run_object(o, 300);
        ASSERT_EQ(o->phase, 3);
        for (int r = 0; r < MAP_MAX_ROWS; r++) {
            for (int c = 0; c < MAP_MAX_COLUMNS; c++) {
                bool on_map = c < 20 && r < 25;
                if (on_map) continue;
                EXPECT_EQ(map_collision[r][c], collision_before[r][c]) << r << "," << c;
                EXPECT_EQ(map_attribute[r][c], attribute_before[r][c]) << r << "," << c;
            }
        }
        // The cells on the map are written as usual.
        int32_t top = k.row - 13;
        ASSERT_EQ(top >= 0 && k.column + 4 < 20, k.door_on_map);
        ASSERT_EQ(k.column + 2 < 20, k.floor_on_map);
        if (k.door_on_map) { EXPECT_EQ(map_attribute[top][k.column + 4], 38); }
        if (k.floor_on_map) { EXPECT_EQ(map_collision[k.row][k.column + 2], 1); }
    }
}

// ---- Spawners ----------------------------------------------------------------

constexpr int SPAWNER_SLOT = 20;
constexpr double SX = 640.0, SY = 480.0;

struct Arrow {
    int32_t tick;
    double x, y;
    int16_t angle;
    bool operator==(const Arrow& o) const
    {
        return tick == o.tick && x == o.x && y == o.y && angle == o.angle;
    }
};

struct Placed {
    int32_t tick, kind, frame;
    bool reserved;   // in layer 1's reserved top
    int layer;
    bool operator==(const Placed& o) const
    {
        return tick == o.tick && kind == o.kind && frame == o.frame && reserved == o.reserved &&
               layer == o.layer;
    }
};

class Area41Spawner : public ::testing::Test {
protected:
    void SetUp() override { reset_area41(40, 30); }
    // Runs a spawner of the kind and variant until it is freed (or the
    // frame limit), recording its arrows and the enemies it places at the
    // tick its routine saw.
    void run_spawner(int32_t kind, int16_t variant, int limit = 3000)
    {
        arrows.clear();
        placed.clear();
        s = new_object(SPAWNER_SLOT, kind, SX, SY, variant);
        run_object(s);
        dir_x = (int16_t)s->counter_a;
        dir_y = (int16_t)s->counter_b;
        for (int f = 0; f < limit && s->state != STATE_FREE; f++) {
            int32_t tick = s->ticks;
            run_object(s);
            collect(tick);
        }
    }
    void collect(int32_t tick)
    {
        for (InfoIndicatorRecord& r : info_indicators) {
            if (r.state == 0) continue;
            arrows.push_back({tick, r.x, r.y, r.angle});
            EXPECT_EQ(r.kind, INFO_DANGER);
            r.state = 0;
        }
        for (int slot = OBJECT_LAYER_FIRST[1]; slot < OBJECT_POOL_SIZE; slot++) {
            ObjectRecord& o = object_pool[slot];
            if (o.state != STATE_NEW) continue;
            placed.push_back({tick, o.kind, o.frame, slot >= OBJECT_LAYER_RESERVE_FIRST[1] && slot < OBJECT_LAYER_FIRST[2],
                              object_layer_of_slot(slot)});
            EXPECT_EQ(o.dir_x, dir_x);
            EXPECT_EQ(o.push_out, dir_y);
            EXPECT_EQ(o.counted, 1);
            EXPECT_DOUBLE_EQ(o.x, SX);
            o.state = STATE_ACTIVE;   // recorded once; it waits there unrun
        }
    }
    ObjectRecord* s = nullptr;
    int16_t dir_x = 0, dir_y = 0;
    std::vector<Arrow> arrows;
    std::vector<Placed> placed;
};

TEST_F(Area41Spawner, DroneSpawnerTwoBeats)
{
    run_spawner(25, 0);
    EXPECT_EQ(arrows, (std::vector<Arrow>{{100, SX, SY + 80, 768}, {300, SX, SY + 80, 768}}));
    EXPECT_EQ(placed, (std::vector<Placed>{{160, 9, 0, false, 2}, {360, 9, 0, false, 2}}));
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_EQ(children_alive, 2);   // its own count given back, the drones'
}

TEST_F(Area41Spawner, WalkerSpawnerArrowsByItsVariant)
{
    struct Case {
        int16_t variant;
        double ax, ay;
        int16_t angle;
        int16_t dir_x, dir_y;
    };
    const Case cases[] = {{0, SX + 112, SY, 512, 1, 2},
                          {2, SX - 112, SY, 0, -1, -2},
                          {1, SX, SY + 80, 768, 0, 2},
                          {4, SX + 112, SY, 512, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        reset_area41(40, 30);
        run_spawner(26, c.variant);
        std::vector<Arrow> want;
        for (int32_t t : {610, 910, 1210}) want.push_back({t, c.ax, c.ay, c.angle});
        EXPECT_EQ(arrows, want);
        EXPECT_EQ(placed, (std::vector<Placed>{{670, 1, 0, false, 1}, {970, 0, 0, false, 1},
                                               {1270, 1, 0, false, 1}}));
        EXPECT_EQ(dir_x, c.dir_x);
        EXPECT_EQ(dir_y, c.dir_y);
    }
}

TEST_F(Area41Spawner, HeavySpawnerTwoStagesBySide)
{
    // Enemies heading up the map: heavy walkers in both stages.
    run_spawner(27, 2);
    EXPECT_EQ(arrows, (std::vector<Arrow>{{50, SX - 112, SY, 0},
                                          {450, SX - 112, SY, 0},
                                          {120, SX - 112, SY, 0},
                                          {520, SX - 112, SY, 0},
                                          {920, SX - 112, SY, 0}}));
    EXPECT_EQ(placed, (std::vector<Placed>{{110, 4, 0, true, 1},
                                           {510, 3, 0, true, 1},
                                           {180, 11, 0, true, 1},
                                           {580, 1, 0, false, 1},
                                           {980, 1, 0, false, 1}}));
    EXPECT_EQ(s->state, STATE_FREE);

    // Heading down: the first stage only lets its beats pass; the second
    // brings two large walkers.
    reset_area41(40, 30);
    run_spawner(27, 0);
    EXPECT_EQ(arrows, (std::vector<Arrow>{{120, SX + 112, SY, 512}, {520, SX + 112, SY, 512}}));
    EXPECT_EQ(placed, (std::vector<Placed>{{180, 2, 0, false, 2}, {580, 2, 1, false, 2}}));
    EXPECT_EQ(s->state, STATE_FREE);

    // Level (dir_y 0): the first stage's beats pass as heading down; the
    // second brings a heavy walker and one walker, with no third beat.
    reset_area41(40, 30);
    run_spawner(27, 4);
    ASSERT_EQ(dir_y, 0);
    EXPECT_EQ(arrows, (std::vector<Arrow>{{120, SX + 112, SY, 512}, {520, SX + 112, SY, 512}}));
    EXPECT_EQ(placed, (std::vector<Placed>{{180, 11, 0, true, 1}, {580, 1, 0, false, 1}}));
    EXPECT_EQ(s->state, STATE_FREE);
}

// The second stage waits, testing every 110 frames, until few enough
// counted objects are left; its beats count from the test that let it pass.
TEST_F(Area41Spawner, HeavySpawnerWaitsForTheFieldToThin)
{
    s = new_object(SPAWNER_SLOT, 27, SX, SY, 0);
    run_object(s);
    children_alive += 4;   // four more enemies about
    int frames = 0;
    while (s->counter_c == 0 && frames < 2000) {
        if (frames == 900) children_alive -= 1;
        run_object(s);
        frames++;
    }
    ASSERT_EQ(s->counter_c, 1);
    // Beats at 110 and 510, tests then at 510 + 110 k: the first after 900 wins.
    EXPECT_EQ(frames, 510 + 4 * 110);
    EXPECT_EQ(s->ticks, 1);
}

TEST_F(Area41Spawner, BeatsWaitForTheTrappedMessageAndCountWhenCleared)
{
    // A message typed over the drone's beat delays it by as long.
    s = new_object(SPAWNER_SLOT, 25, SX, SY, 0);
    run_object(s);
    dir_x = (int16_t)s->counter_a;
    dir_y = (int16_t)s->counter_b;
    run_object(s, 150);
    trapped_text_progress = 10;
    run_object(s, 40);
    EXPECT_EQ(s->ticks, 151);
    trapped_text_progress = -64;
    arrows.clear();
    placed.clear();
    for (int f = 0; f < 20; f++) {
        int32_t tick = s->ticks;
        run_object(s);
        collect(tick);
    }
    EXPECT_EQ(placed, (std::vector<Placed>{{160, 9, 0, false, 2}}));

    // Once the area is cleared nothing comes, but the spawner still goes on
    // time and gives its count back.
    reset_area41(40, 30);
    area_cleared = 1;
    run_spawner(26, 0);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(arrows.size(), 3u);
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_EQ(children_alive, 0);
}

}  // namespace
