// Large walker bodies and legs: set-up of every set, the walk toward a point
// beside the player, turning round, the body tilt, dying as a falling wreck
// with folding legs, and the area-30 exit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "enemies/standard/large_walkers.h"
#include "large_world.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walk_speed.h"
#include "support/world.h"

class LargeWalker : public ::testing::Test {
protected:
    void SetUp() override { reset_large_world(0); }
};

struct Expected {
    int32_t kind, image;
    double dx, dy;
    double radius;   // the flame (kind 22) is not checked
};

TEST_F(LargeWalker, SetUpOfEverySet)
{
    struct Case {
        int16_t set, parameter;
        int32_t hp, score;
        int32_t leg_kind;
        double leg_a1, leg_b1, leg_b2;
        int32_t count_a, count_b;
        Expected weapon_a[2], weapon_b[2];
        int32_t counter_a;
    };
    const Case cases[] = {
        {0, 0, 2400, 4800, 2, 74, 74, 86, 3, 4,
         {}, {{3, 0, 47, -73, 96}}, 0},
        {0, 1, 2400, 4800, 17, 74, 74, 86, 3, 4,
         {}, {{20, 1, 47, -73, 32}}, 6},   // the variant's gun: 32 until it first runs
        {1, 0, 3600, 6000, 2, 64, 64, 48, 5, 4,
         {{3, 0, -40, -27, 64}, {22, 110, 22, -19, 0}}, {{3, 1, 17, -65, 32}}, 0},
        {2, 0, 3800, 6100, 2, 32, 32, 51, 5, 3,
         {{2, 6, -65, -32, 0}, {2, 7, -65, -32, 48}}, {}, 0},
        {3, 0, 5000, 7000, 2, 45, 46, 60, 3, 5,
         {}, {{3, 1, 30, -91, 64}, {3, 0, 0, -56, 64}}, 0},
        {3, 1, 5000, 7000, 2, 45, 46, 60, 3, 5,
         {}, {{3, 1, 30, -91, 64}, {3, 3, 0, -56, 64}}, 6},
    };
    // Each set's body circles (radius, dx, dy), facing left.
    const std::vector<std::array<int16_t, 3>> body_circles[4] = {
        {{40, -16, -16}, {8, -8, -8}, {8, 8, 8}, {40, 8, 16}, {24, 41, -60}},
        {{36, 30, -37}, {22, -20, -31}, {22, 9, 1}},
        {{21, -69, -12}, {32, -22, -20}, {48, 15, -26}, {30, -38, -19}},
        {{32, -31, -51}, {26, 28, -59}, {27, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " parameter " << c.parameter);
        reset_large_world(c.set);
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(10, c.parameter);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->max_hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        const std::vector<std::array<int16_t, 3>>& circles = body_circles[c.set];
        for (size_t k = 0; k < circles.size(); k++) {
            EXPECT_EQ(o->hit_r[k], circles[k][0]) << "circle " << k;
            EXPECT_EQ(o->hit_dx[k], circles[k][1]) << "circle " << k;
            EXPECT_EQ(o->hit_dy[k], circles[k][2]) << "circle " << k;
        }
        EXPECT_EQ(o->hit_r[circles.size()], -1) << "no circle after the last";
        EXPECT_DOUBLE_EQ(o->y, WALKER_Y);
        EXPECT_EQ(o->map_half_w, 8);
        EXPECT_EQ(o->map_up, 16);
        EXPECT_EQ(o->map_down, 32);
        EXPECT_EQ(o->body_half_w, 24);
        EXPECT_EQ(o->body_up, 16);
        EXPECT_EQ(o->body_down, 32);
        EXPECT_EQ(o->stance_width, 8);
        EXPECT_DOUBLE_EQ(o->push_factor, 0.0);
        EXPECT_DOUBLE_EQ(o->view_margin, 96.0);
        EXPECT_DOUBLE_EQ(o->cull_margin, 192.0);
        EXPECT_EQ(o->counter_a, c.counter_a);
        EXPECT_EQ(o->phase, 1);
        EXPECT_EQ(o->facing_row, 0);  // the player is on its left
        ASSERT_EQ(o->list_a_count, c.count_a);
        ASSERT_EQ(o->list_b_count, c.count_b);

        // Legs: root, middle, foot of one kind, chained, at their rest phases.
        for (int list = 0; list < 2; list++) {
            PartRecord* root = listed(o, list, 0);
            PartRecord* middle = listed(o, list, 1);
            PartRecord* foot = listed(o, list, 2);
            ASSERT_TRUE(root && middle && foot);
            EXPECT_EQ(middle->parent, root);
            EXPECT_EQ(foot->parent, middle);
            EXPECT_EQ(root->kind, c.leg_kind);
            EXPECT_EQ(foot->kind, c.leg_kind);
            EXPECT_DOUBLE_EQ(middle->offset_x, list ? c.leg_b1 : c.leg_a1);
            if (list) {
                EXPECT_DOUBLE_EQ(foot->offset_x, c.leg_b2);
            }
            for (PartRecord* p : {root, middle, foot}) {
                EXPECT_EQ(p->state, STATE_ACTIVE);
                EXPECT_EQ(p->hit_mode, HIT_TOUCH_AND_SHOT);
                EXPECT_EQ(p->contact, 0);
                EXPECT_EQ(p->hp, 0);
            }
            EXPECT_EQ(middle->mirror_angle, 1);
            EXPECT_EQ(root->bright, list ? 255 : PART_BRIGHT_LIST_A);
        }
        for (int list = 0; list < 2; list++) {
            const Expected* w = list ? c.weapon_b : c.weapon_a;
            int32_t count = (list ? c.count_b : c.count_a) - WALKER_WEAPON_FIRST;
            for (int32_t n = 0; n < count; n++) {
                PartRecord* p = listed(o, list, WALKER_WEAPON_FIRST + n);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->kind, w[n].kind);
                if (w[n].kind != 22) {
                    EXPECT_EQ(p->image, w[n].image);
                    EXPECT_DOUBLE_EQ(p->view_margin, w[n].radius) << "weapon " << n;
                }
                EXPECT_DOUBLE_EQ(p->offset_x, w[n].dx);
                EXPECT_DOUBLE_EQ(p->offset_y, w[n].dy);
                EXPECT_EQ(p->parent, nullptr);
            }
        }
    }
}

