// The allied air strike of area 38: the aircraft that waits for the call,
// its cannon, the bomb and the explosion that tells the wall it has hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/shake.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

constexpr int32_t FRIEND = 26, EXPLOSION = 29;
constexpr int AIRCRAFT_SLOT = 160;

class Area38Strike : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        se_volume = 100;
        se_handles[SE_STRIKE_JET] = se_handles[SE_RIFLE] = 1;
    }
    void clear_sounds()
    {
        for (int i = 0; i < SE_SLOT_COUNT; i++) se_requests[i] = se_cooldowns[i] = 0;
    }
    // Runs the aircraft and the layer-0 reserved top (flashes and shells).
    void frame(ObjectRecord* aircraft)
    {
        for (int s = AREA38_LAYER0_SPLIT; s < OBJECT_LAYER_FIRST[1]; s++) {
            if (object_pool[s].state != STATE_FREE && s != AIRCRAFT_SLOT)
                update_object(&object_pool[s], s);
        }
        if (aircraft->state != STATE_FREE) update_object(aircraft, AIRCRAFT_SLOT);
        for (int s = OBJECT_LAYER_FIRST[3]; s < OBJECT_POOL_SIZE; s++) {
            if (object_pool[s].state != STATE_FREE) update_object(&object_pool[s], s);
        }
    }
};

TEST_F(Area38Strike, AircraftWaitsOffScreenUntilCalled)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, FRIEND, 0, 0, 6);
    view_offset_x = -1000;
    run_object(a);
    EXPECT_EQ(a->list_a_count, 3);
    EXPECT_DOUBLE_EQ(a->y, 600.0);
    clear_sounds();
    for (int f = 0; f < 50; f++) frame(a);
    EXPECT_EQ(a->state, STATE_ACTIVE);
    EXPECT_EQ(a->ticks, 1);  // held at 0 by the routine, raised after it
    EXPECT_DOUBLE_EQ(a->x, 1000 - 224.0);
    EXPECT_EQ(count_area38_objects(FRIEND, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 1);  // no flash
    EXPECT_EQ(se_requests[SE_STRIKE_JET], 0);

    // The wall calls during a frame after the aircraft has run: the next
    // frame is the aircraft's first with tick 1.
    area_event_state = 1;
    frame(a);
    EXPECT_EQ(se_requests[SE_STRIKE_JET], 1);
    EXPECT_DOUBLE_EQ(a->x, 1000 - 224.0 + 8.0) << "its first move, 8 a frame";
    EXPECT_EQ(count_area38_objects(FRIEND, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 1);
    for (int f = 0; f < 4; f++) frame(a);
    EXPECT_EQ(count_area38_objects(FRIEND, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1], 7), 1);  // at tick 4
}

struct Shell {
    int frame;
    double x, y;
    bool operator==(const Shell& s) const { return frame == s.frame && x == s.x && y == s.y; }
};

std::ostream& operator<<(std::ostream& out, const Shell& s)
{
    return out << "frame " << s.frame << " at (" << s.x << ", " << s.y << ")";
}

// The aircraft's tick 4, 9, 14, ... puts a flash at its nose (83 ahead, 6
// up); the flash puts out a shell where it stands on its first frame, and
// the shell flies 28 a frame from the next.
TEST_F(Area38Strike, CannonShellsSweepAheadAndRecordTheFurthestPoint)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, FRIEND, 0, 0, 6);
    run_object(a);
    area_event_state = 1;
    std::vector<Shell> shells, expected;
    std::vector<double> aircraft_x;
    std::vector<bool> seen(OBJECT_POOL_SIZE, false);
    for (int f = 0; f < 30; f++) {
        frame(a);
        aircraft_x.push_back(a->x);
        for (int s = AREA38_LAYER0_SPLIT; s < OBJECT_LAYER_FIRST[1]; s++) {
            const ObjectRecord& o = object_pool[s];
            if (o.state == STATE_FREE || o.kind != FRIEND || o.frame != 11 || seen[s]) continue;
            seen[s] = true;
            shells.push_back({f, o.x, o.y});
        }
    }
    for (int f = 4; f < 30; f += 5) expected.push_back({f, aircraft_x[f - 1] + 83, a->y - 6});
    EXPECT_EQ(shells, expected);
    // The first shell is furthest: 25 frames out at 28 (the aircraft makes 8).
    EXPECT_DOUBLE_EQ(area_scratch_c[1], expected[0].x + 25 * 28.0) << "the furthest point";
    // A shell is freed past 4864; the furthest point stays.
    ObjectRecord* s = new_area38_object(170, FRIEND, 4850, 600, 11);
    run_object(s, 2);
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_DOUBLE_EQ(area_scratch_c[1], 4878.0);
    ObjectRecord* t = new_area38_object(171, FRIEND, 100, 600, 11);
    run_object(t, 2);
    EXPECT_DOUBLE_EQ(area_scratch_c[1], 4878.0);
}

