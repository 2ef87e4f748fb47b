// The train boss's first form: its drop and race in area 18, its walk along
// the area 19 train, its fall and burst, and the ring that kills at a touch.
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage2_trains/trains_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS_SLOT = OBJECT_LAYER_FIRST[3];

class TrainBoss : public TrainWorld {};

TEST_F(TrainBoss, BuildsCoreAndSixteenRingPieces)
{
    enter_area(18);
    ObjectRecord* o = set_up_point(BOSS_SLOT, 26, 0.0, 0.0, 0);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    ASSERT_EQ(o->list_a_count, 17);
    EXPECT_EQ(list_a_part(o, 0)->kind, 25);
    // Round the core 128 px out, a sixteenth of a turn apart from straight right.
    const double ring_x[16] = {128.0,    118.2566, 90.5097,  48.9835,  0.0,     -48.9835,
                               -90.5097, -118.2566, -128.0,  -118.2566, -90.5097, -48.9835,
                               0.0,      48.9835,  90.5097,  118.2566};
    for (int32_t i = 1; i <= 16; i++) {
        PartRecord* p = list_a_part(o, i);
        EXPECT_EQ(p->kind, 26) << "piece " << i;
        EXPECT_EQ(p->parent, list_a_part(o, 0)) << "piece " << i;
        EXPECT_NEAR(p->offset_x, ring_x[i - 1], 1e-3) << "piece " << i;
        EXPECT_NEAR(p->offset_y, ring_x[(i + 11) % 16], 1e-3) << "piece " << i;   // a quarter on
    }
    run_world_frames(1);
    PartRecord* piece = list_a_part(o, 1);
    // The circles that kill at a touch (radius, dx, dy); the last has radius 0.
    const int16_t circles[4][3] = {{26, 35, 0}, {12, 76, -29}, {12, 71, 5}, {0, 99, 40}};
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_EQ(piece->hit_r[k], circles[k][0]) << "circle " << k;
        EXPECT_EQ(piece->hit_dx[k], circles[k][1]) << "circle " << k;
        EXPECT_EQ(piece->hit_dy[k], circles[k][2]) << "circle " << k;
    }
    EXPECT_EQ(piece->hit_r[4], -1);
    EXPECT_EQ(piece->contact_value, 201);
    EXPECT_EQ(piece->bright, 255);
    EXPECT_EQ(list_a_part(o, 0)->contact_value, 0);
    EXPECT_EQ(list_a_part(o, 0)->hit_r[0], 160);
}

// Dropped from just above the view, it lands with its bottom at y 992,
// waits 48 frames with SE_SAW on the last, then races off to the right
// and is gone once beyond the view.
TEST_F(TrainBoss, Area18DropsLandsAndRacesOff)
{
    enter_area(18);
    view_offset_x = -4300.0;
    view_offset_y = -700.0;
    ObjectRecord* o = set_up_point(BOSS_SLOT, 26, 0.0, 0.0, 0);
    EXPECT_DOUBLE_EQ(o->x, 4608.0);
    EXPECT_DOUBLE_EQ(o->y, 700.0 - 276.0);
    int32_t frames = 0;
    while (o->phase == 0 && frames < 200) {
        run_world_frames(1);
        frames++;
    }
    ASSERT_EQ(o->phase, 1);
    EXPECT_DOUBLE_EQ(o->y, 780.0);
    EXPECT_DOUBLE_EQ(o->vy, 0.0);
    run_world_frames(47);
    EXPECT_EQ(se_request_count(SE_SAW), 0);
    EXPECT_DOUBLE_EQ(o->vx, 0.0);
    run_world_frames(1);
    EXPECT_EQ(se_request_count(SE_SAW), 1);
    EXPECT_DOUBLE_EQ(o->vx, 0.0);
    run_world_frames(1);
    EXPECT_DOUBLE_EQ(o->vx, 0.1);
    EXPECT_DOUBLE_EQ(o->aux_d2, 12.0);
    run_world_frames(400);
    EXPECT_EQ(o->state, STATE_FREE);
}

