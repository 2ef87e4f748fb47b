// How a set-1 heavy walker's body lets its two guns take turns: the burst
// gun's command, copied by the body each frame, cancels a lob volley.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "standard_heavy/heavy_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"

class HeavyGunTurns : public HeavyWorld {};

TEST_F(HeavyGunTurns, BurstGunStartCancelsTheLobVolley)
{
    for (bool burst_starts : {false, true}) {
        SCOPED_TRACE(burst_starts);
        SetUp();
        use_set(1, 14);
        put_player(600.0, 48);   // looking away: the shield stays down
        ObjectRecord* o = spawn_heavy(200, 14, 5);
        PartRecord* burst = heavy_list_part(o, false, 2);
        PartRecord* lob = heavy_list_part(o, true, 1);

        int32_t frame = 0;
        for (; lob->aux_s1 == 0 && frame < 800; frame++) {
            o->phase = 0;   // the lob gun's turn
            burst->aux_s1 = 0;
            run_object(o, 1);
        }
        ASSERT_GT(lob->aux_s1, 0) << "no lob volley started";
        if (burst_starts) burst->aux_s1 = 1;
        run_object(o, 1);
        if (burst_starts) {
            EXPECT_NE(o->counter_c, 0);
            EXPECT_EQ(lob->aux_s1, 0);
        }
        for (int32_t i = 0; i < 40 && (burst_starts || lob->aux_s1 != 0); i++) {
            if (burst_starts) burst->aux_s1 = 1;   // the burst gun keeps firing
            run_object(o, 1);
        }
        EXPECT_EQ(count_bullets(10), burst_starts ? 0 : 3);
    }
}

// The fan's three barrels fire together three times, 6 frames apart, and the
// fan comes to rest 6 frames after the third: a set-3 kind-4 walker with the
// player far beyond the shell gun's 280 px, so that the turn is the fan's.
TEST_F(HeavyGunTurns, FanRestsSixFramesAfterItsThirdShots)
{
    use_set(3, 38);
    put_player(900.0, 48);
    ObjectRecord* o = spawn_heavy(200, 4, 5);
    PartRecord* base = heavy_list_part(o, false, 4);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(wait_until(
        600, "the fan never started", [&] { return base->aux_s1 != 0; },
        [&] { run_object(o, 1); }));
    std::vector<int32_t> shots;   // frames of the volley on which shots left
    int32_t frame = 0;
    ASSERT_TRUE(wait_until(
        200, "the fan never came to rest", [&] { return base->aux_s1 == 0; },
        [&] {
            int32_t before = count_bullets(1);
            run_object(o, 1);
            frame++;
            int32_t added = count_bullets(1) - before;
            if (added == 0) return;
            EXPECT_EQ(added, 3) << "shots on frame " << frame;
            shots.push_back(frame);
        }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots, (std::vector<int32_t>{shots[0], shots[0] + 6, shots[0] + 12}));
    EXPECT_EQ(frame, shots[0] + 18) << "the frame the fan came to rest";
    // Each round leaves 64 steps above, along and 64 below the fan's aim.
    std::vector<double> spread;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 1)
            spread.push_back(std::remainder(b.angle - base->base_angle, 1024.0));
    std::sort(spread.begin(), spread.end());
    ASSERT_EQ(spread.size(), 9u);
    for (int32_t n = 0; n < 9; n++)
        EXPECT_NEAR(spread[n], 64.0 * (n / 3 - 1), 1.0) << "shot " << n;
}

// A sweep fires a shell on reaching each of its six angles, 30 apart, and
// turns between them at 6 divided by balance entry 0 (the blended row for
// set 3): 6 x 1000 / 2435 = 2.464 a frame on NORMAL, 13 frames from shell to
// shell, and 6 on INSANE, 5 frames. Then it turns back 182 to its rest
// angle in 74 or 31 frames, and the sweep is over.
TEST_F(HeavyGunTurns, ShellSweepTurnsAtItsScaledPace)
{
    struct Case {
        int16_t difficulty;
        int32_t timer;   // its moment: 185 of 222 on NORMAL, 100 of 120 on INSANE
        int32_t gap, back;
    } cases[] = {{DIFFICULTY_NORMAL, 185, 13, 74}, {DIFFICULTY_INSANE, 100, 5, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        difficulty = c.difficulty;
        use_set(3, 38);
        put_player(300.0, 48);   // within 280 px of the shell gun's muzzle: its turn
        ObjectRecord* o = spawn_heavy(200, 4, 5);
        PartRecord* shell = heavy_list_part(o, true, 1);
        o->phase = 0;
        shell->fire_timer = c.timer;
        shell->cooldown = 0;
        run_object(o, 1);
        ASSERT_GT(shell->aux_s1, 0) << "a sweep started";
        std::vector<int32_t> shells;
        int32_t frame = 0;
        ASSERT_TRUE(wait_until(
            300, "the sweep never ended", [&] { return shell->aux_s1 == 0; },
            [&] {
                int32_t before = count_bullets(10);
                run_object(o, 1);
                frame++;
                if (count_bullets(10) > before) shells.push_back(frame);
            }));
        ASSERT_EQ(shells.size(), 6u);
        std::vector<int32_t> expected;
        for (int32_t n = 0; n < 6; n++) expected.push_back(shells[0] + n * c.gap);
        EXPECT_EQ(shells, expected);
        EXPECT_EQ(frame, shells[5] + c.back) << "the frame the sweep ended";
    }
}

// Each gun of the set-3 kind-4 walker starts on the frame its timer reaches
// its moment of a cycle, the moment and cycle lengthened while the middle fan
// barrel works; set 3 scales both by the blended NORMAL row (x 1858 / 1000).
// The shell gun: 100 of 120 (185 of 222), busy 150 of 180 (278 of 334); the
// fan, on its turn: 20 of 240 (37 of 445), busy 30 of 360 (55 of 668). A
// frame short of the moment starts nothing.
TEST_F(HeavyGunTurns, Set3GunsStartOnTheirBeats)
{
    struct Case {
        bool fan, barrel_busy;
        int32_t timer;
        bool starts;
    } cases[] = {
        {false, false, 184, false}, {false, false, 185, true}, {false, false, 185 + 222, true},
        {false, true, 277, false},  {false, true, 278, true},  {false, true, 278 + 334, true},
        {false, true, 185, false},
        {true, false, 36, false},   {true, false, 37, true},   {true, false, 37 + 445, true},
        {true, true, 54, false},    {true, true, 55, true},    {true, true, 55 + 668, true},
        {true, true, 37, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fan ? "fan" : "shell gun") << ", barrel busy "
                                        << c.barrel_busy << ", timer " << c.timer);
        SetUp();
        use_set(3, 38);
        // Within 280 px of the shell gun's muzzle its turn, beyond it the fan's.
        put_player(c.fan ? 900.0 : 300.0, 48);
        ObjectRecord* o = spawn_heavy(200, 4, 5);
        PartRecord* gun = c.fan ? heavy_list_part(o, false, 4) : heavy_list_part(o, true, 1);
        PartRecord* barrel = heavy_list_part(o, false, 2);
        run_object(o, 1);
        ASSERT_EQ(o->awareness, AWARE_ALERTED);
        ASSERT_EQ(o->phase == 2, c.fan) << "the gun's turn";
        ASSERT_EQ(gun->aux_s1, 0);
        gun->fire_timer = c.timer;
        gun->cooldown = 0;
        if (c.barrel_busy) barrel->aux_s1 = 1;
        run_object(o, 1);
        EXPECT_EQ(gun->aux_s1 > 0, c.starts);
    }
}