// Each segment's hit circles (radius, dx, dy) facing left; facing right the
// set's mirrored segments negate the dy of theirs, and every segment takes
// the image 3 further on. Also each segment's radius and the foot's depth.
TEST_F(LargeWalker, LegCirclesAndImagesFollowTheSide)
{
    struct Circle {
        int16_t r, dx, dy;
    };
    struct Case {
        int16_t set;
        int32_t segment;
        std::vector<Circle> circles;
        bool mirrored;
        double radius, depth;
    };
    const std::vector<Circle> upper01 = {{16, 6, 0}, {16, 36, 0}, {16, 66, 0}};
    const std::vector<Circle> foot01 = {{8, 20, -20}, {19, 8, 0}, {8, 18, 20}, {6, 24, 30}};
    const Case cases[] = {
        {0, 0, upper01, false, 96, 0},
        {0, 1, upper01, false, 96, 0},
        {0, 2, foot01, true, 96, 23},
        {1, 0, upper01, false, 96, 0},
        {1, 1, upper01, false, 96, 0},
        {1, 2, foot01, true, 64, 30},
        {2, 0, {}, false, 64, 0},
        {2, 1, {{24, -4, -1}, {18, 33, -9}, {13, 54, -10}}, true, 64, 0},
        {2, 2, {{17, 2, 4}, {27, 47, 16}, {11, 61, 48}}, true, 80, 70},
        {3, 0, {{29, 0, 0}, {13, 45, 0}}, false, 80, 0},
        {3, 1, {{16, 16, 0}, {13, 46, 0}}, false, 80, 0},
        {3, 2, {{16, 2, 0}, {7, 11, -23}, {7, 11, 23}}, false, 80, 14},
    };
    for (const Case& c : cases) {
        for (int side = 0; side < 2; side++) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << " segment " << c.segment
                                            << (side ? " facing right" : " facing left"));
            reset_large_world(c.set);
            place_player(side ? 600 : 100, 230);
            ObjectRecord* o = make_large_walker(10, 0);
            update_object(o, o->slot);
            ASSERT_EQ(o->facing_row, side ? 3 : 0);
            PartRecord* p = listed(o, true, c.segment);
            EXPECT_EQ(p->image, c.segment + 3 * side);
            EXPECT_EQ(p->facing, 0);  // facing 3 counts as 0 for the legs
            EXPECT_DOUBLE_EQ(p->view_margin, c.radius);
            if (c.segment != 1) {   // the middle segment keeps the hip's y there
                EXPECT_DOUBLE_EQ(p->aux_d4, c.depth);
            }
            size_t n = c.circles.size();
            for (size_t k = 0; k < n; k++) {
                const Circle& e = c.circles[k];
                int16_t dy = side && c.mirrored ? (int16_t)-e.dy : e.dy;
                EXPECT_EQ(p->hit_r[k], e.r) << "circle " << k;
                EXPECT_EQ(p->hit_dx[k], e.dx) << "circle " << k;
                EXPECT_EQ(p->hit_dy[k], dy) << "circle " << k;
            }
            EXPECT_EQ(p->hit_r[n], -1) << "no circle after the last";
        }
    }
}

