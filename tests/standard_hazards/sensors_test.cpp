// The wall sensor and the sensor car of set 1 with their heads and
// detection beams, run through the real dispatchers.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t SENSOR_ROW = HAZARD_FLOOR_ROW - 1;

class Sensors : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world();
        standard_set = 1;
    }
    void TearDown() override { reset_hazard_world(); }

    ObjectRecord* sensor(int32_t kind, int16_t parameter, int32_t col = 10, int32_t row = 4)
    {
        ObjectRecord* o = spawn_at_cell(300, kind, col, row, parameter);
        run_object(o, 1);
        return o;
    }
    static PartRecord* head_of(ObjectRecord* o)
    {
        int16_t index = o->kind == 17 ? o->list_b[0] : o->list_a[0];
        return index >= 0 ? &part_pool[index] : nullptr;
    }
    // One frame of the object and of the enemy bullets (the beams run there).
    static void frame(ObjectRecord* o, int32_t n)
    {
        for (int32_t i = 0; i < n; i++) {
            run_object(o, 1);
            update_enemy_bullets(0, 128);
            update_enemy_bullets(128, 256);
        }
    }
    static int32_t beams()
    {
        int32_t n = 0;
        for (const EnemyBulletRecord& b : enemy_bullet_pool)
            if ((b.state == 1 || b.state == 2) && b.kind == 13) n++;
        return n;
    }
};

TEST_F(Sensors, WallSensorSetUpByParameter)
{
    struct Case {
        int16_t parameter;
        int16_t angle;
        double step;
    } cases[] = {{0, 0, 4}, {1, 256, 4}, {3, 768, 4}, {4, 0, -4}, {6, 512, -4}, {7, 768, -4}};
    for (const Case& c : cases) {
        reset_hazard_world();
        standard_set = 1;
        ObjectRecord* o = sensor(17, c.parameter);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->angle, c.angle) << c.parameter;
        EXPECT_EQ(o->hp, 4);
        EXPECT_EQ(o->score, 0);
        EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
        // Out 8 px and hidden 40 px back from the spawn point.
        EXPECT_NEAR(o->aux_d1, 336.0 - 8.0 * cos_at(c.angle), 1e-9);
        EXPECT_NEAR(o->aux_d4, 144.0 - 40.0 * sin_at(c.angle), 1e-9);
        PartRecord* head = head_of(o);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->kind, 17);
        EXPECT_DOUBLE_EQ(head->aux_d1, wrap_angle(c.angle - 256));
        EXPECT_DOUBLE_EQ(head->aux_d2, wrap_angle(c.angle + 256));
        EXPECT_DOUBLE_EQ(head->aux_d3, c.step);
    }
}

// Destroying a sensor starts the alarm, except after the area is cleared.
TEST_F(Sensors, DestroyedSensorRaisesTheAlarm)
{
    for (int32_t kind : {17, 19}) {
        for (uint8_t cleared : {0, 1}) {
            reset_hazard_world();
            standard_set = 1;
            ObjectRecord* o = sensor(kind, 0, 10, kind == 17 ? 4 : SENSOR_ROW);
            area_cleared = cleared;
            o->state = STATE_DYING;
            run_object(o, 1);
            EXPECT_EQ(o->state, STATE_FREE);
            EXPECT_EQ(alarm_timer, cleared ? 0 : 1) << kind << " cleared " << (int)cleared;
        }
    }
}

