// Spider head guns through the real dispatchers: the set-0 mortar volley,
// the set-1 burst and set-2 single shot of the neck guns with their order
// gates, the missile launcher's gates by difficulty, and the heavy spider's
// battery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/progress.h"
#include "enemies/standard/spiders.h"
#include "player/player.h"
#include "spider_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

class SpiderGuns : public ::testing::Test {
protected:
    void SetUp() override { reset_spider_world(); }
    void TearDown() override
    {
        difficulty = 1;
        reset_spider_world();
    }
    // A spider that stands unaware (the player far away) on the floor.
    ObjectRecord* idle_spider(int16_t set, int32_t kind, int32_t row = SPIDER_STAND_ROW)
    {
        ObjectRecord* o = spawn_spider(set, kind, 10, row);
        o->alert_timer = 0;
        run_object(o, 10);
        return o;
    }
};

// A volley lobs four bombs at 8.8 px per frame, each steeper than the last,
// and the barrel comes back toward its rest angle.
TEST_F(SpiderGuns, MortarVolleyLobsFourBombs)
{
    for (int16_t facing : {0, 3}) {
        reset_spider_world();
        place_player(facing == 3 ? 3000.0 : -3000.0, 240.0);
        ObjectRecord* o = idle_spider(0, 4);
        ASSERT_EQ(o->facing_row, facing);
        PartRecord* barrel = spider_part(o, true, 9);
        barrel->aux_s1 = 1;
        std::vector<int16_t> angles;
        for (int i = 0; i < 5000 && barrel->aux_s1 != 0; i++) {
            int32_t before = count_bullets(10);
            run_object(o, 1);
            if (count_bullets(10) > before) {
                EXPECT_EQ(barrel->recoil, 6.0 - 0.5);   // eased once by update_part
                angles.push_back(find_bullet(10, 0)->angle);
                const EnemyBulletRecord* bomb = find_bullet(10, 0);
                EXPECT_NEAR(std::hypot(bomb->x - barrel->x, bomb->y - barrel->y - barrel->body_dy),
                            72.0, 1e-6)
                    << "the bomb leaves the barrel's mouth";
                find_bullet(10, 0)->kind = 99;          // count each bomb once
            }
        }
        ASSERT_EQ(angles.size(), 4u) << facing;
        // Each bomb leaves along the barrel after it turned on toward the
        // next step's target in the same frame, by 3.2 x 1000 / 3610 = 0.886
        // (balance entry 0 on NORMAL), truncated to whole steps: facing left
        // up from 640, 672 and 704, down from 736 toward the rest at 608;
        // facing right the mirror image.
        const double left[] = {640, 672, 704, 736, 608}, right[] = {896, 864, 832, 800, 928};
        const double* t = facing == 0 ? left : right;
        const std::vector<int16_t> bombs_left = {640, 672, 704, 735};
        const std::vector<int16_t> bombs_right = {895, 863, 831, 800};
        EXPECT_EQ(angles, facing == 0 ? bombs_left : bombs_right) << "the bombs' angles";
        EXPECT_EQ(barrel->aux_s1, 0);
        // The barrel stays at its rest angle, 96 above ahead, after the
        // volley; turned from elsewhere it comes back there at 4.8 a frame.
        run_object(o, 30);
        EXPECT_DOUBLE_EQ(barrel->angle, t[4]) << "the barrel's rest";
        barrel->angle = facing == 0 ? 700.0 : 836.0;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(barrel->angle, facing == 0 ? 695.2 : 840.8) << "its turn back to rest";
        run_object(o, 30);
        EXPECT_DOUBLE_EQ(barrel->angle, t[4]);
    }
    EnemyBulletRecord* b = find_bullet(99, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->speed, 8.8);
    EXPECT_EQ(b->base_speed, 8.8);
    EXPECT_EQ(b->cull_armed, 0);
}

TEST_F(SpiderGuns, MortarVolleyDroppedWhenTheBodyTurns)
{
    place_player(3000.0, 240.0);
    ObjectRecord* o = idle_spider(0, 4);
    PartRecord* barrel = spider_part(o, true, 9);
    barrel->aux_s1 = 2;
    o->facing_row = 2;
    o->ticks = 1;   // off the turning beat: it stays mid-turn this frame
    run_object(o, 1);
    EXPECT_EQ(barrel->aux_s1, 0);
    EXPECT_EQ(count_bullets(10), 0);
}