TEST_F(LargeWalker, AimSpreadBySlot)
{
    struct Case {
        int32_t slot, spread;
    };
    for (Case c : {Case{0, -48}, Case{4, -32}, Case{11, 48}, Case{7, 80}}) {
        EXPECT_EQ(large_walker_aim_spread(c.slot, 0), c.spread) << c.slot;
        EXPECT_EQ(large_walker_aim_spread(c.slot, 1520), c.spread) << c.slot;
        EXPECT_EQ(large_walker_aim_spread(c.slot, 1521), c.spread + 360) << c.slot;
    }
}

// A fresh alert's aim point lies far beyond the player, but is kept 16 px
// inside the screen: with the screen from 100 to 740 and the player 40 px
// from an edge, at 724 or 116. The walker stops within 16 px of it.
TEST_F(LargeWalker, AimPointKeptInsideTheScreen)
{
    struct Case {
        double player_x, x;
        int16_t dir;
    } cases[] = {
        {700, 740, 0}, {700, 741, -1}, {700, 708, 0}, {700, 707, 1},
        {140, 100, 0}, {140, 99, 1},   {140, 132, 0}, {140, 133, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.player_x << ", walker at " << c.x);
        reset_large_world(0);
        view_offset_x = -100.0;
        place_player(c.player_x, 230);
        ObjectRecord* o = make_large_walker(10, 0);
        o->x = c.x;
        o->facing_row = c.x > c.player_x ? 0 : 3;
        o->phase = 1;   // choosing
        o->alert_timer = 1600;
        o->awareness = AWARE_ALERTED;
        update_object(o, o->slot);
        EXPECT_EQ(o->dir_x, c.dir);
    }
}

// Slot 200 aims 312 px beyond the player during a fresh alert: from x 560
// with the player at 100 it commits to walking left, goes past that point
// before a stride ends, then comes back.
TEST_F(LargeWalker, CommitsToADirectionUntilAStrideEnds)
{
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(17, 0);
    alert_to_player(o);
    double aim = 100 + 312;
    double least_x = o->x;
    bool paused = false, came_back = false;
    for (int f = 0; f < 90; f++) {
        update_object(o, o->slot);
        least_x = std::fmin(least_x, o->x);
        if (listed(o, true, 0)->aux_s1 > 0) paused = true;
        if (o->x > least_x + 1.0) came_back = true;
        ASSERT_EQ(o->airborne, 0);
        ASSERT_DOUBLE_EQ(o->y, WALKER_Y);
        ASSERT_LE(o->body_dy, 0);  // the legs hold the body up
    }
    EXPECT_LT(least_x, aim - 16);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(came_back);
    EXPECT_EQ(o->facing_row, 0);
}

