// The flying carriers: the missile carrier's release and flight away, and
// the hatch carrier's bombing runs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/standard/flight.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

static int32_t count_missiles(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != 0 && m.kind == kind) n++;
    return n;
}

// A carrier hovering straight above the player.
static ObjectRecord* hovering_carrier(int32_t set)
{
    ObjectRecord* o = launch_flyer(set, 11, 200, player_hit_circle_x(0), 64);
    o->step = 1;
    o->counter_c = 1;
    o->aux_d0 = o->aux_d2 = 0.0;
    return o;
}

TEST_F(Flyers, CarrierSetUp)
{
    struct Case {
        int32_t set;
        int32_t hp, score, circles;
        double below, sides;
        int16_t parts;
    } cases[] = {{0, 80, 800, 3, 32, 64, 0}, {2, 440, 2000, 2, 48, 96, 1}};
    int32_t slot = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ObjectRecord* o = launch_flyer(c.set, 11, slot++, 400, 60);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        EXPECT_EQ(o->hit_r[c.circles], -1);
        EXPECT_EQ(o->hit_r[c.circles - 1], c.set == 0 ? 8 : 19);
        EXPECT_DOUBLE_EQ(o->view_margin, c.below);
        EXPECT_DOUBLE_EQ(o->cull_margin, c.sides);
        EXPECT_DOUBLE_EQ(o->angle_f, 256.0);
        EXPECT_DOUBLE_EQ(o->aux_d0, 3.2);
        EXPECT_GE(o->aux_d2, 5.0);
        EXPECT_LE(o->aux_d2, 7.0);
        // Its formation speed is one draw of 5 to 7.
        double drawn = seeded_formation_speed(11);
        ObjectRecord* again = launch_flyer(c.set, 11, slot++, 400, 60);
        EXPECT_DOUBLE_EQ(again->aux_d2, drawn);
        EXPECT_EQ(o->list_a_count, c.parts);
        if (c.parts) {
            EXPECT_EQ(part_a(o, 0)->kind, 10);
            EXPECT_EQ(part_a(o, 0)->image, 0);
            EXPECT_DOUBLE_EQ(part_a(o, 0)->base_angle, 768.0);
            EXPECT_DOUBLE_EQ(part_a(o, 0)->view_margin, 48.0);   // drawn that far past the edge
        }
    }
}

TEST_F(Flyers, MissileCarrierReleasesAfterItsDelayOverThePlayer)
{
    struct Case {
        int16_t difficulty;
        int32_t frame;   // release frame, counted from the first pass
    } cases[] = {{0, 128}, {1, 64}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        clear_missile_pool();
        difficulty = c.difficulty;
        ObjectRecord* o = hovering_carrier(0);
        int32_t released = -1;
        for (int32_t f = 1; f <= 200 && released < 0; f++) {
            o->aux_d0 = o->aux_d2 = 0.0;   // held still over the player
            o->phase = 1;
            run_object(o, 1);
            if (o->counter_a == 4) released = f;
        }
        EXPECT_EQ(released, c.frame);
        ASSERT_EQ(count_missiles(1), 1);
        for (const EnemyMissileRecord& m : enemy_missile_pool) {
            if (m.state == 0) continue;
            EXPECT_DOUBLE_EQ(m.x, o->x);   // dropped from the carrier's centre
            EXPECT_DOUBLE_EQ(m.y, o->y);
        }
        EXPECT_EQ(o->step, 2);
        EXPECT_GE(o->frame, 4);   // the empty frames
    }
}