// An alerted neck gun turns to the player within its arc in front of the
// body (192 above and below ahead), 4.8 a frame; the neck stands across
// that line and swings after it at 2, and hangs straight while the body
// turns.
TEST_F(SpiderGuns, NeckGunAimsWithinItsArcAndTheNeckStandsAcross)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        double dx, py;   // the player from the spider, far above or below
        double gun, neck;
    } cases[] = {
        {1, 3, SPIDER_STAND_ROW, -100.0, -3000.0, 704.0, 448.0},
        {1, 3, SPIDER_STAND_ROW, -100.0, 3000.0, 320.0, 64.0},
        {1, 3, SPIDER_STAND_ROW, 100.0, -3000.0, 832.0, 64.0},
        {1, 3, SPIDER_STAND_ROW, 100.0, 3000.0, 192.0, 448.0},
        {2, 4, SPIDER_HANG_ROW, -100.0, 3000.0, 320.0, 576.0},   // hanging: the other way across
        {2, 4, SPIDER_HANG_ROW, 100.0, 3000.0, 192.0, 960.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " dx " << c.dx << " y " << c.py);
        reset_spider_world();
        place_player(336.0 + c.dx * 2.0, 240.0);   // on the side it is to face
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        PartRecord* neck = spider_part(o, true, 6);
        PartRecord* gun = spider_part(o, true, 7);
        ASSERT_TRUE(neck && gun);
        ASSERT_TRUE(wait_until(
            120, "the spider never faced the player's side",
            [&] { return o->facing_row == (c.dx < 0 ? 0 : 3); }, [&] { run_object(o, 1); }));
        // Only the neck and gun run from here: the body holds still, alerted.
        place_player(o->x + c.dx, c.py);
        for (int f = 0; f < 200; f++) {
            o->awareness = AWARE_ALERTED;
            gun->fire_timer = 1;   // off its beat: no shots
            update_part(neck);
            update_part(gun);
        }
        EXPECT_DOUBLE_EQ(gun->base_angle, c.gun) << "the gun's aim";
        EXPECT_DOUBLE_EQ(neck->base_angle, c.neck) << "the neck across it";
        // The player jumps to the other side of the line: the neck swings
        // 2 a frame after it.
        place_player(o->x + c.dx, -c.py);
        gun->fire_timer = 1;
        update_part(neck);
        update_part(gun);
        EXPECT_DOUBLE_EQ(std::fabs(angle_diff_f(neck->base_angle, c.neck)), 2.0)
            << "the neck's swing";
        EXPECT_NEAR(std::fabs(angle_diff_f(gun->base_angle, c.gun)), 4.8, 1e-9)
            << "the gun's turn";
        // While the body turns the neck hangs straight from it.
        o->facing_row = c.dx < 0 ? 1 : 2;
        update_part(neck);
        EXPECT_DOUBLE_EQ(neck->base_angle, c.row == SPIDER_HANG_ROW ? 768.0 : 256.0)
            << "the neck while the body turns";
    }
}

// The set-1 gun fires ten shots of kind 0, one on each count that is a
// multiple of 5 (the order is count 1), over at 50; the set-2 gun one shot
// of kind 1 at count 5 per order, over at 8. The gun holds its angle during
// the burst; the shots leave along its whole steps.
TEST_F(SpiderGuns, NeckGunBursts)
{
    struct Case {
        int16_t set;
        int32_t kind, row, bullet;
        std::vector<int32_t> shots;   // frames of the burst with a shot
        int32_t length;
        uint8_t seen;
        double speed;
    } cases[] = {
        {1, 3, SPIDER_STAND_ROW, 0, {4, 9, 14, 19, 24, 29, 34, 39, 44, 49}, 49, 0, 1.6},
        {2, 3, SPIDER_STAND_ROW, 1, {4}, 7, 1, 2.1},
        {2, 4, SPIDER_HANG_ROW, 1, {4}, 7, 1, 2.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        reset_spider_world();
        place_player(3000.0, 240.0);
        ObjectRecord* o = idle_spider(c.set, c.kind, c.row);
        PartRecord* gun = spider_part(o, true, 7);
        ASSERT_EQ(gun->image % 2, 1);
        gun->aux_s1 = 1;
        gun->base_angle = 37.6;
        int32_t frames = 0;
        std::vector<int32_t> shots;
        ASSERT_TRUE(wait_until(
            100, "the burst never ended", [&] { return gun->aux_s1 == 0; },
            [&] {
                int32_t before = count_bullets(c.bullet);
                run_object(o, 1);
                frames++;
                if (count_bullets(c.bullet) > before) shots.push_back(frames);
            }));
        EXPECT_EQ(frames, c.length);
        EXPECT_EQ(shots, c.shots);
        EnemyBulletRecord* b = find_bullet(c.bullet);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->cull_armed, c.seen);
        EXPECT_EQ(b->base_speed, c.speed);
        EXPECT_EQ(b->angle, 37) << "along the gun";
    }
}

