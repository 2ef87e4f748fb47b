// Land mines and their lamps, run through the real object and part
// dispatchers over a small floor.
#include <gtest/gtest.h>

#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t MINE = 15;
constexpr int32_t COL = 10;
constexpr int32_t ROW = HAZARD_FLOOR_ROW - 1;   // the cell just above the floor

class Mines : public ::testing::Test {
protected:
    void SetUp() override { reset_hazard_world(); }
    void TearDown() override { reset_hazard_world(); }

    ObjectRecord* lay_mine(int32_t slot = 200, int16_t parameter = 0)
    {
        ObjectRecord* mine = spawn_at_cell(slot, MINE, COL, ROW, parameter);
        run_object(mine, 1);
        return mine;
    }
};

TEST_F(Mines, SetUpRestsOnTheGroundWithItsLamp)
{
    struct Case {
        int16_t parameter;
        double x;
    } cases[] = {{0, COL * 32 + 16.0}, {1, COL * 32 + 5.0}, {2, COL * 32 + 27.0}};
    int32_t slot = 200;
    for (const Case& c : cases) {
        ObjectRecord* mine = lay_mine(slot++, c.parameter);
        ASSERT_EQ(mine->state, STATE_ACTIVE) << c.parameter;
        EXPECT_DOUBLE_EQ(mine->x, c.x);
        EXPECT_DOUBLE_EQ(mine->y, HAZARD_FLOOR_ROW * 32 - 4.0);   // 4 above the floor's top
        EXPECT_EQ(mine->hp, -1);
        EXPECT_EQ(mine->hit_mode, HIT_TOUCH_ONLY);
        EXPECT_EQ(mine->contact_damage, 1);
        EXPECT_EQ(mine->rams, 1);
        EXPECT_DOUBLE_EQ(mine->push_speed, 0.0);
        ASSERT_GE(mine->list_b[0], 0);
        const PartRecord& lamp = part_pool[mine->list_b[0]];
        EXPECT_EQ(lamp.kind, 21);
        EXPECT_EQ(lamp.state, STATE_ACTIVE);
        EXPECT_EQ(lamp.blend, 1);
        EXPECT_EQ(lamp.blend_param, 255);
    }
}

TEST_F(Mines, MarksOnlyEmptyCellsAndTakesBackOnlyItsOwn)
{
    put_code(COL - 1, ROW + 2, 5);    // a code the map placed
    ObjectRecord* mine = lay_mine();
    for (int32_t r = ROW + 1; r <= ROW + 5; r++) {
        if (r >= 10) continue;   // below the map
        EXPECT_EQ(map_attribute[r][COL + 1], 71) << r;
        EXPECT_EQ(map_attribute[r][COL - 1], r == ROW + 2 ? 5 : 71) << r;
    }
    EXPECT_EQ(map_attribute[ROW + 1][COL], 0);
    map_attribute[ROW + 1][COL + 1] = 45;   // a walker met the mark

    mine->state = STATE_DYING;
    run_object(mine, 1);
    EXPECT_EQ(map_attribute[ROW + 1][COL + 1], 0);
    EXPECT_EQ(map_attribute[ROW + 1][COL - 1], 0);
    EXPECT_EQ(map_attribute[ROW + 2][COL - 1], 5);
}

// A mine in the map's first column marks only the cells that exist: nothing
// spills into the end of the row above.
TEST_F(Mines, MineAtTheMapEdgeMarksOnlyCellsOnTheMap)
{
    ObjectRecord* mine = spawn_at_cell(200, MINE, 0, ROW, 0);
    run_object(mine, 1);
    ASSERT_EQ(mine->state, STATE_ACTIVE);
    EXPECT_EQ(map_attribute[ROW + 1][1], 71);
    for (int32_t r = ROW; r <= ROW + 5; r++) EXPECT_EQ(map_attribute[r][MAP_MAX_COLUMNS - 1], 0);
    mine->state = STATE_DYING;
    run_object(mine, 1);
    EXPECT_EQ(map_attribute[ROW + 1][1], 0);
}

TEST_F(Mines, GoingOffShakesBlastsAndFlagsTheNextDamage)
{
    ObjectRecord* mine = lay_mine();
    mine->state = STATE_DYING;
    run_object(mine, 1);
    EXPECT_EQ(mine->state, STATE_FREE);
    EXPECT_EQ(landmine_blast, 1);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 8);
    EXPECT_EQ(count_enemy_shots(3), 1);
    for (int32_t s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++)
        if (shot_state[s] != 0) {
            EXPECT_DOUBLE_EQ(shot_size[s], 0.8);   // the blast's size
            EXPECT_DOUBLE_EQ(shot_y[s], mine->y);
        }
    EXPECT_GT(count_live_effects(), 0);
    EXPECT_EQ(se_requests[SE_ENEMY_DEATH2], 1);
}

