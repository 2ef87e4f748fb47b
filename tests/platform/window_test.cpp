// The kit with SDL underneath (the dummy video and audio drivers): start,
// present frames, pump messages and end, as the game's outer loop does.
#include <SDL.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "platform/kit_internal.h"
#include "test_util.h"

namespace {

TEST(KitWindow, StartsPresentsAndEndsOnTheDummyDrivers) {
    KitSetHeadless(0);
    // no display: -1 with SDL's reason on one line, and nothing is left started
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(KitInit(), -1);
    std::string why = KitGetError();
    EXPECT_NE(why.find("no-such-driver"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(KitGetMainWindow(), nullptr);
    EXPECT_EQ(KitProcessMessage(), -1);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ChangeWindowMode(1);
    KitSetWindowTitle("VEXIL_OMBRANT");
    KitSetWindowIconId(101);
    ASSERT_EQ(KitInit(), 0);
    EXPECT_STREQ(KitGetError(), "");
    EXPECT_NE(KitGetMainWindow(), nullptr);
    EXPECT_EQ(KitApplyWindowIcon(), 0);
    for (int mode = 0; mode < 2; mode++) {
        ASSERT_EQ(KitSetScreenMode(mode ? 1024 : 640, mode ? 768 : 480, 32, 60), 0);
        int screen = KitMakeScreen(640, 480, 0);
        int last = KitGetNowMs();
        for (int frame = 0; frame < 3; frame++) {
            KitSetDrawScreen(screen);
            KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 80), 1);
            KitDrawString(10, 10, "FRAME", KitGetColor(255, 255, 255));
            KitSetDrawScreen(KIT_SCREEN_BACK);
            KitSetDrawFilter(KIT_FILTER_BILINEAR);
            KitDrawImageStretched(mode ? 128 : 0, 0, mode ? 896 : 640, mode ? 768 : 480, screen, 1);
            KitSetDrawFilter(KIT_FILTER_NEAREST);
            EXPECT_EQ(KitProcessMessage(), 0);
            EXPECT_EQ(KitScreenFlip(), 0);
            KitClearDrawScreen();
            last = KitWaitFrame(last, 1);
        }
        KitSetMouseMayLeaveWindow(0);
        KitSetMousePoint(320, 240);
        int x, y;
        KitGetMousePoint(&x, &y);
        EXPECT_EQ(x, 320);
        EXPECT_EQ(y, 240);
        KitSetMouseMayLeaveWindow(1);
    }
    EXPECT_EQ(KitEnd(), 0);
    EXPECT_EQ(KitGetMainWindow(), nullptr);
}

// SDL's offscreen and dummy drivers show nothing: taken only when asked for.
TEST(KitWindow, DriversThatShowNothingOnlyWhenAskedFor) {
    struct {
        const char* driver;
        const char* asked;
        bool allowed;
    } cases[] = {
        {"x11", nullptr, true},         {"wayland", "x11", true},
        {"offscreen", nullptr, false},  {"dummy", "x11", false},
        {"dummy", "dummy", true},       {"offscreen", "x11,OFFSCREEN", true},
        {"dummy", "dummyx", false},     {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit_driver_allowed(c.driver, c.asked), c.allowed)
            << (c.driver ? c.driver : "none") << " asked " << (c.asked ? c.asked : "none");
}

// With no display named anywhere SDL would fall back to a driver that shows
// nothing; the kit refuses it and says why. (A machine whose console SDL can
// draw on starts there instead.)
TEST(KitWindow, NoDisplayIsRefusedWithItsReason) {
    std::string saved[3];
    const char* names[3] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    bool had[3];
    for (int i = 0; i < 3; i++) {
        const char* v = getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
        unsetenv(names[i]);
    }
    KitSetHeadless(0);
    if (KitInit() == 0) {
        EXPECT_TRUE(kit_driver_allowed(SDL_GetCurrentVideoDriver(), nullptr));
        KitEnd();
    } else {
        EXPECT_STREQ(KitGetError(), "no display to open a window on: DISPLAY is not set");
        EXPECT_EQ(KitGetMainWindow(), nullptr);
    }
    for (int i = 0; i < 3; i++)
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
}

// A key or button that goes down and up between two frames still reads as
// down for the one frame after it (a quick tap is never lost).
TEST(KitWindow, TapsBetweenTwoFramesReadAsDownForOneFrame) {
    KitSetHeadless(0);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(KitInit(), 0);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&b);
    b.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&b);
    EXPECT_EQ(KitProcessMessage(), 0);
    EXPECT_EQ(KitCheckKey(28), 1);
    char keys[256];
    KitGetKeyStateAll(keys);
    EXPECT_EQ(keys[28], 1);
    EXPECT_EQ(KitGetMouseButtons() & KIT_MOUSE_LEFT, KIT_MOUSE_LEFT);
    EXPECT_EQ(KitProcessMessage(), 0);
    EXPECT_EQ(KitCheckKey(28), 0);
    EXPECT_EQ(KitGetMouseButtons() & KIT_MOUSE_LEFT, 0);
    EXPECT_EQ(KitEnd(), 0);
}

// SIGHUP (the terminal closed) ends the game as SIGINT and SIGTERM do, but
// not a game started under nohup, which ignores it on purpose; KitEnd gives
// the inherited action back.
TEST(KitWindow, SighupEndsTheGameUnlessItWasIgnoredAsUnderNohup) {
    struct Case {
        const char* started;
        void (*inherited)(int);
        int pumped;
    } cases[] = {{"from a terminal", SIG_DFL, -1}, {"under nohup", SIG_IGN, 0}};
    KitSetHeadless(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        signal(SIGHUP, c.inherited);
        ASSERT_EQ(KitInit(), 0);
        struct sigaction now;
        sigaction(SIGHUP, nullptr, &now);
        if (c.inherited == SIG_DFL) {
            ASSERT_NE(now.sa_handler, SIG_DFL)
                << "SIGHUP is not caught: it would end the game at once";
        }
        raise(SIGHUP);
        EXPECT_EQ(KitProcessMessage(), c.pumped) << "-1: SIGHUP ends the game, 0: it goes on";
        EXPECT_EQ(KitEnd(), 0);
        sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, c.inherited) << "KitEnd did not give the inherited action back";
    }
    signal(SIGHUP, SIG_DFL);
    KitSetHeadless(0);
}

}  // namespace