// An unaware walker notices a player within 192 steps (of 1024) of the way
// it faces, seen from its body: at 192 it does, at 193 it does not, above
// and below, facing either way. Each player sits half a step past the whole
// steps, so that the direction truncates to them.
TEST_F(LargeWalker, NoticesThePlayerWithinItsCone)
{
    struct Case {
        bool right;
        double steps;   // from straight ahead, up positive
        bool notices;
    } cases[] = {
        {false, 192.5, true}, {false, 193.5, false}, {false, -192.5, true}, {false, -193.5, false},
        {true, 192.5, true},  {true, 193.5, false},  {true, -192.5, true},  {true, -193.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right " : "left ") << c.steps);
        reset_large_world(0);
        place_player(c.right ? 600 : 100, 230);
        ObjectRecord* o = make_large_walker(10, 0);
        ASSERT_EQ(o->facing_row, c.right ? 3 : 0);
        o->awareness = AWARE_UNAWARE;
        o->alert_timer = 0;
        o->y -= 100.0;   // lifted, so that a player below is seen over the floor
        double a = c.right ? -c.steps : 512.0 + c.steps;
        double radians = a * 2.0 * M_PI / 1024.0;
        double eye_x = o->x, eye_y = o->y + o->body_dy;
        place_player(eye_x + 60.0 * std::cos(radians),
                     eye_y + 60.0 * std::sin(radians) - player_hit_circle_dy(0));
        update_object(o, o->slot);
        EXPECT_EQ(o->awareness == AWARE_ALERTED, c.notices);
    }
}

// A walker that commits to a direction chooses again on its next frame while
// both its knees are straight, or on the last frame of a stride's pause;
// with a knee bent, or earlier in the pause, it keeps its choice.
TEST_F(LargeWalker, StraightKneesOrAPausesEndLetItChooseAgain)
{
    struct Case {
        int32_t bend_a, bend_b;
        int16_t pause;   // frames of the stride's pause left
        int32_t phase;
    } cases[] = {{0, 0, 0, 1}, {4, 0, 0, 0}, {0, 4, 0, 0}, {4, 4, 2, 0}, {4, 4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "knees " << c.bend_a << ", " << c.bend_b << ", pause "
                                        << c.pause);
        reset_large_world(0);
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(17, 0);
        alert_to_player(o);
        o->phase = 1;
        listed(o, true, 0)->aux_s1 = c.pause;
        listed(o, false, 1)->bend = c.bend_a;
        listed(o, true, 1)->bend = c.bend_b;
        update_object(o, o->slot);
        ASSERT_NE(o->dir_x, 0) << "it chose a direction";
        EXPECT_EQ(o->phase, c.phase);
    }
}

// Alerted, a set-0 walker walks at 3.8 px a frame, spread by 0.4 with its
// slot: (slot % 3 - 1) x 0.4.
TEST_F(LargeWalker, WalkSpeedSpreadsBySlot)
{
    expect_walk_speeds({{201, 3.4}, {202, 3.8}, {200, 4.2}}, 60, 30, [&](int32_t slot) {
        reset_large_world(0);
        place_player(100, 230);
        ObjectRecord* o = spawn_at_cell(slot, 2, 30, HAZARD_FLOOR_ROW - 1, 0);
        run_object(o, 1);
        alert_to_player(o);
        return o;
    });
}

// With the player behind it a set-0 walker walks on forward, then turns round
// one row every 5 frames, standing still and drawn 64 px higher mid-turn.
TEST_F(LargeWalker, TurnsRoundWhenThePlayerIsBehind)
{
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(10, 0);
    alert_to_player(o);
    place_player(600, 230);
    double start_x = o->x;
    int mid_turn_frames = 0;
    bool walked_forward = false;
    double speed = 99.0;
    for (int f = 0; f < 120 && o->facing_row != 3; f++) {
        update_object(o, o->slot);
        if (o->x < start_x - 1.0) walked_forward = true;
        if (o->facing_row == 1 || o->facing_row == 2) {
            mid_turn_frames++;
            EXPECT_EQ(o->body_dy, -64);
            EXPECT_EQ(o->angle, 0);
            EXPECT_LE(std::fabs(o->vx), speed);  // the speed eases off to a stand
            speed = std::fabs(o->vx);
        }
    }
    EXPECT_EQ(speed, 0.0);
    EXPECT_TRUE(walked_forward);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_EQ(o->frame, 5);
    EXPECT_EQ(mid_turn_frames, 20);  // rows 1-4, 5 frames each
}

// A walker whose weapon is busy (its command above 0) does not turn round
// to a player behind it, whatever the frame; once the weapon rests it does.
// Set 2's gun is not one that holds the turn: only its laser is.
TEST_F(LargeWalker, BusyWeaponHoldsTheTurn)
{
    struct Case {
        int16_t set;
        bool list_b;
        int32_t position;
        bool holds;
        const char* weapon;
    };
    const int32_t w = WALKER_WEAPON_FIRST;
    const Case cases[] = {
        {0, true, w, true, "set 0 cannon"},
        {1, false, w, true, "set 1 laser cannon"},
        {1, true, w, true, "set 1 missile hatch"},
        {2, false, w, true, "set 2 laser"},
        {2, false, w + 1, false, "set 2 gun"},
        {3, true, w, true, "set 3 missile hatch"},
        {3, true, w + 1, true, "set 3 gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        reset_large_world(c.set);
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(10, 0);
        alert_to_player(o);
        PartRecord* weapon = listed(o, c.list_b, c.position);
        ASSERT_NE(weapon, nullptr);
        place_player(600, 230);   // behind it
        // Busy for 60 frames, more than a whole turn takes (4 rows of 5 frames).
        int32_t first_turned = -1;
        for (int32_t f = 0; f < 60; f++) {
            weapon->aux_s1 = 1;   // busy from its first count
            run_object(o, 1);
            if (o->facing_row != 0 && first_turned < 0) first_turned = f;
        }
        if (c.holds) {
            EXPECT_EQ(first_turned, -1) << "it turned while the weapon was busy";
        } else {
            EXPECT_GE(first_turned, 0) << "it never turned";
        }
        weapon->aux_s1 = 0;
        ASSERT_TRUE(wait_until(
            60, "the walker never turned round once the weapon rested",
            [&] { return o->facing_row == 3; }, [&] { run_object(o, 1); }));
    }
}

// Every large walker tramples a crushable object of the top layer that it
// touches.
TEST_F(LargeWalker, TramplesCrushableObjects)
{
    for (int16_t set = 0; set < 4; set++) {
        SCOPED_TRACE(set);
        reset_large_world(set);
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(10, 0);
        for (int f = 0; f < 30; f++) update_object(o, o->slot);   // out of the spawn's push
        ASSERT_EQ(o->push_out, 0);
        // At the body, which the legs hold up.
        ObjectRecord* box = make_object(OBJECT_LAYER_FIRST[3], o->x, o->y + o->body_dy);
        raise_object_high_water(box->slot, 0);
        box->obj_class = CLASS_CRUSHABLE;
        box->hit_r[0] = 16;
        box->hit_r[1] = -1;
        update_object(o, o->slot);
        EXPECT_EQ(box->state, STATE_DYING);
    }
}

TEST_F(LargeWalker, VariantFramesFollowTheNormalOnes)
{
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(10, 1);
    update_object(o, o->slot);
    EXPECT_EQ(o->frame, 6);
    reset_large_world(3);
    place_player(600, 230);
    o = make_large_walker(10, 1);
    update_object(o, o->slot);
    EXPECT_EQ(o->frame, 11);
}

// Sets 1-3 lean toward the player, within their arc; set 0 never does. The
// walker stands unalerted (off screen) so that nothing else moves it.
TEST_F(LargeWalker, BodyTiltsTowardThePlayer)
{
    struct Case {
        int16_t set;
        double player_dy;  // from the walker's y
        int16_t angle;     // settled
    };
    const Case cases[] = {
        {0, -600, 0},    // no tilt
        {1, -600, 64},   // up: clamped at 576, the arc's end
        {2, -600, 128},  // set 2 reaches 640
        {1, 600, 960},   // down: clamped at 448
        {3, 600, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " player dy " << c.player_dy);
        reset_large_world(c.set);
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(10, 0);
        view_offset_x = -2000;
        o->awareness = AWARE_AWARE;
        o->alert_timer = 0;
        o->dir_x = o->aux_s7 = 0;
        place_player(o->x - 150, o->y + c.player_dy);
        for (int f = 0; f < 200; f++) update_object(o, o->slot);
        EXPECT_EQ(o->angle, c.angle);
        EXPECT_DOUBLE_EQ(o->x, 336.0);
    }
}

// Set 2 leans from a point 32 px above its centre: a player 150 px ahead
// and 1.5 steps (of 1024) above that point settles the lean at 1, the
// direction truncated to whole steps.
TEST_F(LargeWalker, Set2LeansFromAboveItsCentre)
{
    reset_large_world(2);
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(10, 0);
    view_offset_x = -2000;   // off screen, unaware: nothing else moves it
    o->awareness = AWARE_AWARE;
    o->alert_timer = 0;
    o->dir_x = o->aux_s7 = 0;
    double rise = 150.0 * std::tan(1.5 * 2.0 * M_PI / 1024.0);
    for (int f = 0; f < 100; f++) {
        // The lean's point, with the body's height of this frame.
        double ref_y = o->y + o->body_dy - 32.0;
        place_player(o->x - 150.0, ref_y - rise - player_hit_circle_dy(0));
        update_object(o, o->slot);
    }
    ASSERT_EQ(o->facing_row, 0);
    EXPECT_EQ(o->angle, 1);
}

// Facing left with the player behind it, the body leans back upright
// before it turns round.
TEST_F(LargeWalker, BodyStraightensWithThePlayerBehind)
{
    reset_large_world(1);
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(10, 0);
    view_offset_x = -2000;
    o->awareness = AWARE_AWARE;
    o->alert_timer = 0;
    o->angle_f = 64.0;
    place_player(o->x + 150, o->y);
    update_object(o, o->slot);
    ASSERT_EQ(o->facing_row, 0) << "still facing left";
    EXPECT_LT(o->angle, 64) << "leaning back toward upright";
}

// The wreck bursts on every 16th frame of its fall (its ticks restart at 0
// when it dies): knocked 200 px up, it falls long enough for two.
TEST_F(LargeWalker, DiesAsAFallingWreckWithFoldingLegs)
{
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(10, 0);
    update_object(o, o->slot);
    int16_t body_dy = o->body_dy;
    ASSERT_LT(body_dy, -32);  // raised on its legs: the wreck has a fall ahead
    o->y -= 200.0;
    double y = o->y;
    PartRecord* root = listed(o, true, 0);
    PartRecord* middle = listed(o, true, 1);
    PartRecord* cannon = listed(o, true, 3);
    memset(effect_pool, 0, sizeof effect_pool);
    o->state = STATE_DYING;

    update_object(o, o->slot);
    EXPECT_EQ(o->state, 4);
    EXPECT_DOUBLE_EQ(o->y, y + body_dy);
    EXPECT_EQ(o->body_dy, 0);
    EXPECT_EQ(o->map_down, 0);
    EXPECT_EQ(root->state, STATE_DYING);
    EXPECT_EQ(cannon->state, STATE_DYING);
    EXPECT_GT(count_live_effects(), 0);  // the medium burst

    int32_t effects = count_live_effects();
    update_object(o, o->slot);
    EXPECT_EQ(root->state, 4);
    EXPECT_EQ(middle->state, 4);
    EXPECT_EQ(cannon->state, STATE_FREE);
    EXPECT_GT(count_live_effects(), effects);  // the cannon's blasts

    double root_angle = root->angle, middle_angle = middle->angle;
    int frames = 1;   // the fall's first frame ran above
    std::vector<int32_t> bursts;
    while (o->state == 4 && frames < 200) {
        memset(effect_pool, 0, sizeof effect_pool);
        update_object(o, o->slot);
        frames++;
        if (o->state == 4) {
            EXPECT_LE(std::fabs(angle_diff_f(root->angle, root_angle)), 2.0 + 1e-9);
            root_angle = root->angle;
            if (count_live_effects() > 0) bursts.push_back(frames);
        }
    }
    EXPECT_EQ(o->state, STATE_FREE);
    ASSERT_GT(frames, 32) << "a fall long enough for two bursts";
    std::vector<int32_t> every_16th;
    for (int32_t f = 16; f < frames; f += 16) every_16th.push_back(f);
    EXPECT_EQ(bursts, every_16th) << "the falling wreck's bursts";
    EXPECT_NE(middle->angle, middle_angle);  // it swung while falling
}

TEST_F(LargeWalker, AreaThirtyRemovesWalkersLeftBehind)
{
    struct Case {
        double x, player_x;
        int16_t state;
    };
    const Case cases[] = {
        {2560, 2401, STATE_FREE},
        {2561, 2401, STATE_ACTIVE},
        {2560, 2400, STATE_ACTIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.player_x);
        reset_large_world(2, 100);
        area_number = 30;
        view_offset_x = -2200;
        place_player(c.player_x, 230);
        ObjectRecord* o = spawn_at(WALKER_SLOT, 2, c.x, 240, 0);
        update_object(o, o->slot);
        int32_t score = total_score;
        update_object(o, o->slot);
        EXPECT_EQ(o->state, c.state);
        EXPECT_EQ(total_score, score);
    }
}

// A wreck's leg roots fold 2 per frame toward the side behind the body:
// angle 0 facing left (rows 0 and 1), 512 facing right (rows 2 and 3).
TEST_F(LargeWalker, WreckLegRootsFoldBehindTheBody)
{
    for (int16_t facing : {0, 1, 2, 3}) {
        reset_large_world(0);
        ObjectRecord* o = make_large_walker(10, 0);
        o->facing_row = facing;
        PartRecord* root = listed(o, true, 0);
        ASSERT_NE(root, nullptr);
        root->state = 4;
        root->angle = 256;
        update_part(root);
        double target = facing <= 1 ? 0.0 : 512.0;
        EXPECT_DOUBLE_EQ(root->angle, target < 256 ? 254.0 : 258.0) << facing;
        for (int f = 0; f < 200; f++) update_part(root);
        EXPECT_DOUBLE_EQ(root->angle, target) << facing;
    }
}

// The wreck's middle segments swing, slowly at first, until they point
// ahead of the body.
TEST_F(LargeWalker, WreckKneesSwingToPointAhead)
{
    for (int16_t facing : {0, 1, 2, 3}) {
        reset_large_world(0);
        ObjectRecord* o = make_large_walker(10, 0);
        o->facing_row = facing;
        PartRecord* knee = listed(o, true, 1);
        ASSERT_NE(knee, nullptr);
        ASSERT_EQ(knee->mirror_angle, 1);
        knee->state = 4;
        knee->ticks = 0;
        knee->angle = 256;
        for (int f = 0; f < 40; f++) update_part(knee);
        // A step every 4 frames at first, one more a frame every 5 frames.
        EXPECT_DOUBLE_EQ(knee->angle, facing <= 1 ? 256.0 + 57.0 : 256.0 - 57.0)
            << "its swing in 40 frames, facing " << facing;
        for (int f = 0; f < 260; f++) update_part(knee);
        EXPECT_DOUBLE_EQ(knee->angle, facing <= 1 ? 512.0 : 0.0) << "facing " << facing;
    }
}
