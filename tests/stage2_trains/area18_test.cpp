// Area 18: the chained platforms and the train that carries the player off
// and calls in the train boss.
#include "core/area_events.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "stage2_trains/trains_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t PLATFORM_SLOT = 390;
constexpr int32_t AREA18_CAR_SLOT = 400;

class Area18 : public TrainWorld {
protected:
    void SetUp() override
    {
        TrainWorld::SetUp();
        enter_area(18);
    }
};

TEST_F(Area18, PlatformHangsOnTwoChainsAsASolidObject)
{
    ObjectRecord* o = set_up_point(PLATFORM_SLOT, 24, 500.0, 150.0, 0);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->obj_class, CLASS_SOLID);
    EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(o->map_half_w, 48);
    EXPECT_EQ(o->map_up, 16);
    EXPECT_EQ(o->map_down, 12);
    EXPECT_EQ(o->body_half_w, 48);
    EXPECT_GE(o->solid_index, 0);
    ASSERT_EQ(o->list_b_count, 2);
    for (int32_t i = 0; i < 2; i++) EXPECT_EQ(list_b_part(o, i)->kind, 27);
    run_world_frames(30);
    EXPECT_DOUBLE_EQ(o->y, 150.0);
    // The chains hang from 40 px to each side, 144 above.
    EXPECT_DOUBLE_EQ(list_b_part(o, 0)->x, 460.0);
    EXPECT_DOUBLE_EQ(list_b_part(o, 0)->y, 6.0);
    EXPECT_DOUBLE_EQ(list_b_part(o, 1)->x, 540.0);
    EXPECT_DOUBLE_EQ(list_b_part(o, 1)->y, 6.0);
    EXPECT_EQ(se_request_count(SE_PLATFORM_DROP), 0);
}

// Stepping on it, or an object spawned by it, makes it fall; the chains
// break into eight links each and the platform drops, speeding up to 4.8.
TEST_F(Area18, PlatformFallsWhenSteppedOnOrWhenItHasAChild)
{
    for (int32_t trigger = 0; trigger < 2; trigger++) {
        SetUp();
        ObjectRecord* o = set_up_point(PLATFORM_SLOT, 24, 500.0, 150.0, 0);
        if (trigger == 0) {
            player_platform = PLATFORM_SLOT;
        } else {
            ObjectRecord* child = spawn_at(200, 20, 100.0, 100.0, 0);
            child->parent_id = PLATFORM_SLOT;
            child->state = STATE_ACTIVE;
        }
        run_world_frames(1);
        player_platform = -1;
        EXPECT_EQ(o->phase, 1) << trigger;
        EXPECT_EQ(se_request_count(SE_PLATFORM_DROP), 1) << trigger;
        run_world_frames(2);
        EXPECT_EQ(count_effects(30), 16) << trigger;
        EXPECT_EQ(list_b_part(o, 0)->state, STATE_FREE) << trigger;
        double y = o->y;
        run_world_frames(1);
        EXPECT_NEAR(o->y - y, 0.3, 1e-9) << trigger;
        run_world_frames(200);
        EXPECT_EQ(o->state, STATE_FREE) << trigger;
    }
}

// A train of three: coupling piece, riding car (variant 2), plain car.
class Ride : public Area18 {
protected:
    ObjectRecord* coupling = nullptr;
    ObjectRecord* rider = nullptr;
    ObjectRecord* plain = nullptr;
    void SetUp() override
    {
        Area18::SetUp();
        coupling = set_up_point(AREA18_CAR_SLOT, 25, 4300.0, 240.0, 1);
        rider = set_up_point(AREA18_CAR_SLOT + 1, 25, 4500.0, 240.0, 2);
        plain = set_up_point(AREA18_CAR_SLOT + 2, 25, 4700.0, 240.0, 0);
        place_player(4400.0, 200.0);
        player_motion = 0;
        centre_view_on(4400.0, 200.0);
    }
    void put_player(double x)
    {
        place_player(x, 200.0);
        player_motion = 0;
        centre_view_on(x, 200.0);
    }
};

TEST_F(Ride, CarsSetUp)
{
    EXPECT_DOUBLE_EQ(rider->y, 224.0);
    EXPECT_DOUBLE_EQ(rider->aux_d1, 224.0);
    EXPECT_EQ(rider->frame, 0);
    EXPECT_EQ(rider->list_a_count, 4);
    EXPECT_EQ(rider->map_half_w, 96);
    EXPECT_EQ(rider->map_up, 16) << "the deck the player stands on";
    EXPECT_EQ(rider->map_down, 12);
    EXPECT_LT(rider->cull_margin, 0.0);
    EXPECT_EQ(coupling->frame, 2);
    EXPECT_DOUBLE_EQ(coupling->x, 4284.0);
    EXPECT_EQ(coupling->list_a_count, 0);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 4448.0);
    EXPECT_DOUBLE_EQ(area_scratch_a[1], 4512.0);
}

