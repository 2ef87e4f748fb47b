// Running bombs and spider bombs, run through the real dispatchers on a
// floor (and, for the ceiling spider, under a ceiling).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t BOMB_ROW = HAZARD_FLOOR_ROW - 1;
constexpr double FLOOR_Y = HAZARD_FLOOR_ROW * 32.0;

class Bombs : public ::testing::Test {
protected:
    void SetUp() override { reset_hazard_world(); }
    void TearDown() override { reset_hazard_world(); }

    ObjectRecord* bomb(int16_t set, int32_t kind, int32_t col, int32_t row = BOMB_ROW)
    {
        standard_set = set;
        ObjectRecord* o = spawn_at_cell(300, kind, col, row, 0);
        run_object(o, 1);
        return o;
    }
    // Frames until the bomb stands on the floor.
    void settle(ObjectRecord* o)
    {
        for (int i = 0; i < 20 && o->state == STATE_ACTIVE; i++) run_object(o, 1);
    }
    // A set-1 bomb settled on the floor with the player 100 px ahead of it
    // and dy below its centre, alerted to the player.
    ObjectRecord* alerted_bomb(double dy)
    {
        place_player(1200.0, 200.0);
        ObjectRecord* o = bomb(1, 5, 10);
        settle(o);
        place_player(o->x + 100.0, o->y + dy);
        alert_to_player(o);
        o->alert_timer = 1590;
        return o;
    }
};

TEST_F(Bombs, SetUpByKind)
{
    struct Case {
        int16_t set;
        int32_t kind;
        int16_t r0, dy1;       // first radius, second circle's dy (0: none)
        int16_t up, down;
        double y_shift;
        int32_t leg_kind, legs;
    } cases[] = {
        {0, 5, 15, 0, 8, 16, 0.0, 12, 2},
        {1, 5, 15, 10, 8, 16, 0.0, 12, 2},
        {2, 5, 8, 10, 4, 21, -5.0, 19, 12},
        {2, 6, 8, -10, 21, 4, 5.0, 20, 12},
    };
    for (const Case& c : cases) {
        reset_hazard_world();
        place_player(600.0, 200.0);
        ObjectRecord* o = bomb(c.set, c.kind, 5);
        ASSERT_EQ(o->state, STATE_ACTIVE) << c.set << "/" << c.kind;
        EXPECT_EQ(o->hp, 32);
        EXPECT_EQ(o->score, 500);
        EXPECT_EQ(o->contact_damage, 1);
        EXPECT_EQ(o->hit_r[0], c.r0);
        EXPECT_EQ(o->hit_r[1] >= 0 ? o->hit_dy[1] : 0, c.dy1);
        EXPECT_EQ(o->map_half_w, 2);
        EXPECT_EQ(o->map_up, c.up);
        EXPECT_EQ(o->map_down, c.down);
        EXPECT_EQ(o->body_up, c.up);
        if (c.set < 2) {
            EXPECT_EQ(o->stance_width, 2);   // spider feet rewrite it
        }
        EXPECT_DOUBLE_EQ(o->y, BOMB_ROW * 32 + 16.0 + c.y_shift);
        EXPECT_EQ(o->dir_x, 1);   // faces the player on the right
        EXPECT_EQ(o->facing_row, 3);
        int32_t legs = 0;
        for (int i = 0; i < o->list_a_count; i++) {
            const PartRecord& p = part_pool[o->list_a[i]];
            EXPECT_EQ(p.kind, c.leg_kind);
            EXPECT_EQ(p.bright, 192);
            EXPECT_DOUBLE_EQ(p.base_angle, 256.0);
            legs++;
        }
        for (int i = 0; i < o->list_b_count; i++) {
            EXPECT_EQ(part_pool[o->list_b[i]].kind, c.leg_kind);
            EXPECT_DOUBLE_EQ(part_pool[o->list_b[i]].base_angle, 768.0);
            legs++;
        }
        EXPECT_EQ(legs, c.legs);
    }
}