// The head spawns one beam on the 16th frame of its watch, and a new one
// 16 frames after an alarm ends.
TEST_F(Sensors, WallHeadKeepsOneBeamPerWatch)
{
    ObjectRecord* o = sensor(17, 0);
    PartRecord* head = head_of(o);
    frame(o, 14);
    EXPECT_EQ(beams(), 0);
    frame(o, 1);
    ASSERT_EQ(beams(), 1);
    int32_t slot = -1;
    for (int i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
        if (enemy_bullet_pool[i].kind == 13 && enemy_bullet_pool[i].state != 0) slot = i;
    EXPECT_GE(slot, 128);   // an owner from slot 288 on fills the upper half first
    const EnemyBulletRecord& beam = enemy_bullet_pool[slot];
    EXPECT_EQ(beam.owner, head);
    EXPECT_DOUBLE_EQ(beam.work_j, 16.0);
    EXPECT_EQ(beam.owner_slot, 300);
    EXPECT_EQ(head->bend, 1);
    frame(o, 40);
    EXPECT_EQ(beams(), 1);

    alarm_timer = 5;
    frame(o, 1);
    EXPECT_EQ(head->aux_i3, 0);
    EXPECT_EQ(head->bend, 0);
    EXPECT_EQ(beams(), 0);   // the alarm ended the beam
    alarm_timer = 0;
    frame(o, 15);
    EXPECT_EQ(beams(), 0);
    frame(o, 1);
    EXPECT_EQ(beams(), 1);
    EXPECT_EQ(head->bend, 1);
}

// A beam that finds the bullet pool full is not counted as spawned: the
// head tries again on the next frames instead of staying blind.
TEST_F(Sensors, HeadRetriesABeamThatFoundNoBulletRecord)
{
    for (int32_t kind : {17, 19}) {
        SCOPED_TRACE(kind);
        reset_hazard_world();
        standard_set = 1;
        for (EnemyBulletRecord& b : enemy_bullet_pool) b.state = 2;
        ObjectRecord* o = sensor(kind, 0, 10, kind == 17 ? 4 : SENSOR_ROW);
        PartRecord* head = head_of(o);
        run_object(o, 40);
        EXPECT_EQ(beams(), 0);
        EXPECT_EQ(head->bend, 0);
        enemy_bullet_pool[200].state = 0;
        run_object(o, 1);
        EXPECT_EQ(beams(), 1);
        EXPECT_EQ(enemy_bullet_pool[200].kind, 13);
        EXPECT_EQ(head->bend, 1);
    }
}

TEST_F(Sensors, NoBeamOnceTheAreaIsCleared)
{
    ObjectRecord* o = sensor(17, 0);
    area_cleared = 1;
    run_object(o, 30);
    EXPECT_EQ(beams(), 0);
}

// Once settled the head sweeps 4 per frame to an end of its arc, rests
// there 125 frames and sweeps back.
TEST_F(Sensors, WallHeadSweepsAndRests)
{
    ObjectRecord* o = sensor(17, 0);
    PartRecord* head = head_of(o);
    ASSERT_TRUE(wait_until(
        300, "the head never watched 127 frames", [&] { return head->aux_i3 >= 127; },
        [&] { run_object(o, 1); }));
    EXPECT_DOUBLE_EQ(head->angle, 0.0);
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(head->angle, 4.0);
    run_object(o, 63);
    EXPECT_DOUBLE_EQ(head->angle, 256.0);
    int32_t still = 1;
    while (head->angle == 256.0 && still < 400) {
        run_object(o, 1);
        still++;
    }
    EXPECT_EQ(still, 126);   // the arrival frame and 124 more at the end, then it moves
    EXPECT_DOUBLE_EQ(head->angle, 252.0);
    EXPECT_DOUBLE_EQ(head->base_angle, head->angle);
}

// Other owners of the head sweep a quarter turn from one end of it.
TEST_F(Sensors, HeadOnAnotherOwnerSweepsAQuarter)
{
    struct Case {
        int32_t image;
        int16_t owner_parameter;
        double start, step;
    } cases[] = {{0, 2, 100.0, 4}, {0, 4, 356.0, -4}, {8, 11, 100.0, 4}, {8, 12, 868.0, -4}};
    for (const Case& c : cases) {
        reset_hazard_world();
        standard_set = 1;
        ObjectRecord* owner = make_object(300, 200.0, 100.0);
        owner->kind = 20;
        owner->step = c.owner_parameter;
        PartRecord* head = attached_part(
            attach_part_to_list_b(0, 17, owner, 0.0, 0.0, 100.0, nullptr, c.image));
        ASSERT_NE(head, nullptr) << "the head was not attached";
        update_part(head);
        EXPECT_DOUBLE_EQ(head->angle, c.start) << c.image << "/" << c.owner_parameter;
        EXPECT_DOUBLE_EQ(head->aux_d3, c.step);
        EXPECT_EQ(head->aux_i4, c.image);
        EXPECT_EQ(head->image, 0);
    }
}

// During the alarm a wall sensor slides 32 px back into its wall (against
// the way it looks) and, once in, can no longer be hit; after the alarm it
// slides out again.
TEST_F(Sensors, WallSensorHidesDuringTheAlarm)
{
    struct Case {
        int16_t parameter;
        double back_x, back_y;   // the way into the wall
    } cases[] = {{0, -32.0, 0.0}, {1, 0.0, -32.0}, {2, 32.0, 0.0}, {3, 0.0, 32.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        reset_hazard_world();
        standard_set = 1;
        ObjectRecord* o = sensor(17, c.parameter);
        run_object(o, 10);
        double out_x = o->x, out_y = o->y;
        alarm_timer = 1;
        run_object(o, 1);
        EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);   // still sliding in
        run_object(o, 40);
        EXPECT_NEAR(o->x, out_x + c.back_x, 1e-9);
        EXPECT_NEAR(o->y, out_y + c.back_y, 1e-9);
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        alarm_timer = 0;
        run_object(o, 1);
        EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
        run_object(o, 40);
        EXPECT_NEAR(o->x, out_x, 1e-9);
        EXPECT_NEAR(o->y, out_y, 1e-9);
    }
}

TEST_F(Sensors, CarSetUpFacesByParameter)
{
    for (int16_t parameter : {0, 1}) {
        reset_hazard_world();
        standard_set = 1;
        ObjectRecord* car = sensor(19, parameter, 10, SENSOR_ROW);
        ASSERT_EQ(car->state, STATE_ACTIVE);
        EXPECT_EQ(car->dir_x, parameter ? 1 : -1);
        EXPECT_EQ(car->hp, 4);
        // A large circle on the body and two small ones low at either end.
        const int16_t circles[3][3] = {{10, 0, 0}, {8, -8, 8}, {8, 8, 8}};
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(car->hit_r[i], circles[i][0]) << "circle " << i;
            EXPECT_EQ(car->hit_dx[i], circles[i][1]) << "circle " << i;
            EXPECT_EQ(car->hit_dy[i], circles[i][2]) << "circle " << i;
        }
        EXPECT_EQ(car->hit_r[3], -1);
        EXPECT_DOUBLE_EQ(car->aux_d4, car->aux_d2 + 32.0);
        PartRecord* head = head_of(car);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->bright, 192);
        EXPECT_EQ(head->aux_i4, parameter ? 3 : 0);
        EXPECT_EQ(head->image, parameter ? 3 : 0);
        EXPECT_DOUBLE_EQ(head->base_angle, parameter ? 0.0 : 512.0);
        EXPECT_DOUBLE_EQ(head->x, car->x);   // mounted 6 px up
        EXPECT_DOUBLE_EQ(head->y, car->y - 6.0);
    }
}