// Beyond 4512 the train does not start until the player has stood on the
// ground at or beyond 4448 with the ride still unarmed.
TEST_F(Ride, TrainStartsOnlyOnceArmedAndThenAcceleratesTogether)
{
    put_player(4520.0);
    player_motion = 1;
    run_world_frames(3);
    EXPECT_EQ(area_event_state, -1);
    player_motion = 0;
    area_event_state = -1;
    put_player(4440.0);
    player_x = 4448.0 - player_hit_dx[0] - 0.5;
    run_world_frames(1);
    EXPECT_EQ(area_event_state, -1) << "armed short of 4448";
    player_x = 4448.0 - player_hit_dx[0];
    run_world_frames(1);
    EXPECT_EQ(area_event_state, 0) << "not armed at 4448";
    EXPECT_DOUBLE_EQ(rider->vx, 0.0);
    put_player(4520.0);
    run_world_frames(1);
    EXPECT_DOUBLE_EQ(rider->vx, 0.1);
    EXPECT_DOUBLE_EQ(plain->vx, 0.1);
    EXPECT_DOUBLE_EQ(coupling->vx, 0.1);
    run_world_frames(100);
    EXPECT_DOUBLE_EQ(rider->vx, 4.8);
    EXPECT_EQ(se_request_count(SE_TRAIN_START), 1);
    EXPECT_EQ(count_objects(26), 0);
}

TEST_F(Ride, PlayerCarriedOutOfViewCallsTheBossOnceAndHoldsTheClearTimer)
{
    area_event_state = 0;
    put_player(4520.0);
    run_world_frames(1);
    clear_timer = 200;
    place_player(5000.0, 200.0);   // the camera stopped; the player rode on out of it
    view_offset_x = -4300.0;
    run_world_frames(1);
    EXPECT_EQ(area_event_state, 2);
    EXPECT_EQ(rider->step, 1);
    ObjectRecord* boss = first_object(26);
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(boss->slot, OBJECT_LAYER_FIRST[3]);
    EXPECT_EQ(boss->counted, 0);
    EXPECT_EQ(clear_timer, 157);
    run_world_frames(5);
    EXPECT_EQ(count_objects(26), 1);
}

// With layer 3's normal range full the riding car places no boss and does
// not count it as called: the boss comes on the first frame a slot is free,
// and only once.
TEST_F(Ride, BossIsCalledOnceASlotIsFree)
{
    area_event_state = 0;
    put_player(4520.0);
    run_world_frames(1);
    for (int32_t s = OBJECT_LAYER_FIRST[3]; s < layer3_reserve; s++)
        if (object_pool[s].state == STATE_FREE) make_object(s, 4000.0, 240.0);
    place_player(5000.0, 200.0);
    view_offset_x = -4300.0;
    run_world_frames(3);
    EXPECT_EQ(area_event_state, 2);
    EXPECT_EQ(rider->step, 0);
    EXPECT_EQ(count_objects(26), 0);
    object_pool[layer3_reserve - 1].state = STATE_FREE;
    run_world_frames(1);
    EXPECT_EQ(rider->step, 1);
    EXPECT_EQ(count_objects(26), 1);
    run_world_frames(5);
    EXPECT_EQ(count_objects(26), 1);
}

// The mech leaps from the riding car over the goal line (the clear already
// counting) and leaves the view in mid-air, at x 5000, before it lands: the
// area's event holds it there. The cars leave only once it stands and hold
// the clear timer while they are there; a mech destroyed in that leap has
// to burst for the game-over count to start.
TEST_F(Ride, MechHeldOutOfViewInMidAirStillEndsTheArea)
{
    struct Case {
        const char* name;
        bool destroyed;
    } cases[] = {{"alive: the train leaves and the clear runs on", false},
                 {"destroyed: the wreck bursts and the game is over", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        area_event_state = 1;   // armed, its hop done
        area_cleared = 1;
        clear_timer = 100;
        scroll_limit_right = 4940;
        place_player(5000.0, 150.0);
        view_offset_x = 640.0 - scroll_limit_right;
        player_motion = 3;
        quit_requested = 0;
        area_end_reason = AREA_END_NONE;
        if (c.destroyed) damage_player(DAMAGE_KILL);
        auto ended = [] {
            return clear_timer >= CLEAR_TIMER_BOOK || area_end_reason == AREA_END_GAME_OVER;
        };
        ASSERT_TRUE(wait_until(1000, "the area never ended", ended, [] {
            player_frame_start();
            run_world_frame();
            move_player();
            run_area_event(18);
            update_clear_timer();
        }));
        EXPECT_EQ(ride_mode, 2);
        EXPECT_EQ(area_end_reason, c.destroyed ? AREA_END_GAME_OVER : AREA_END_NONE);
        if (!c.destroyed) {
            EXPECT_EQ(count_objects(25), 0);
        }
    }
}

TEST_F(Ride, CarsAreFreedBeyondTheRightScrollLimit)
{
    scroll_limit_right = 4500;
    run_world_frames(1);
    EXPECT_EQ(coupling->state, STATE_ACTIVE);
    EXPECT_EQ(rider->state, STATE_ACTIVE);
    EXPECT_EQ(plain->state, STATE_FREE);
}

}  // namespace
