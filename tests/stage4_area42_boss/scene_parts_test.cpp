// The pieces of the boss's part kinds that the area's scene objects carry:
// the closing flash holder's explosion and white-out, the gate's sliding
// plate and the booster's flame.
#include <gtest/gtest.h>

#include <vector>

#include "a42_world.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "enemies/stage4/area42_boss.h"
#include "player/shake.h"
#include "support/hazards_world.h"

namespace {

class SceneParts : public ::testing::Test {
protected:
    void SetUp() override { reset_area42(2, 300.0); }
};

// The holder only carries the pieces here; its own routine is the scene's.
ObjectRecord* holder_with(int32_t kind, int32_t image_a, int32_t image_b)
{
    ObjectRecord* o = spawn_at(300, 1, 500.0, 2900.0, 0);
    o->state = STATE_ACTIVE;
    attach_part_to_list(o, false, 0, kind, 0.0, 0.0, 0.0, nullptr, image_a);
    if (image_b >= 0) attach_part_to_list(o, false, 1, kind, 0.0, 0.0, 0.0, nullptr, image_b);
    return o;
}

void run_parts(ObjectRecord* o, int32_t frames)
{
    for (int32_t f = 0; f < frames; f++)
        for (int32_t i = 0; i < o->list_a_count; i++)
            if (PartRecord* p = listed(o, false, i)) update_part(p);
}

// The explosion grows from below the view; half grown it raises the white-out
// (which shakes the screen), faded to 96 it fades the white-out, and the
// faded white-out ends its holder.
TEST_F(SceneParts, ClosingExplosionAndWhiteOutDriveTheirHolder)
{
    ObjectRecord* o = holder_with(A42_PART_SHOULDER, AREA42_BIG_EXPLOSION_IMAGE, AREA42_WHITE_OUT_IMAGE);
    PartRecord* blast = listed(o, false, 0);
    PartRecord* white = listed(o, false, 1);
    run_parts(o, 1);
    EXPECT_DOUBLE_EQ(blast->scale, 1.6);
    EXPECT_DOUBLE_EQ(blast->x, 320.0 - view_offset_x);
    EXPECT_DOUBLE_EQ(blast->y, 400.0 - view_offset_y + 32.0);
    EXPECT_DOUBLE_EQ(white->y, 200.0 - view_offset_y);
    EXPECT_EQ(o->step, 0);
    int32_t f = 1;
    for (; f < 100 && o->step == 0; f++) run_parts(o, 1);
    EXPECT_EQ(f, 32) << "scale 51.2 after 32 frames";
    EXPECT_EQ(white->blend_param, 1);
    EXPECT_EQ(shake_length, 16);
    for (; f < 500 && o->step == 1; f++) run_parts(o, 1);
    EXPECT_EQ(o->step, 2);
    EXPECT_EQ(blast->blend_param, 96);
    for (f = 0; f < 400 && o->state == STATE_ACTIVE; f++) run_parts(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(white->blend_param, 0);
}

TEST_F(SceneParts, GatePlateSlidesInThenGoes)
{
    ObjectRecord* o = holder_with(A42_PART_RIFLE, AREA42_GATE_PLATE_IMAGE, -1);
    PartRecord* plate = listed(o, false, 0);
    run_parts(o, 5);
    EXPECT_DOUBLE_EQ(plate->offset_x, -256.0);
    EXPECT_DOUBLE_EQ(plate->x, 500.0 - 256.0);
    plate->aux_s1 = 1;
    int32_t f = 0;
    for (; f < 40 && plate->state == STATE_ACTIVE; f++) run_parts(o, 1);
    EXPECT_EQ(f, 22);
    EXPECT_EQ(plate->state, STATE_DYING);
    EXPECT_EQ(shake_length, 4);
    run_parts(o, 2);
    EXPECT_EQ(plate->state, STATE_FREE);
}

// Its two pictures (13 and 14) in turn, stepping on every even tick from 0.
TEST_F(SceneParts, BoosterFlameFlickersBetweenItsTwoFrames)
{
    ObjectRecord* o = holder_with(A42_PART_BODY, AREA42_BOOSTER_FLAME_IMAGE, -1);
    PartRecord* flame = listed(o, false, 0);
    std::vector<int32_t> images;
    for (int32_t f = 0; f < 10; f++) {
        run_parts(o, 1);
        images.push_back(flame->image);
    }
    EXPECT_EQ(images, (std::vector<int32_t>{14, 14, 13, 13, 14, 14, 13, 13, 14, 14}));
    EXPECT_EQ(flame->blend, 1);
    o->state = STATE_DYING;
    run_parts(o, 2);
    EXPECT_EQ(flame->state, STATE_FREE);
}

}  // namespace