TEST_F(Bombs, SpiderLegsAreChainsOfThree)
{
    place_player(600.0, 200.0);
    ObjectRecord* o = bomb(2, 6, 5);
    const PartRecord* root = &part_pool[o->list_b[3]];
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_DOUBLE_EQ(root->offset_y, -6.0);   // ceiling roots sit above
    EXPECT_EQ(part_pool[o->list_b[4]].parent, root);
    EXPECT_EQ(part_pool[o->list_b[5]].parent, &part_pool[o->list_b[4]]);
    EXPECT_EQ(part_pool[o->list_b[5]].image, 5);
    EXPECT_DOUBLE_EQ(part_pool[o->list_b[5]].aux_d4, 16.0);   // a foot
    EXPECT_EQ(part_pool[o->list_b[5]].show_turning, 1);
}

// Freshly alerted within the near distance a bomb keeps its direction and
// runs through the player; farther off it turns toward the player.
TEST_F(Bombs, FreshAlertNearRunsThroughFarTurns)
{
    struct Case {
        int16_t set;
        double player_dx;   // from the bomb, which runs right
        int32_t frames;
        int16_t expected_dir;
    } cases[] = {
        {0, 40.0, 25, 1},     // runs past the player and on
        {0, -60.0, 3, 1},     // near behind: keeps running away
        {0, -90.0, 3, -1},    // far for the set-0 bomb (80)
        {0, -120.0, 3, -1},
        {1, -120.0, 3, 1},    // near for the set-1 bomb (160)
        {1, -200.0, 3, -1},
    };
    for (const Case& c : cases) {
        reset_hazard_world();
        place_player(1000.0, 200.0);
        ObjectRecord* o = bomb(c.set, 5, 10);
        settle(o);
        ASSERT_EQ(o->dir_x, 1);
        place_player(o->x + c.player_dx, o->y - 8.0);
        alert_to_player(o);
        o->alert_timer = 1590;
        run_object(o, c.frames);
        EXPECT_EQ(o->dir_x, c.expected_dir) << c.set << " " << c.player_dx;
        if (c.player_dx > 0) {
            EXPECT_GT(o->x, player_x);
        }
    }
}

TEST_F(Bombs, SpeedByAwarenessAndStillWhileThePlayerIsDestroyed)
{
    place_player(186.0, -100.0);   // straight above: outside the view cone
    difficulty = 2;
    ObjectRecord* o = bomb(0, 5, 5);
    settle(o);
    double x0 = o->x;
    run_object(o, 1);
    EXPECT_NEAR(o->x - x0, 1.6, 1e-9);   // unaware

    o->awareness = AWARE_AWARE;
    run_object(o, 10);   // eases up to the faster speed
    x0 = o->x;
    run_object(o, 1);
    EXPECT_NEAR(o->x - x0, 2.4 + 0.3 * 2, 1e-9);

    player_death_timer = 5;
    player_wreck_x = player_x;
    player_wreck_y = player_y;
    run_object(o, 10);   // eases to a stop
    x0 = o->x;
    run_object(o, 3);
    EXPECT_DOUBLE_EQ(o->x, x0);
    // Standing, its legs show the plain images, not the stride.
    for (int16_t index : {o->list_a[0], o->list_b[0]}) {
        EXPECT_GE(part_pool[index].image, 5);
        EXPECT_LE(part_pool[index].image, 7);
    }
}

TEST_F(Bombs, ExplodesWithShakeBlastAndSound)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(0, 5, 5);
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 4);
    EXPECT_EQ(count_enemy_shots(3), 1);
    for (int32_t s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++)
        if (shot_state[s] != 0) {
            EXPECT_DOUBLE_EQ(shot_size[s], 1.0);   // the blast's size
        }
    EXPECT_EQ(se_requests[SE_ENEMY_DEATH2], 1);
}

