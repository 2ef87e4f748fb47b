// The carriers of areas 13 and 24: the first brings the platform and drops
// the lift controller, the platform lowers with the carriers' drift, the mech
// walks off (13) or on (24), the platform rises and the second carrier's exit
// ends the area.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"

static PartRecord* platform_of(ObjectRecord* carrier)
{
    if (carrier->list_a_count < 1 || carrier->list_a[0] < 0) return nullptr;
    PartRecord* p = &part_pool[carrier->list_a[0]];
    return p->state != STATE_FREE && p->owner == carrier ? p : nullptr;
}

// What a scripted run of the lift scene saw.
struct LiftRun {
    int32_t controller_slot = -1;
    double controller_start_y = 0.0;
    double lowering_step = 0.0;      // the controller's move on a frame while lowering
    double player_at_set_up_x = 0.0, player_at_set_up_y = 0.0;
    int32_t rising_sounds = 0;
    bool freed_before_flash = false;
    bool left_before_flash = false;   // the lift ended or a carrier climbed before the flash
    double highest_controller_y = 1e9;
    bool platform_freed_with_lift = false;
    int16_t ride_mode_when_freed = -1;
    double second_y_when_cleared = 0.0;
};

// Runs the scene, standing in for the player's scripted walking and for the
// area progress, which answers the controller's 0 with 1 a few frames later;
// in area 24 the flash is raised by hand from flash_from frames on.
static LiftRun run_lift_scene(int16_t area, int32_t flash_from)
{
    reset_scenery_world(area, 100.0, 200.0);
    ObjectRecord* first = spawn_at(10, 24, 300.0, 100.0, 0);
    ObjectRecord* second = spawn_at(11, 25, 300.0, 100.0, 0);
    run_world_frame();
    LiftRun r;
    ObjectRecord* controller = nullptr;
    int32_t answer_at = -1;
    for (int32_t frame = 1; frame < 3000 && !area_cleared; frame++) {
        double before_y = controller ? controller->y : 0.0;
        int32_t sounds_before = se_request_count(SE_LIFT_MOTOR);
        bool rising = controller && controller->state == STATE_ACTIVE && controller->phase == 2;
        run_world_frame();
        if (!controller && (controller = find_live_object(26)) != nullptr) {
            r.controller_slot = controller->slot;
            r.controller_start_y = controller->y;
            r.player_at_set_up_x = player_x;
            r.player_at_set_up_y = player_y;
        } else if (controller && controller->phase == 0 && controller->ticks == 20) {
            r.lowering_step = controller->y - before_y;
        }
        if (rising) r.rising_sounds += se_request_count(SE_LIFT_MOTOR) - sounds_before;
        if (controller && controller->state == STATE_ACTIVE) {
            if (controller->y < r.highest_controller_y) r.highest_controller_y = controller->y;
            if (lift_height > 9000.0 || first->vy < -0.12 || second->vy < -0.08)
                r.left_before_flash = true;
        }
        if (controller && controller->phase == 1 && controller->ticks > 0 &&
            se_request_count(SE_LIFT_MOTOR) != sounds_before)
            ADD_FAILURE() << "the motor sounded while the platform waited";
        player_x += player_vx;
        if (area_event_state == 0 && answer_at < 0) answer_at = frame + 30;
        if (frame == answer_at) area_event_state = 1;
        if (area == 24 && flash_from >= 0 && frame >= flash_from && screen_tint_level < 255)
            screen_tint_level++;
        if (controller && controller->state == STATE_FREE && r.ride_mode_when_freed < 0) {
            r.ride_mode_when_freed = ride_mode;
            r.freed_before_flash = screen_tint_level != 255;
            run_world_frame();
            r.platform_freed_with_lift = platform_of(first) == nullptr;
        }
    }
    r.second_y_when_cleared = second->y;
    return r;
}

TEST(StageTwoCarriers, SetUpOfBothCarriers)
{
    struct Case {
        int16_t area;
        int16_t ride_mode;
    };
    for (const Case c : {Case{13, 2}, Case{24, 1}}) {
        reset_scenery_world(c.area);
        ObjectRecord* first = spawn_at(10, 24, 300.0, 100.0, 0);
        ObjectRecord* second = spawn_at(11, 25, 300.0, 100.0, 0);
        run_world_frame();
        EXPECT_EQ(first->x, 316.0);
        EXPECT_EQ(first->y, -496.0);
        EXPECT_EQ(first->vy, 2.4);
        EXPECT_EQ(first->cull_margin, -1.0);
        EXPECT_EQ(ride_mode, c.ride_mode);
        EXPECT_EQ(scroll_limit_top, 16);
        ASSERT_NE(platform_of(first), nullptr);
        EXPECT_EQ(platform_of(first)->kind, 24);
        EXPECT_EQ(second->x, 284.0);
        EXPECT_EQ(second->y, -128.0);
        EXPECT_EQ(second->vy, 1.6);
        EXPECT_EQ(area_scratch_a[0], 2.4);
        EXPECT_EQ(area_scratch_a[1], 0.06);
        EXPECT_EQ(area_scratch_b[0], 0.12);
    }
}

