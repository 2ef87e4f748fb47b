// Area 39: the mortar shells, blasts, bombs and large shots, and the
// breakable floor blocks that the shells wear down, run through the real
// object and bullet dispatchers over a small open world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

// FLOOR_COLS and FLOOR_ROWS size the hazard world. SetUp still clears the main layer across the
// whole MAP_MAX_ROWS × MAP_MAX_COLUMNS range.
constexpr int32_t FLOOR_COLS = 60, FLOOR_ROWS = 24;
// Bullet kinds passed to spawn_bullet through fire(), and matched against EnemyBulletRecord::kind
// by live().
constexpr int32_t SHELL = 16, BLAST = 17, BOMB = 18, LARGE = 20;
// Object kind of a breakable floor block, as spawned by block_at.
constexpr int32_t BLOCK = 25;
constexpr int32_t FLOOR_ROW = 18;   // centre row of the blocks (rows 17-19)
constexpr int16_t CHIP = 5;         // a terrain chip of the floor

// Per-block hit counters, indexed by block number. The tests read area_event_state as block 0,
// area_event_flag as block 1 and area_event_value as block 4 (columns 11-13). As the tests set and
// expect them, -1 means untouched, 1 means cracked and 2 means broken. SetUp puts all six back to
// -1 before each test.
int16_t* counts[6] = {&area_event_state, &area_event_flag,  &area_event_counter,
                      &area_event_speed, &area_event_value, &area_event_aux};

class Area39Floor : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(FLOOR_COLS, FLOOR_ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, FLOOR_COLS - 1, 0);  // an open arena
        // Sets every main-layer cell to -1 across the whole map size, not only the FLOOR_COLS ×
        // FLOOR_ROWS world, so no terrain survives from an earlier test.
        for (int32_t r = 0; r < MAP_MAX_ROWS; r++)
            for (int32_t c = 0; c < MAP_MAX_COLUMNS; c++) map_main_layer[r][c] = -1;
        // Rows 17-19 become an unbroken strip of CHIP terrain across all 60 columns. The crack and
        // break tests check which of these cells the blocks rewrite.
        for (int32_t r = FLOOR_ROW - 1; r <= FLOOR_ROW + 1; r++)
            for (int32_t c = 0; c < FLOOR_COLS; c++) map_main_layer[r][c] = CHIP;
        area_number = 39;
        standard_set = 3;
        // -1 in every counter means no block has been hit. The off-block test checks that they all
        // stay at -1.
        for (int16_t* c : counts) *c = -1;
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

// Spawns an armed enemy bullet of the given kind at (x, y), moving at speed along angle. The
// result can be null, so the column test asserts on it. In these tests angle 512 moves a shot
// toward smaller x.
EnemyBulletRecord* fire(int32_t kind, double x, double y, double speed, int32_t angle)
{
    return spawn_bullet(kind, 400, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, x,
                        y, speed, angle, -1.0);
}

// One game frame for enemy bullets: updates the whole pool, from slot 0 up to
// ENEMY_BULLET_POOL_SIZE.
void bullets_frame() { update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE); }

// Gathers pointers into enemy_bullet_pool for every non-free bullet of the kind. The test reads
// and compares those same live records.
std::vector<EnemyBulletRecord*> live(int32_t kind)
{
    std::vector<EnemyBulletRecord*> out;
    for (EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) out.push_back(&b);
    return out;
}

// Spawns a block centred on column at FLOOR_ROW and runs its first update. Its set-up, including
// the solid cells checked below, has therefore already happened when the test gets it.
ObjectRecord* block_at(int32_t slot, int32_t column)
{
    ObjectRecord* o = spawn_at_cell(slot, BLOCK, column, FLOOR_ROW, 0);
    update_object(o, slot);
    return o;
}

// Runs frames until the shell is resting on the floor (or the limit).
bool run_until_resting(EnemyBulletRecord* s, int32_t limit = 400)
{
    // Returns as soon as the shell is active with work_a 2, its resting stage. The check comes
    // before the frame, so a shell that is already resting costs no extra frame. Returns false
    // after limit frames.
    for (int32_t i = 0; i < limit; i++) {
        if (s->state == STATE_ACTIVE && s->work_a == 2) return true;
        bullets_frame();
    }
    return false;
}

