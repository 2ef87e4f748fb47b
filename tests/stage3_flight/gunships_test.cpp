// The missile flyer and the grenade gunship of the area-25 flight, their
// missiles, engine pod, hatch and grenades.
#include "stage3_flight/flight_fixture.h"

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/run.h"

constexpr int32_t KIND_MISSILE_FLYER = 28;
constexpr int32_t KIND_GUNSHIP = 30;

// ---------------------------------------------------------------- missile flyer

TEST_F(Flight, MissileFlyerSetUp)
{
    ObjectRecord* o = launch(KIND_MISSILE_FLYER, 1200.0, 300.0, 1);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 128);
    EXPECT_EQ(o->score, 1100);
    EXPECT_EQ(o->hit_r[4], 5);
    EXPECT_EQ(o->hit_dy[4], 37);
    EXPECT_EQ(o->hit_r[5], -1);
    EXPECT_DOUBLE_EQ(o->aux_d3, 48.0);
    EXPECT_EQ(o->counter_a, 24);
    const int32_t kinds[] = {24, 24, 25, 25};
    const double dy[] = {-13, 13, -32, 32};
    for (int i = 0; i < 4; i++) {
        PartRecord* p = part_a(o, i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, kinds[i]);
        EXPECT_DOUBLE_EQ(p->offset_y, dy[i]);
    }
}

// Less than 40 px above or below the player's circle it brakes at once,
// whatever its timer; stopped, it looses both missiles and turns away from
// the middle line.
TEST_F(Flight, MissileFlyerBrakesLevelAndLoosesItsMissiles)
{
    struct Case { double dy; int16_t step; };
    for (const Case& c : {Case{40.0, 0}, Case{39.0, 1}, Case{-39.0, 1}, Case{-40.0, 0}}) {
        SCOPED_TRACE(c.dy);
        ObjectRecord* m = launch(KIND_MISSILE_FLYER, 1200.0, 300.0, 0, FLYER_SLOT + 1);
        run_object(m, 2);
        ASSERT_EQ(m->step, 0);
        m->y = player_hit_circle_y(0) + c.dy;
        m->aux_d0 = 0.0;   // standing still this frame
        run_object(m, 1);
        EXPECT_EQ(m->step, c.step);
        m->state = STATE_FREE;
        run_object(m, 1);
        clear_missile_pool();
    }
    ObjectRecord* o = launch(KIND_MISSILE_FLYER, 1200.0, 300.0);
    run_object(o, 2);
    ASSERT_EQ(o->step, 0);
    o->y = player_hit_circle_y(0) + 39.0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(count_missiles(), 0);
    for (int i = 0; i < 100 && o->step == 1; i++) run_object(o, 1);
    ASSERT_EQ(o->step, 2);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    EXPECT_DOUBLE_EQ(o->angle_f, o->y < 200 ? 448.0 : 576.0);
    run_object(o, 1);
    EXPECT_EQ(count_missiles(), 2);
    EXPECT_EQ(part_a(o, 2)->state, STATE_FREE);
    EXPECT_EQ(part_a(o, 3)->state, STATE_FREE);
}

// Destroyed before it brakes, its missiles still fly.
TEST_F(Flight, MissilesLeaveADestroyedFlyer)
{
    ObjectRecord* o = launch(KIND_MISSILE_FLYER, 1200.0, 300.0);
    run_object(o, 5);
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_missiles(), 2);
}

// The flight pattern of a missile by difficulty: gentler on EASY and NORMAL.
TEST_F(Flight, MissilePatternByDifficulty)
{
    const int32_t lowest[] = {2, 1, 0, 0};
    for (int16_t d = 0; d < 4; d++) {
        difficulty = d;
        for (int n = 0; n < 6; n++) {
            SCOPED_TRACE(testing::Message() << "difficulty " << d << ", flyer " << n);
            clear_missile_pool();
            ObjectRecord* o = launch(KIND_MISSILE_FLYER, 1200.0, 300.0, 0, FLYER_SLOT + n);
            o->state = STATE_DYING;
            run_object(o, 2);
            ASSERT_EQ(count_missiles(), 2);
            for (const EnemyMissileRecord& m : enemy_missile_pool) {
                if (m.state == 0) continue;
                EXPECT_EQ(m.kind, 1);
                EXPECT_GE((int32_t)m.angle % 4, lowest[d]);
                EXPECT_LT(m.angle, 4.0);
            }
        }
    }
}

