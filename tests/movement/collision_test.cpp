// The collision step of the movement: landing (legs, sound, area events),
// ceilings, walls, squeezes between solids, ground shared by the map and an
// object, jumping off a platform, the wreck's fall through one-way floors,
// and the booster's climb, flame, jets and looping sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

// Sound requests of one effect can be seen (a handle, full volume, no cooldown).
void hear(int32_t slot)
{
    se_volume = 100;
    se_handles[slot] = 1;
    se_requests[slot] = 0;
    se_cooldowns[slot] = 0;
}

void unhear(int32_t slot)
{
    se_handles[slot] = 0;
    se_requests[slot] = 0;
    se_cooldowns[slot] = 0;
}

TEST(Landing, SetsTheLegsPlaysItsSoundAndEndsArea17sEvent)
{
    struct Case { const char *what; int16_t area; int32_t frame; bool sound; };
    const Case cases[] = {
        {"area 2", 2, 100, true},
        {"area 13's opening", 13, 100, false},
        {"area 13 after 320 frames", 13, 320, true},
        {"area 17", 17, 100, true},
    };
    for (const Case &c : cases) {
        flat_floor_world();
        area_number = c.area;
        frame_counter = c.frame;
        area_event_flag = 1;
        place_player(200.0, stand_y_on_row(FLOOR_ROW) - 1.0, 3);
        player_vy = 2.0;
        hear(SE_LANDING);
        step_player(NO_PAD);
        EXPECT_EQ(player_motion, 0) << c.what;
        EXPECT_EQ(player_leg_angle, 512) << c.what;
        EXPECT_EQ(player_wheel_angle, 0) << c.what;
        EXPECT_EQ(se_requests[SE_LANDING] != 0, c.sound) << c.what;
        EXPECT_EQ(area_event_flag, c.area == 17 ? 0 : 1) << c.what;
        unhear(SE_LANDING);
    }
    // Landing on an object in a walk: both legs roll on from the landing pose.
    reset_movement_world(40, 40);
    add_solid_object(200, 500.0, 600.0, 64, 8, 8);
    place_player(500.0, 600.0 - 8 - 32 - 1, 3);
    player_vy = 2.0;
    player_vx = 3.0;
    step_player(PAD_RIGHT_HELD);
    ASSERT_EQ(player_motion, 0);
    EXPECT_EQ(player_leg_angle, 512 + 21);
    EXPECT_EQ(player_wheel_angle, 21);

    // A flying mech touching the ground neither lands nor loses its speed.
    flat_floor_world();
    flight_mode = 1;
    place_player(200.0, stand_y_on_row(FLOOR_ROW) - 2.0, 1);
    player_leg_angle = 256;
    step_player(PAD_DOWN_HELD);
    step_player(PAD_DOWN_HELD);
    EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW));
    EXPECT_EQ(player_motion, 1);
    EXPECT_EQ(player_vy, 3.0);
    flight_mode = 0;

    // A mech pushed down into the ground while its jump still rises lands too.
    flat_floor_world();
    place_player(200.0, stand_y_on_row(FLOOR_ROW) - 1.0, 1);
    player_vy = -5.0;
    knockback_speed = 2.0;
    knockback_angle = 256;
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_leg_angle, 512);
}

TEST(Ceiling, ARiseIntoTheCeilingStopsAtOnceAndTheClearCutsAHeldJump)
{
    flat_floor_world();
    set_tiles(0, 39, FLOOR_ROW - 3, 1);      // a low ceiling
    step_player(PAD_JUMP_HELD);
    ASSERT_LT(player_vy, 0.0);
    step_player(NO_PAD);                      // the head meets the ceiling
    EXPECT_EQ(player_y, (FLOOR_ROW - 2) * 32.0 + 24.0);   // the head 24 px up
    EXPECT_EQ(player_motion, 3);
    EXPECT_DOUBLE_EQ(player_vy, (double)0.24f) << "stopped at the ceiling, then falling";

    // A jump still held is cut as if released once the area is cleared.
    flat_floor_world();
    step_player(PAD_JUMP_HELD);
    double vy = player_vy;
    clear_timer = 1;
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_motion, 2);
    EXPECT_DOUBLE_EQ(player_vy, vy + (double)1.2f);
}