// Only on screen and within 4 px of the player's x does the release count
// start (on hard it drops on the first counted frame); the hatch carrier
// starts its run within 16 px.
TEST_F(Flyers, CarriersDropOnlyOnScreenStraightAboveThePlayer)
{
    struct Case {
        int32_t set;
        double dx, y;   // from the player's x; height
        bool drops;
    } cases[] = {
        {0, 4, 64, true},   {0, -4, 64, true},   {0, 4.5, 64, false}, {0, 0, -2, false},
        {0, 0, 2, true},    {2, 16, 64, true},   {2, -16, 64, true},  {2, 17, 64, false},
        {2, 0, -2, false},  {2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " dx " << c.dx << " y " << c.y);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        clear_missile_pool();
        difficulty = 2;
        ObjectRecord* o = hovering_carrier(c.set);
        bool dropped = false;
        for (int32_t f = 0; f < 4; f++) {
            o->x = player_hit_circle_x(0) + c.dx;   // held there
            o->y = c.y;
            o->aux_d0 = o->aux_d2 = 0.0;
            o->phase = 1;
            run_object(o, 1);
            dropped |= c.set == 0 ? o->counter_a == 4 : o->step == 2;
        }
        EXPECT_EQ(dropped, c.drops);
    }
}

// Alerted, a hovering carrier steers for the point 160 px above the player;
// once it has dropped its load it brakes by a tenth a frame.
TEST_F(Flyers, CarriersHover160AboveThePlayerAndBrakeByATenth)
{
    for (int32_t set : {0, 2}) {
        SCOPED_TRACE(set);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        ObjectRecord* o = hovering_carrier(set);
        o->x = tx - 100;
        o->y = ty - 200;
        o->vx = o->vy = 0.0;
        // 100 px left of the hover point and 40 above it: atan(0.4) is 62
        // steps of 1024 (0.3805 x 162.97).
        const double toward = 62.0;
        o->angle_f = toward;
        run_alerted(o, 1);
        EXPECT_DOUBLE_EQ(o->angle_f, toward) << "on its way: it keeps its heading";
        o->x = tx - 100;
        o->y = ty - 200;
        o->vx = o->vy = 0.0;
        o->angle_f = toward + 10;   // 10 off its way: turned back by 4
        run_alerted(o, 1);
        EXPECT_DOUBLE_EQ(o->angle_f, toward + 10 - FLYER_TURN_STEP);

        o->step = 2;
        o->aux_d0 = 1.0;
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, 0.9, 1e-9);
    }
}

// Fleeing, it speeds up by a tenth a frame to 6.4 and keeps its heading; it
// leaves once 64 px past the edge of the view, quietly.
TEST_F(Flyers, MissileCarrierFleesAtItsTopSpeedUntilWellPastTheEdge)
{
    place_player(PLAYER_AT_X, PLAYER_AT_Y);
    ObjectRecord* o = hovering_carrier(0);
    o->x = 100;
    o->y = 100;
    o->counter_a = 4;   // empty
    o->step = 3;
    o->angle_f = 0.0;
    o->aux_d0 = 0.0;
    o->vx = o->vy = 0.0;
    run_object(o, 1);
    EXPECT_NEAR(o->aux_d0, 0.1, 1e-9);
    double fastest = 0.0, last_x = 0.0;
    for (int32_t f = 0; f < 300 && o->state == STATE_ACTIVE; f++) {
        last_x = o->x;
        run_object(o, 1);
        fastest = std::max(fastest, o->aux_d0);
        if (o->state == STATE_ACTIVE) {
            EXPECT_LT(o->x, 640 + 64.0 + 1.0);   // its whole pixel within the margin
        }
    }
    EXPECT_DOUBLE_EQ(fastest, 6.4);
    EXPECT_GT(last_x, 640 + 64.0 + 1.0 - 6.4);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_live_effects(), 0);
    EXPECT_EQ(total_score, 0);
}

TEST_F(Flyers, MissileCarrierShotDownWhileLoadedStillDrops)
{
    ObjectRecord* o = launch_flyer(0, 11, 200, 500, 60);
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_missiles(1), 1);
    EXPECT_GT(count_live_effects(), 0);

    // Shot down once empty, it drops nothing more.
    clear_missile_pool();
    ObjectRecord* empty = launch_flyer(0, 11, 201, 500, 60);
    empty->counter_a = 4;
    empty->state = STATE_DYING;
    run_object(empty, 1);
    EXPECT_EQ(empty->state, STATE_FREE);
    EXPECT_EQ(count_missiles(1), 0);
}

