// The mech as drawn: when it shows at all, and its feet over the walking
// cycle and in the air.
#include <gtest/gtest.h>

#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "front/draw_player.h"
#include "front/images.h"
#include "platform/kit.h"
#include "player/player.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

// The bottom row of the picture's pixels of one colour (the foot's top may
// lie under the gun), -1 when there is none.
int bottom_of(uint32_t colour)
{
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    for (int y = 479; y >= 0; y--)
        for (int x = 0; x < 640; x++)
            if ((px[y * pitch + x] & 0xffffff) == colour) return y;
    return -1;
}

}  // namespace

// While the mech moves the near foot is drawn up to 3 px higher than at
// rest, by its leg angle w: 1 px above 512, 2 from 577 to 959, 3 from 641
// to 895. At rest it never lifts.
TEST(PlayerDrawing, NearFootLiftsOverTheWalkingCycle)
{
    start_draw_fixture();
    build_play_scene();
    const uint32_t FOOT = 0x12ab34;
    std::vector<uint32_t> px(12 * 12, 0xff000000 | FOOT);
    int32_t kept = player_leg_images[player_leg_frames[0]];
    player_leg_images[player_leg_frames[0]] = KitCreateImageFromPixels(px.data(), 12, 12, 12);
    const struct {
        int16_t w;
        int lift;
    } cases[] = {{300, 0}, {512, 0}, {513, 1}, {576, 1}, {577, 2}, {640, 2}, {641, 3},
                 {895, 3}, {896, 2}, {959, 2}, {960, 1}, {1023, 1}};
    auto drawn_foot_bottom = [&] {
        clear_picture();
        draw_player();
        return bottom_of(FOOT);
    };
    for (const auto& c : cases) {
        player_leg_angle = c.w;
        int bottom[2];
        for (int moving : {0, 1}) {
            player_vx = moving;
            bottom[moving] = drawn_foot_bottom();
        }
        ASSERT_GE(bottom[0], 0) << "the near foot is not drawn";
        EXPECT_EQ(bottom[0] - bottom[1], c.lift) << "leg angle " << c.w;
    }
    // In the air the feet hang 5 px lower.
    player_vx = 0;
    int bottom[2];
    for (int16_t air : {0, 1}) {
        player_air_pose = air;
        bottom[air] = drawn_foot_bottom();
    }
    player_air_pose = 0;
    EXPECT_EQ(bottom[1] - bottom[0], 5) << "the foot in the air";
    KitDeleteImage(player_leg_images[player_leg_frames[0]], 0);
    player_leg_images[player_leg_frames[0]] = kept;
    release_all_images();
}

// The mech blinks while invulnerable, drawn on even counts only, and is not
// drawn while a ride hides it (ride mode 2) or its facing says it is gone.
TEST(PlayerDrawing, ShownOnlyOnEvenInvulnerableCounts)
{
    start_draw_fixture();
    build_play_scene();
    struct Case {
        int16_t invulnerable, ride, facing;
        bool shown;
    } cases[] = {
        {0, 0, 3, true},  {1, 0, 3, false}, {2, 0, 3, true},  {31, 0, 3, false},
        {32, 0, 3, true}, {0, 2, 3, false}, {0, 1, 3, true},  {0, 0, 100, false},
    };
    for (const Case& c : cases) {
        player_invulnerable = c.invulnerable;
        ride_mode = c.ride;
        player_facing = c.facing;
        clear_picture();
        draw_player();
        EXPECT_EQ(!picture_is_black(), c.shown) << "invulnerable " << c.invulnerable << ", ride "
                                                << c.ride << ", facing " << c.facing;
    }
    player_invulnerable = 0;
    ride_mode = 0;
    player_facing = 3;
    release_all_images();
}
