// The missile pod and the twin beam cannon of the set-3 heavy walkers, run
// on their bodies through the real dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "standard_heavy/heavy_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

class HeavyLaunchers : public HeavyWorld {
protected:
    // A set-3 walker at column 15 (x 496) facing the player on its left.
    ObjectRecord* walker_with(int32_t kind)
    {
        use_set(3, 38);
        put_player(150.0, 48);
        return spawn_heavy(200, kind, 15);
    }
};

// A volley launches a missile on each multiple of the scaled 10 frames from
// its 20th frame on, four in all, and ends on the sixth such step. Set 3
// scales by the blended balance row: 10 x 1858 / 1000 = 18 on NORMAL, 10 on
// INSANE.
TEST_F(HeavyLaunchers, PodFiresVolleysOfFourMissilesWhileTheWalkerStands)
{
    struct Case {
        uint8_t cleared;
        int16_t difficulty;
        std::vector<int32_t> launches;   // the volley's frame count on each launch
        int32_t last;                    // its last frame count
    } cases[] = {
        {0, DIFFICULTY_NORMAL, {36, 54, 72, 90}, 126},
        {1, DIFFICULTY_NORMAL, {36, 54, 72, 90}, 126},
        {0, DIFFICULTY_INSANE, {20, 30, 40, 50}, 70},
    };
    for (const Case& c : cases) {
        uint8_t cleared = c.cleared;
        SCOPED_TRACE(testing::Message()
                     << "cleared " << (int)cleared << " difficulty " << c.difficulty);
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* o = walker_with(3);
        PartRecord* pod = heavy_list_part(o, false, 1);
        PartRecord* cover = heavy_list_part(o, true, 1);
        area_cleared = cleared;

        ASSERT_TRUE(wait_until(
            600, "no volley started", [&] { return pod->aux_s1 != 0; },
            [&] { run_object(o, 1); }));
        std::vector<int32_t> launches;
        int32_t last = 0;
        double x_at_first = 0.0;
        ASSERT_TRUE(wait_until(
            200, "the volley never ended", [&] { return pod->aux_s1 == 0; },
            [&] {
                int32_t step = pod->mirror_angle;
                last = pod->aux_s1;
                run_object(o, 1);
                if (pod->mirror_angle != step && pod->mirror_angle < 5) {   // a launch step
                    if (launches.empty()) x_at_first = o->x;
                    launches.push_back(pod->aux_s1);
                    EXPECT_DOUBLE_EQ(o->vx, 0.0);   // it stands while the pod fires
                }
                EXPECT_DOUBLE_EQ(cover->base_angle, 512.0);   // the cover half looks ahead
            }));
        EXPECT_EQ(launches, c.launches);
        EXPECT_EQ(last + 1, c.last) << "the volley's last frame count";
        EXPECT_DOUBLE_EQ(o->x, x_at_first);
        EXPECT_EQ(count_missiles(3), cleared ? 0 : 4);
        if (cleared) continue;

        // Each missile leaves one step further off the aim than the last.
        std::vector<double> angles;
        for (const EnemyMissileRecord& m : enemy_missile_pool)
            if (m.state != 0) angles.push_back(m.angle);
        ASSERT_EQ(angles.size(), 4u);
        for (size_t i = 1; i < angles.size(); i++) EXPECT_DOUBLE_EQ(angles[i], angles[0] + i);
        EXPECT_GT(angles[0], 448.0);   // aimed at the player on the left, a little high
        EXPECT_LT(angles[0], 704.0);

        // The step runs 0 to 6 and carries on into the next volley:
        // 4, 5, 6, then 0 again.
        EXPECT_EQ(pod->bend, 4);
        ASSERT_TRUE(wait_until(
            1200, "no second volley started", [&] { return pod->aux_s1 != 0; },
            [&] { run_object(o, 1); }));
        ASSERT_TRUE(wait_until(
            200, "the second volley never ended", [&] { return pod->aux_s1 == 0; },
            [&] { run_object(o, 1); }));
        EXPECT_EQ(count_missiles(3), 8);
        EXPECT_EQ(pod->bend, 1) << "the step wraps after 6";
    }
}