TEST_F(Area38Strike, StrikeDropsItsBombAndTheExplosionHitsTheWall)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, FRIEND, 0, 0, 6);
    run_object(a);
    area_event_state = 1;
    PartRecord* bomb = &part_pool[a->list_a[2]];
    int f = 0;
    while (a->step < 2 && f < 2000) {
        view_offset_x = 320 - a->x;
        frame(a);
        f++;
    }
    ASSERT_EQ(a->step, 2);
    EXPECT_GT(a->x, 4100);
    int hover = 0;
    while (bomb->aux_s1 == 0 && hover < 100) {
        frame(a);
        hover++;
    }
    EXPECT_EQ(hover, 50);
    int explosions = 0;
    for (int n = 0; n < 800 && area_event_state < 2; n++) {
        frame(a);
        explosions = count_area38_objects(EXPLOSION, OBJECT_LAYER_FIRST[3], OBJECT_POOL_SIZE);
        EXPECT_LE(explosions, 1);
    }
    EXPECT_EQ(area_event_state, 2);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 4);
    for (int n = 0; n < 100; n++) frame(a);
    EXPECT_EQ(bomb->state, STATE_FREE);
    EXPECT_EQ(count_area38_objects(EXPLOSION), 0);
    EXPECT_EQ(a->step, 3);
}