// The marks cover the five rows below the cell the mine was placed in, even
// when it was placed in the air and dropped to the ground.
TEST_F(Mines, MarksTheFiveRowsBelowItsPlacedCell)
{
    ObjectRecord* mine = spawn_at_cell(200, MINE, COL, 1, 0);
    run_object(mine, 1);
    ASSERT_EQ(mine->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(mine->y, HAZARD_FLOOR_ROW * 32 - 4.0);
    for (int32_t r = 0; r < 8; r++) {
        int16_t mark = r >= 2 && r <= 6 ? 71 : 0;
        EXPECT_EQ(map_attribute[r][COL - 1], mark) << r;
        EXPECT_EQ(map_attribute[r][COL + 1], mark) << r;
        EXPECT_EQ(map_attribute[r][COL], 0) << r;
    }
}

TEST_F(Mines, OffScreenMineBlastsWithoutBurst)
{
    ObjectRecord* mine = lay_mine();
    view_offset_x = -900.0;   // the mine is far left of the view
    mine->state = STATE_DYING;
    run_object(mine, 1);
    EXPECT_EQ(count_enemy_shots(3), 1);
    EXPECT_EQ(count_live_effects(), 0);
}

// Layers 1 and 2 set a mine off; the top layer and other mines do not.
TEST_F(Mines, TouchTestByLayer)
{
    struct Case {
        const char* what;
        int32_t slot;
        int32_t kind;
        bool goes_off;
    } cases[] = {
        {"layer 1 enemy", 201, 3, true},
        {"layer 2 enemy", 300, 3, true},
        {"layer 3 enemy", 400, 3, false},
        {"another mine", 201, MINE, false},
    };
    for (const Case& c : cases) {
        reset_hazard_world();
        ObjectRecord* mine = lay_mine();
        ObjectRecord* other;
        if (c.kind == MINE) {
            other = spawn_at_cell(c.slot, MINE, COL, ROW, 1);
            run_object(other, 1);
        } else {
            other = make_object(c.slot, mine->x + 4.0, mine->y);
            other->kind = 20;   // no behaviour
            other->hit_r[0] = 8;
            raise_object_high_water(c.slot, 0);
        }
        run_object(mine, 2);
        EXPECT_EQ(mine->state, c.goes_off ? STATE_FREE : STATE_ACTIVE) << c.what;
    }
}

TEST_F(Mines, PlayerTouchSetsItOffWithoutHurting)
{
    ObjectRecord* mine = lay_mine();
    place_player(mine->x, mine->y - 8.0);
    update_objects(OBJECT_LAYER_FIRST[1], layer_high[1], player_x, player_y);
    update_objects(OBJECT_LAYER_FIRST[1], layer_high[1], player_x, player_y);
    EXPECT_EQ(mine->state, STATE_FREE);
    EXPECT_EQ(landmine_blast, 1);
    EXPECT_EQ(count_enemy_shots(3), 1);
}

TEST_F(Mines, LampBlinksEveryFiveFrames)
{
    ObjectRecord* mine = lay_mine();
    const PartRecord& lamp = part_pool[mine->list_b[0]];
    // Set-up ran at tick 0 and advanced to 13; then a step every 5 frames.
    std::vector<int32_t> seen;
    for (int i = 0; i < 20; i++) {
        seen.push_back(lamp.image);
        run_object(mine, 1);
    }
    std::vector<int32_t> expected;
    for (int i = 0; i < 20; i++) expected.push_back(12 + (1 + i / 5) % 4);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(mine->frame, (mine->ticks - 1) / 4 % 4);
    // Put out (as a diving drone's lamp is), it stays out; lit again, it
    // fades back in by 5 a frame.
    PartRecord& lit = part_pool[mine->list_b[0]];
    lit.blend_param = 0;
    run_object(mine, 1);
    EXPECT_EQ(lit.blend_param, 0);
    lit.blend_param = 1;
    run_object(mine, 1);
    EXPECT_EQ(lit.blend_param, 6);
}

// A glow (base image other than 12) fades in while its command word is set
// and out otherwise; the set-2 glow hangs on its parent part.
TEST_F(Mines, GlowFadesWithItsCommandWord)
{
    for (int set : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        reset_hazard_world();
        standard_set = (int16_t)set;
        ObjectRecord* owner = make_object(200, 100.0, 100.0);
        owner->kind = 20;
        PartRecord* parent = make_part(10, owner, 140.0, 90.0);
        parent->angle = 300.0;
        int32_t index = attach_part_to_list_b(1, 21, owner, 4.0, 0.0, 0.0, parent, 3);
        ASSERT_GE(index, 0);
        PartRecord* glow = &part_pool[index];
        update_part(glow);
        EXPECT_EQ(glow->blend_param, 0);
        EXPECT_DOUBLE_EQ(glow->view_margin, set == 2 ? 64.0 : 16.0);
        glow->aux_s1 = 1;
        for (int i = 0; i < 3; i++) update_part(glow);
        EXPECT_EQ(glow->blend_param, 24);
        glow->aux_s1 = 0;
        update_part(glow);
        EXPECT_EQ(glow->blend_param, 20);
        EXPECT_EQ(glow->image, 3);
        if (set == 2) {
            EXPECT_DOUBLE_EQ(glow->angle, 300.0);
            EXPECT_NE(glow->x, owner->x + 4.0);   // placed on the parent part
        } else {
            EXPECT_DOUBLE_EQ(glow->x, owner->x + 4.0);
        }
    }
}