TEST_F(HeavyLaunchers, CannonSightsThenFiresItsBeamLater)
{
    struct Case {
        int16_t difficulty;
        int32_t gap;
    } cases[] = {{DIFFICULTY_EASY, 92}, {DIFFICULTY_NORMAL, 92}, {DIFFICULTY_HARD, 50},
                 {DIFFICULTY_INSANE, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* o = walker_with(11);
        PartRecord* cannon = heavy_list_part(o, false, 1);

        std::vector<int32_t> frames, charge_sounds, beam_sounds;
        std::vector<const EnemyBulletRecord*> beams;
        double vx_at_beam = -1.0;
        for (int32_t frame = 1; frame <= 1200 && beams.size() < 2; frame++) {
            memset(se_requests, 0, sizeof se_requests);
            run_object(o, 1);
            if (se_requests[SE_ENEMY_CHARGE]) charge_sounds.push_back(frame);
            if (se_requests[SE_ENEMY_BEAM2]) beam_sounds.push_back(frame);
            for (const EnemyBulletRecord& b : enemy_bullet_pool) {
                if (b.state == 0 || b.kind != 9) continue;
                bool seen = false;
                for (const EnemyBulletRecord* known : beams) seen = seen || known == &b;
                if (seen) continue;
                beams.push_back(&b);
                frames.push_back(frame);
                if (beams.size() == 2) vx_at_beam = o->vx;
            }
        }
        ASSERT_EQ(beams.size(), 2u);
        EXPECT_EQ(frames[1] - frames[0], c.gap);
        // Each beam with its own sound, on its frame.
        EXPECT_EQ(charge_sounds, std::vector<int32_t>{frames[0]});
        EXPECT_EQ(beam_sounds, std::vector<int32_t>{frames[1]});
        EXPECT_EQ(beams[0]->work_a, 0);    // the sighting line
        EXPECT_EQ(beams[1]->work_a, 18);   // the beam, 18 wide
        for (const EnemyBulletRecord* b : beams) {
            EXPECT_EQ(b->owner, cannon);
            EXPECT_EQ(b->owner_slot, o->slot);
            EXPECT_DOUBLE_EQ(b->work_j, 40.0);
            EXPECT_DOUBLE_EQ(b->work_k, -9.0);   // facing left
        }
        EXPECT_DOUBLE_EQ(vx_at_beam, 0.0);   // it stands while the cannon works
    }
}

TEST_F(HeavyLaunchers, ClearedAreaSilencesTheCannon)
{
    ObjectRecord* o = walker_with(11);
    PartRecord* cannon = heavy_list_part(o, false, 1);
    area_cleared = 1;
    bool fired = false, charged = false, beamed = false;
    for (int32_t frame = 0; frame < 600; frame++) {
        memset(se_requests, 0, sizeof se_requests);
        run_object(o, 1);
        fired = fired || cannon->aux_s1 > 0;
        charged = charged || se_requests[SE_ENEMY_CHARGE];
        beamed = beamed || se_requests[SE_ENEMY_BEAM2];
    }
    EXPECT_TRUE(fired);   // it still goes through its firing
    EXPECT_TRUE(charged) << "the charging sound";
    EXPECT_TRUE(beamed) << "the beam's sound";
    EXPECT_EQ(count_bullets(9), 0);
}

// Settled on a player level with its aim base, the pod points 32 steps (of
// 1024) above the direct line: 512 + 32 with the player on its left, 0 - 32
// on its right. A volley starts only with the aim within 64 steps of the
// pod: the player raised to 63 steps off the direct line starts one, to 64
// steps does not.
TEST_F(HeavyLaunchers, PodAimsAboveThePlayerAndStartsOnlyNearItsAim)
{
    struct Case {
        int32_t col;
        double player_x;
        double settled;
        double up;   // the way the angle turns toward raising the aim: +1 left, -1 right
    } cases[] = {{15, 150.0, 544.0, 1.0}, {5, 850.0, 992.0, -1.0}};
    struct Raise {
        int32_t steps;
        bool starts;
    } raises[] = {{63, true}, {64, false}};
    for (const Case& c : cases) {
        for (const Raise& r : raises) {
            SCOPED_TRACE(testing::Message() << "player at " << c.player_x << ", raised "
                                            << r.steps << " steps");
            SetUp();
            use_set(3, 38);
            put_player(c.player_x, 48);
            ObjectRecord* o = spawn_heavy(200, 3, c.col);
            PartRecord* pod = heavy_list_part(o, false, 1);
            // The aim base lies 2 px to the facing side of the pod, turned
            // with it: about 2 px below its centre at these angles. Level
            // with it to well within a step, the direct line is 512 or 0.
            auto base_y = [&] { return pod->y + pod->body_dy + 2.0; };
            auto put_hit_circle = [&](double x, double y) {
                place_player(x, y);
                place_player(x - (player_hit_circle_x(0) - x), y - (player_hit_circle_y(0) - y));
            };
            for (int f = 0; f < 80; f++) {   // settling, held off its beat
                pod->fire_timer = 0;
                put_hit_circle(c.player_x, base_y());
                run_object(o, 1);
            }
            ASSERT_EQ(o->awareness, AWARE_ALERTED);
            ASSERT_EQ(pod->aux_s1, 0);
            ASSERT_DOUBLE_EQ(pod->base_angle, c.settled) << "the pod's aim above the player";

            // Half a step past the whole steps, so that the direct line
            // truncates to them.
            double a = (c.up > 0 ? 512.0 : 1024.0) + c.up * (r.steps + 0.5);
            double radians = a * 2.0 * M_PI / 1024.0;
            double reach = std::fabs(c.player_x - pod->x);
            put_hit_circle(pod->x + reach * std::cos(radians),
                           base_y() + reach * std::sin(radians));
            pod->fire_timer = 74;   // its beat: 40 x 1858 / 1000
            pod->cooldown = 0;
            run_object(o, 1);
            EXPECT_EQ(pod->aux_s1 > 0, r.starts) << "a volley starts with the aim near";
        }
    }
}

// Steeply above or below, the aim stops at its sector's ends: the pod's
// 448-704 facing left and 832-1088 facing right (its lift of 32 pushes it
// onto them just the same), the cannon's 320-704 and 832-1216. Steeply below
// is the player standing on the floor 4 px before the launcher.
TEST_F(HeavyLaunchers, AimsStopAtTheirSectorsEnds)
{
    struct Case {
        int32_t kind;
        bool right, above;
        double angle;
    } cases[] = {
        {3, false, true, 704.0},  {3, false, false, 448.0},
        {3, true, true, 832.0},   {3, true, false, 64.0},
        {11, false, true, 704.0}, {11, false, false, 320.0},
        {11, true, true, 832.0},  {11, true, false, 192.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.right ? " right" : " left")
                                        << (c.above ? " above" : " below"));
        SetUp();
        use_set(3, 38);
        put_player(c.right ? 850.0 : 150.0, 48);
        ObjectRecord* o = spawn_heavy(200, c.kind, c.right ? 5 : 15);
        PartRecord* launcher = heavy_list_part(o, false, 1);
        ASSERT_EQ(o->facing_row, c.right ? 3 : 0);
        double ahead = c.right ? 1.0 : -1.0;
        for (int f = 0; f < 80; f++) {   // held off its beat, kept alerted
            launcher->fire_timer = 0;
            o->awareness = AWARE_ALERTED;
            o->alert_timer = 1000;
            if (c.above) {
                place_player(launcher->x + ahead * 100.0, launcher->y - 900.0);
            } else {
                place_player(launcher->x + ahead * 4.0, 230.0);
            }
            run_object(o, 1);
        }
        ASSERT_EQ(o->facing_row, c.right ? 3 : 0);
        EXPECT_DOUBLE_EQ(launcher->base_angle, c.angle);
    }
}