// The whole run, frame by frame: 8 a frame in, braking 0.1 a frame, a
// 201-frame hover sinking at up to 0.2, then away up and right, 0.2 a frame
// faster; a muzzle flash every 5th frame at the nose; the bomb falls 1.6 a
// frame for 40 frames, brakes 0.1 a frame and its rocket reaches 9.6.
TEST_F(Area38Strike, AircraftAndBombFlyTheirProfile)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, FRIEND, 0, 0, 6);
    run_object(a);
    area_event_state = 1;
    PartRecord* jet = &part_pool[a->list_a[0]];
    PartRecord* bomb = &part_pool[a->list_a[2]];
    int braking = 0, hovering = 0, falling = 0, bomb_braking = 0;
    double hover_speed = 0.0, rocket_top = 0.0;
    std::vector<int32_t> jet_images, flash_ticks, beats;
    for (int f = 0; f < 3000 && a->step < 3; f++) {
        view_offset_x = 320 - a->x;
        int32_t tick = a->ticks;
        frame(a);
        // The beat while it flies in or brakes (the step the frame ended on).
        if (a->step <= 1 && tick % 5 == 4) beats.push_back(tick);
        if (a->step == 1) braking++;
        if (a->step == 2) hovering++;
        if (a->step == 2 && a->counter_a == 100) hover_speed = a->aux_d0;
        if (jet_images.size() < 18) jet_images.push_back(jet->image);
        for (int s = AREA38_LAYER0_SPLIT; s < OBJECT_LAYER_FIRST[1]; s++) {
            ObjectRecord& o = object_pool[s];
            if (o.state != STATE_NEW || o.kind != FRIEND || o.frame != 7) continue;
            flash_ticks.push_back(tick);
            EXPECT_DOUBLE_EQ(o.x, a->x + 83) << "flash at the nose";
            EXPECT_DOUBLE_EQ(o.y, a->y - 6) << "flash at the nose";
        }
        if (bomb->aux_s1 == 1) {
            // Let go at the end of its first frame; falling from the next.
            if (falling++ > 0) { EXPECT_DOUBLE_EQ(bomb->offset_y, 1.6) << "bomb's fall"; }
        }
        if (bomb->aux_s1 == 2) bomb_braking++;
        if (bomb->aux_s1 == 3) rocket_top = std::max(rocket_top, bomb->aux_d0);
    }
    ASSERT_GT(beats.size(), 100u) << "it flies in for over 500 frames";
    EXPECT_EQ(flash_ticks, beats) << "a flash on every fifth tick from 4 until it hovers";
    EXPECT_EQ(jet_images, (std::vector<int32_t>{-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 2, 2, 2, 3}))
        << "jet images, looping 2 and 3";
    EXPECT_EQ(braking, 81) << "8 to 0 at 0.1 a frame (eighty steps leave a sliver)";
    EXPECT_EQ(hovering, 201) << "hover length";
    EXPECT_DOUBLE_EQ(hover_speed, 0.2) << "hover sink";
    ASSERT_EQ(a->step, 3);
    EXPECT_DOUBLE_EQ(a->angle_f, 900.0);
    double speed = a->aux_d0;
    for (int f = 0; f < 20; f++) {
        frame(a);
        if (bomb->state != STATE_FREE && bomb->aux_s1 == 3) rocket_top = std::max(rocket_top, bomb->aux_d0);
        if (bomb->state != STATE_FREE && bomb->aux_s1 == 2) bomb_braking++;
    }
    EXPECT_NEAR(a->aux_d0 - speed, 20 * 0.2, 1e-9) << "leaving acceleration";
    EXPECT_DOUBLE_EQ(jet->angle, 448.0) << "jet turned as it climbs away";
    for (int f = 0; f < 600 && bomb->state != STATE_FREE; f++) {
        frame(a);
        if (bomb->state != STATE_FREE && bomb->aux_s1 == 2) bomb_braking++;
        if (bomb->state != STATE_FREE && bomb->aux_s1 == 3) rocket_top = std::max(rocket_top, bomb->aux_d0);
    }
    EXPECT_EQ(falling, 40) << "bomb's fall length";
    EXPECT_EQ(bomb_braking, 16) << "1.6 to 0 at 0.1 a frame";
    EXPECT_DOUBLE_EQ(rocket_top, 9.6) << "rocket's top speed";
}

// The muzzle flash plays on every third frame from image 7 and goes after
// image 10; the shell it puts out flies 28 a frame.
TEST_F(Area38Strike, MuzzleFlashPlaysItsImagesThenGoes)
{
    ObjectRecord* flash = new_area38_object(170, FRIEND, 1000, 600, 7);
    run_object(flash);
    std::vector<int16_t> images;
    for (int f = 0; f < 20 && flash->state != STATE_FREE; f++) {
        run_object(flash);
        images.push_back(flash->state == STATE_FREE ? -1 : flash->frame);
    }
    EXPECT_EQ(images, (std::vector<int16_t>{7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, -1}))
        << "its images by frame, -1 once freed";
    ObjectRecord* shell = new_area38_object(171, FRIEND, 1000, 600, 11);
    run_object(shell);
    run_object(shell);
    EXPECT_DOUBLE_EQ(shell->x, 1028.0);
}

// The explosion steps an image every 6 frames; its third image tells the
// wall the strike has hit.
TEST_F(Area38Strike, ExplosionTellsTheWallOnItsThirdImage)
{
    area_event_state = 1;
    ObjectRecord* e = new_area38_object(OBJECT_LAYER_FIRST[3], EXPLOSION, 1000, 600, 0);
    run_object(e);
    int frames = 0;
    while (area_event_state < 2 && frames < 100) {
        run_object(e);
        frames++;
    }
    EXPECT_EQ(frames, 18);
}

}  // namespace
