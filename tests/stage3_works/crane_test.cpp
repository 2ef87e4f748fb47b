// Area 26's crane: the carriage guarded by three armour blocks, its run to
// the stop, the arm script and the load whose drop opens the way on.
#include "stage3_works/works_fixture.h"

#include <vector>

#include "core/game_state.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t KIND_CRANE = 24;
constexpr int32_t PART_SEGMENT = 24;
constexpr int32_t PART_LOAD = 25;
constexpr int32_t PART_BLOCK = 27;
constexpr int32_t RUN_FRAMES = 162;     // 96 frames gathering speed by 0.05, then at 4.8
constexpr int32_t FALL_FRAMES = 122;    // from the release until the load has fallen 128 px

class Crane : public Works {
protected:
    ObjectRecord* crane = nullptr;
    void SetUp() override
    {
        Works::SetUp();
        crane = set_up_at(KIND_CRANE, 200.0, 120.0);
        run_object(crane, 1);  // the parts set themselves up
    }
    PartRecord* part(int32_t position) { return list_a_part(crane, position); }
    void destroy_block(int32_t position) { damage_part(part(position), 1200); }
    // Runs until the carriage reaches the step; false after the limit.
    bool run_to_step(int16_t step, int32_t limit)
    {
        for (int32_t i = 0; i < limit && crane->step != step; i++) run_object(crane, 1);
        return crane->step == step;
    }
};

TEST_F(Crane, SetUpAttachesArmLoadAndBlocks)
{
    EXPECT_EQ(crane->state, STATE_ACTIVE);
    EXPECT_EQ(crane->step, -1);
    EXPECT_EQ(crane->hit_mode, HIT_NEITHER);
    EXPECT_EQ(crane->hp, -1);
    EXPECT_DOUBLE_EQ(crane->y, 128.0);
    EXPECT_DOUBLE_EQ(crane->aux_d3, 744.0);
    ASSERT_EQ(crane->list_a_count, 10);
    // By list entry: kind and picture (the arm's segments: shoulder and
    // elbow 0, upper arm 1, forearm 2, wrist 3, gripper 4; every block blinks
    // from base image 0, whatever it was attached with).
    struct Entry { int32_t kind, image; };
    const Entry entries[10] = {{PART_LOAD, 0},    {PART_SEGMENT, 0}, {PART_SEGMENT, 0},
                               {PART_SEGMENT, 4}, {PART_SEGMENT, 3}, {PART_SEGMENT, 1},
                               {PART_SEGMENT, 2}, {PART_BLOCK, 0},   {PART_BLOCK, 0},
                               {PART_BLOCK, 0}};
    for (int32_t i = 0; i < 10; i++) {
        ASSERT_NE(part(i), nullptr) << i;
        EXPECT_EQ(part(i)->kind, entries[i].kind) << i;
        EXPECT_EQ(i >= 7 ? part(i)->mirror_angle : part(i)->image, entries[i].image) << i;
        EXPECT_EQ(part(i)->state, STATE_ACTIVE) << i;
        EXPECT_EQ(part(i)->bright, i < 7 ? 192 : 255) << i;
    }
    EXPECT_EQ(part(1)->parent, nullptr);      // the shoulder is the root
    EXPECT_EQ(part(2)->parent, part(5));      // elbow on the upper arm
    EXPECT_EQ(part(0)->parent, part(4));      // the load hangs on the wrist
    EXPECT_DOUBLE_EQ(part(2)->angle, 512.0);
    EXPECT_DOUBLE_EQ(part(6)->view_margin, 32.0);   // forearm, image 2
    EXPECT_DOUBLE_EQ(part(5)->view_margin, 48.0);   // upper arm, image 1
    PartRecord* block = part(7);
    EXPECT_EQ(block->hp, 1200);
    EXPECT_EQ(block->score, 3400);
    EXPECT_EQ(block->hit_mode, HIT_SHOT_ONLY);
    EXPECT_EQ(block->hit_r[0], 13);
    EXPECT_EQ(block->hit_r[1], -1);
    EXPECT_EQ(count_indicators(), 3);          // a target sign on each block in view
    EXPECT_DOUBLE_EQ(block->x, crane->x + 65.0);
}

TEST_F(Crane, BlocksBlinkThroughFourImagesAndBreakIntoHiddenWrecks)
{
    PartRecord* block = part(8);
    ASSERT_EQ(block->image, 0);
    // A new image on every sixth tick of the block: it set up on the crane's
    // set-up frame (its tick 0) and the fixture ran its tick 1, so frame f
    // here is its tick f + 2.
    std::vector<int32_t> changes, images;
    for (int32_t f = 0; f < 24; f++) {
        int32_t before = block->image;
        run_object(crane, 1);
        if (block->image != before) {
            changes.push_back(f);
            images.push_back(block->image);
        }
    }
    EXPECT_EQ(changes, (std::vector<int32_t>{4, 10, 16, 22}));
    EXPECT_EQ(images, (std::vector<int32_t>{1, 2, 3, 0}));
    destroy_block(8);
    EXPECT_EQ(block->state, STATE_DYING);
    run_object(crane, 1);
    EXPECT_EQ(block->state, 4);
    EXPECT_EQ(block->image, -1);
}