TEST(Walls, ASolidObjectStopsTheWalkOnTheFrameItIsMet)
{
    // The object's left side at x 404 stops the mech (half width 2) at 402,
    // and the frame that reaches it ends with no speed. Its top a pixel or
    // more above the floor makes it a wall; less than a pixel is walked over.
    struct Case { double lip; bool wall; };
    for (const Case &c : {Case{2.0, true}, Case{1.5, true}, Case{0.5, false}}) {
        SCOPED_TRACE(testing::Message() << "top " << c.lip << " px above the floor");
        flat_floor_world();
        add_solid_object(200, 420.0, 320.0 - c.lip + 24, 16, 24, 24);
        place_player(340.0, stand_y_on_row(FLOOR_ROW), 0);
        int reached = 0;
        for (int i = 1; i <= 60 && reached == 0; i++) {
            step_player(PAD_RIGHT_HELD);
            if (player_x >= 402.0) reached = i;
        }
        ASSERT_NE(reached, 0) << "the mech never reached the object's side, x " << player_x;
        if (c.wall) {
            EXPECT_EQ(player_x, 402.0) << "frame " << reached;
            EXPECT_EQ(player_vx, 0.0) << "frame " << reached;
            step_player(PAD_RIGHT_HELD);
            EXPECT_EQ(player_x, 402.0) << "pushed on against the side";
        } else {
            for (int i = 0; i < 20; i++) step_player(PAD_RIGHT_HELD);
            EXPECT_GT(player_x, 440.0) << "stopped by a lip under a pixel";
        }
    }
}

TEST(Squeeze, BetweenSolidsOnOppositeSidesButNotOnSharedGround)
{
    // Pushed by a moving object against a map wall: destroyed on the frame
    // the object meets the mech, before it could overlap it.
    flat_floor_world();
    set_tiles(5, 5, FLOOR_ROW - 2, 1);
    set_tiles(5, 5, FLOOR_ROW - 1, 1);
    place_player(194.0, stand_y_on_row(FLOOR_ROW), 0);
    ObjectRecord *pusher = add_solid_object(200, 220.0, 280.0, 16, 24, 24);
    int frames = 0;
    while (player_hp > 0 && frames++ < 10) {
        pusher->known_x = pusher->x;
        pusher->vx = -3.0;
        pusher->x += pusher->vx;
        step_player(NO_PAD);
    }
    EXPECT_EQ(frames, 3) << "pressed against the wall";

    // Lifted by a rising object into a map ceiling: destroyed on the frame
    // the head meets the ceiling.
    reset_movement_world(40, 20);
    set_tiles(0, 39, 4, 1);                   // ceiling: tiles end at y 160
    ObjectRecord *lift = add_solid_object(200, 300.0, 240.0, 32, 8, 8);
    place_player(300.0, 240.0 - 8 - 32, 0);
    player_platform = 200;
    frames = 0;
    while (player_hp > 0 && frames++ < 20) {
        lift->known_y = lift->y;
        lift->vy = -2.0;
        lift->y += lift->vy;
        step_player(NO_PAD);
    }
    EXPECT_EQ(frames, 7) << "pressed into the ceiling";

    // Falling onto an object sunk 1 px into the floor: the floor, higher,
    // carries the mech, and standing on both crushes nothing.
    flat_floor_world();
    add_solid_object(200, 200.0, 329.0, 32, 8, 8);   // its top at 321
    place_player(200.0, 280.0, 3);
    player_vy = 10.0;
    step_player(NO_PAD);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW));
    EXPECT_EQ(player_platform, -1);
}

TEST(Platforms, AJumpLeavesAStandingPlatform)
{
    reset_movement_world(40, 40);
    add_solid_object(200, 500.0, 600.0, 32, 8, 8);
    const double stand = 600.0 - 8 - 32;
    place_player(500.0, stand, 0);
    player_platform = 200;
    step_player(NO_PAD);
    ASSERT_EQ(player_y, stand);
    step_player(PAD_JUMP_HELD);
    step_player(PAD_JUMP_HELD);
    EXPECT_LT(player_y, stand - 10.0);
    EXPECT_EQ(player_platform, -1);
}

TEST(Wreck, FallsThroughOneWayFloors)
{
    reset_movement_world(40, 20);
    set_tiles(0, 39, FLOOR_ROW, 33);          // a one-way floor
    place_player(200.0, stand_y_on_row(FLOOR_ROW), 0);
    step_player(NO_PAD);
    ASSERT_EQ(player_motion, 0);
    damage_player(DAMAGE_KILL);
    for (int i = 0; i < 20; i++) step_player(NO_PAD);
    EXPECT_GT(player_y, stand_y_on_row(FLOOR_ROW) + 16.0);
}