TEST_F(Flyers, MissileCarrierFleesAndVanishesWithoutScore)
{
    difficulty = 2;
    ObjectRecord* o = hovering_carrier(0);
    run_object(o, 1);
    ASSERT_EQ(o->counter_a, 4);
    bool fled = false;
    for (int32_t f = 0; f < 400 && o->state == STATE_ACTIVE; f++) {
        run_object(o, 1);
        if (o->step == 3 && !fled) {
            fled = true;
            double away = wrap_angle(angle_to(o->x, o->y, player_hit_circle_x(0),
                                              player_hit_circle_y(0)) + 512);
            EXPECT_NEAR(o->angle_f, away, 1.0);
        }
    }
    EXPECT_TRUE(fled);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(total_score, 0);
    EXPECT_EQ(count_missiles(1), 1);   // only the one it dropped
}

TEST_F(Flyers, HatchCarrierStopsAndLobsAFanOfFiveBombs)
{
    ObjectRecord* o = hovering_carrier(2);
    PartRecord* hatch = part_a(o, 0);
    ASSERT_NE(hatch, nullptr);
    run_object(o, 1);
    ASSERT_EQ(o->step, 2);
    EXPECT_EQ(o->counter_a, 128);
    run_object(o, 1);
    ASSERT_EQ(o->step, 3);   // stopped dead: the run is ordered
    EXPECT_EQ(hatch->aux_s1, 2);   // and counted by the hatch in the same frame

    // On NORMAL the first bomb comes 6 x 1900 / 1000 = 11 frames into the
    // open hatch's count, the others 12 x 1900 / 1000 = 22 apart.
    const int32_t first = 11, interval = 22;
    int32_t open_at = -1;
    std::vector<int32_t> bomb_frames;
    for (int32_t f = 1; f <= 20 + first + 5 * interval && o->step == 3; f++) {
        int32_t before = count_bullets(4);
        run_object(o, 1);
        if (open_at < 0 && hatch->image == 3) open_at = f;
        if (count_bullets(4) > before) bomb_frames.push_back(f);
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    }
    EXPECT_EQ(open_at, 7);   // command 9: the third opening step
    // The count starts at 1 on the frame the hatch is open: frame 7 + 10.
    EXPECT_EQ(bomb_frames, (std::vector<int32_t>{17, 17 + interval, 17 + 2 * interval,
                                                 17 + 3 * interval, 17 + 4 * interval}));
    // The player is not left of the hatch: the fan sweeps from up-right.
    std::vector<int16_t> angles;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 4) angles.push_back(b.muzzle_angle);
    EXPECT_EQ(angles, (std::vector<int16_t>{896, 832, 768, 704, 640}));
    EXPECT_EQ(o->step, 1);   // hovering again, heading for its hover point
    EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, player_hit_circle_x(0),
                                          player_hit_circle_y(0) - 160.0));
    EXPECT_EQ(hatch->aux_s1, 0);
    // The hatch closes one step on each third tick of its own (a step may
    // have closed on the frame the run ended).
    const int16_t open = hatch->image;
    ASSERT_GE(open, 2) << "too few steps left to see the beat";
    std::vector<int32_t> step_ticks;   // the ticks its routine saw as it stepped
    for (int32_t f = 0; f < 12 && hatch->image > 0; f++) {
        const int32_t tick = hatch->ticks;
        const int16_t image = hatch->image;
        run_object(o, 1);
        if (hatch->image != image) step_ticks.push_back(tick);
    }
    EXPECT_EQ(hatch->image, 0);
    ASSERT_FALSE(step_ticks.empty());
    const int32_t t = step_ticks[0];
    EXPECT_EQ(t % 3, 0);
    std::vector<int32_t> expected;
    for (int32_t k = 0; k < open; k++) expected.push_back(t + 3 * k);
    EXPECT_EQ(step_ticks, expected);
}