// ------------------------------------------------------------------ shells

TEST_F(Area39Floor, ShellTargetsAColumnByBandAndStep)
{
    // Each case gives a firing x, an angle and the column the shell should aim at. The angle reads
    // as band = angle / 32 and step = angle % 32; for example 673 = 21 × 32 + 1. The column is (x
    // − distance) / 32, truncated. From 1000 with 560 to the left, 440 / 32 = 13.75 gives 13. From
    // 100, −460 / 32 = −14.375 truncates to −14, not −15.
    struct Case { double x; int32_t angle; int32_t column; } cases[] = {
        {1000, 704, 13},   // band 22: 560 left
        {1000, 640, 26},   // band 20: 160 left
        {1000, 673, 16},   // band 21, step 1: 460 left
        {1000, 645, 22},   // band 20, step 5: 285 left
        {1000, 642, 24},   // step 2: 210 left
        {1000, 644, 25},   // step 4: 185 left
        {1000, 646, 23},   // step 6: 235 left
        {100, 704, -14},   // past the map's left edge, truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shell from " << c.x << " at " << c.angle);
        EnemyBulletRecord* s = fire(SHELL, c.x, 500, 8.0, c.angle);
        ASSERT_NE(s, nullptr);
        // One frame lets the shell's set-up store its target. work_c is the column and work_d is
        // that column's centre, column × 32 + 16; for example 13 × 32 + 16 = 432.
        bullets_frame();
        EXPECT_EQ(s->work_c, c.column) << c.angle;
        EXPECT_DOUBLE_EQ(s->work_d, c.column * 32 + 16) << c.angle;
        EXPECT_EQ(s->damage, 1);
        // Freed by hand so that this shell takes no part in the next case.
        s->state = STATE_FREE;
    }
}

TEST_F(Area39Floor, ShellLandsRestsThenBurstsIntoRisingBlastsAndCracksTheBlock)
{
    // Column 13, where the 704 shell fired from 1000 comes down, is this block's right-hand
    // column.
    ObjectRecord* block = block_at(400, 12);   // block 4: columns 11-13
    EnemyBulletRecord* s = fire(SHELL, 1000, 500, 8.0, 704);
    ASSERT_TRUE(run_until_resting(s));
    // 432 is the centre of column 13, and 576 is FLOOR_ROW × 32.
    EXPECT_DOUBLE_EQ(s->x, 432.0);
    EXPECT_DOUBLE_EQ(s->y, 576.0);
    // Thirty-two frames of resting are not yet enough: the shell is still active and block 4's
    // counter is untouched.
    for (int32_t i = 0; i < 32; i++) bullets_frame();
    EXPECT_EQ(s->state, STATE_ACTIVE);
    EXPECT_EQ(area_event_value, -1);
    // Counted before the burst, so the rise afterwards shows that the burst itself made an effect.
    int32_t effects = count_live_effects();
    bullets_frame();   // the 33rd frame on the block
    EXPECT_EQ(area_event_value, 1);
    EXPECT_EQ(s->state, STATE_DYING);
    bullets_frame();   // the burst
    EXPECT_GT(count_live_effects(), effects);
    std::vector<EnemyBulletRecord*> blasts = live(BLAST);
    // Eight blasts, all at the shell's x and with no sideways speed. Dividing each −vy by 1.6 and
    // sorting gives 1 through 8, so the speeds run from 1.6 up to 12.8, each going up.
    ASSERT_EQ(blasts.size(), 8u);
    std::vector<double> speeds;
    for (EnemyBulletRecord* b : blasts) {
        EXPECT_NEAR(b->vx, 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(b->x, 432.0);
        EXPECT_EQ(b->damage, 64);
        speeds.push_back(-b->vy / 1.6);
    }
    std::sort(speeds.begin(), speeds.end());
    for (int32_t i = 0; i < 8; i++) EXPECT_NEAR(speeds[i], i + 1, 1e-9);

    // The block cracks on its next frame: open edges, a shake and a small
    // blast at each side.
    for (EffectRecord& e : effect_pool) e.state = 0;
    // The crack is applied by the block's own update, one frame after its counter changed, not by
    // the shell.
    update_object(block, 400);
    EXPECT_EQ(block->counter_a, 2);
    EXPECT_EQ(shake_length, 16);
    // The exact tiles the crack writes in columns 11 and 13, for rows 17, 18 and 19 in turn.
    const int16_t left_edge[3] = {126, 127, 143}, right_edge[3] = {175, 191, 207};
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(map_main_layer[FLOOR_ROW - 1 + i][11], left_edge[i]) << "left edge, row " << i;
        EXPECT_EQ(map_main_layer[FLOOR_ROW - 1 + i][13], right_edge[i]) << "right edge, row " << i;
    }
    int32_t left_blasts = 0, right_blasts = 0;
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0) continue;
        // An effect more than 24 px from the block's centre, which is past its middle column,
        // counts as a blast on that side.
        if (e.x < block->x - 24) left_blasts++;
        if (e.x > block->x + 24) right_blasts++;
    }
    EXPECT_GT(left_blasts, 0) << "crack blast on the left";
    EXPECT_GT(right_blasts, 0) << "crack blast on the right";
    // The crack also rewrites the edge tiles of the neighbouring columns 10 and 14. The centre
    // column 12 keeps its chip, and the block stays active.
    EXPECT_EQ(map_main_layer[FLOOR_ROW][10], 191);   // left neighbour's right edge
    EXPECT_EQ(map_main_layer[FLOOR_ROW][14], 127);   // right neighbour's left edge
    EXPECT_EQ(map_main_layer[FLOOR_ROW][12], CHIP);
    EXPECT_EQ(block->state, STATE_ACTIVE);
}

