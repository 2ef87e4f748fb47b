// Places that take the controls until the mech is somewhere: each must give
// them back whatever moment the player picked. Played on the area's own map
// with its real routines, frame by frame as the area loop runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/balance.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/input.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "player/player.h"
#include "support/run.h"

namespace {

constexpr int16_t AREA40_ELEVATOR = 24;
constexpr int32_t ELEVATOR_SLIDING = 1;

const ObjectRecord* area40_elevator()
{
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == AREA40_ELEVATOR && o.frame == 0) return &o;
    return nullptr;
}

// A frame of play. The mech is kept alive: the drones of the ride shoot at
// it, and what is tested is where it goes, not whether it survives.
void play_frame()
{
    player_hp = PLAYER_HP_MAX;
    KitProcessMessage();
    run_area_frame();
}

void hold(int32_t key, bool down) { KitTestSetKey(default_key_bindings[key], down ? 1 : 0); }

std::string where(const ObjectRecord* e)
{
    char text[200];
    snprintf(text, sizeof text,
             "the mech is at x %.0f, y %.0f (motion %d, ride_mode %d, area_event_state %d), the "
             "elevator at x %.0f, y %.0f (its left end at x %.0f)",
             player_x, player_y, player_motion, ride_mode, area_event_state, e->x, e->y,
             e->x - 192);
    return text;
}

// Area 40's inclined elevator walks a mech that left it by its left end back
// and throws it up onto the platform, holding the controls meanwhile: early,
// midway and late in the slide, walked or jumped off, the mech must stand on
// the platform again with its controls within a few seconds.
TEST_F(LoopTest, Area40ElevatorTakesBackAMechThatLeftItsLeftEnd)
{
    constexpr int32_t STEP_OFF_LIMIT = 120;   // frames to leave the platform, holding LEFT
    constexpr int32_t RETURN_LIMIT = 300;     // frames to be back on board
    struct Case {
        const char* moment;
        int32_t slide_frames;                 // frames ridden before stepping off
    } moments[] = {{"early", 0}, {"midway", 900}, {"late", 1650}};
    for (const Case& c : moments) {
        for (bool jump : {false, true}) {
            std::string name = std::string(c.moment) + (jump ? ", jumping off" : ", walking off");
            SCOPED_TRACE(name);
            reset_run_state();
            same_area_restart = area_assets_loaded;   // the area's pictures stay loaded
            difficulty = DIFFICULTY_EASY;
            area_number = 40;
            ASSERT_TRUE(start_area());

            hold(KEY_RIGHT, true);
            const ObjectRecord* e = nullptr;
            ASSERT_TRUE(wait_until(
                200, "the mech never boarded the elevator and set it sliding",
                [&] {
                    e = area40_elevator();
                    return e && e->phase == ELEVATOR_SLIDING && player_platform == e->slot;
                },
                play_frame));
            hold(KEY_RIGHT, false);
            for (int32_t i = 0; i < c.slide_frames; i++) play_frame();
            ASSERT_EQ(player_platform, e->slot) << "the mech fell off before stepping off";

            hold(KEY_LEFT, true);
            int32_t frame = 0;
            ASSERT_TRUE(wait_until(
                STEP_OFF_LIMIT, "the mech never left the platform's left end",
                [] { return ride_mode == 1; },
                [&] {
                    hold(KEY_JUMP, jump && frame++ == 1);
                    play_frame();
                }));
            hold(KEY_LEFT, false);
            hold(KEY_JUMP, false);

            int32_t frames = 0;
            bool back = true;
            for (frames = 0; !(player_platform == e->slot && ride_mode == 0); frames++) {
                if (frames == RETURN_LIMIT) {
                    back = false;
                    break;
                }
                play_frame();
            }
            EXPECT_TRUE(back) << name << ": " << RETURN_LIMIT << " frames after the controls "
                              << "were taken, " << where(e) << "; it never came back aboard";
            EXPECT_EQ(e->phase, ELEVATOR_SLIDING) << name << ": the slide ended first";
        }
    }
}

}  // namespace