// Departing, it turns its sprite to face left after 16 frames, speeds up to
// 9.6 and is freed off screen; a push now destroys it.
TEST_F(Flight, MissileFlyerDeparts)
{
    ObjectRecord* o = launch(KIND_MISSILE_FLYER, 1200.0, 300.0);
    run_object(o, 2);
    o->step = 1;
    o->aux_d0 = 0.05;
    run_object(o, 1);
    ASSERT_EQ(o->step, 2);
    run_object(o, 15);
    EXPECT_EQ(o->frame, 0);
    run_object(o, 20);
    EXPECT_EQ(o->frame, 4);
    EXPECT_EQ(part_a(o, 0)->offset_x, 14.0);  // its flames follow the turn
    o->aux_d0 = 9.45;
    run_object(o, 2);
    EXPECT_DOUBLE_EQ(o->aux_d0, 9.6) << "departing top speed";

    ObjectRecord* p = launch(KIND_MISSILE_FLYER, 1200.0, 300.0, 0, FLYER_SLOT + 1);
    run_object(p, 2);
    p->step = 3;
    p->angle_f = 512.0;
    p->aux_d0 = 2.0;
    p->recoil_speed = 1.0;
    p->recoil_dir = 0;
    run_object(p, 1);
    EXPECT_EQ(p->state, STATE_DYING);

    run_object(o, 200);
    EXPECT_EQ(o->state, STATE_FREE);
}

// ---------------------------------------------------------------- grenade gunship

static ObjectRecord* gunship_on_station(int16_t variant)
{
    ObjectRecord* o = launch(KIND_GUNSHIP, 1400.0, 100.0, variant);
    for (int i = 0; i < 200 && o->step != 0; i++) run_object(o, 1);
    return o;
}

TEST_F(Flight, GunshipSetUpAndPlacement)
{
    ObjectRecord* o = launch(KIND_GUNSHIP, 1400.0, 100.0, 1);
    EXPECT_EQ(o->hp, 1280);
    EXPECT_EQ(o->score, 3500);
    const int16_t circles[4][3] = {{56, -69, -9}, {48, 27, -11}, {27, 101, -18}, {26, -138, -62}};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(o->hit_r[i], circles[i][0]) << "circle " << i;
        EXPECT_EQ(o->hit_dx[i], circles[i][1]) << "circle " << i;
        EXPECT_EQ(o->hit_dy[i], circles[i][2]) << "circle " << i;
    }
    EXPECT_LT(o->hit_r[4], 0) << "four circles";
    EXPECT_EQ(o->counter_c, 1);
    EXPECT_EQ(o->step, -3);
    PartRecord* hatch = part_a(o, 0);
    PartRecord* flame = part_b(o, 0);
    PartRecord* pod = part_b(o, 1);
    ASSERT_TRUE(hatch && flame && pod);
    EXPECT_EQ(hatch->kind, 27);
    EXPECT_EQ(pod->kind, 26);
    EXPECT_EQ(flame->kind, 24);
    EXPECT_EQ(flame->parent, pod);

    run_object(o, 1);   // placed; the parts set themselves up
    EXPECT_DOUBLE_EQ(pod->view_margin, 128.0);
    EXPECT_DOUBLE_EQ(hatch->view_margin, 96.0);
    EXPECT_EQ(o->step, -2);
    EXPECT_NEAR(o->x, VIEW_RIGHT + 192.0 - 0.8 * 2.4, 1e-9);
    EXPECT_DOUBLE_EQ(o->y, 100.0);
    run_object(o, 1);
    EXPECT_EQ(o->step, -1);
    // Braking in, the engine pod no longer sits fixed 64 px behind: it trails.
    EXPECT_GT(pod->x - (o->x - 64.0), 1.0);
    int32_t frames = 0;
    while (o->step == -1 && frames < 100) run_object(o, 1), frames++;
    EXPECT_EQ(frames, 30);  // 2.4 down to 0 by 0.08
    EXPECT_EQ(o->step, 0);
    run_object(o, 3);
    EXPECT_NEAR(flame->scale, 125.0, 1e-9);
}