TEST_F(Area39Floor, ClearedAreaBurstShowsTheEffectButStartsNoBlasts)
{
    EnemyBulletRecord* s = fire(SHELL, 1000, 500, 8.0, 704);
    ASSERT_TRUE(run_until_resting(s));
    // Set only after the shell rests. The counter still rises and the burst effect still appears,
    // but no blast is spawned.
    area_cleared = 1;
    int32_t effects = count_live_effects();
    // Thirty-five frames cover the 33 frames on the block plus the burst frame, with room to
    // spare.
    for (int32_t i = 0; i < 35; i++) bullets_frame();
    EXPECT_EQ(area_event_value, 1);
    EXPECT_GT(count_live_effects(), effects);
    EXPECT_TRUE(live(BLAST).empty());
}

TEST_F(Area39Floor, ShellFallsThroughABrokenBlockWithoutBursting)
{
    // Block 4 already reads broken, so the 704 shell fired from 1000 never enters the resting
    // stage over column 13.
    area_event_value = 2;   // block 4 is gone
    EnemyBulletRecord* s = fire(SHELL, 1000, 500, 8.0, 704);
    int32_t frames = 0;
    double deepest = 0.0;
    // Capped at 600 frames, so a shell that never frees itself fails the test instead of hanging
    // it.
    while (s->state != STATE_FREE && frames < 600) {
        deepest = std::max(deepest, s->y);
        EXPECT_NE(s->work_a, 2);
        bullets_frame();
        frames++;
    }
    EXPECT_EQ(s->state, STATE_FREE);
    // 640 is the bottom edge of row 19, the lowest block row, so the shell went right through the
    // floor.
    EXPECT_GT(deepest, 640.0);
    EXPECT_TRUE(live(BLAST).empty());
    EXPECT_EQ(area_event_value, 2);
}

