// The hovering gunship and the crossing fighter of the area-25 flight, their
// jet flames and straight shots.
#include "stage3_flight/flight_fixture.h"

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"

constexpr int32_t KIND_HOVER = 27;
constexpr int32_t KIND_FIGHTER = 29;

// ---------------------------------------------------------------- hovering gunship

TEST_F(Flight, HoverSetUp)
{
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 2);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 96);
    EXPECT_EQ(o->score, 900);
    EXPECT_EQ(o->hit_r[0], 32);
    EXPECT_EQ(o->hit_dx[0], -18);
    EXPECT_EQ(o->hit_dx[1], 18);
    EXPECT_EQ(o->hit_r[2], -1);
    EXPECT_EQ(o->body_half_w, 16);
    EXPECT_EQ(o->stance_width, 16);
    EXPECT_EQ(o->airborne, 1);
    EXPECT_DOUBLE_EQ(o->aux_d3, 96.0);
    EXPECT_EQ(o->counter_a, 48);
    EXPECT_GE(o->aux_d1, 0.70);
    EXPECT_LE(o->aux_d1, 1.30);
    EXPECT_GE(o->counter_b, 0);
    EXPECT_LE(o->counter_b, 3);
    EXPECT_EQ(o->step, -1);
    EXPECT_EQ(o->frame, 0);
}

struct EntryCase {
    int16_t variant, side;
    double spawn_y;
    double x, y;
};

// Behind the player it enters at the left edge; in front of it, in the
// right half; beyond the limit on its spawn point's side.
TEST_F(Flight, HoverEntry)
{
    const EntryCase cases[] = {
        {0, 0, 300.0, VIEW_LEFT + 40, 496.0},
        {2, 0, -20.0, VIEW_LEFT + 136, -96.0},
        {1, 3, 300.0, VIEW_LEFT + 88 + 320, 496.0},
        {6, 1, 300.0, VIEW_LEFT + 328, 496.0},  // already right of the middle
    };
    for (const EntryCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << k.variant << ", side " << k.side);
        ObjectRecord* o = launch(KIND_HOVER, 1200.0, k.spawn_y, k.variant);
        o->counter_b = k.side;
        update_object(o, o->slot);
        // Placed, then moved by its first step toward the player in the same frame.
        EXPECT_EQ(o->step, 0);
        EXPECT_NEAR(o->x - o->vx, k.x, 1e-9);
        EXPECT_NEAR(o->y - o->vy, k.y, 1e-9);
        EXPECT_DOUBLE_EQ(o->aux_d0, 3.2);
    }
}

// The heading a hovering gunship standing still at (x, y) takes toward its
// station in its attack.
double heading_from(ObjectRecord* o, double x, double y)
{
    o->x = x;
    o->y = y;
    o->aux_d0 = 0.0;
    o->step = 0;
    o->ticks = 100;   // never leaves
    o->phase = 0;
    run_object(o, 1);
    return o->angle_f;
}

// Its station is (sx, sy) when it heads right from 1 px left of it, left
// from 1 px right, down from 1 px above and up from 1 px below (straight
// down and up read 255 and 769: a zero x distance counts as a hair right).
void expect_station_at(ObjectRecord* o, double sx, double sy)
{
    EXPECT_DOUBLE_EQ(heading_from(o, sx - 1.0, sy), 0.0) << "from 1 px left of " << sx;
    EXPECT_DOUBLE_EQ(heading_from(o, sx + 1.0, sy), 512.0) << "from 1 px right of " << sx;
    EXPECT_DOUBLE_EQ(heading_from(o, sx, sy - 1.0), 255.0) << "from 1 px above " << sy;
    EXPECT_DOUBLE_EQ(heading_from(o, sx, sy + 1.0), 769.0) << "from 1 px below " << sy;
}

struct StationCase {
    int16_t side, offset16;  // side and station x offset x 16
    double dx;
};

// Side 0 keeps station 128 px behind the player's circle (1300, 200), sides
// 1-3 128 px in front; the station x offset moves it further right on
// either side.
TEST_F(Flight, HoverKeepsStationBehindOrInFront)
{
    const StationCase cases[] = {{0, 0, -128.0}, {2, 0, 128.0}, {0, 960, -68.0}, {2, 960, 188.0}};
    for (int i = 0; i < 4; i++) {
        const StationCase& k = cases[i];
        SCOPED_TRACE(testing::Message() << "side " << k.side << ", offset " << k.offset16);
        ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 0, FLYER_SLOT + i);
        run_object(o, 1);   // enters
        o->counter_b = k.side;
        o->counter_a = k.offset16;
        expect_station_at(o, 1300.0 + k.dx, 200.0);
    }
}