TEST_F(Bombs, SetOnePouncesAtAFacedPlayer)
{
    ObjectRecord* o = alerted_bomb(0.0);
    run_object(o, 1);
    EXPECT_EQ(o->walk_mode, 1);
    EXPECT_DOUBLE_EQ(o->aux_d1, BOMB_ROW * 32 + 16.0);
    EXPECT_EQ(o->airborne, 1);
    EXPECT_NEAR(o->y - o->aux_d1, -1.6, 1e-9);   // it rises 1.6 on the first frame
    double x0 = o->x;
    run_object(o, 1);
    EXPECT_GT(o->x - x0, 2.4 + 0.3 * difficulty);   // the leap is faster than running
    run_object(o, 4);
    ASSERT_EQ(o->walk_mode, 1);
    x0 = o->x;
    run_object(o, 1);
    EXPECT_NEAR(o->x - x0, 5.6 + 0.1 * difficulty, 1e-9);   // its top speed in the leap
    for (int i = 0; i < 200 && o->walk_mode == 1; i++) run_object(o, 1);
    EXPECT_EQ(o->walk_mode, 0);
}

// Running at 2.7 a frame, a bomb's legs roll their phase by 41 a frame
// (1 + 60 * 2.7 / 4), swing 4 px either way with it and lift the foot up to
// 3 px.
TEST_F(Bombs, RunningLegsRollSwingAndLift)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(0, 5, 5);
    settle(o);
    run_object(o, 10);
    const PartRecord& leg = part_pool[o->list_a[0]];
    int16_t highest_lift = 0;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 40; i++) {
        int16_t phase = leg.roll_phase;
        double x0 = o->x;
        run_object(o, 1);
        ASSERT_NEAR(o->x - x0, 2.7, 1e-9);
        EXPECT_EQ(wrap_angle(leg.roll_phase - phase), 41) << i;
        double rest = leg.x - 4.0 * cos_at(leg.roll_phase) - o->x;   // the swing taken out
        lo = std::min(lo, rest);
        hi = std::max(hi, rest);
        highest_lift = std::max(highest_lift, leg.lift);
    }
    EXPECT_LT(hi - lo, 1e-6);
    EXPECT_EQ(highest_lift, 3);
}

// Turning round (its two middle facing rows) the running bomb holds its
// body level: no bob from the legs on flat ground.
TEST_F(Bombs, TurningBombHoldsItsBodyLevel)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(0, 5, 5);
    settle(o);
    run_object(o, 10);
    ASSERT_EQ(o->facing_row, 3);
    place_player(o->x - 150.0, 200.0);   // behind it: it turns round
    bool rows[4] = {false, false, false, false};
    for (int i = 0; i < 20; i++) {
        alert_to_player(o);
        run_object(o, 1);
        rows[o->facing_row] = true;
        if (o->facing_row == 1 || o->facing_row == 2) {
            EXPECT_EQ(o->body_dy, 0) << "facing row " << o->facing_row << ", frame " << i;
        }
    }
    EXPECT_TRUE(rows[1] && rows[2] && rows[0]);
}

// The running bomb's back leg sets the body's bob and publishes its phase;
// a share of the landing dip (a third for set 0, a half for set 1) adds on.
TEST_F(Bombs, BackLegDrivesTheBodyBob)
{
    for (int16_t set : {0, 1}) {
        SCOPED_TRACE(set);
        reset_hazard_world();
        place_player(1200.0, 200.0);
        ObjectRecord* o = bomb(set, 5, 5);
        settle(o);
        run_object(o, 7);
        o->timer = 10;   // 9 once the frame counts it down
        run_object(o, 1);
        ASSERT_EQ(o->timer, 9);
        const PartRecord& back = part_pool[o->list_a[0]];
        EXPECT_EQ(o->bob_phase, back.roll_phase);
        EXPECT_EQ(back.body_dy, 0);   // flat ground: no tilt to add
        int32_t expected = (int32_t)std::fabs(8.0 * cos_at(back.roll_phase)) +
                           o->timer / (set == 0 ? 3 : 2) + back.body_dy;
        if (o->facing_row == 1 || o->facing_row == 2) expected = back.body_dy;
        EXPECT_EQ(o->body_dy, expected);

        // Over a stride the bob swings through 8 px.
        run_object(o, 10);   // the dip is over
        int16_t highest = 0;
        for (int i = 0; i < 40; i++) {
            run_object(o, 1);
            highest = std::max(highest, o->body_dy);
        }
        EXPECT_GE(highest, 7);
        EXPECT_LE(highest, 8);
    }
}

