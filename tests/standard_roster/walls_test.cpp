// The destructible wall: set-up by variant, its cells and ledge hints, and
// breaking when shot or when the ground under it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "standard_world.h"
#include "support/run.h"

// The hazard world's floor is row 8: a wall in row 7 rests on it.
constexpr int32_t WALL_COL = 5, WALL_ROW = 7;

// Every test starts from the standard world, whose floor is row 8.
class Walls : public ::testing::Test {
protected:
    void SetUp() override { reset_standard_world(); }

    // Spawns kind 13 at the cell with the given parameter and runs it for one frame, so the wall
    // is already set up when it is returned.
    static ObjectRecord* wall(int16_t parameter, int32_t slot = 200, int32_t col = WALL_COL,
                              int32_t row = WALL_ROW)
    {
        ObjectRecord* w = spawn_at_cell(slot, 13, col, row, parameter);
        run_object(w, 1);
        return w;
    }
};

// In area 1 the variant is the parameter, and in areas 26 and 27 it is the parameter plus 2.
// Parameter 1 gives the 2-cell block with 1024 HP, and parameter 0 gives the tile with 256 HP. By
// the square-root rule they score 3200 and 1600.
TEST_F(Walls, SetUpByVariant)
{
    struct Case {
        int16_t area, parameter, variant;
        int32_t hp, size;
        double margin;
        int16_t box;
        int16_t first_circle[3], last_circle[3];
    };
    const Case cases[] = {
        {1, 0, 0, 256, 1, 16.0, 16, {8, -8, -8}, {16, 0, 0}},
        {1, 1, 1, 1024, 2, 32.0, 32, {16, -16, -16}, {32, 0, 0}},
        {26, 0, 2, 256, 1, 16.0, 16, {8, -8, -8}, {16, 0, 0}},
        {27, 1, 3, 1024, 2, 32.0, 32, {16, -16, -16}, {32, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", parameter " << c.parameter);
        reset_standard_world();
        area_number = c.area;
        // For the block, whose size is 2, the top row is 6. Rows 6 and 7 are filled, and the block
        // stands on floor row 8.
        int32_t row = WALL_ROW - (c.size - 1);   // the block also rests on the floor
        ObjectRecord* w = wall(c.parameter, 200, WALL_COL, row);
        EXPECT_EQ(w->frame, c.variant);
        EXPECT_EQ(w->state, STATE_ACTIVE);
        EXPECT_EQ(w->hp, c.hp);
        EXPECT_EQ(w->max_hp, c.hp);
        EXPECT_EQ(w->score, c.size == 1 ? 1600 : 3200);
        EXPECT_EQ(w->view_margin, c.margin);
        EXPECT_EQ(w->hit_mode, HIT_SHOT_ONLY);
        EXPECT_EQ(w->obj_class, CLASS_CRUSHABLE);
        EXPECT_EQ(w->push_speed, 0.0);
        // A circle on each quarter of the block, half its side across, and
        // one of the whole side in the middle.
        const int16_t q = (int16_t)(8 * c.size);
        // For the block q is 16, which gives radius-16 circles at offsets of plus or minus 16 and
        // a radius-32 circle at the centre.
        const int16_t circles[5][3] = {
            {q, (int16_t)-q, (int16_t)-q}, {q, (int16_t)-q, q}, {q, q, (int16_t)-q}, {q, q, q},
            {(int16_t)(2 * q), 0, 0}};
        for (int k = 0; k < 5; k++) {
            EXPECT_EQ(w->hit_r[k], circles[k][0]) << "circle " << k;
            EXPECT_EQ(w->hit_dx[k], circles[k][1]) << "circle " << k;
            EXPECT_EQ(w->hit_dy[k], circles[k][2]) << "circle " << k;
        }
        EXPECT_EQ(w->hit_r[0], c.first_circle[0]);
        EXPECT_EQ(w->hit_r[4], c.last_circle[0]);
        // A radius of -1 ends the circle list after the fifth entry.
        EXPECT_EQ(w->hit_r[5], -1);
        // The map and body boxes are half a side across and one pixel more up and down, so 17 for
        // the tile.
        EXPECT_EQ(w->map_half_w, c.box);
        EXPECT_EQ(w->map_up, c.box + 1);
        EXPECT_EQ(w->map_down, c.box + 1);
        EXPECT_EQ(w->body_half_w, c.box);
        EXPECT_EQ(w->body_up, c.box + 1);
        EXPECT_EQ(w->body_down, c.box + 1);
        // The position is the centre of the wall.
        EXPECT_EQ(w->x, WALL_COL * 32 + 16.0 * c.size);
        EXPECT_EQ(w->y, row * 32 + 16.0 * c.size);
        // Every covered cell reads 1001 in the collision map, while the cell to its right stays 0.
        for (int32_t r = row; r < row + c.size; r++)
            for (int32_t col = WALL_COL; col < WALL_COL + c.size; col++)
                EXPECT_EQ(map_collision[r][col], 1001) << r << " " << col;
        EXPECT_EQ(map_collision[row][WALL_COL + c.size], 0);
        // Ledge hints beside it for the walkers.
        EXPECT_EQ(map_attribute[row + 1][WALL_COL - 1], 72);
        EXPECT_EQ(map_attribute[row + 1][WALL_COL + c.size], 72);
        if (c.size == 2) {
            EXPECT_EQ(map_attribute[row + 2][WALL_COL - 1], 65);
            EXPECT_EQ(map_attribute[row + 2][WALL_COL + 2], 65);
        }
    }
}

// In area 26, parameter 2 gives variant 4, which has no set-up of its own. State and hit mode are
// set, but there is no HP, no map cells and no ledge hints, and the wall stays active.
TEST_F(Walls, UnknownVariantSetsOnlyTheCommonFields)
{
    area_number = 26;
    ObjectRecord* w = wall(2);   // raised to 4
    EXPECT_EQ(w->state, STATE_ACTIVE);
    EXPECT_EQ(w->hit_mode, HIT_SHOT_ONLY);
    EXPECT_EQ(w->hp, 0);
    EXPECT_EQ(map_collision[WALL_ROW][WALL_COL], 0);
    EXPECT_EQ(map_attribute[WALL_ROW + 1][WALL_COL - 1], 0);
    run_object(w, 5);
    EXPECT_EQ(w->state, STATE_ACTIVE);
}

// Damage equal to its HP makes the wall dying, and its next frame frees it, clears its cells and
// picks the sound by size. The debris count is 1 for the tile and 5 for the block, and 0 when
// view_offset_x puts the wall off screen.
TEST_F(Walls, ShotDownItClearsItsCellsThrowsDebrisOnScreenAndCrumbles)
{
    struct Case {
        const char* what;
        int16_t parameter;
        double view_offset_x;
        int32_t effects, sound;
    };
    const Case cases[] = {
        {"tile on screen", 0, 0.0, 1, SE_WALL_BREAK2},
        {"block on screen", 1, 0.0, 5, SE_WALL_BREAK1},
        {"tile off screen", 0, -1000.0, 0, SE_WALL_BREAK2},
        {"block off screen", 1, -1000.0, 0, SE_WALL_BREAK1},
    };
    for (const Case& c : cases) {
        reset_standard_world();
        view_offset_x = c.view_offset_x;
        int32_t size = c.parameter + 1;
        int32_t row = WALL_ROW - (size - 1);
        ObjectRecord* w = wall(c.parameter, 200, WALL_COL, row);
        damage_object(w, w->hp, -1, -1);
        ASSERT_EQ(w->state, STATE_DYING) << c.what;
        // One draw angle drawn per piece of debris, none off screen.
        game_srand(1);
        for (int32_t k = 0; k < c.effects; k++) game_rand();
        int32_t next_draw = game_rand();
        game_srand(1);
        int32_t effects_before = count_live_effects();
        run_object(w, 1);
        EXPECT_EQ(game_rand(), next_draw) << c.what;
        EXPECT_EQ(w->state, STATE_FREE) << c.what;
        EXPECT_EQ(count_live_effects() - effects_before, c.effects) << c.what;
        EXPECT_EQ(se_requests[c.sound], 1) << c.what;
        // The cells of every column of the wall are cleared in all rows from its top down to
        // WALL_ROW.
        for (int32_t r = row; r <= WALL_ROW; r++)
            for (int32_t col = WALL_COL; col < WALL_COL + size; col++)
                EXPECT_EQ(map_collision[r][col], 0) << c.what;
        // The ledge hints stay.
        EXPECT_EQ(map_attribute[row + 1][WALL_COL - 1], 72) << c.what;
    }
}

// The block breaks into a large piece at its centre and four small ones: two
// beside it, two above.
TEST_F(Walls, BlockThrowsItsDebrisAroundItsCentre)
{
    ObjectRecord* w = wall(1, 200, WALL_COL, WALL_ROW - 1);
    // Clearing the effect pool first leaves only this break's pieces, collected as kind and offset
    // from the wall's centre.
    for (EffectRecord& e : effect_pool) e.state = 0;
    // Setting STATE_DYING directly starts the break without a shot.
    w->state = STATE_DYING;
    run_object(w, 1);
    std::vector<std::tuple<int32_t, double, double>> pieces;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0) pieces.emplace_back(e.kind, e.x - w->x, e.y - w->y);
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::tuple<int32_t, double, double>> expected = {
        {11, 0, 0}, {12, -32, 0}, {12, -16, -32}, {12, 16, -32}, {12, 32, 0}};
    EXPECT_EQ(pieces, expected);
}