// Its station never lies more than 96 px left of the left edge; in front,
// never right of the right edge, where, within 96 px of the player, it
// dodges 120 px toward the middle line's side (up, the player being on it).
TEST_F(Flight, HoverStationStaysNearTheView)
{
    put_player_circle(VIEW_LEFT - 300.0, 200.0);
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 0);
    run_object(o, 1);
    o->counter_b = 0;
    expect_station_at(o, VIEW_LEFT - 96.0, 200.0);

    put_player_circle(VIEW_RIGHT - 20.0, 200.0);
    ObjectRecord* f = launch(KIND_HOVER, 1200.0, 300.0, 0, FLYER_SLOT + 1);
    run_object(f, 1);
    f->counter_b = 1;
    expect_station_at(f, VIEW_RIGHT, 200.0 - 120.0);

    // The dodge reaches 96 px in front of the player and no further: from
    // (1396, 200), 96 ahead of the circle at (1300, 200), the station at
    // (1428, 80) lies up and right (atan(-120 / 32), -213 steps: 811); from
    // 97 ahead it lies level at (1428, 200).
    put_player_circle(1300.0, 200.0);
    EXPECT_DOUBLE_EQ(heading_from(f, 1396.0, 200.0), 811.0);
    EXPECT_DOUBLE_EQ(heading_from(f, 1397.0, 200.0), 0.0);
}

// Three shots a burst from the muzzle, straight right, while the player is
// ahead; behind it the fire timer stands still and nothing is fired.
TEST_F(Flight, HoverFiresBurstsOnlyAtAPlayerAhead)
{
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 0);
    o->counter_b = 0;
    run_object(o, 1);
    o->x = 1100.0;
    o->y = 200.0;
    std::vector<int32_t> shots;
    for (int i = 0; i < 400; i++) {  // one beat of 288 frames on NORMAL before it leaves
        run_object(o, 1);
        if (EnemyBulletRecord* b = first_bullet(17)) {
            if (shots.empty()) {
                EXPECT_EQ(b->angle, 0);
                EXPECT_DOUBLE_EQ(b->vx, 2 * 3.6 * 700 / 850 * 1.25);   // scaled on NORMAL
                EXPECT_DOUBLE_EQ(b->base_speed, 3.6);
                EXPECT_DOUBLE_EQ(b->y, o->y + 1.0);
            }
            shots.push_back(i);
            b->state = STATE_FREE;
        }
    }
    // On NORMAL the beat is 80 scaled, 288: the burst starts when the fire
    // timer (1 on frame 0 here) reads 288 + 4, the beat at 4 coming before a
    // whole interval has run, and shoots on its counts 8, 16 and 24.
    EXPECT_EQ(shots, (std::vector<int32_t>{297, 305, 313}));

    ObjectRecord* behind = launch(KIND_HOVER, 1200.0, 300.0, 0, FLYER_SLOT + 1);
    run_object(behind, 1);
    behind->x = 1500.0;  // the player is behind it
    behind->y = 200.0;
    behind->counter_b = 0;
    int32_t timer = behind->fire_timer;
    run_object(behind, 1);
    EXPECT_EQ(behind->fire_timer, timer);  // lowered by 1, raised by 1
    EXPECT_EQ(count_bullets(17), 0);
}

// It leaves after 480 frames or at wave 4, where it can no longer hurt on
// contact; it is freed off screen.
TEST_F(Flight, HoverLeaves)
{
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 0);
    run_object(o, 100);
    EXPECT_EQ(o->step, 0);
    spawn_wave = 4;
    run_object(o, 1);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
    run_object(o, 600);
    EXPECT_EQ(o->state, STATE_FREE);

    spawn_wave = 2;
    ObjectRecord* t = launch(KIND_HOVER, 1200.0, 300.0, 0, FLYER_SLOT + 1);
    run_object(t, 1);   // enters: its ticks start again from 0
    run_object(t, 480);
    EXPECT_EQ(t->step, 0);
    run_object(t, 1);   // its tick 481
    EXPECT_EQ(t->step, 1);
    EXPECT_EQ(t->hit_mode, HIT_TOUCH_AND_SHOT);
}