TEST_F(Crane, TwoBlocksLeaveTheCraneIdleAndTheThirdStartsIt)
{
    destroy_block(7);
    destroy_block(9);
    run_object(crane, 200);
    EXPECT_EQ(crane->step, -1);
    EXPECT_DOUBLE_EQ(crane->x, 200.0);
    EXPECT_EQ(area_event_state, -1);
    destroy_block(8);
    se_requests[SE_CRANE_MOVE] = 0;
    run_object(crane, 1);
    EXPECT_EQ(crane->step, 0);
    EXPECT_EQ(se_requests[SE_CRANE_MOVE], 1);
}

// The whole script: the run to x + 544 with area_event_state held at 0, the
// 24-frame shake, both joints swinging down in 128 frames, the gripper
// reaching out and back, the load let go and falling 128 px, the fold.
TEST_F(Crane, ScriptRunsFromTheLastBlockToTheFoldedArm)
{
    for (int32_t b = 7; b <= 9; b++) destroy_block(b);
    run_object(crane, 1);
    ASSERT_EQ(crane->step, 0);
    int32_t run_frames = 0;
    for (int32_t i = 0; i < 400 && crane->step == 0; i++) {
        run_object(crane, 1);
        run_frames++;
        if (crane->step == 0) {
            EXPECT_EQ(area_event_state, 0);
        }
        EXPECT_LE(crane->vx, 4.8);
    }
    ASSERT_EQ(crane->step, 1);
    EXPECT_EQ(run_frames, RUN_FRAMES);
    EXPECT_DOUBLE_EQ(crane->x, 744.0);
    EXPECT_EQ(se_requests[SE_CRANE_STOP], 1);

    // The stop shakes it by -2 to 2 px about where it stopped, every value
    // seen over the 24 frames (seed 1).
    int32_t shake_frames = 0;
    bool offset_seen[5] = {};
    while (crane->step == 1 && shake_frames < 40) {
        run_object(crane, 1);
        shake_frames++;
        const double offset = crane->x - crane->aux_d1;
        ASSERT_GE(offset, -2.0);
        ASSERT_LE(offset, 2.0);
        if (crane->step == 1) offset_seen[(int32_t)offset + 2] = true;
        EXPECT_DOUBLE_EQ(crane->vx, 0.0);
    }
    ASSERT_EQ(crane->step, 2);
    EXPECT_EQ(shake_frames, 24);
    for (int32_t k = 0; k < 5; k++) EXPECT_TRUE(offset_seen[k]) << "shake offset " << k - 2;

    int32_t swing = 0;
    while (crane->step == 2 && swing < 200) run_object(crane, 1), swing++;
    EXPECT_EQ(swing + 1, 128);  // the joints turned once on the frame the swing began
    ASSERT_EQ(crane->step, 3);
    EXPECT_DOUBLE_EQ(part(2)->angle, 256.0);  // elbow
    EXPECT_DOUBLE_EQ(part(1)->angle, 256.0);  // shoulder

    PartRecord* gripper = part(3);
    PartRecord* load = part(0);
    ASSERT_TRUE(run_to_step(4, 40));
    EXPECT_DOUBLE_EQ(gripper->offset_y, 44.0);
    double released_y = load->y;
    // Frames counted from the release: the gripper holds 16 frames after
    // reaching out and 32 after pulling in (33 with the frame it comes in);
    // the load's fall gathers speed by 0.02 a frame up to 1.6.
    int32_t frames = 0, release_frames = 0, hold_frames = 0;
    while (area_event_state != 1 && frames < 500) {
        run_object(crane, 1);
        frames++;
        if (crane->step == 4) release_frames++;
        if (crane->step == 6) hold_frames++;
    }
    EXPECT_EQ(release_frames, 16);
    EXPECT_EQ(hold_frames, 33);
    EXPECT_EQ(frames, FALL_FRAMES);
    EXPECT_EQ(crane->step, 7);
    EXPECT_DOUBLE_EQ(gripper->offset_y, 0.0);
    EXPECT_GT(load->y, released_y + 128.0);
    EXPECT_LE(load->y, released_y + 130.0);

    run_object(crane, 128);
    EXPECT_EQ(crane->step, 7);
    EXPECT_DOUBLE_EQ(part(1)->angle, 0.0);
    EXPECT_DOUBLE_EQ(part(2)->angle, 512.0);
    EXPECT_DOUBLE_EQ(part(4)->offset_x, -15.0);
    EXPECT_DOUBLE_EQ(part(4)->offset_y, 38.0);
}

// A load that leaves the map before it has fallen 128 px still opens the way.
TEST_F(Works, LoadLeavingTheMapSetsTheEventAndIsFreed)
{
    area_number = 26;
    ObjectRecord* owner = make_object(410, 100.0, 600.0);
    owner->step = 5;
    PartRecord* load = make_part(50, owner, 100.0, 640.0 + 127.0);
    load->kind = PART_LOAD;
    load->view_margin = 128.0;
    load->bend = 1;
    load->offset_y = 1.6;
    load->aux_d1 = load->y + 128.0;
    update_part(load);
    EXPECT_EQ(load->state, STATE_FREE);
    EXPECT_EQ(area_event_state, 1);
}