// The car waits for its head to settle, drives, stops and sinks during the
// alarm, and drives again only once its head has settled again.
TEST_F(Sensors, CarDrivesSinksAndWaitsForItsHead)
{
    ObjectRecord* car = sensor(19, 1, 10, SENSOR_ROW);
    PartRecord* head = head_of(car);
    frame(car, 10);
    double x0 = car->x;
    EXPECT_EQ(beams(), 1);   // the car's beam comes at once
    ASSERT_TRUE(wait_until(
        300, "the car's head never settled", [&] { return head->aux_i3 >= 128; },
        [&] { run_object(car, 1); }));
    EXPECT_DOUBLE_EQ(car->x, x0);
    run_object(car, 10);
    EXPECT_GT(car->x, x0 + 10.0);
    int32_t wheel = car->counter_a;
    EXPECT_EQ(car->frame, wheel / 3);
    // It rolls at 1.6 a frame; its wheels come round every 12 frames.
    double rolled_from = car->x;
    run_object(car, 1);
    EXPECT_NEAR(car->x - rolled_from, 1.6, 1e-9);
    run_object(car, 11);
    EXPECT_EQ(car->counter_a, wheel);
    for (int32_t f = 0; f < 6; f++) {
        run_object(car, 1);
        EXPECT_NE(car->counter_a, wheel);
    }

    alarm_timer = 1;
    double x1 = car->x;
    double out_y = car->y;
    frame(car, 40);
    EXPECT_DOUBLE_EQ(car->x, x1);
    EXPECT_DOUBLE_EQ(car->y, out_y + 32.0);
    EXPECT_EQ(car->hit_mode, HIT_NEITHER);
    EXPECT_EQ(beams(), 0);

    alarm_timer = 0;
    frame(car, 40);   // back up; the head is still settling, the car rolls out
    EXPECT_DOUBLE_EQ(car->y, out_y);
    EXPECT_EQ(beams(), 1);
    double x2 = car->x;
    EXPECT_NEAR(x2, x1, 2.0);
    frame(car, 20);
    EXPECT_DOUBLE_EQ(car->x, x2);
    ASSERT_TRUE(wait_until(
        300, "the car's head never settled after the alarm", [&] { return head->aux_i3 >= 128; },
        [&] { frame(car, 1); }));
    frame(car, 5);
    EXPECT_GT(car->x, x2);
}