TEST_F(Walls, StackedWallFallsOnTheUpdateAfterTheLowerOneBreaks)
{
    ObjectRecord* lower = wall(0, 200, WALL_COL, WALL_ROW);
    ObjectRecord* upper = wall(0, 201, WALL_COL, WALL_ROW - 1);
    // The upper wall stays up while the lower one is whole. After the lower one breaks it is still
    // standing, with its cell set, until its own next update frees it.
    run_object(upper, 3);
    EXPECT_EQ(upper->state, STATE_ACTIVE);
    lower->state = STATE_DYING;
    run_object(lower, 1);
    EXPECT_EQ(lower->state, STATE_FREE);
    EXPECT_EQ(upper->state, STATE_ACTIVE);
    EXPECT_EQ(map_collision[WALL_ROW - 1][WALL_COL], 1001);
    run_object(upper, 1);
    EXPECT_EQ(upper->state, STATE_FREE);
    EXPECT_EQ(map_collision[WALL_ROW - 1][WALL_COL], 0);
    EXPECT_EQ(se_requests[SE_WALL_BREAK2], 1);
}

TEST_F(Walls, OtherCodeClearingACellBreaksTheBlock)
{
    ObjectRecord* w = wall(1, 200, WALL_COL, WALL_ROW - 1);
    run_object(w, 2);
    EXPECT_EQ(w->state, STATE_ACTIVE);
    // Clearing one of the block's lower cells from outside makes the block break on its next
    // update and clear the rest of its cells.
    map_collision[WALL_ROW][WALL_COL + 1] = 0;   // one of its four cells
    run_object(w, 1);
    EXPECT_EQ(w->state, STATE_FREE);
    EXPECT_EQ(map_collision[WALL_ROW - 1][WALL_COL], 0);
}

TEST_F(Walls, WallWithoutGroundBreaksOnItsFirstActiveFrame)
{
    struct Case {
        int16_t parameter;
        int32_t gap_col;   // floor cell removed under it
    };
    const Case cases[] = {{0, WALL_COL}, {1, WALL_COL}, {1, WALL_COL + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << ", gap " << c.gap_col);
        reset_standard_world();
        // Removing the floor cell under any column of the wall breaks it on its first active
        // frame.
        map_collision[8][c.gap_col] = 0;
        int32_t row = WALL_ROW - c.parameter;
        // The counter starts at 1 and the wall is marked counted, so its break drops
        // children_alive to 0 and sets child_died.
        children_alive = 1;
        ObjectRecord* w = wall(c.parameter, 200, WALL_COL, row);
        w->counted = 1;
        EXPECT_EQ(w->state, STATE_ACTIVE);
        run_object(w, 1);
        EXPECT_EQ(w->state, STATE_FREE) << c.parameter << " " << c.gap_col;
        // A counted wall counts toward the arena like any counted object.
        EXPECT_EQ(children_alive, 0);
        EXPECT_EQ(child_died, 1);
    }
}