// Running on the ground the legs show the striding frames 13-15 in place of
// 5-7.
TEST_F(Bombs, RunningLegsStrideOnTheGround)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(0, 5, 5);
    settle(o);
    bool low = false, high = false;
    for (int i = 0; i < 40; i++) {
        run_object(o, 1);
        for (int16_t index : {o->list_a[0], o->list_b[0]}) {
            int32_t image = part_pool[index].image;
            if (image >= 5 && image <= 7) low = true;
            if (image >= 13 && image <= 15) high = true;
        }
    }
    EXPECT_FALSE(low);
    EXPECT_TRUE(high);
    EXPECT_DOUBLE_EQ(part_pool[o->list_a[0]].view_margin, 16.0);

    // Sliding to a stop at the end of a knock, its legs keep the plain
    // images.
    o->walk_flag[0] = o->walk_flag[1] = 1;
    o->vx = 2.0;
    int32_t sliding = 0;
    for (int i = 0; i < 6; i++) {
        run_object(o, 1);
        if (o->walk_flag[0] != 1 || o->vx == 0.0) break;
        sliding++;
        for (int16_t index : {o->list_a[0], o->list_b[0]}) {
            EXPECT_GE(part_pool[index].image, 5) << i;
            EXPECT_LE(part_pool[index].image, 7) << i;
        }
    }
    EXPECT_GT(sliding, 0);
}

// A spider steps through its four frames every third frame; its body bobs
// with its first leg and sinks on landing (up, on the ceiling).
TEST_F(Bombs, SpiderFramesCycleAndBodyBobs)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(2, 5, 5);
    settle(o);
    int16_t before = o->frame;
    run_object(o, 3);
    EXPECT_EQ(o->frame, (before + 1) % 4);
    int16_t highest = 0;
    for (int i = 0; i < 12; i++) {
        run_object(o, 1);
        if (o->frame > highest) highest = o->frame;
    }
    EXPECT_EQ(highest, 3);
    const PartRecord& first = part_pool[o->list_a[0]];
    int32_t lean = (int32_t)std::fabs(4.0 * cos_at(first.roll_phase));
    EXPECT_EQ(o->body_dy, lean + o->timer - 4);

    reset_hazard_world();
    fill_row(1, 0, 39, 1);
    place_player(1200.0, 200.0);
    ObjectRecord* c = bomb(2, 6, 10, 2);
    settle(c);
    c->timer = 7;   // 6 once the frame counts it down
    run_object(c, 1);
    ASSERT_EQ(c->timer, 6);
    const PartRecord& leg = part_pool[c->list_a[0]];
    lean = (int32_t)std::fabs(4.0 * cos_at(leg.roll_phase));
    EXPECT_EQ(c->body_dy, 4 - c->timer - lean);
}

// A planted spider foot reaches down to ground up to 12 px below it (three
// quarters of its reach), bending the leg above it by two thirds and one
// third of that; farther down it does not reach. The body is lifted off the
// floor by hand and only its legs run.
TEST_F(Bombs, SpiderFootReachesGroundUpToTwelvePixelsBelow)
{
    struct Case {
        double lift;
        bool reaches;
    } cases[] = {{6, true}, {10, true}, {14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lift);
        reset_hazard_world();
        place_player(1200.0, 200.0);
        ObjectRecord* o = bomb(2, 5, 5);
        settle(o);
        o->y -= c.lift;
        for (int32_t n = 0; n < 3; n++) update_part(&part_pool[o->list_a[n]]);
        const PartRecord& hip = part_pool[o->list_a[0]];
        const PartRecord& knee = part_pool[o->list_a[1]];
        const PartRecord& foot = part_pool[o->list_a[2]];
        ASSERT_EQ(foot.image, 4);
        if (c.reaches) {
            EXPECT_GE(foot.body_dy, c.lift - 2);
            EXPECT_LE(foot.body_dy, c.lift);
            EXPECT_GT(hip.body_dy, 0);
            EXPECT_GT(foot.body_dy, knee.body_dy);
            EXPECT_GT(knee.body_dy, hip.body_dy);
        } else {
            EXPECT_EQ(foot.body_dy, 0);
            EXPECT_EQ(knee.body_dy, 0);
        }
    }
}