TEST_F(Area39Floor, BlockBrokenUnderARestingShellDropsIt)
{
    EnemyBulletRecord* s = fire(SHELL, 1000, 500, 8.0, 704);
    ASSERT_TRUE(run_until_resting(s));
    for (int32_t i = 0; i < 10; i++) bullets_frame();
    // work_b is read after ten frames of resting. Once the block reads broken, work_b must stop
    // changing, while a larger y and a positive vy show the shell falling again.
    int32_t rested = s->work_b;
    area_event_value = 2;
    for (int32_t i = 0; i < 5; i++) bullets_frame();
    EXPECT_EQ(s->work_b, rested);
    EXPECT_GT(s->y, 576.0);
    EXPECT_GT(s->vy, 0.0);
}

TEST_F(Area39Floor, ShellOffEveryBlockStillBurstsButCountsNothing)
{
    // Band 20, step 0 from x 880: column (880 - 160) / 32 = 22, block 7.
    EnemyBulletRecord* s = fire(SHELL, 880, 500, 8.0, 640);
    ASSERT_TRUE(run_until_resting(s));
    // Block 7 has no entry in counts. The burst still makes eight blasts, but every counter stays
    // at -1.
    for (int32_t i = 0; i < 35; i++) bullets_frame();
    EXPECT_EQ(live(BLAST).size(), 8u);
    for (int16_t* c : counts) EXPECT_EQ(*c, -1);
}

// ------------------------------------------------------------ other kinds

TEST_F(Area39Floor, BlastRunsEightSixTickFramesOrTwoTickStepsWhenCut)
{
    // Runs the blast twice: once whole, and once cut short by setting STATE_DYING right after the
    // set-up frame.
    for (bool cut : {false, true}) {
        EnemyBulletRecord* b = fire(BLAST, 320, 300, 3.2, 768);
        // The set-up frame puts the blast on image 0 with blend 1. The frame count starts after
        // it.
        bullets_frame();   // set-up
        EXPECT_EQ(b->frame, 0);
        EXPECT_EQ(b->blend, 1);
        if (cut) b->state = STATE_DYING;
        int32_t frames = 0;
        while (b->state != STATE_FREE && frames < 100) {
            bullets_frame();
            frames++;
        }
        // 48 = 8 images × 6 frames. When cut, 16 = 8 × 2.
        EXPECT_EQ(frames, cut ? 16 : 48) << cut;
    }
}

// The bomb and the large shot flicker over images 4-7 once lit.
void expect_flight_loop(EnemyBulletRecord* b, const char* what)
{
    int32_t highest = 0;
    bool looped = false;
    // Runs up to 30 frames, stopping early if the shot frees itself. A loop is recorded when image
    // 7 is followed by image 4.
    for (int32_t i = 0; i < 30 && b->state != STATE_FREE; i++) {
        int32_t was = b->frame;
        bullets_frame();
        if (b->frame > highest) highest = b->frame;
        if (was == 7 && b->frame == 4) looped = true;
    }
    EXPECT_EQ(highest, 7) << what << ": last flight image";
    EXPECT_TRUE(looped) << what << ": image 7 goes back to 4";
}

TEST_F(Area39Floor, BombFallsAndLeavesOneShotBlast)
{
    expect_flight_loop(fire(BOMB, 320, 100, 6.4, 640), "bomb");
    SetUp();
    EnemyBulletRecord* b = fire(BOMB, 320, 100, 6.4, 640);
    bullets_frame();
    double vy0 = b->vy;
    bullets_frame();
    // The per-frame gain in vy is 0.24 held in single precision and widened to double, which is
    // why the tolerance is so tight.
    EXPECT_NEAR(b->vy - vy0, 0.23999999463558197, 1e-12);
    b->state = STATE_DYING;
    // Once dying, the bomb leaves exactly one kind-3 enemy shot within five frames.
    for (int32_t i = 0; i < 5; i++) bullets_frame();
    EXPECT_EQ(count_enemy_shots(3), 1);
}