// A car the walk turns back pauses 80 frames, blinks from 64 down to 16 of
// the pause, and turns its head once the pause is down to 20.
TEST_F(Sensors, ReversedCarPausesBlinksAndTurnsItsHead)
{
    put_tile(13, SENSOR_ROW, 1);   // a wall ahead
    put_tile(13, SENSOR_ROW - 1, 1);
    ObjectRecord* car = sensor(19, 1, 10, SENSOR_ROW);
    PartRecord* head = head_of(car);
    for (int i = 0; i < 400 && car->counter_b == 0; i++) run_object(car, 1);
    ASSERT_EQ(car->counter_b, 80);
    EXPECT_EQ(car->dir_x, -1);
    double x0 = car->x;
    int32_t turned_at = -1, turned_tick = -1;
    std::vector<int32_t> lit;   // the pause counts on which it shows lit
    ASSERT_TRUE(wait_until(
        200, "the car's pause never ended", [&] { return car->counter_b <= 0; },
        [&] {
            run_object(car, 1);
            if (car->counter_c == 4) lit.push_back(car->counter_b);
            if (turned_at < 0 && head->mirror_angle != 12) {
                turned_at = car->counter_b;
                turned_tick = head->ticks - 1;   // the tick its routine saw
            }
        }));
    // Lit 4 frames, dark 4, from 64 on; lit again for the last frame at 16.
    EXPECT_EQ(lit, (std::vector<int32_t>{64, 63, 62, 61, 56, 55, 54, 53, 48, 47, 46, 45, 40,
                                         39, 38, 37, 32, 31, 30, 29, 24, 23, 22, 21, 16}));
    // The head steps on every fourth tick of its own: the first such tick
    // with the pause at 20 or below.
    EXPECT_EQ(turned_tick % 4, 0);
    EXPECT_LE(turned_at, 20);
    EXPECT_GT(turned_at, 20 - 4);
    EXPECT_DOUBLE_EQ(car->x, x0);
    ASSERT_TRUE(wait_until(
        100, "the car's head never turned to face left", [&] { return head->aux_i4 == 0; },
        [&] { run_object(car, 1); }));
    EXPECT_DOUBLE_EQ(head->base_angle, 512.0);
    run_object(car, 5);
    EXPECT_LT(car->x, x0);   // drives back the other way
}