TEST_F(Flight, WaitingFlyerSleeps)
{
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 700.0, 0);  // far below the view
    o->waiting = 1;
    run_object(o, 5);
    EXPECT_EQ(o->ticks, 1);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    EXPECT_EQ(o->step, -1);
}

// A push against its motion stops it and staggers its station; against its
// y motion while leaving it destroys it, which bursts it the next frame.
TEST_F(Flight, HoverPushed)
{
    ObjectRecord* o = launch(KIND_HOVER, 1200.0, 300.0, 0);
    run_object(o, 30);
    o->angle_f = 0.0;  // flying right
    o->recoil_speed = 2.0;
    o->recoil_dir = 512;
    run_object(o, 1);
    EXPECT_EQ(o->counter_c, 19);
    EXPECT_EQ(o->state, STATE_ACTIVE);

    o->step = 1;
    o->angle_f = 256.0;  // flying down, pushed up
    o->aux_d0 = 2.0;
    o->recoil_speed = 2.0;
    o->recoil_dir = 768;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
}

// ---------------------------------------------------------------- crossing fighter

TEST_F(Flight, FighterSetUpCarriesTwoFlames)
{
    ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, 100.0);
    EXPECT_EQ(o->hp, 64);
    EXPECT_EQ(o->score, 800);
    EXPECT_EQ(o->hit_r[1], 7);
    EXPECT_EQ(o->hit_dy[1], -20);
    EXPECT_DOUBLE_EQ(o->vx, 9.6);
    for (int i = 0; i < 2; i++) {
        PartRecord* p = part_a(o, i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, 24);
        EXPECT_DOUBLE_EQ(p->offset_x, -27.0);
        EXPECT_DOUBLE_EQ(p->offset_y, i == 0 ? -20.0 : 20.0);
        EXPECT_DOUBLE_EQ(p->angle, 512.0);
        EXPECT_EQ(p->bright, 192);
        EXPECT_EQ(p->blend, 1);
    }
}

TEST_F(Flight, FighterEntersFromTheLeftAwayFromTheMiddle)
{
    const double spawn_y[] = {100.0, 200.0, 300.0};
    const double entry_y[] = {52.0, 200.0, 348.0};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(spawn_y[i]);
        ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, spawn_y[i], 0, FLYER_SLOT + i);
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->x, VIEW_LEFT - 32 + 9.6);
        EXPECT_DOUBLE_EQ(o->y, entry_y[i]);
        EXPECT_DOUBLE_EQ(o->aux_d1, (200.0 - spawn_y[i]) / 80.0);
        EXPECT_DOUBLE_EQ(o->aux_d4, 9.6);
    }
}

// Crosses, brakes and turns back, its sprite turning once it has slowed
// below two thirds of its entry speed; fires every 9 frames on NORMAL only
// while its sprite shows frames 2-3, along an aim held within 448..576;
// freed off screen once turned.
TEST_F(Flight, FighterTurnsAndFiresWhileTurning)
{
    ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, 100.0);
    int32_t turned_at = -1;
    std::vector<int32_t> shots, frame_steps;
    std::vector<double> vx_at_steps;
    for (int i = 0; i < 600 && o->state != STATE_FREE; i++) {
        const int16_t frame = o->frame;
        run_object(o, 1);
        if (o->step == 1 && turned_at < 0) turned_at = i;
        if (o->frame != frame) {
            frame_steps.push_back(i);
            vx_at_steps.push_back(o->vx);
        }
        for (EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == 0 || b.kind != 16) continue;
            EXPECT_GE(b.angle, 448);
            EXPECT_LE(b.angle, 576);
            EXPECT_DOUBLE_EQ(b.base_speed, 1.8);
            shots.push_back(i);
            b.state = STATE_FREE;
        }
    }
    // Entering at x 968 (32 left of the view) at 9.6 a frame, it passes 240
    // beyond the player's circle (x 1540) on frame 59 and brakes by 0.12 a
    // frame from the next; below 6.4 from frame 86, its sprite turns on the
    // frames of a tenth tick (the tick is the frame here): 90, 100, 110, 120.
    // Shots on every ninth tick (5 scaled on NORMAL) while it shows frames 2
    // and 3 (ticks 100-119).
    EXPECT_EQ(turned_at, 59);
    EXPECT_EQ(frame_steps, (std::vector<int32_t>{90, 100, 110, 120}));
    ASSERT_FALSE(vx_at_steps.empty());
    EXPECT_NEAR(vx_at_steps[0], 9.6 - 31 * 0.12, 1e-6);
    EXPECT_EQ(shots, (std::vector<int32_t>{108, 117}));
    EXPECT_EQ(o->state, STATE_FREE);
}