// Landing shakes the screen 40 frames and bursts twice, 48 px to each side
// at the track. Then it throws two sparks a frame (every third frame once it
// races), each from within 20 px of its middle at the track, upward to the
// left (576-704) at 8-13 px a frame, and a flash every other frame; its
// spin speeds up by 1 a frame to 12.
TEST_F(TrainBoss, Area18LandingAndRaceThrowSparksAndSpinUp)
{
    enter_area(18);
    view_offset_x = -4300.0;
    view_offset_y = -700.0;
    ObjectRecord* o = set_up_point(BOSS_SLOT, 26, 0.0, 0.0, 0);
    while (o->phase == 0 && o->ticks < 200) {
        clear_effects();
        shake_length = 0;
        run_world_frames(1);
    }
    ASSERT_EQ(o->phase, 1);
    EXPECT_EQ(shake_length, 40);
    int32_t bursts = 0;
    for (int32_t s = EFFECT_LAYER_FIRST[1]; s < EFFECT_LAYER_FIRST[2]; s++) {
        const EffectRecord& e = effect_pool[s];
        if (e.state == 0 || e.kind != 11 || e.decelerating) continue;
        EXPECT_EQ(e.y, 992.0);
        EXPECT_EQ(std::fabs(e.x - o->x), 48.0);
        bursts++;
    }
    EXPECT_EQ(bursts, 2);
    for (int32_t f = 1; f <= 60; f++) {
        SCOPED_TRACE(::testing::Message() << "frame " << f << " after landing");
        clear_effects();
        int32_t tick = o->ticks;
        double x = o->x, turn = o->angle_f;
        run_world_frames(1);
        int32_t sparks = 0;
        for (const EffectRecord& e : effect_pool) {
            if (e.state == 0 || e.kind != 9) continue;
            sparks++;
            EXPECT_LE(std::fabs(e.x - x), 20.0);
            EXPECT_EQ(e.y, 992.0);
            EXPECT_GE(e.angle, 576);
            EXPECT_LE(e.angle, 704);
            EXPECT_GE(e.speed, 8.0);
            EXPECT_LE(e.speed, 13.0);
        }
        EXPECT_EQ(sparks, f <= 48 || tick % 3 == 0 ? 2 : 0);
        EXPECT_EQ(count_effects(19), tick % 2 == 0 ? 1 : 0) << "flashes";
        EXPECT_EQ(o->aux_d2, f < 12 ? f : 12.0) << "spin speed";
        EXPECT_DOUBLE_EQ(o->angle_f, std::fmod(turn + o->aux_d2, 1024.0));
    }
}

// Out of the race it is freed once past the view's right edge by its half
// width (224); while it exists the clear timer is held at 157.
TEST_F(TrainBoss, Area18LeavesBeyondTheViewAndHoldsTheClearTimer)
{
    enter_area(18);
    view_offset_x = -4300.0;
    view_offset_y = -700.0;
    ObjectRecord* o = set_up_point(BOSS_SLOT, 26, 0.0, 0.0, 0);
    o->phase = 1;
    o->y = 780.0;
    o->counter_a = -1000;   // no race: it stands
    o->x = 640.0 + 4300.0 + 224.0;
    clear_timer = 158;
    run_world_frames(1);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(clear_timer, 157);
    o->x += 0.5;
    run_world_frames(1);
    EXPECT_EQ(o->state, STATE_FREE);
}