// A volley waits 48 frames for the hatch to open, throws seven grenades at
// 544 .. 736 at 3.6 whatever the difficulty, the gunship almost stopping,
// and the hatch closes 16 frames after the last.
TEST_F(Flight, GunshipVolley)
{
    // A grenade on every step of the fan, 6 frames scaled: 33 on EASY, 6 on
    // INSANE; counted from the frame the hatch stands open, on the step's
    // frame less one.
    struct Level { int16_t difficulty; int32_t step; };
    for (const Level& level : {Level{DIFFICULTY_EASY, 33}, Level{DIFFICULTY_INSANE, 6}}) {
        const int16_t d = level.difficulty;
        SCOPED_TRACE(d);
        difficulty = d;
        clear_bullet_pool();
        ObjectRecord* o = gunship_on_station(0);
        ASSERT_EQ(o->step, 0);
        PartRecord* hatch = part_a(o, 0);
        int32_t guard = 0;
        while (o->phase == 0 && guard++ < 3000) {
            o->ticks = 10;  // holds station
            run_object(o, 1);
        }
        ASSERT_GT(o->phase, 0);
        EXPECT_EQ(hatch->aux_s1, 1);
        int32_t opening = 0;
        while (hatch->bend == 0 && opening < 100) {
            EXPECT_EQ(count_bullets(18), 0);
            run_object(o, 1);
            opening++;
        }
        EXPECT_EQ(opening + 1, 48);  // it began to turn in the frame of the decision
        int16_t angles[16];
        int32_t n = 0, frame = 0;
        std::vector<int32_t> thrown;
        while (o->phase > 0 && guard++ < 3000) {
            run_object(o, 1);
            frame++;
            for (EnemyBulletRecord& b : enemy_bullet_pool) {
                if (b.state == 0 || b.kind != 18) continue;
                EXPECT_DOUBLE_EQ(b.speed, 3.6);
                EXPECT_NEAR(std::hypot(b.vx, b.vy), 3.6, 1e-9);
                // Each grenade leaves the hatch 2 px right of the one before.
                EXPECT_NEAR(b.x - o->x, -84.0 + 2 * n, 1e-9);
                EXPECT_NEAR(b.y - o->y, -64.0, 1e-9);
                if (n < 16) angles[n] = b.angle;
                thrown.push_back(frame);
                n++;
                b.state = STATE_FREE;
            }
        }
        ASSERT_EQ(n, 7);
        EXPECT_EQ(thrown, every(level.step - 1, level.step, 7 * level.step));
        for (int i = 0; i < 7; i++) EXPECT_EQ(angles[i], 544 + 32 * i) << "grenade " << i;
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.08);
        run_object(o, 15);
        EXPECT_EQ(hatch->aux_s1, 1);
        run_object(o, 1);
        EXPECT_EQ(hatch->aux_s1, 0);
        o->state = STATE_FREE;
        run_object(o, 1);
    }
}

// The heading a gunship standing still in its hold at (x, y), headed
// `from`, takes in one frame: toward its station by 8 at most.
double gunship_turn(ObjectRecord* o, double x, double y, double from)
{
    o->x = x;
    o->y = y;
    o->aux_d0 = 0.0;
    o->angle_f = from;
    o->step = 0;
    o->ticks = 10;
    o->phase = 0;
    o->fire_timer = 0;
    run_object(o, 1);
    return o->angle_f;
}

// Its station is 400 ahead of the player's circle and 56 below, kept to the
// variant's half (variant 0 from the top limit + 32 to the middle line - 64,
// variant 1 from the middle + 64 to the bottom limit + 64; the middle line
// is 200) and no further right than 192 past the view. Probed from 1 px to
// each side: headed 256 it turns to 248 toward a station to the right, 264
// toward one to the left; headed 0, to 8 toward one below, 1016 above.
TEST_F(Flight, GunshipStationByVariant)
{
    struct Case { int16_t variant; double px, py, sx, sy; };
    const Case cases[] = {
        {0, 1300.0, 200.0, 1700.0, 136.0},  {0, 1300.0, -100.0, 1700.0, 32.0},
        {1, 1300.0, 200.0, 1700.0, 264.0},  {1, 1300.0, 500.0, 1700.0, 464.0},
        {0, 1500.0, 200.0, VIEW_RIGHT + 192.0, 136.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", player at (" << c.px
                                        << ", " << c.py << ")");
        ObjectRecord* o = gunship_on_station(c.variant);
        ASSERT_EQ(o->step, 0);
        put_player_circle(c.px, c.py);
        EXPECT_DOUBLE_EQ(gunship_turn(o, c.sx - 1.0, c.sy, 256.0), 248.0) << "from the left";
        // Within 80 of its station it cruises at half of 1.4 plus 0.003 a
        // step of its heading short of 512 off the aim, times its own
        // factor, and gathers a 32nd of that a frame.
        EXPECT_NEAR(o->aux_d0, (1.4 + 0.003 * (512 - 248)) / 2 * o->aux_d1 / 32, 1e-12)
            << "cruise";
        EXPECT_DOUBLE_EQ(gunship_turn(o, c.sx + 1.0, c.sy, 256.0), 264.0) << "from the right";
        EXPECT_DOUBLE_EQ(gunship_turn(o, c.sx, c.sy - 1.0, 0.0), 8.0) << "from above";
        EXPECT_DOUBLE_EQ(gunship_turn(o, c.sx, c.sy + 1.0, 0.0), 1016.0) << "from below";
        o->state = STATE_FREE;
        run_object(o, 1);
        put_player_circle(1300.0, 200.0);
    }
}

