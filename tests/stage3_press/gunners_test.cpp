/*
 * Tests for gunner objects, kind 29, spawned at cell (10, 12) and updated as slot 400. They cover
 * set-up, rising when the player comes within 256 in x, the gun part firing along the floor on
 * HARD, a wall blocking the shot, and the wreck left on death. put_player_point moves the player
 * so that hit circle 0 lands on a chosen point, because the gunner measures against that point
 * rather than the player's origin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/map.h"
#include "core/objects.h"
#include "front/sound.h"
#include "player/player.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

using Gunners = PressWorks;

// The same slot is used to spawn and to update, so the object always runs as slot 400.
constexpr int SLOT = 400;

// A gunner in the floor cell (10, 12) of the press world.
ObjectRecord* make_gunner(int16_t variant)
{
    // Column then row. The single update is the set-up frame.
    ObjectRecord* o = spawn_at_cell(SLOT, 29, 10, 12, variant);
    update_object(o, SLOT);
    return o;
}

// Puts the player's first hit point at (x, y).
void put_player_point(double x, double y)
{
    place_player(x, y);
    // The first placement reveals the circle's offset, and the second moves by minus that offset.
    // Example: placed at 600, the circle reads 610, so the player is placed again at 590 and the
    // circle lands at 600.
    place_player(2 * x - player_hit_circle_x(0), 2 * y - player_hit_circle_y(0));
}

TEST_F(Gunners, SetUpHidesTheGunnerInItsCell)
{
    // The player is to the right of the gunner, which gives facing_row 3.
    put_player_point(600.0, 100.0);
    ObjectRecord* o = make_gunner(0);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 32);
    EXPECT_EQ(o->score, 500);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    EXPECT_EQ(o->facing_row, 3);   // the player is to the right
    EXPECT_EQ(o->aim_dy, -32);
    EXPECT_EQ(o->hit_r[4], 8);
    EXPECT_EQ(o->hit_dy[4], 45);
    EXPECT_EQ(o->hit_r[5], -1);
    // Set-up makes the gunner's own cell solid. The map is indexed [row][col].
    EXPECT_EQ(map_collision[12][10], 1);
    PartRecord* gun = list_a_part(o, 0);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kind, 26);
    EXPECT_EQ(gun->bright, 192);
}

// Variant 2 rises 90 pixels in 45 frames once the player is within 256.
TEST_F(Gunners, RisesWhenThePlayerComesNear)
{
    put_player_point(336.0 + 300.0, 400.0);
    ObjectRecord* o = make_gunner(2);
    double start_y = o->y;
    // 257 away stays idle for 20 frames, while 256 triggers at once, so the reach is inclusive.
    put_player_point(o->x + 257.0, o->y);   // just out of reach
    for (int i = 0; i < 20; i++) update_object(o, SLOT);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);

    put_player_point(o->x + 256.0, o->y);
    clear_sounds();
    update_object(o, SLOT);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(o->hit_mode, HIT_TOUCH_AND_SHOT);
    // clear_sounds just before the trigger frame makes this count exactly the rise sound's
    // request.
    EXPECT_EQ(se_requests[SE_GUNNER_RISE], 1);
    int32_t frames = 0;
    // The 100-frame cap stops a gunner that never finishes rising. 90 pixels in 45 frames is 2 per
    // frame.
    while (o->step == 1 && frames < 100) {
        update_object(o, SLOT);
        frames++;
    }
    EXPECT_EQ(frames, 45);
    EXPECT_DOUBLE_EQ(o->y, start_y - 90.0);
}

// On HARD the gun arms on the second frame out and fires 6 frames later,
// then again every 76 frames (40 scaled by the first balance entry) while
// the line stays clear.
TEST_F(Gunners, HardGunFiresAlongTheFloor)
{
    difficulty = DIFFICULTY_HARD;
    put_player_point(336.0 + 200.0, 400.0 - 40.0);
    ObjectRecord* o = make_gunner(0);
    // Waits up to 100 frames for step 2, the gunner fully out.
    ASSERT_TRUE(wait_until(
        100, "the gunner never came out", [&] { return o->step == 2; },
        [&] { update_object(o, SLOT); }));
    ASSERT_EQ(o->facing_row, 3);
    // Reset the count as if it had just come out.
    PartRecord* gun = list_a_part(o, 0);
    clear_bullet_pool();
    // Zeroing bend and aux_s1 restarts the gun's count. aux_s1 turning positive marks it armed.
    gun->bend = 0;
    gun->aux_s1 = 0;
    int32_t armed_at = -1;
    std::vector<int32_t> fired;
    const EnemyBulletRecord* first = nullptr;
    for (int32_t f = 1; f <= 170; f++) {
        // A slot counts as a new shot only if it was free before this update and is live after it,
        // so bullets from earlier frames are never counted twice.
        bool was_free[ENEMY_BULLET_POOL_SIZE];
        for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
            was_free[i] = enemy_bullet_pool[i].state == 0;
        update_object(o, SLOT);
        if (armed_at < 0 && gun->aux_s1 > 0) armed_at = f;
        for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
            if (!was_free[i] || enemy_bullet_pool[i].state == 0) continue;
            fired.push_back(f);
            EXPECT_EQ(enemy_bullet_pool[i].kind, 1) << "the set's small shot";
            // Frame 8 is armed at 2 plus the 6-frame lead. The shot leaves 19 px ahead of the gun.
            if (f == 8) {
                first = &enemy_bullet_pool[i];
                EXPECT_DOUBLE_EQ(first->x, gun->x + 19.0);
            }
        }
    }
    EXPECT_EQ(armed_at, 2);
    EXPECT_EQ(fired, (std::vector<int32_t>{8, 84, 160}));
    EXPECT_DOUBLE_EQ(gun->base_angle, 0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->vx, 0.0);
    EXPECT_DOUBLE_EQ(first->vy, 0.0);
}

// The gun points along the floor the way the gunner faces: 0 to the right,
// 512 to the left.
TEST_F(Gunners, GunPointsAlongTheFloorTheWayItFaces)
{
    struct Case { double player_dx; int16_t facing; double angle; };
    // A player 200 to the right gives facing 3 and angle 0. A player 200 to the left gives facing
    // 0 and angle 512.
    for (const Case& c : {Case{200.0, 3, 0.0}, Case{-200.0, 0, 512.0}}) {
        SCOPED_TRACE(c.player_dx);
        reset_press_world();
        put_player_point(336.0 + c.player_dx, 360.0);
        ObjectRecord* o = make_gunner(0);
        // One more update after set-up lets the gun take the gunner's facing.
        update_object(o, SLOT);
        ASSERT_EQ(o->facing_row, c.facing);
        PartRecord* gun = list_a_part(o, 0);
        ASSERT_NE(gun, nullptr);
        EXPECT_DOUBLE_EQ(gun->base_angle, c.angle);
    }
}

TEST_F(Gunners, WallInTheWayKeepsTheGunQuiet)
{
    difficulty = DIFFICULTY_HARD;
    put_player_point(336.0 + 200.0, 400.0 - 40.0);
    ObjectRecord* o = make_gunner(0);
    // A solid column at 14, between the gunner and the player, over rows 0-19.
    for (int row = 0; row < 20; row++) put_tile(14, row, 1);
    clear_bullet_pool();
    for (int i = 0; i < 200; i++) update_object(o, SLOT);
    // The gunner still comes fully out but fires no small shot in 200 frames.
    EXPECT_EQ(o->step, 2);
    EXPECT_EQ(count_bullets(1), 0);
}

TEST_F(Gunners, DestroyedGunnerLeavesAWreck)
{
    put_player_point(400.0, 300.0);
    ObjectRecord* o = make_gunner(0);
    update_object(o, SLOT);
    PartRecord* gun = list_a_part(o, 0);
    // Forcing STATE_DYING makes the next update run the death path.
    o->state = STATE_DYING;
    clear_sounds();
    // That single update moves to state 5 with frame 4, frees the gun part, empties list A and
    // requests the death sound once.
    update_object(o, SLOT);
    EXPECT_EQ(o->state, 5);
    EXPECT_EQ(o->frame, 4);
    EXPECT_EQ(o->list_a_count, 0);
    EXPECT_EQ(gun->state, STATE_FREE);
    EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
    // Later updates keep the wreck on frame 4.
    update_object(o, SLOT);
    EXPECT_EQ(o->frame, 4);
}

}  // namespace