TEST_F(SpiderGuns, ClearedAreaFreezesTheBurst)
{
    place_player(3000.0, 240.0);
    ObjectRecord* o = idle_spider(1, 3);
    PartRecord* gun = spider_part(o, true, 7);
    gun->aux_s1 = 4;
    area_cleared = 1;
    run_object(o, 10);
    EXPECT_EQ(gun->aux_s1, 4);
    EXPECT_EQ(count_bullets(0), 0);
    area_cleared = 0;
}

// The set-2 gun's shot leaves only with its muzzle on screen by 16 px (16 px
// past the edge shoots, 17 does not); off it, the gun only kicks back. The
// muzzle is where a shot leaves on screen.
TEST_F(SpiderGuns, SetTwoGunOffScreenOnlyKicks)
{
    auto ordered_gun = [&](ObjectRecord** o) {
        reset_spider_world();
        place_player(3000.0, 240.0);
        *o = idle_spider(2, 3);
        PartRecord* gun = spider_part(*o, true, 7);
        gun->aux_s1 = 4;   // the shot comes on its next count
        return gun;
    };
    ObjectRecord* o = nullptr;
    ordered_gun(&o);
    run_object(o, 1);
    ASSERT_EQ(count_bullets(1), 1);
    double muzzle_x = find_bullet(1)->x;

    struct Case {
        double beyond;   // the muzzle past the screen's right edge
        int32_t shots;
    } cases[] = {{16.0, 1}, {17.0, 0}, {2000.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        PartRecord* gun = ordered_gun(&o);
        view_offset_x = 640.0 + c.beyond - muzzle_x;
        run_object(o, 1);
        EXPECT_EQ(gun->aux_s1, 5);
        EXPECT_EQ(count_bullets(1), c.shots);
        EXPECT_EQ(gun->recoil, 6.0 - 0.5);
    }
    view_offset_x = 0.0;
}

// An alerted gun spider on the ground orders its gun once the fire timer
// comes round; in the air it never does and its timer stands still.
TEST_F(SpiderGuns, NeckGunOrderGates)
{
    place_player(420.0, 240.0);
    ObjectRecord* o = spawn_spider(2, 3, 10, SPIDER_STAND_ROW, 7);
    run_object(o, 30);
    PartRecord* gun = spider_part(o, true, 7);
    ASSERT_EQ(o->awareness, AWARE_ALERTED);
    bool ordered = false;
    for (int i = 0; i < 300 && !ordered; i++) {
        run_object(o, 1);
        ordered = gun->aux_s1 > 0;
    }
    EXPECT_TRUE(ordered);

    gun->aux_s1 = 0;
    gun->cooldown = 0;
    gun->fire_timer = 120;
    o->airborne = 1;
    o->y -= 64.0;   // up in the air
    run_object(o, 1);
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_EQ(gun->fire_timer, 120);   // counted down by the gun, up by the dispatcher
}

TEST_F(SpiderGuns, LauncherReadyGate)
{
    ObjectRecord* o = idle_spider(2, 9);
    PartRecord* launcher = spider_part(o, false, 6);
    struct Case {
        int32_t fire_timer;
        int16_t cooldown, facing;
        bool ready;
    } cases[] = {{50, 0, 0, true}, {49, 0, 3, false}, {80, 1, 0, false}, {80, 0, 1, false},
                 {80, 0, 3, true}};
    for (const Case& c : cases) {
        launcher->fire_timer = c.fire_timer;
        launcher->cooldown = c.cooldown;
        o->facing_row = c.facing;
        EXPECT_EQ(part_set3_kind08_ready(launcher), c.ready) << c.fire_timer;
        if (c.ready) {
            EXPECT_EQ(launcher->cooldown, 50);
        }
    }
}

// The launcher points along the body's axis and fires one homing missile at
// count 13; on HARD it orders on the unscaled 150-frame beat.
TEST_F(SpiderGuns, LauncherFiresAlongTheBodyAxis)
{
    struct Case {
        int32_t kind, row;
        double angle;
    } cases[] = {{9, SPIDER_STAND_ROW, 768}, {10, SPIDER_HANG_ROW, 256}};
    for (const Case& c : cases) {
        reset_spider_world();
        difficulty = DIFFICULTY_HARD;
        place_player(420.0, 240.0);
        ObjectRecord* o = spawn_spider(2, c.kind, 10, c.row, 7);
        PartRecord* launcher = spider_part(o, false, 6);
        EXPECT_EQ(launcher->angle, c.angle) << c.kind;
        bool ordered = false;
        for (int i = 0; i < 400 && !ordered; i++) {
            int32_t timer = launcher->fire_timer;
            run_object(o, 1);
            if (launcher->aux_s1 > 0) {
                ordered = true;
                EXPECT_EQ(timer % 150, 0);
            }
        }
        ASSERT_TRUE(ordered) << c.kind;
        std::vector<int32_t> launched_on;   // the launcher's count on the missile's frame
        double mouth = -1.0;
        ASSERT_TRUE(wait_until(
            30, "the launcher's count never ran out", [&] { return launcher->aux_s1 == 0; },
            [&] {
                int32_t before = count_bullets(12);
                run_object(o, 1);
                if (count_bullets(12) == before) return;
                launched_on.push_back(launcher->aux_s1);
                const EnemyBulletRecord* m = find_bullet(12);
                mouth = std::hypot(m->x - launcher->x, m->y - launcher->y - launcher->body_dy);
            }));
        EXPECT_EQ(launched_on, std::vector<int32_t>{13}) << "the missile's count";
        EXPECT_NEAR(mouth, 23.0, 1e-6) << "the launcher's mouth";
        ASSERT_EQ(count_bullets(12), 1) << c.kind;
        EXPECT_EQ(find_bullet(12)->base_speed, 1.2);
        EXPECT_EQ(find_bullet(12)->angle, c.angle) << "along the body's axis";
    }
}

// The heavy spider's main gun turns to the player's side and orders three
// pairs of shots from the side guns, 12 frames apart.
TEST_F(SpiderGuns, HeavyBatteryFiresThreePairs)
{
    place_player(100.0, 240.0);
    ObjectRecord* o = spawn_spider(2, 14, 10, SPIDER_STAND_ROW, 7);
    PartRecord* main_gun = spider_part(o, true, 14);
    run_object(o, 40);
    EXPECT_EQ(main_gun->angle, 512.0);
    main_gun->aux_s1 = 1;
    std::vector<int32_t> pairs;   // the main gun's count on the frames pairs left
    ASSERT_TRUE(wait_until(
        60, "the battery never ended", [&] { return main_gun->aux_s1 == 0; },
        [&] {
            // The side guns run before the main gun counts on.
            int32_t count = main_gun->aux_s1, before = count_bullets(13);
            run_object(o, 1);
            int32_t added = count_bullets(13) - before;
            if (added == 0) return;
            EXPECT_EQ(added, 2) << "a pair at count " << count;
            pairs.push_back(count);
        }));
    EXPECT_EQ(pairs, (std::vector<int32_t>{12, 24, 36})) << "pairs 12 frames apart";
    std::vector<int16_t> angles;
    for (int32_t from = 0; EnemyBulletRecord* b = find_bullet(13, from); from = b->slot + 1)
        angles.push_back(b->angle);
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int16_t>{384, 384, 384, 640, 640, 640}))
        << "128 to either side of the main gun's aim";
}

