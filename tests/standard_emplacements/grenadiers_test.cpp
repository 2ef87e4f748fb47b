// Grenadiers and their launchers, run through the real dispatchers: set-up,
// the standing point a lob can reach from, the walk to it, and grenades
// lobbed onto where the player stood when the shot was decided.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "gun_world.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t GRENADIER = 8;
constexpr double FLOOR_CELL_Y = 240.0;   // centre of the cell on the floor
constexpr double PLAYER_X = 100.0;
constexpr double PLAYER_LEVEL_Y = 230.0;

class Grenadiers : public ::testing::Test {
protected:
    void SetUp() override { reset_gun_world(0, 1, PLAYER_X, PLAYER_LEVEL_Y); }
    void TearDown() override { reset_gun_world(0, 1, -1000.0, 0.0); }

    // A grenadier that has just seen the player: its standing point is set.
    ObjectRecord* alerted_grenadier(double x)
    {
        ObjectRecord* o = place_body(GRENADIER, x, FLOOR_CELL_Y);
        alert_to_player(o);
        update_object(o, o->slot);
        return o;
    }
};

TEST_F(Grenadiers, SetUpPerSet)
{
    struct Case {
        int16_t set;
        int32_t hp, score;
        double y;
        int32_t leg_image;
        double leg_dy, launcher_dx, launcher_dy, launcher_radius;
    } cases[] = {
        {0, 640, 2500, 208, 8, 0, -9, -18, 64},
        {1, 640, 2500, 208, 8, 0, -9, -18, 48},
        {2, 640, 2500, 208, 8, 0, -9, -18, 64},
        {3, 96, 900, 216, 0, 8, 3, -20, 48},
    };
    for (const Case& c : cases) {
        reset_gun_world(c.set, 1, PLAYER_X, PLAYER_LEVEL_Y);
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        ObjectRecord* o = place_body(GRENADIER, 400.0, FLOOR_CELL_Y);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        EXPECT_DOUBLE_EQ(o->y, c.y);
        EXPECT_DOUBLE_EQ(o->push_factor, 0.5);
        EXPECT_EQ(o->stance_width, 2);
        EXPECT_EQ(o->map_half_w, 2);
        EXPECT_EQ(o->body_half_w, 8);
        EXPECT_EQ(o->facing_row, 0);   // the player is to the left
        PartRecord* back = part_in_list(o, false, 0);
        PartRecord* front = part_in_list(o, true, 0);
        PartRecord* launcher = part_in_list(o, true, 1);
        ASSERT_TRUE(back && front && launcher);
        EXPECT_EQ(back->kind, 0);
        EXPECT_EQ(front->kind, 0);
        EXPECT_EQ(back->bright, 192);
        EXPECT_DOUBLE_EQ(front->offset_y, c.leg_dy);
        EXPECT_EQ(launcher->kind, 13);
        EXPECT_DOUBLE_EQ(launcher->offset_x, c.launcher_dx);
        EXPECT_DOUBLE_EQ(launcher->offset_y, c.launcher_dy);
        EXPECT_DOUBLE_EQ(launcher->view_margin, c.launcher_radius);
    }
}

// The standing point is the lob's reach from the grenadier's height: a throw
// up and back at 45 degrees, 7.6 px a frame, under 0.24 a frame of gravity,
// until it has dropped to the player's height. A player standing higher
// needs a shorter run, and the point stays 4 px inside the view.
TEST_F(Grenadiers, StandingPointFollowsTheLobReach)
{
    // Both speeds of the throw are 7.6 cos 45 = 5.374; the climb lasts
    // t = 5.374 / 0.24 = 22.392 frames and the lob stands at
    // -5.374 t - 0.12 t^2 = -180.5 after it. The grenadier stands at y 208.
    ObjectRecord* level = alerted_grenadier(400.0);
    ASSERT_DOUBLE_EQ(level->y, 208.0);
    // The player at y 230, 202.5 further down: 41 more frames of fall
    // (0.24 x 41 x 42 / 2 = 206.6; 40 frames give 196.8), so
    // 5.374 x (22.392 + 41) = 340.668 px.
    EXPECT_NEAR(level->known_x - PLAYER_X, 340.668, 1e-3);
    EXPECT_DOUBLE_EQ(level->known_y, PLAYER_LEVEL_Y);

    // The player at y 100, 72.5 down: 25 frames (78.0; 24 give 72.0), so
    // 5.374 x (22.392 + 25) = 254.684 px.
    reset_gun_world(0, 1, PLAYER_X, 100.0);
    ObjectRecord* below = alerted_grenadier(400.0);
    EXPECT_NEAR(below->known_x - PLAYER_X, 254.684, 1e-3);

    reset_gun_world(0, 1, 560.0, PLAYER_LEVEL_Y);
    ObjectRecord* edge = alerted_grenadier(600.0);
    EXPECT_DOUBLE_EQ(edge->known_x, 636.0);
}