// The first push against its motion stops it, the second destroys it; wave 4
// stops it and destroys it the frame after.
TEST_F(Flight, FighterPushedTwiceOrAtWave4IsDestroyed)
{
    ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, 200.0);
    run_object(o, 3);
    o->recoil_speed = 1.0;
    o->recoil_dir = 512;
    run_object(o, 1);
    EXPECT_EQ(o->step, 2);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    o->recoil_speed = 0.0;
    run_object(o, 3);  // braking: now flying left
    o->recoil_speed = 1.0;
    o->recoil_dir = 0;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);

    ObjectRecord* w = launch(KIND_FIGHTER, 1200.0, 200.0, 0, FLYER_SLOT + 1);
    run_object(w, 3);
    spawn_wave = 4;
    run_object(w, 1);
    EXPECT_EQ(w->step, 2);
    EXPECT_DOUBLE_EQ(w->vx, -0.11999999731779099);  // stopped, then braking on
    run_object(w, 1);
    EXPECT_EQ(w->state, STATE_DYING);
}

// The flame moves across the fighter with its sprite frame, hides at the
// middle frame and points right once the turn is half done.
TEST_F(Flight, FlameFollowsTheTurn)
{
    ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, 200.0);
    run_object(o, 1);
    const double dx[] = {-27, -14, 0, 14, 27, 27};
    for (int16_t f = 0; f <= 5; f++) {
        o->frame = f;
        PartRecord* p = part_a(o, 0);
        update_part(p);
        EXPECT_DOUBLE_EQ(p->offset_x, dx[f]) << f;
        if (f >= 2) {
            EXPECT_DOUBLE_EQ(p->angle, 0.0) << f;
        }
        if (f == 2) {
            EXPECT_EQ(p->image, -1);
        }
        if (f == 1 || f == 3) {
            EXPECT_LT(p->image, 2) << f;
            // The side images are the loop images less 2: from image 3, over
            // two frames (the loop steps on at most one of them), image 1 or 0.
            for (int n = 0; n < 2; n++) {
                p->image = 3;
                update_part(p);
                EXPECT_LE(p->image, 1) << f;
            }
        }
    }
}

TEST_F(Flight, FlameImagesAlternate)
{
    ObjectRecord* o = launch(KIND_FIGHTER, 1200.0, 200.0);
    PartRecord* p = part_a(o, 0);
    for (int i = 0; i < 12; i++) update_part(p);
    for (int i = 0; i < 30; i++) {
        update_part(p);
        EXPECT_TRUE(p->image == 2 || p->image == 3) << p->image;
    }
}

// ---------------------------------------------------------------- straight shots

struct ShotCase {
    int32_t kind;
    int16_t radius, damage;
    double view_margin;
};

TEST_F(Flight, StraightShots)
{
    const ShotCase cases[] = {{16, 3, 30, 20.0}, {17, 5, 34, 32.0}};
    for (const ShotCase& k : cases) {
        clear_bullet_pool();
        se_cooldowns[SE_ENEMY_SHOT2] = 0;
        EnemyBulletRecord* b = spawn_bullet(k.kind, FLYER_SLOT, BULLET_SCALED_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 1300.0, 100.0,
                                            3.6, 0, 512.0);
        ASSERT_NE(b, nullptr);
        run_bullets();
        EXPECT_EQ(b->state, STATE_ACTIVE);
        EXPECT_EQ(b->hit_radius[0], k.radius);
        EXPECT_EQ(b->damage, k.damage);
        EXPECT_DOUBLE_EQ(b->cull_margin, 320.0);
        EXPECT_DOUBLE_EQ(b->view_margin, k.view_margin);
        EXPECT_EQ(se_requests[SE_ENEMY_SHOT2], 1);
        double x = b->x;
        for (int i = 0; i < 10; i++) run_bullets();
        EXPECT_DOUBLE_EQ(b->x, x + 10 * b->vx);
        EXPECT_GE(b->frame, 4);
        EXPECT_LE(b->frame, 7);
    }
}