// A floor spider running at 2.7 a frame: its legs roll by 41 a frame, each
// hip swings between 320 and 448 (mirrored for the other leg) and the joints
// bend by 4 a frame while the foot is up, the foot as far as 36.
TEST_F(Bombs, SpiderLegsSwingBetweenTheirLimitsAsTheyRoll)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(2, 5, 5);
    settle(o);
    const PartRecord& hip = part_pool[o->list_a[0]];
    const PartRecord& foot = part_pool[o->list_a[2]];
    ASSERT_EQ(hip.image, 0);
    ASSERT_EQ(foot.image, 4);
    double lowest = 1024, highest = 0;
    int32_t deepest_bend = 0;
    for (int i = 0; i < 30; i++) {
        int16_t phase = hip.roll_phase;
        double x0 = o->x;
        run_object(o, 1);
        ASSERT_NEAR(o->x - x0, 2.7, 1e-9);
        EXPECT_EQ(wrap_angle(hip.roll_phase - phase), 41) << i;
        lowest = std::min(lowest, hip.angle);
        highest = std::max(highest, hip.angle);
        deepest_bend = std::max(deepest_bend, (int32_t)foot.bend);
    }
    EXPECT_GE(lowest, 320.0);
    EXPECT_LE(lowest, 330.0);
    EXPECT_LE(highest, 448.0);
    EXPECT_GE(highest, 440.0);
    EXPECT_EQ(deepest_bend, 36);
}

TEST_F(Bombs, SpiderLegSegmentBurstsWhenDestroyed)
{
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(2, 5, 5);
    PartRecord* leg = &part_pool[o->list_a[1]];
    leg->state = STATE_DYING;
    int32_t effects = count_live_effects();
    update_part(leg);
    EXPECT_EQ(leg->state, STATE_FREE);
    EXPECT_EQ(count_live_effects(), effects + 1);
}

// The ceiling spider drops only on a player whose first circle is within
// 4 px of it (4.5 is too far) while it is on screen, and goes off on the
// floor.
TEST_F(Bombs, CeilingSpiderDropsOnThePlayerBelow)
{
    fill_row(1, 0, 39, 1);   // the ceiling (bottom at y 64)
    place_player(1200.0, 200.0);
    ObjectRecord* o = bomb(2, 6, 10, 2);
    for (int i = 0; i < 5; i++) run_object(o, 1);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->step, 0);

    // The player destroyed holds the spider still once it has slowed down;
    // the wreck is then the circle it drops on.
    place_player(o->x + 100.0, FLOOR_Y - 40.0);
    player_death_timer = 1;
    player_wreck_x = player_x;
    player_wreck_y = player_y;
    ASSERT_TRUE(wait_until(30, "the spider never stood still", [&] { return o->vx == 0.0; },
                           [&] { run_object(o, 1); }));
    player_wreck_x = o->x + 4.5;
    ASSERT_DOUBLE_EQ(player_hit_circle_x(0), o->x + 4.5);
    run_object(o, 1);
    EXPECT_EQ(o->step, 0);

    view_offset_x = -2000.0;  // off screen: no drop
    player_wreck_x = o->x - 4.0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 0);

    view_offset_x = 0.0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 1);
    for (int i = 0; i < 100 && o->state == STATE_ACTIVE; i++) run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_GE(o->y, FLOOR_Y);
    EXPECT_LT(o->y, FLOOR_Y + 16.0);
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_enemy_shots(3), 1);
}

