// Start-up: the store client's result is checked, and a kit that cannot
// start says why and leaves nothing started behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/game_state.h"
#include "front/achievements.h"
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

// A first start in an empty folder: the store makes "option/" itself, and
// what the session earned is in its file at the end.
TEST_F(StartUp, FirstStartInAnEmptyFolderKeepsWhatTheStoreWasGiven)
{
    ASSERT_EQ(start_program(), 0);
    EXPECT_EQ(store_running, 1);
    struct stat st;
    ASSERT_EQ(stat("option", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    unlock_achievement(ACH_NODETECT);
    end_program();

    std::ifstream in("option/store.dat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(std::string("ach 1 ") + achievement_names[ACH_NODETECT]),
              std::string::npos)
        << text;
}

TEST_F(StartUp, GameRunsWithoutTheStoreWhenItCannotStart)
{
    // A file where "option/" should be: the store has nowhere to keep its file.
    std::ofstream("option") << "in the way";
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

// Without a sound device the game says once, on one line, that it plays
// without sound; the sound library's own errors are not printed.
TEST_F(StartUp, WithoutASoundDeviceSaysSoOnceAndNothingMore)
{
    ASSERT_TRUE(standin_make_folder("option"));
    std::string saved[2];
    const char* names[2] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};
    for (int i = 0; i < 2; i++) saved[i] = getenv(names[i]) ? getenv(names[i]) : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);  // the sound card library, with or without a card
    KitSetHeadless(0);
    testing::internal::CaptureStderr();
    ASSERT_EQ(start_program(), 0);
    std::string why = KitGetSoundError();
    end_program();
    std::string said = testing::internal::GetCapturedStderr();
    for (int i = 0; i < 2; i++) {
        if (saved[i].empty()) unsetenv(names[i]);
        else setenv(names[i], saved[i].c_str(), 1);
    }
    if (why.empty()) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(said, "vexil_ombrant: no sound device (" + why + "): the game plays without sound\n");
}

}  // namespace