// Effects of a kind in a layer's slots.
int count_effects(int32_t kind, int layer)
{
    int n = 0;
    for (int s = EFFECT_LAYER_FIRST[layer]; s < EFFECT_LAYER_FIRST[layer + 1]; s++)
        if (effect_pool[s].state != 0 && effect_pool[s].kind == kind) n++;
    return n;
}

const EffectRecord *first_effect(int32_t kind)
{
    for (const EffectRecord &e : effect_pool)
        if (e.state != 0 && e.kind == kind) return &e;
    return nullptr;
}

TEST(Booster, ClimbsByAnEighthTurningItsFlameFromFourToSeven)
{
    reset_movement_world(40, 40);
    place_player(300.0, 600.0, 3);
    const int16_t flames[] = {1, 2, 3, 4, 5, 6, 7, 4, 5, 6};
    for (int k = 0; k < 10; k++) {
        step_player(PAD_JUMP_HELD);
        EXPECT_NEAR(player_vy, -0.12 * (k + 1), 1e-9) << "frame " << k;
        EXPECT_EQ(player_boost_flame, flames[k]) << "frame " << k;
    }
    // Released: the flame dies down by one a frame in the air.
    step_player(NO_PAD);
    EXPECT_EQ(player_boost_flame, 5);
}

TEST(Booster, JetsPuffEveryFourthFrameBehindTheMech)
{
    struct Case { int16_t facing; int pointer_x; double dx; int16_t angle; };
    for (const Case &c : {Case{3, 600, -15.0, 352}, Case{0, 40, 15.0, 160}}) {
        reset_movement_world(40, 40);
        place_player(300.0, 600.0, 3);
        player_facing = c.facing;
        player_pose_frame = c.facing == 3 ? 16 : 0;
        aim_angle = c.facing == 3 ? 0 : 512;
        KitSetMousePoint(c.pointer_x, 200);
        frame_counter = 101;                  // frames 102..109: two multiples of 4
        for (int k = 0; k < 8; k++) step_player(PAD_JUMP_HELD);
        EXPECT_EQ(count_effects(21, 0), 2) << "facing " << c.facing;
        const EffectRecord *jet = first_effect(21);
        ASSERT_NE(jet, nullptr);
        EXPECT_EQ(jet->x, 300.0 + c.dx) << "facing " << c.facing;
        EXPECT_EQ(jet->angle, c.angle) << "facing " << c.facing;
    }
    // None while the mech turns.
    reset_movement_world(40, 40);
    place_player(300.0, 600.0, 3);
    player_facing = 2;
    player_pose_frame = 8;
    frame_counter = 103;
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_boost_frames, 1);
    EXPECT_EQ(count_effects(21, 0), 0);
}

// A short silent sound written for the kit to load.
std::string write_silence(const char *name)
{
    std::string path = std::string("/tmp/") + name + "_" + std::to_string(getpid()) + ".wav";
    const uint32_t frames = 44100 / 2, data = frames * 4;
    FILE *f = std::fopen(path.c_str(), "wb");
    auto u32 = [f](uint32_t v) { for (int i = 0; i < 4; i++) std::fputc((int)(v >> (8 * i)) & 255, f); };
    auto u16 = [f](uint32_t v) { std::fputc((int)v & 255, f); std::fputc((int)(v >> 8) & 255, f); };
    std::fputs("RIFF", f);
    u32(36 + data);
    std::fputs("WAVEfmt ", f);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    std::fputs("data", f);
    u32(data);
    for (uint32_t i = 0; i < data; i++) std::fputc(0, f);
    std::fclose(f);
    return path;
}

TEST(Booster, ItsSoundLoopsFromTheFirstFrameUntilLanding)
{
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    std::string wav = write_silence("booster");
    se_volume = 100;
    se_handles[SE_BOOSTER] = KitLoadSound(wav.c_str(), 3, -1);
    ASSERT_GT(se_handles[SE_BOOSTER], 0);

    flat_floor_world();
    place_player(200.0, stand_y_on_row(FLOOR_ROW) - 40.0, 3);
    step_player(NO_PAD);
    EXPECT_FALSE(is_se_playing(SE_BOOSTER));
    step_player(PAD_JUMP_HELD);
    EXPECT_TRUE(is_se_playing(SE_BOOSTER));
    int frames = 0;
    while (player_motion != 0 && frames++ < 100) step_player(NO_PAD);
    ASSERT_EQ(player_motion, 0);
    step_player(NO_PAD);                      // the landing has refilled the booster
    EXPECT_FALSE(is_se_playing(SE_BOOSTER)) << "landing stops it";

    se_handles[SE_BOOSTER] = 0;
    KitEnd();
    std::remove(wav.c_str());
}

}  // namespace