// The battery is ordered only once the main gun points fully to one side:
// held mid-turn it lets every moment pass.
TEST_F(SpiderGuns, HeavyBatteryWaitsForTheMainGunToSettle)
{
    place_player(100.0, 240.0);
    ObjectRecord* o = spawn_spider(2, 14, 10, SPIDER_STAND_ROW, 7);
    PartRecord* main_gun = spider_part(o, true, 14);
    bool ordered = false;
    for (int i = 0; i < 400; i++) {
        main_gun->angle = 256.0;
        run_object(o, 1);
        ordered = ordered || main_gun->aux_s1 != 0;
    }
    EXPECT_FALSE(ordered) << "a battery ordered while the main gun turns";
    for (int i = 0; i < 400 && !ordered; i++) {
        run_object(o, 1);
        ordered = main_gun->aux_s1 != 0;
    }
    EXPECT_TRUE(ordered) << "no battery once the main gun has settled";
    EXPECT_EQ(main_gun->angle, 512.0);
}

TEST_F(SpiderGuns, HeavyMainGunTurnsToThePlayersSide)
{
    ObjectRecord* o = spawn_spider(2, 14, 10, SPIDER_STAND_ROW, 7);
    PartRecord* main_gun = spider_part(o, true, 14);
    place_player(main_gun->x, 240.0);   // exactly at its x counts as left
    main_gun->angle = 256.0;
    o->x = o->prev_x;
    run_object(o, 1);
    EXPECT_EQ(main_gun->angle, 256.0 + 16.0);
    main_gun->aux_s1 = 0;
    main_gun->fire_timer = 0;
    place_player(3000.0, 240.0);
    run_object(o, 1);
    EXPECT_EQ(main_gun->angle, 256.0);
}
