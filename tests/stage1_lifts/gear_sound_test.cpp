// The elevators' gear sound through a headless kit: the loop starts once the
// start sound is over, stops on arrival and when the fall begins, and nothing
// is started or stopped with sound effects off.
#include <string>
#include <vector>

#include "core/objects.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "platform/test_util.cpp"
#include "player/player.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

class GearSound : public LiftWorld {
protected:
    TempDir dir;
    int32_t start = 0, loop = 0, stop = 0;
    void SetUp() override
    {
        LiftWorld::SetUp();
        KitSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        std::string wav = dir.file("gear.wav");
        write_wav(wav, std::vector<int16_t>(441 * 10 * 2, 1000), 2, 44100);   // 100 ms
        start = se_handles[SE_GEAR_START] = KitLoadSound(wav.c_str(), 3, -1);
        loop = se_handles[SE_GEAR_LOOP] = KitLoadSound(wav.c_str(), 3, -1);
        stop = se_handles[SE_GEAR_STOP] = KitLoadSound(wav.c_str(), 3, -1);
        ASSERT_GT(start, 0);
        ASSERT_GT(loop, 0);
        enter_area(4);
    }
    void TearDown() override
    {
        KitEnd();
        LiftWorld::TearDown();
    }
    // An area-4 elevator with the player aboard, its ride started.
    ObjectRecord* riding()
    {
        ObjectRecord* o = set_up_at(400, 24, 1000, 1000);
        place_player(o->x, 900);
        run_object(o, 1);
        EXPECT_EQ(o->phase, 1);
        return o;
    }
};

TEST_F(GearSound, LoopRunsWhileRisingAndStopsOnArrival)
{
    ObjectRecord* o = riding();
    KitPlaySound(start, KIT_PLAY_BACK, 1);   // the start sound still plays
    run_object(o, 1);
    EXPECT_EQ(KitIsSoundPlaying(loop), 0);
    KitTestAdvanceClock(200);
    run_object(o, 1);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    KitTestAdvanceClock(500);
    run_object(o, 1);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    int32_t frames = 0;
    while (o->phase == 1 && frames++ < 1000) run_object(o, 1);
    ASSERT_EQ(o->phase, 2);
    EXPECT_EQ(KitIsSoundPlaying(loop), 0);
    EXPECT_EQ(se_requests[SE_GEAR_STOP], 1);
}

TEST_F(GearSound, LoopStopsAsTheFallBegins)
{
    ObjectRecord* o = riding();
    run_object(o, 5);
    ASSERT_EQ(KitIsSoundPlaying(loop), 1);
    lift_height = -999.0;
    run_object(o, 1);
    EXPECT_EQ(o->phase, 3);
    EXPECT_EQ(KitIsSoundPlaying(loop), 0);
}

TEST_F(GearSound, NothingStartedOrStoppedWithSoundEffectsOff)
{
    se_volume = 0;
    ObjectRecord* o = riding();
    run_object(o, 5);
    EXPECT_EQ(KitIsSoundPlaying(loop), 0);
    KitPlaySound(loop, KIT_PLAY_LOOP, 1);
    lift_height = -999.0;
    run_object(o, 3);
    EXPECT_EQ(o->phase, 3);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    EXPECT_EQ(se_requests[SE_GEAR_STOP], 0);
}

}  // namespace