TEST_F(Grenadiers, WalksToItsStandingPointAndBackAfterLosingSight)
{
    // A wall hides the player: the grenadier was alerted once and then
    // works from memory.
    for (int32_t row = 0; row < HAZARD_FLOOR_ROW; row++) put_tile(6, row, 1);
    ObjectRecord* o = alerted_grenadier(528.0);
    double stand = o->known_x;
    run_object(o, 78);
    EXPECT_LE(std::fabs(o->x - stand), 4.0);
    EXPECT_EQ(o->dir_x, 0);
    EXPECT_DOUBLE_EQ(o->known_x, stand);

    run_object(o, 5);   // alert phase 1 now
    ASSERT_EQ(notice_timer_state(o), 1);
    o->x += 100.0;
    run_object(o, 60);
    double off = o->x - stand;
    EXPECT_LE(off, 48.0);
    EXPECT_GT(off, 24.0);
    EXPECT_EQ(o->dir_x, 0);
}

// The launcher decides on the player's position, turns onto its lob, and
// lobs at the spot decided on even when the player has moved since.
TEST_F(Grenadiers, GrenadeGoesWhereThePlayerStoodAtTheDecision)
{
    ObjectRecord* o = place_body(GRENADIER, 400.0, FLOOR_CELL_Y);
    PartRecord* launcher = part_in_list(o, true, 1);
    ASSERT_TRUE(run_until(o, 1000, [&] { return launcher->aux_s1 == 2; }));
    double target_x = launcher->aux_d1;
    double target_y = launcher->aux_d2;
    EXPECT_DOUBLE_EQ(target_x, player_hit_circle_x(0));
    EXPECT_DOUBLE_EQ(target_y, player_hit_circle_y(0));
    place_player(PLAYER_X + 60, PLAYER_LEVEL_Y - 40);

    int32_t frames = 0;
    ASSERT_TRUE(run_until(o, 100, [&] {
        frames++;
        return count_bullets(6) == 1;
    }));
    EXPECT_GE(frames, 6);
    EXPECT_EQ(launcher->aux_s1, 0);
    EXPECT_DOUBLE_EQ(launcher->recoil, 5.5);

    double across = launcher->facing > 1 ? 16.0 : -16.0;
    double mx = rotate_x(launcher->x, 55.0, across, launcher->base_angle);
    double my = rotate_y(launcher->y, 55.0, across, launcher->base_angle);
    double speed;
    int16_t angle = aim_lob(&speed, target_x, target_y, mx, my);
    const EnemyBulletRecord* g = last_bullet(6);
    EXPECT_DOUBLE_EQ(g->x, mx);
    EXPECT_DOUBLE_EQ(g->y, my);
    EXPECT_EQ(g->angle, angle);
    EXPECT_DOUBLE_EQ(g->speed, speed);   // taken unscaled
    EXPECT_EQ(g->cull_armed, 1);
}

// The grenadier lobs facing either way, and its slot speeds or slows its
// 3 px a frame walk by 0.4 (slot % 3 - 1).
TEST_F(Grenadiers, LobsFacingEitherWayAndWalksAtItsSlotSpeed)
{
    for (double player : {100.0, 700.0}) {
        SCOPED_TRACE(player);
        reset_gun_world(0, 1, player, PLAYER_LEVEL_Y);
        ObjectRecord* o = place_body(GRENADIER, 400.0, FLOOR_CELL_Y);
        double top = 0.0;
        EXPECT_TRUE(run_until(o, 1000, [&] {
            top = std::fmax(top, std::fabs(o->vx));
            return count_bullets(6) == 1;
        })) << "no grenade";
        EXPECT_DOUBLE_EQ(top, 3.0 + 0.4 * (o->slot % 3 - 1));
        EXPECT_NE(o->slot % 3, 1) << "a slot with a speed spread";
    }
}

TEST_F(Grenadiers, ClearedAreaOnlyTurnsTheLauncherBack)
{
    ObjectRecord* o = place_body(GRENADIER, 400.0, FLOOR_CELL_Y);
    PartRecord* launcher = part_in_list(o, true, 1);
    ASSERT_TRUE(run_until(o, 1000, [&] { return launcher->aux_s1 == 3; }));
    area_cleared = 1;
    run_object(o, 120);
    EXPECT_EQ(count_bullets(6), 0);
    EXPECT_EQ(launcher->aux_s1, 3);
    EXPECT_DOUBLE_EQ(launcher->base_angle, 512.0);   // straight ahead, facing left
}