// The car's head turns through its four direction images: it keeps its
// image until the car has turned and paused down to 20, then steps every 4
// frames, the two middle images 16 frames each, while the car stands; the
// beam's drawn and mount angles follow the image. It blinks with the car.
TEST_F(Sensors, CarHeadTurnsThroughItsFourImagesWhileTheCarStands)
{
    static const double ANGLE[4] = {512, 0, 0, 0};
    static const double MOUNT[4] = {512, 512, 0, 0};
    struct Case {
        int16_t parameter;
        int32_t wall_col;
        int16_t from, to;
    } cases[] = {{1, 13, 3, 0}, {0, 7, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        reset_hazard_world();
        standard_set = 1;
        put_tile(c.wall_col, SENSOR_ROW, 1);
        put_tile(c.wall_col, SENSOR_ROW - 1, 1);
        ObjectRecord* car = sensor(19, c.parameter, 10, SENSOR_ROW);
        PartRecord* head = head_of(car);
        for (int i = 0; i < 400 && car->counter_b == 0; i++) {
            run_object(car, 1);
            ASSERT_EQ(head->aux_i4, c.from) << "before the turn, frame " << i;
        }
        ASSERT_EQ(car->counter_b, 80);
        std::vector<std::pair<int16_t, int32_t>> runs;   // image, frames shown
        double x0 = car->x;
        bool blinked = false;
        for (int32_t f = 0; f < 160; f++) {
            run_object(car, 1);
            int16_t image = head->aux_i4;
            ASSERT_GE(image, 0);
            ASSERT_LE(image, 3);
            EXPECT_EQ(head->image, image + car->counter_c) << f;
            blinked |= car->counter_c != 0;
            EXPECT_DOUBLE_EQ(head->angle, ANGLE[image]) << f;
            EXPECT_DOUBLE_EQ(head->base_angle, MOUNT[image]) << f;
            if (image == 1 || image == 2) {
                EXPECT_DOUBLE_EQ(car->x, x0) << f;
            }
            if (runs.empty() || runs.back().first != image) runs.push_back({image, 0});
            runs.back().second++;
        }
        EXPECT_TRUE(blinked);
        ASSERT_EQ(runs.size(), 4u);
        int16_t step = c.to > c.from ? 1 : -1;
        for (int32_t n = 0; n < 4; n++) EXPECT_EQ(runs[n].first, c.from + n * step) << n;
        EXPECT_EQ(runs[1].second, 16);
        EXPECT_EQ(runs[2].second, 16);
        EXPECT_NE(car->x, x0);   // then it drives off the other way
        EXPECT_EQ(car->x < x0, c.to == 0);
    }
}

// A car that has not turned keeps its head's image whenever the head
// settles, also after an alarm that ran from its start.
TEST_F(Sensors, CarHeadKeepsItsImageUntilTheCarTurns)
{
    for (int16_t parameter : {0, 1}) {
        for (int32_t alarm_frames : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "parameter " << parameter << ", alarm "
                                            << alarm_frames);
            reset_hazard_world();
            standard_set = 1;
            alarm_timer = 1;
            ObjectRecord* car = sensor(19, parameter, 20, SENSOR_ROW);
            PartRecord* head = head_of(car);
            for (int32_t f = 1; f < alarm_frames; f++) run_object(car, 1);
            alarm_timer = 0;
            for (int32_t f = 0; f < 200 && car->counter_b == 0; f++) {
                double x0 = car->x;
                int32_t wheel = car->counter_a;
                run_object(car, 1);
                ASSERT_EQ(head->aux_i4, parameter ? 3 : 0) << f;
                if (car->x != x0) {   // its wheels turn the way it drives
                    EXPECT_EQ(car->counter_a, (wheel + car->dir_x + 12) % 12) << f;
                }
            }
        }
    }
}
