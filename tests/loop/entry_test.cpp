// Start-up: the store client's result is checked, and a kit that cannot
// start says why and leaves nothing started behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/game_state.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "tools/standin/standin.h"

namespace {

class StartUp : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scratch_enter(&scratch);
        KitSetHeadless(1);
    }
    void TearDown() override
    {
        KitSetHeadless(1);
        scratch_leave(&scratch);
    }
    Scratch scratch;
};

TEST_F(StartUp, GameRunsWithoutTheStoreWhenItCannotStart)
{
    // No "option/" folder: the store has nowhere to keep its file.
    ASSERT_EQ(start_program(), 0);
    EXPECT_EQ(store_running, 0);
    EXPECT_FALSE(SteamUserStats()->RequestCurrentStats());   // nothing half started
    EXPECT_NE(leaderboards, nullptr);
    EXPECT_EQ(game_running, 1);
    end_program();
}

TEST_F(StartUp, StoreStartsWithItsFolderAndStopsAtTheEnd)
{
    ASSERT_TRUE(standin_make_folder("option"));
    ASSERT_EQ(start_program(), 0);
    EXPECT_EQ(store_running, 1);
    end_program();
    EXPECT_EQ(store_running, 0);
    EXPECT_FALSE(SteamUserStats()->RequestCurrentStats());
}

TEST_F(StartUp, FailedKitSaysWhyShutsTheStoreDownAndEndsWithOne)
{
    ASSERT_TRUE(standin_make_folder("option"));
    const char* old = getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no_such_video_driver", 1);
    KitSetHeadless(0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(game_main(), 1);
    std::string said = testing::internal::GetCapturedStderr();
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(said.rfind("vexil_ombrant: cannot start: ", 0), 0u) << said;
    EXPECT_NE(said.find("no_such_video_driver"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(store_running, 0);
    EXPECT_FALSE(SteamUserStats()->RequestCurrentStats());
    EXPECT_EQ(leaderboards, nullptr);
}

}  // namespace