// A push stops it but never destroys it; it leaves after 1200 frames.
TEST_F(Flight, GunshipPushedAndLeaving)
{
    ObjectRecord* o = gunship_on_station(0);
    o->step = -1;  // braking in: unpushed, it would come to 0.92
    o->aux_d0 = 1.0;
    o->angle_f = 512.0;
    o->recoil_speed = 2.0;
    o->recoil_dir = 0;
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    o->step = 0;
    o->ticks = 1200;
    o->phase = 0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 0) << "still holding on its tick 1200";
    o->phase = 0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 1) << "leaving from its tick 1201";
    // Braked to a stop, it turns straight away from the player and leaves.
    o->x = 1450.0;  // in the view, up and right of the player
    o->y = 120.0;
    for (int i = 0; i < 200 && o->step == 1; i++) run_object(o, 1);
    ASSERT_EQ(o->step, 2);
    run_object(o, 30);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    double dx = player_hit_circle_x(0) - o->x, dy = player_hit_circle_y(0) - o->y;
    double toward = (o->vx * dx + o->vy * dy) / (std::hypot(o->vx, o->vy) * std::hypot(dx, dy));
    EXPECT_LT(toward, -0.95) << "leaves away from the player";
    o->aux_d0 = 3.1;
    run_object(o, 3);
    EXPECT_DOUBLE_EQ(o->aux_d0, 3.2) << "leaving top speed";
    run_object(o, 2000);
    EXPECT_EQ(o->state, STATE_FREE);
}

TEST_F(Flight, GunshipBurstsWhenDestroyed)
{
    ObjectRecord* o = gunship_on_station(0);
    o->state = STATE_DYING;
    int32_t before = 0;
    for (const EffectRecord& e : effect_pool) before += e.state != 0;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    int32_t after = 0;
    for (const EffectRecord& e : effect_pool) after += e.state != 0;
    EXPECT_GT(after, before);
}

// ---------------------------------------------------------------- grenade

TEST_F(Flight, GrenadeFallsAndFacesItsFlight)
{
    EnemyBulletRecord* b = spawn_bullet(18, FLYER_SLOT, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                                        BULLET_ARMED, 0, 1300.0, 100.0, 3.6, 576, 512.0);
    ASSERT_NE(b, nullptr);
    run_bullets();
    EXPECT_EQ(b->hit_radius[0], 4);
    EXPECT_DOUBLE_EQ(b->cull_margin, 512.0);
    EXPECT_EQ(b->damage, 32);
    EXPECT_EQ(se_requests[SE_ENEMY_SHOT1], 1);
    // Along 576 at 3.6: vx 3.6 cos(202.5 degrees), vy 3.6 sin(202.5 degrees),
    // and 2/75 (in single precision) more down each frame.
    EXPECT_NEAR(b->vx, -3.3259663170, 1e-9);
    EXPECT_NEAR(b->vy, -1.3776603565 + 0.026666665449738503, 1e-9);
    for (int i = 0; i < 60; i++) run_bullets();
    ASSERT_EQ(b->state, STATE_ACTIVE);
    EXPECT_NEAR(b->vy, -1.3776603565 + 61 * 0.026666665449738503, 1e-9);
    // Drawn along its flight: atan(0.2490 / -3.3260), -12.18 steps cut to
    // -12, on the left half: 500.
    EXPECT_EQ(b->draw_angle, 500);
}
