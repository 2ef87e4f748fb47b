// The missile pod and the twin beam cannon of the set-3 heavy walkers, run
// on their bodies through the real dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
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

TEST_F(HeavyLaunchers, PodFiresVolleysOfFourMissilesWhileTheWalkerStands)
{
    struct Case {
        uint8_t cleared;
        int16_t difficulty;
    } cases[] = {{0, DIFFICULTY_NORMAL}, {1, DIFFICULTY_NORMAL}, {0, DIFFICULTY_INSANE}};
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

        int32_t frame = 0;
        while (pod->aux_s1 == 0 && frame < 600) {
            run_object(o, 1);
            frame++;
        }
        ASSERT_GT(pod->aux_s1, 0) << "no volley started";
        std::vector<int32_t> launch_frames;
        double x_at_first = 0.0;
        while (pod->aux_s1 != 0 && frame < 1200) {
            int32_t step = pod->mirror_angle;
            run_object(o, 1);
            frame++;
            if (pod->mirror_angle != step && pod->mirror_angle < 5) {   // a launch step
                if (launch_frames.empty()) {
                    x_at_first = o->x;
                    // From the 20th count on, on the scaled beat.
                    int32_t every = scale_by_difficulty(1, 10, 0);
                    EXPECT_EQ(pod->aux_s1, (20 + every - 1) / every * every);
                }
                launch_frames.push_back(frame);
                EXPECT_DOUBLE_EQ(o->vx, 0.0);   // it stands while the pod fires
            }
            EXPECT_DOUBLE_EQ(cover->base_angle, 512.0);   // the cover half looks ahead
        }
        ASSERT_EQ(launch_frames.size(), 4u);
        EXPECT_DOUBLE_EQ(o->x, x_at_first);
        int32_t every = scale_by_difficulty(1, 10, 0);
        for (size_t i = 1; i < launch_frames.size(); i++)
            EXPECT_EQ(launch_frames[i] - launch_frames[i - 1], every);
        EXPECT_EQ(count_missiles(3), cleared ? 0 : 4);

        if (!cleared) {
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
            while (pod->aux_s1 == 0 && frame < 2400) {
                run_object(o, 1);
                frame++;
            }
            while (pod->aux_s1 != 0 && frame < 2400) {
                run_object(o, 1);
                frame++;
            }
            EXPECT_EQ(count_missiles(3), 8);
            EXPECT_EQ(pod->bend, 1) << "the step wraps after 6";
        }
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

        std::vector<int32_t> frames;
        std::vector<const EnemyBulletRecord*> beams;
        double vx_at_beam = -1.0;
        for (int32_t frame = 1; frame <= 1200 && beams.size() < 2; frame++) {
            run_object(o, 1);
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
    bool fired = false;
    for (int32_t frame = 0; frame < 600; frame++) {
        run_object(o, 1);
        fired = fired || cannon->aux_s1 > 0;
    }
    EXPECT_TRUE(fired);   // it still goes through its firing
    EXPECT_EQ(count_bullets(9), 0);
}

// Settled on the player, the pod points 32 steps (of 1024) above the direct
// line on either side; a volley starts only with the aim within 64 steps.
TEST_F(HeavyLaunchers, PodAimsAboveThePlayerAndStartsOnlyNearItsAim)
{
    struct Case {
        int32_t col;
        double player_x;
        double lift;   // the pod's angle less the direct line
    } cases[] = {{15, 150.0, 32.0}, {5, 850.0, -32.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        for (double shift : {0.0, 56.0, 72.0}) {
            SCOPED_TRACE(shift);
            SetUp();
            use_set(3, 38);
            put_player(c.player_x, 48);
            ObjectRecord* o = spawn_heavy(200, 3, c.col);
            PartRecord* pod = heavy_list_part(o, false, 1);
            for (int f = 0; f < 80; f++) {   // settling, held off its beat
                pod->fire_timer = 0;
                run_object(o, 1);
            }
            ASSERT_EQ(o->awareness, AWARE_ALERTED);
            double px = pod->x, py = pod->y + pod->body_dy;
            double direct = angle_to(px, py, player_hit_circle_x(0), player_hit_circle_y(0));
            ASSERT_EQ(pod->aux_s1, 0);
            if (shift == 0.0) {
                EXPECT_NEAR(angle_diff_f(pod->base_angle, direct), c.lift, 3.0)
                    << "the pod's aim above the player";
                continue;
            }
            // The player moves so that the aim lies `shift` steps off the
            // pod, toward the middle of its sector.
            double toward = c.lift > 0 ? shift : -shift;
            double a = direct + toward;
            double r = std::hypot(player_hit_circle_x(0) - px, player_hit_circle_y(0) - py);
            double dx = player_hit_circle_x(0) - player_x, dy = player_hit_circle_y(0) - player_y;
            place_player(px + r * cos_at(a) - dx, py + r * sin_at(a) - dy);
            pod->fire_timer = scale_by_difficulty(1, 40, 0);   // its beat
            pod->cooldown = 0;
            run_object(o, 1);
            EXPECT_EQ(pod->aux_s1 > 0, shift < 64.0) << "a volley starts with the aim near";
        }
    }
}