// The fan sweeps away from the player's side: from up-left when the player
// is left of the hatch. Each bomb leaves 22 px up the hatch at 3.6 a frame
// and kicks the hatch back by 4.
TEST_F(Flyers, HatchFanSweepsFromTheSideAwayFromThePlayer)
{
    struct Case {
        double player_dx;   // from the hatch
        std::vector<int16_t> angles;
    } cases[] = {{0, {896, 832, 768, 704, 640}}, {-10, {640, 704, 768, 832, 896}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_dx);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = hovering_carrier(2);
        o->x = player_hit_circle_x(0) - c.player_dx;
        PartRecord* hatch = part_a(o, 0);
        bool kicked = false;
        for (int32_t f = 0; f < 120 && count_bullets(4) < 5; f++) {
            o->aux_d0 = o->aux_d2 = 0.0;
            bool first = count_bullets(4) == 0;
            run_object(o, 1);
            if (first && count_bullets(4) == 1) {
                EXPECT_DOUBLE_EQ(hatch->recoil, 3.5);   // 4, eased by 0.5 the same frame
                kicked = true;
            }
        }
        EXPECT_TRUE(kicked) << "no first bomb";
        std::vector<int16_t> angles;
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == 0 || b.kind != 4) continue;
            if (angles.empty()) {
                EXPECT_NEAR(b.muzzle_x, o->x, 1e-6);
                EXPECT_NEAR(b.muzzle_y, o->y - 22.0, 1e-6);
            }
            EXPECT_DOUBLE_EQ(b.base_speed, 3.6);
            angles.push_back(b.muzzle_angle);
        }
        EXPECT_EQ(angles, c.angles);
    }
}

TEST_F(Flyers, HatchCarrierFliesWiderThanItClimbs)
{
    struct Case {
        int32_t set;
        double vx;   // at speed 2 heading right
    } cases[] = {{0, 2.0}, {2, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // unaware, and far from its drop point
        ObjectRecord* o = launch_flyer(c.set, 11, 200, 100, 64);
        o->push_out = 0;
        o->step = 1;
        o->phase = 1;
        o->angle_f = 0.0;
        o->aux_d0 = o->aux_d2 = 2.0;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->vx, c.vx);
        EXPECT_DOUBLE_EQ(o->vy, 0.0);
    }
}

// Off screen each carrier heads for its own formation point over the player;
// hovering, it draws a new speed every 60 frames, the hatch carrier's half
// again as fast.
TEST_F(Flyers, CarriersFormUpAndHoverEachTheirOwnWay)
{
    struct Case {
        int32_t set;
        double formation[3];
        double speed_factor;
    } cases[] = {{0, {-120, -200, -160}, 1.0}, {2, {-16, -48, -32}, 1.5}};
    for (const Case& c : cases) {
        for (int32_t slot : {200, 201, 202}) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << " slot " << slot);
            reset_hazard_world(40, 10);
            place_player(PLAYER_AT_X, PLAYER_AT_Y);
            ObjectRecord* o = launch_flyer(c.set, 11, slot, 680, 60);
            o->push_out = 0;
            o->vx = o->vy = 0.0;
            double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
            int16_t toward = angle_to(680, 60, tx, ty + c.formation[slot % 3]);
            o->angle_f = toward;
            run_object(o, 1);
            EXPECT_DOUBLE_EQ(o->angle_f, toward);
        }
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // unaware
        ObjectRecord* o = launch_flyer(c.set, 11, 200, 300, 64);
        o->push_out = 0;
        o->step = 1;
        o->phase = 59;
        game_srand(9);
        double drawn = (game_rand() % 24 + 12) / 10.0 * c.speed_factor;
        game_srand(9);
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->aux_d2, drawn);
    }
}