TEST_F(Area39Floor, LargeShotFliesStraightAndFlashesOnceWhenItEnds)
{
    expect_flight_loop(fire(LARGE, 320, 200, 4.0, 512), "large shot");
    SetUp();
    EnemyBulletRecord* b = fire(LARGE, 320, 200, 4.0, 512);
    bullets_frame();
    EXPECT_EQ(b->damage, 64);
    double x0 = b->x;
    bullets_frame();
    // At angle 512 and speed 4, the shot moves 4 px toward smaller x each frame.
    EXPECT_NEAR(b->x, x0 - 4.0, 1e-9);
    int32_t effects = count_live_effects();
    b->state = STATE_DYING;
    for (int32_t i = 0; i < 3; i++) bullets_frame();
    // Only one more effect appears in the three frames after it starts dying, not one per frame.
    EXPECT_EQ(count_live_effects(), effects + 1);
}

// ------------------------------------------------------------ floor blocks

TEST_F(Area39Floor, BlockMakesItsNineCellsSolid)
{
    // Column 3 centres the block on columns 2-4 in rows 17-19. Columns 1 and 5 in those rows must
    // stay non-solid.
    block_at(400, 3);
    for (int32_t r = FLOOR_ROW - 1; r <= FLOOR_ROW + 1; r++)
        for (int32_t c = 1; c <= 5; c++)
            EXPECT_EQ(map_collision[r][c], (c >= 2 && c <= 4) ? 1 : 0) << r << "," << c;
}

TEST_F(Area39Floor, SecondHitBreaksTheBlockAndEmptiesItsCells)
{
    ObjectRecord* block = block_at(400, 3);   // block 1
    // Block 1's counter at 2 makes the next update start the break.
    area_event_flag = 2;
    update_object(block, 400);
    EXPECT_EQ(block->state, STATE_DYING);
    shake_length = 0;
    // shake_length was zeroed just before, so the 16 must come from this update.
    update_object(block, 400);    // breaking: the terrain goes, the cells stay solid
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(map_main_layer[FLOOR_ROW][3], -1);
    EXPECT_EQ(map_main_layer[FLOOR_ROW][4], -1);
    // Column 5 lies outside the block, so its chip stays.
    EXPECT_EQ(map_main_layer[FLOOR_ROW][5], CHIP);
    EXPECT_EQ(map_collision[FLOOR_ROW][3], 1);
    // The third update frees the block, and only then are its nine collision cells cleared.
    update_object(block, 400);
    EXPECT_EQ(block->state, STATE_FREE);
    for (int32_t r = FLOOR_ROW - 1; r <= FLOOR_ROW + 1; r++)
        for (int32_t c = 2; c <= 4; c++) EXPECT_EQ(map_collision[r][c], 0);
}

TEST_F(Area39Floor, BlockAtTheMapEdgeStaysInsideTheMap)
{
    // The block's left column would be -1. Only columns 0 and 1 are written, and column 0 is still
    // cleared when the block is freed.
    ObjectRecord* block = block_at(400, 0);   // block 0 reaches column -1
    EXPECT_EQ(map_collision[FLOOR_ROW][0], 1);
    EXPECT_EQ(map_collision[FLOOR_ROW][1], 1);
    // Block 0's counter at 1 cracks it. Columns 1 and 2 then get 191 and 127, the values the crack
    // test expects in columns 10 and 14.
    area_event_state = 1;
    update_object(block, 400);
    EXPECT_EQ(map_main_layer[FLOOR_ROW][1], 191);
    EXPECT_EQ(map_main_layer[FLOOR_ROW][2], 127);
    // At 2 the block breaks; three updates take it through dying to free.
    area_event_state = 2;
    for (int32_t i = 0; i < 3; i++) update_object(block, 400);
    EXPECT_EQ(block->state, STATE_FREE);
    EXPECT_EQ(map_collision[FLOOR_ROW][0], 0);
}

TEST_F(Area39Floor, BlockOffTheCountedColumnsNeverBreaks)
{
    // Column 7 is not a column that any of the six counters covers, so raising all six to 2
    // neither cracks nor breaks the block.
    ObjectRecord* block = block_at(400, 7);
    for (int16_t* c : counts) *c = 2;
    for (int32_t i = 0; i < 5; i++) update_object(block, 400);
    EXPECT_EQ(block->state, STATE_ACTIVE);
    EXPECT_EQ(block->counter_a, 0);
}

}  // namespace