// An alert stays fresh while its timer is above 1520 (the player seen in the
// last 80 frames): then the bomb heads for the player. Once stale it heads for
// the point it last saw the player and stops within 4 px of it. The bomb is
// off screen here, so it sees nothing new.
TEST_F(Bombs, StaleAlertHeadsForTheLastKnownPointAndStopsThere)
{
    struct Case {
        int16_t alert_timer;   // before the frame's count-down
        double known_dx;       // last known point, from the bomb
        int16_t expected_dir;
    } cases[] = {
        {1522, 100.0, -1},   // still fresh: toward the player on the left
        {1521, 100.0, 1},    // stale: toward the known point
        {1510, 100.0, 1},
        {100, 4.5, 1},
        {100, 4.0, 0},       // close enough: stops
        {100, -4.0, 0},
        {100, -4.5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alert " << c.alert_timer << " known " << c.known_dx);
        reset_hazard_world();
        place_player(1000.0, 200.0);
        ObjectRecord* o = bomb(0, 5, 10);
        settle(o);
        place_player(o->x - 200.0, o->y - 8.0);
        alert_to_player(o);
        view_offset_x = -3000.0;
        o->alert_timer = c.alert_timer;
        o->known_x = o->x + c.known_dx;
        o->dir_x = 1;
        run_object(o, 1);
        EXPECT_EQ(o->dir_x, c.expected_dir) << "alert " << c.alert_timer << " known " << c.known_dx;
    }
}

// The set-1 bomb pounces only at a player less than 96 px above or below.
TEST_F(Bombs, PounceReachInHeight)
{
    for (double rise : {-95.5, 95.5, -96.0, 96.0}) {
        SCOPED_TRACE(testing::Message() << "player at " << rise);
        reset_hazard_world();
        ObjectRecord* o = alerted_bomb(rise - player_hit_dy[0]);
        run_object(o, 1);
        EXPECT_EQ(o->walk_mode, std::fabs(rise) < 96.0 ? 1 : 0) << "player at " << rise;
    }
}

// A leap turned against the bomb's facing restarts at half the leap speed
// in the facing direction.
TEST_F(Bombs, ReversedLeapRestartsAtHalfSpeed)
{
    ObjectRecord* o = alerted_bomb(0.0);
    run_object(o, 3);
    ASSERT_EQ(o->walk_mode, 1);
    o->vx = -3.0;
    double x0 = o->x;
    run_object(o, 1);
    double leap = 5.6 + 0.1 * difficulty;
    EXPECT_GT(o->x - x0, 0.0);
    EXPECT_LT(o->x - x0, 0.75 * leap);
}

// Spiders look away from the surface they walk on, 320 units either side:
// a floor spider sees a player straight above it and one just below its
// level; a ceiling spider one straight below it and one just above its level.
TEST_F(Bombs, SpidersLookAwayFromTheirSurface)
{
    struct Case {
        int32_t kind;
        double dx, dy;   // player's first circle from the spider
        bool seen;
    } cases[] = {
        {5, 0.0, -100.0, true},
        {5, 120.0, 14.0, true},
        {5, 0.0, 100.0, false},
        {6, 0.0, 100.0, true},
        {6, 120.0, -14.0, true},
        {6, 0.0, -100.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.dx << ", " << c.dy);
        reset_hazard_world();
        bool ceiling = c.kind == 6;
        if (ceiling) fill_row(1, 0, 39, 1);
        place_player(1200.0, 200.0);
        ObjectRecord* o = ceiling ? bomb(2, 6, 10, 2) : bomb(2, 5, 10);
        settle(o);
        o->awareness = AWARE_UNAWARE;
        o->alert_timer = 0;
        place_player(o->x + c.dx - player_hit_dx[0], o->y + o->body_dy + c.dy - player_hit_dy[0]);
        player_death_timer = 1;   // holds the spider still
        player_wreck_x = player_x;
        player_wreck_y = player_y;
        run_object(o, 1);
        EXPECT_EQ(o->awareness != AWARE_UNAWARE, c.seen) << c.kind << " " << c.dx << " " << c.dy;
    }
}