// A ring piece kills the player at a touch; the core does not hurt.
TEST_F(TrainBoss, RingPiecesKillAtATouchTheCoreDoesNot)
{
    enter_area(18);
    view_offset_x = -4300.0;
    view_offset_y = -700.0;
    ObjectRecord* o = set_up_point(BOSS_SLOT, 26, 0.0, 0.0, 0);
    o->phase = 1;       // already landed: it stays where it is
    o->y = 780.0;
    o->counter_a = -1000;
    run_world_frames(1);
    place_player(o->x, o->y);
    run_world_frames(1);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
    double cx, cy;
    part_circle_centre(list_a_part(o, 1), 1, &cx, &cy);   // outside the core's circle
    place_player(cx, cy - player_hit_circle_dy(1));
    run_world_frames(1);
    EXPECT_LE(player_hp, 0);
}

class TrainBoss19 : public TrainWorld {
protected:
    void SetUp() override
    {
        TrainWorld::SetUp();
        enter_area(19);
        ride_vx = -12.8;
    }
};

// It walks right at 2.4 px per frame with its bottom on the ground and
// crushes the car it touches, clearing the car's roof cells.
TEST_F(TrainBoss19, WalksRightCrushingCars)
{
    ObjectRecord* car = set_up_cell(410, 24, 30, 5, 0);
    EXPECT_EQ(map_collision[5][31], 1001);
    ObjectRecord* o = set_up_cell(BOSS_SLOT, 25, 10, 7, 0);
    EXPECT_DOUBLE_EQ(o->y, 240.0 + 16.0 - 230.0);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_EQ(o->map_half_w, 8);
    EXPECT_EQ(o->map_down, 230);
    EXPECT_EQ(o->body_half_w, 24);
    EXPECT_EQ(o->body_down, 230);
    run_world_frames(10);
    double x = o->x;
    int16_t turn = o->angle;
    run_world_frames(1);
    EXPECT_NEAR(o->x - x, 2.4, 1e-9);
    EXPECT_EQ(o->angle, (turn + 12) % 1024) << "the body turns with its spinning core";
    EXPECT_NEAR(o->y + o->map_down, TRAIN_FLOOR_Y, 1e-9);
    int32_t frames = 0;
    while (car->state == STATE_ACTIVE && frames < 600) {
        run_world_frames(1);
        frames++;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(map_collision[5][31], 0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

// Past x 7620 it falls; at y 544 it bursts into its second form (layer 1)
// and eight debris objects at 45-degree steps, all counted.
TEST_F(TrainBoss19, FallsAndBurstsIntoSecondFormAndDebris)
{
    ObjectRecord* o = set_up_cell(BOSS_SLOT, 25, 237, 7, 0);
    centre_view_on(7600.0, 300.0);
    int32_t frames = 0;
    double walked_from = 0.0;
    while (o->state != 4 && frames < 100) {
        if (o->state == STATE_ACTIVE) walked_from = o->x;
        shake_length = 0;
        run_world_frames(1);
        frames++;
    }
    ASSERT_EQ(o->state, 4);
    EXPECT_GT(o->x, 7620.0);
    EXPECT_LE(walked_from, 7620.0) << "it walked on past x 7620";
    EXPECT_LT(o->cull_margin, 0.0);
    EXPECT_EQ(shake_length, 64);
    int16_t angle = 0;
    double burst_x = 0.0, burst_y = 0.0, fell_from = 0.0;
    int32_t smoke = 0;
    frames = 0;
    while (o->state == 4 && frames < 200) {
        angle = o->angle;
        burst_x = o->x;
        fell_from = o->y;
        burst_y = o->y + o->vy;   // where this frame's fall takes it
        if (o->ticks % 4 == 0) smoke++;
        clear_effects();
        shake_length = 0;
        run_world_frames(1);
        frames++;
        if (o->state == 4) {
            EXPECT_EQ(count_layer_effects(0, 0), o->ticks % 4 == 1 ? 1 : 0) << "smoke as it falls";
        }
    }
    ASSERT_EQ(o->state, STATE_FREE);
    EXPECT_GT(smoke, 2);
    EXPECT_GE(burst_y, 544.0);
    EXPECT_LT(fell_from, 544.0) << "the burst waited past the first frame at y 544";
    EXPECT_EQ(shake_length, 64);
    int32_t blasts = 0;
    for (int32_t s = EFFECT_LAYER_FIRST[1]; s < EFFECT_LAYER_FIRST[2]; s++) {
        const EffectRecord& e = effect_pool[s];
        if (e.state == 0 || e.kind != 0 || e.decelerating) continue;
        EXPECT_EQ(e.x, burst_x + 64.0);
        EXPECT_EQ(e.y, burst_y - 80.0);
        blasts++;
    }
    EXPECT_EQ(blasts, 1) << "the large burst beside the train";
    ObjectRecord* second = first_object(26);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(second->slot, OBJECT_LAYER_FIRST[1]);
    EXPECT_LT(second->slot, OBJECT_LAYER_FIRST[2]);
    EXPECT_DOUBLE_EQ(second->x, burst_x - 34.0);
    EXPECT_DOUBLE_EQ(second->y, burst_y + 14.0);
    EXPECT_EQ(second->counted, 1);
    EXPECT_EQ(count_objects(27), 8);
    EXPECT_EQ(children_alive, 9);
    // Sixteen pieces of debris at (48 + rand() % 24) / 12.
    EXPECT_TRUE(thrown_debris(16, 4.0, 71.0 / 12));
    // Thrown from 64 px out at the body's turn (668) + 76 and every eighth of
    // a turn on: direction, x and y from the burst point.
    EXPECT_EQ(angle, 668);
    const struct {
        int16_t direction;
        double dx, dy;
    } debris[8] = {{744, -9.3907503651, -63.3072966377}, {872, 38.1247554875, -51.4052820148},
                   {1000, 63.3072966377, -9.3907503651}, {104, 51.4052820148, 38.1247554875},
                   {232, 9.3907503651, 63.3072966377},  {360, -38.1247554875, 51.4052820148},
                   {488, -63.3072966377, 9.3907503651}, {616, -51.4052820148, -38.1247554875}};
    int32_t found = 0;
    for (const auto& k : debris) {
        for (int32_t s = OBJECT_LAYER_FIRST[3]; s < OBJECT_POOL_SIZE; s++) {
            const ObjectRecord& d = object_pool[s];
            if (d.state != STATE_FREE && d.kind == 27 && d.angle_f == k.direction &&
                d.counted == 1) {
                EXPECT_NEAR(d.x, burst_x + k.dx, 1e-6) << "debris thrown at " << k.direction;
                EXPECT_NEAR(d.y, burst_y + k.dy, 1e-6) << "debris thrown at " << k.direction;
                found++;
                break;
            }
        }
    }
    EXPECT_EQ(found, 8);
}

TEST_F(TrainBoss19, NoSecondFormOnceTheAreaIsCleared)
{
    ObjectRecord* o = set_up_cell(BOSS_SLOT, 25, 237, 7, 0);
    area_cleared = 1;
    o->state = STATE_DYING;
    run_world_frames(100);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_objects(26), 0);
    EXPECT_EQ(count_objects(27), 8);
}

// When the form breaks up each ring piece flings exactly one fragment and
// three pieces of debris, and the core bursts into four blasts 80 px out
// from its centre, a quarter turn apart.
TEST_F(TrainBoss19, EachRingPieceFlingsOneFragment)
{
    ObjectRecord* o = set_up_cell(BOSS_SLOT, 25, 100, 20, 0);
    centre_view_on(o->x, o->y);
    run_world_frames(2);
    PartRecord* core = list_a_part(o, 0);
    o->state = STATE_DYING;
    run_world_frames(1);
    clear_effects();
    double cx = core->x, cy = core->y;
    EXPECT_EQ(core->angle, 804.0) << "the core's turn";
    run_world_frames(3);
    EXPECT_EQ(count_objects(28), 16);
    for (int32_t i = 0; i <= 16; i++) EXPECT_EQ(list_a_part(o, i)->state, STATE_FREE);
    EXPECT_TRUE(thrown_debris(48, 4.0, 71.0 / 12));
    // 80 px out along the core's turn 804 and its quarters 36, 292 and 548.
    const double points[4][2] = {{17.5280992125, -78.0561704031}, {78.0561704031, 17.5280992125},
                                 {-17.5280992125, 78.0561704031}, {-78.0561704031, -17.5280992125}};
    int32_t blasts = 0;
    for (const auto& p : points) {
        int32_t here = 0;
        for (const EffectRecord& e : effect_pool)
            here += e.state != 0 && e.kind == 2 && !e.decelerating &&
                    std::fabs(e.x - (cx + p[0])) < 1e-6 && std::fabs(e.y - (cy + p[1])) < 1e-6;
        EXPECT_EQ(here, 1) << "core blasts at " << p[0] << ", " << p[1];
        blasts += here;
    }
    EXPECT_EQ(count_effects(2), 4) << "core blasts anywhere else";
    EXPECT_EQ(blasts, 4);
}

// Debris and fragments leave along their direction, at (100 + rand() % 50)
// percent of 4.8 across and twice 3.2 up or down (the fragments 2.4 and
// 1.6), spin (debris 7 a frame against its rise, fragments 16) and are
// left behind and fall; a fragment smokes every eighth tick.
TEST_F(TrainBoss19, DebrisAndFragmentsAreThrownAlongTheirDirectionThenFall)
{
    struct Case {
        int32_t kind;
        int16_t direction;
        double across, up;   // the factors
        int16_t spin;
        double margin;
    };
    for (Case c : {Case{27, 768, 4.8, 3.2, -7, 48.0}, Case{27, 0, 4.8, 3.2, 7, 48.0},
                   Case{27, 256, 4.8, 3.2, 7, 48.0}, Case{28, 768, 2.4, 1.6, 16, 96.0},
                   Case{28, 0, 2.4, 1.6, 16, 96.0}}) {
        SetUp();
        centre_view_on(1000.0, 300.0);
        ObjectRecord* d = spawn_at(500, c.kind, 1000.0, 300.0, 0);
        d->angle_f = c.direction;
        d->angle = c.direction;
        run_world_frames(1);
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " thrown at " << c.direction);
        EXPECT_EQ(d->view_margin, c.margin);
        double vx = d->vx, vy = d->vy;
        if (c.direction == 0) {
            EXPECT_GE(vx, c.across - 1e-9);
            EXPECT_LE(vx, 1.49 * c.across + 1e-9);
            EXPECT_NEAR(vy, 0.0, 1e-9);
        } else {
            double toward = c.direction == 768 ? -1.0 : 1.0;
            EXPECT_NEAR(vx, 0.0, 1e-9);
            EXPECT_GE(toward * vy, 2.0 * c.up - 1e-9);
            EXPECT_LE(toward * vy, 2.0 * 1.49 * c.up + 1e-9);
        }
        double x = d->x;
        int16_t angle = d->angle;
        std::vector<int32_t> smoke;   // the ticks it smoked on
        for (int32_t f = 0; f < 16; f++) {
            int32_t tick = d->ticks, before = count_effects(3);
            run_world_frames(1);
            if (f == 0) {
                EXPECT_NEAR(d->x - x, vx, 1e-9);
                EXPECT_NEAR(d->vx, vx - (double)0.24f, 1e-9);
                EXPECT_NEAR(d->vy - vy, (double)0.08f, 1e-9);
                EXPECT_EQ(d->angle, (angle + c.spin + 1024) % 1024);
            }
            if (count_effects(3) > before) smoke.push_back(tick);
        }
        const std::vector<int32_t> every_8th = {8, 16}, none = {};
        EXPECT_EQ(smoke, c.kind == 28 ? every_8th : none) << "smoke every eighth tick";
    }
}

}  // namespace
