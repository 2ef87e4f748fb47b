/*
 * Tests the enemy bullet pool: which slot spawn_bullet picks and when it refuses, and what
 * update_enemy_bullets does to a bullet in a frame: culling, ageing, hits on the player and on
 * objects, walls, and the alarm. Bullets come either from spawn_bullet, which keeps its rules and
 * may return null, or from flying, which writes a chosen slot directly and skips those rules.
 * Every test starts and ends with reset_pools_world, so pools, player and flags changed in one
 * test do not reach the next. Each update call names the slot range it covers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/angles.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "player/player.h"
#include "tests/pools/pools_world.h"

class Bullets : public ::testing::Test {
protected:
    void SetUp() override { reset_pools_world(); }
    void TearDown() override { reset_pools_world(); }

    // A flying bullet of a kind without a routine, fully aged.
    EnemyBulletRecord* flying(int32_t slot, double x, double y)
    {
        // The slot is taken as given, with no check that it is free. The record is run through
        // init_bullet first, which leaves map_mode at BULLET_MAP_VANISH, as
        // HitsOnThePlayerAndOnObjects asserts.
        EnemyBulletRecord* b = &enemy_bullet_pool[slot];
        init_bullet(b);
        b->slot = (int16_t)slot;
        b->state = STATE_ACTIVE;
        b->kind = 2;
        b->x = x;
        b->y = y;
        b->hit_radius[0] = 4;
        // With the view's right edge at 640, a margin of 64 keeps the bullet up to x 704 and frees
        // it at 705, as the culling cases show.
        b->cull_margin = 64;
        b->view_margin = 16;
        // Age 3 still counts as the muzzle flash and keeps an off-screen bullet alive, so 4 is the
        // first age that can be culled.
        b->age = 4;
        return b;
    }
    // Kind 1 at (x, 100) with speed 2.0. The owner's slot picks the half: owner 100 lands in
    // 0-127, owner 300 starts at 128.
    static EnemyBulletRecord* spawn(int16_t owner_slot, uint8_t armed = BULLET_ARMED, double x = 100)
    {
        return spawn_bullet(1, owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, armed, 0, x,
                            100, 2.0, 0, 0);
    }
};

TEST_F(Bullets, SpawnFillsTheShootersHalfFirst)
{
    EnemyBulletRecord* low = spawn(100);
    EnemyBulletRecord* high = spawn(300);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->slot, 0);
    EXPECT_EQ(high->slot, 128);
    EXPECT_EQ(low->state, STATE_NEW);
    EXPECT_EQ(low->frame, 4);
    EXPECT_EQ(low->cull_margin, 64.0);
    EXPECT_EQ(low->beam_x, NO_BEAM);

    // Trace: slots 0-127 are now full and 128 belongs to high, so the overflow takes 129. The 126
    // upper spawns then fill 130-255, all 256 records.
    for (int i = 0; i < 127; i++) ASSERT_NE(spawn(100), nullptr);
    EXPECT_EQ(spawn(100)->slot, 129);   // the lower half is full
    for (int i = 0; i < 126; i++) ASSERT_NE(spawn(300), nullptr);
    EXPECT_EQ(spawn(300), nullptr);     // every record busy
}

TEST_F(Bullets, SpawnRules)
{
    // Once the area is cleared, the same flag refuses kind 1 but still lets kind 15 spawn, so the
    // refusal depends on the kind as well as the flag.
    area_cleared = 1;
    EXPECT_EQ(spawn(100), nullptr);
    EXPECT_NE(spawn_bullet(15, 100, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                           100, 100, 2.0, 0, 0),
              nullptr);
    EXPECT_NE(spawn_bullet(1, 100, BULLET_GIVEN_SPEED, BULLET_EVEN_WHEN_CLEARED, BULLET_ARMED, 0,
                           100, 100, 2.0, 0, 0),
              nullptr);
    area_cleared = 0;

    EXPECT_EQ(spawn(100, BULLET_ARMED, 2000), nullptr);    // off screen
    EXPECT_NE(spawn(100, BULLET_UNARMED, 2000), nullptr);  // may start off screen

    // Angle 1024 + 256.7 wraps by 1024 and drops the fraction: 256, and vy is taken from that
    // table entry.
    EnemyBulletRecord* b = spawn_bullet(1, 100, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                                        BULLET_ARMED, 0, 100, 100, 3.0, 1024 + 256.7, 0);
    EXPECT_EQ(b->angle, 256);
    EXPECT_EQ(b->draw_angle, 256);
    EXPECT_DOUBLE_EQ(b->vy, 3.0 * sin_table[256]);
    EXPECT_EQ(b->base_speed, 3.0);
}

TEST_F(Bullets, CullingOffScreenAndOutsideTheMap)
{
    struct Case {
        const char* what;
        double x;
        std::function<void(EnemyBulletRecord*)> setup;
        int16_t state;
    } cases[] = {
        {"on screen", 100, [](EnemyBulletRecord*) {}, STATE_ACTIVE},
        {"off screen", 800, [](EnemyBulletRecord*) {}, STATE_FREE},
        {"64 px off, within its margin", 704, [](EnemyBulletRecord*) {}, STATE_ACTIVE},
        {"65 px off, past its margin", 705, [](EnemyBulletRecord*) {}, STATE_FREE},
        {"off screen with its muzzle flash", 800, [](EnemyBulletRecord* b) { b->age = 3; },
         STATE_ACTIVE},
        {"never culled", 800, [](EnemyBulletRecord* b) { b->cull_margin = -1; }, STATE_ACTIVE},
        {"never culled, even outside the map", -500,
         [](EnemyBulletRecord* b) { b->cull_margin = -1; }, STATE_ACTIVE},
        {"unarmed, not yet seen", 800, [](EnemyBulletRecord* b) { b->cull_armed = 0; },
         STATE_ACTIVE},
        {"unarmed, 321 px off: armed and culled", 961,
         [](EnemyBulletRecord* b) { b->cull_armed = 0; }, STATE_FREE},
        {"unarmed, 320 px off: not yet armed", 960,
         [](EnemyBulletRecord* b) { b->cull_armed = 0; }, STATE_ACTIVE},
        {"boss clean-up shrinks the margin to the view's 16", 657, [](EnemyBulletRecord* b) {
             b->cull_margin = 200; boss_cleanup = 1; }, STATE_FREE},
        {"boss clean-up, 16 px off", 656, [](EnemyBulletRecord* b) {
             b->cull_margin = 200; boss_cleanup = 1; }, STATE_ACTIVE},
        {"purged", 100, [](EnemyBulletRecord*) { bullet_purge_timer = 5; }, STATE_DYING},
    };
    // Resetting per case matters because setups change globals such as boss_cleanup and
    // bullet_purge_timer.
    for (const Case& c : cases) {
        reset_pools_world();
        EnemyBulletRecord* b = flying(3, c.x, 100);
        c.setup(b);
        update_enemy_bullets(0, 128);
        EXPECT_EQ(b->state, c.state) << c.what;
    }
    // An unarmed bullet is armed by coming into view, then culled on leaving.
    reset_pools_world();
    EnemyBulletRecord* b = flying(3, 800, 100);
    b->cull_armed = 0;
    b->x = 100;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(b->cull_armed, 1);
    b->x = 800;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(b->state, STATE_FREE);
}

TEST_F(Bullets, OwnerAndBoundBullets)
{
    ObjectRecord* o = place_object(300, 100, 100);
    PartRecord* gun = place_part(o, 0, 100, 100);
    EnemyBulletRecord* shot = flying(3, 100, 50);
    shot->owner = gun;
    EnemyBulletRecord* beam = flying(4, 100, 50);
    beam->owner = gun;
    // The shot and the beam share one owner. Only the bound one keeps its age, but both are freed
    // when the owner part starts dying.
    beam->owner_bound = 1;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(shot->state, STATE_ACTIVE);
    EXPECT_EQ(beam->age, 4);   // bound bullets do not age
    EXPECT_EQ(live_bullet_count, 2);

    gun->state = STATE_DYING;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(shot->state, STATE_FREE);
    EXPECT_EQ(beam->state, STATE_FREE);
}

TEST_F(Bullets, HitsOnThePlayerAndOnObjects)
{
    // Placed on the player, the bullet costs exactly its damage and starts dying.
    EnemyBulletRecord* b = flying(3, player_x, player_y);
    b->damage = 30;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 30);
    EXPECT_EQ(b->state, STATE_DYING);

    // A bullet that passes walls hurts every layer-3 object it touches.
    ObjectRecord* a = place_object(400, 100, 100);
    ObjectRecord* c = place_object(401, 110, 100);
    ObjectRecord* shielded = place_object(402, 100, 100);
    shielded->hit_mode = HIT_TOUCH_ONLY;
    // At x 105 it touches a at 100 and c at 110. Only HIT_TOUCH_ONLY keeps shielded unhurt, and
    // the passing bullet flies on.
    EnemyBulletRecord* pass = flying(5, 105, 100);
    pass->map_mode = BULLET_MAP_PASS;
    pass->damage = 10;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(a->hp, 90);
    EXPECT_EQ(c->hp, 90);
    EXPECT_EQ(shielded->hp, 100);
    EXPECT_EQ(pass->state, STATE_ACTIVE);

    // One that vanishes at walls vanishes at the object too.
    pass->state = STATE_FREE;
    EnemyBulletRecord* vanish = flying(6, 105, 100);
    ASSERT_EQ(vanish->map_mode, BULLET_MAP_VANISH);
    vanish->damage = 10;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(a->hp, 80);
    EXPECT_EQ(vanish->state, STATE_DYING) << "a vanishing bullet that hit an object";
}

TEST_F(Bullets, WallsEndOrBounce)
{
    standard_set = 0;   // kind 1 flies straight
    // Tiles are 32 px. Moving at vx 8 from x 90 puts the bullet at 98, inside the block.
    map_collision[3][3] = 1;   // a block at x 96-128, y 96-128
    // A bounce puts the bullet back at 90 with angle 512 and records the bounce in work_b, with
    // work_a back at 0. With work_a 1 it dies instead, and a passing bullet ends inside the block.
    struct { int16_t map_mode; int32_t work_a; int16_t state; double x; int16_t angle; } cases[] = {
        {BULLET_MAP_VANISH, 5, STATE_DYING, 98, 0},
        {BULLET_MAP_BOUNCE, 2, STATE_ACTIVE, 90, 512},
        {BULLET_MAP_BOUNCE, 1, STATE_DYING, 98, 0},   // too soon after the last bounce
        {BULLET_MAP_PASS, 0, STATE_ACTIVE, 98, 0},
    };
    for (auto c : cases) {
        clear_bullet_pool();
        EnemyBulletRecord* b = flying(3, 90, 100);
        b->kind = 1;
        b->vx = 8;
        b->map_mode = c.map_mode;
        b->work_a = c.work_a;
        update_enemy_bullets(0, 128);
        EXPECT_EQ(b->state, c.state) << c.map_mode << " " << c.work_a;
        EXPECT_EQ(b->x, c.x) << c.map_mode << " " << c.work_a;
        EXPECT_EQ(b->angle, c.angle) << c.map_mode << " " << c.work_a;
        if (c.state == STATE_ACTIVE && c.map_mode == BULLET_MAP_BOUNCE) {
            EXPECT_EQ(b->work_b, 1);
            EXPECT_EQ(b->work_a, 0);
        }
    }
}

TEST_F(Bullets, AlarmEndsFarFromWhereItWasRaised)
{
    // Each test asserts what one update call does here, without saying which field sets the
    // alarm's length.
    update_enemy_bullets(0, 128);
    EXPECT_EQ(player_known_x, player_x);   // the alarm is off: the place follows the player
    alarm_timer = 1;
    player_x += 900;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(alarm_timer, 1);
    EXPECT_EQ(alarm_counter, 1);
    // Trace: the counter rises to 1 on the 0-128 call, stays at 1 on 128-256, and the next 0-128
    // call, 1000 px from the known place, ends the alarm.
    update_enemy_bullets(128, 256);        // only the first half keeps the alarm
    EXPECT_EQ(alarm_counter, 1);
    player_x += 100;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(alarm_timer, 0);

    alarm_timer = 1;
    player_known_x = player_x;
    // A cleared area ends the alarm at once, even with the player standing where it was raised.
    area_cleared = 1;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(alarm_timer, 0);
}

TEST_F(Bullets, FrameSteps)
{
    EnemyBulletRecord* b = flying(3, 100, 100);
    b->frame = 7;
    b->tick = 2;
    // Tick 2 moves frame 7 back to 4. Tick 3 leaves the frame unchanged.
    bullet_cycle_frame(b);
    EXPECT_EQ(b->frame, 4);
    b->tick = 3;
    bullet_cycle_frame(b);
    EXPECT_EQ(b->frame, 4);

    b->frame = 5;
    b->tick = 1;
    // Tick 1 takes frame 5 to 8. Frame 11 on tick 3 is the last step and frees the record.
    bullet_vanish_step(b);
    EXPECT_EQ(b->frame, 8);
    b->frame = 11;
    b->tick = 3;
    bullet_vanish_step(b);
    EXPECT_EQ(b->state, STATE_FREE);

    // The age counts up on even ticks and stops at its top: a bullet that
    // lives long never shows its muzzle flash again.
    EnemyBulletRecord* old = flying(4, 100, 100);
    // From tick 1 the update raises the age from 4 to 5. At INT16_MAX it holds rather than
    // wrapping to a negative age.
    old->tick = 1;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(old->age, 5);
    old->age = INT16_MAX;
    old->tick = 1;
    update_enemy_bullets(0, 128);
    EXPECT_EQ(old->age, INT16_MAX);
}