TEST(StageTwoCarriers, OpeningSceneLowersTheMechAndEndsTheArea)
{
    LiftRun r = run_lift_scene(13, -1);
    ASSERT_GE(r.controller_slot, OBJECT_LAYER_FIRST[3]);
    EXPECT_LT(r.controller_slot, 600);
    EXPECT_EQ(r.controller_start_y, 128.0);
    // The mech arrives on the platform, 128 px above the controller.
    EXPECT_EQ(r.player_at_set_up_y, 0.0);
    EXPECT_EQ(r.player_at_set_up_x, 316.0);
    // Lowering at 1.6 less the carrier's upward drift of 0.12.
    EXPECT_NEAR(r.lowering_step, 1.48, 1e-9);
    EXPECT_EQ(se_request_count(SE_LIFT_MOTOR), 2);  // once down, once up
    EXPECT_EQ(r.rising_sounds, 0);          // the rising one came on entering the step
    EXPECT_EQ(r.ride_mode_when_freed, 1);
    EXPECT_TRUE(r.platform_freed_with_lift);
    EXPECT_EQ(lift_height, 9999.0);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
    EXPECT_LT(r.second_y_when_cleared, -128.0);
    EXPECT_GE(r.second_y_when_cleared, -128.0 - 1.6) << "where the second carrier ends the area";
    ObjectRecord* second = &object_pool[11];
    EXPECT_EQ(second->phase, 3);
    EXPECT_EQ(object_pool[10].vy, -2.4);   // climbed away at full speed
}

TEST(StageTwoCarriers, ClosingSceneWaitsForTheFlash)
{
    LiftRun r = run_lift_scene(24, 1200);
    EXPECT_EQ(r.player_at_set_up_x, 100.0);   // the mech is not moved at set-up
    EXPECT_FALSE(r.freed_before_flash);
    EXPECT_FALSE(r.left_before_flash);
    // It waited at the top, drifting only with the carrier.
    EXPECT_GT(r.highest_controller_y, 0.0);
    EXPECT_LT(r.highest_controller_y, 128.0);
    EXPECT_EQ(r.ride_mode_when_freed, 2);
    EXPECT_TRUE(r.platform_freed_with_lift);
    EXPECT_EQ(r.rising_sounds, 113) << "one each time the cooldown allows, up to the flash";
    EXPECT_EQ(area_cleared, 1);
    // Cleared on the frame the second carrier climbs over y -64, at most 1.6
    // a frame.
    EXPECT_LT(r.second_y_when_cleared, -64.0);
    EXPECT_GE(r.second_y_when_cleared, -64.0 - 1.6) << "where the second carrier ends the area";
}

TEST(StageTwoCarriers, ClosingSceneWalksTheMechAboard)
{
    // Walked 3 px a frame from 38, the mech stands at 128 on one frame and
    // at 131 on the next.
    reset_scenery_world(24, 38.0, 200.0);
    spawn_at(10, 24, 300.0, 100.0, 0);
    spawn_at(11, 25, 300.0, 100.0, 0);
    ObjectRecord* controller = nullptr;
    double opened_at = -1.0;   // where the mech stood on the frame the event opened
    for (int32_t frame = 0; frame < 1000; frame++) {
        double x = player_x;
        run_world_frame();
        player_x += player_vx;
        if (!controller) controller = find_live_object(26);
        if (area_event_state == 0 && opened_at < 0.0) opened_at = x;
        if (controller && controller->phase == 2) break;
    }
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->phase, 2);
    EXPECT_EQ(opened_at, 131.0) << "the event opens on the first frame past x 128";
    EXPECT_EQ(player_x, 416.0);
    EXPECT_EQ(player_vx, 0.0);
}

// With no free slot for the lift controller the carrier keeps drifting in
// its braking step and drops the controller once a slot is free.
TEST(StageTwoCarriers, NoControllerSlotHoldsTheCarrierUntilOneIsFree)
{
    for (int16_t area : {13, 24}) {
        SCOPED_TRACE(area);
        reset_scenery_world(area);
        fill_normal_range(3);
        ObjectRecord* first = spawn_at(10, 24, 300.0, 100.0, 0);
        for (int32_t frame = 0; frame < 600; frame++) run_world_frame();
        EXPECT_EQ(find_live_object(26), nullptr);
        EXPECT_EQ(first->phase, 1);
        EXPECT_EQ(first->vy, -0.12);
        EXPECT_EQ(area_scratch_b[1], -0.12);

        object_pool[OBJECT_LAYER_FIRST[3]].state = STATE_FREE;
        run_world_frame();
        EXPECT_EQ(first->phase, 2);
        ObjectRecord* controller = find_live_object(26);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->slot, OBJECT_LAYER_FIRST[3]);
        EXPECT_EQ(controller->y, 128.0);
    }
}
