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

// A pad plugged in while the game runs is read: the first game controller
// SDL lists, also when it is the only one (SDL's virtual pad stands in for
// one).
TEST(KitWindow, APadPluggedInIsRead) {
    KitSetHeadless(0);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(KitInit(), 0);
    KitDirectInputState state;
    EXPECT_EQ(KitGetPadDirectInputState(KIT_PAD1, &state), -1) << "a pad read before any was plugged in";
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    EXPECT_EQ(KitProcessMessage(), 0);
    EXPECT_EQ(KitGetPadDirectInputState(KIT_PAD1, &state), 0) << "the pad plugged in is not read";
    SDL_JoystickDetachVirtual(device);
    EXPECT_EQ(KitProcessMessage(), 0);
    EXPECT_EQ(KitGetPadDirectInputState(KIT_PAD1, &state), -1) << "the pad pulled out is still read";
    EXPECT_EQ(KitEnd(), 0);
}

// SIGHUP (the terminal closed) ends the game as SIGINT and SIGTERM do, but
// not a game started under nohup, which ignores it on purpose. A signal the
// parent blocked is unblocked (blocked, it would never arrive). Caught by
// KitCatchEndSignals, one that comes before KitInit is kept. KitEnd gives
// the inherited action and blocking back.
TEST(KitWindow, EndSignalsEndTheGameButSighupIgnoredAsUnderNohup) {
    struct Case {
        const char* started;
        int number;
        void (*inherited)(int);
        bool blocked;
        bool before_init;  // caught by KitCatchEndSignals and sent before KitInit
        int pumped;
    } cases[] = {
        {"SIGHUP from a terminal", SIGHUP, SIG_DFL, false, false, -1},
        {"SIGHUP under nohup", SIGHUP, SIG_IGN, false, false, 0},
        {"SIGTERM blocked by the parent", SIGTERM, SIG_DFL, true, false, -1},
        {"SIGINT ignored and blocked by the parent", SIGINT, SIG_IGN, true, false, -1},
        {"SIGTERM before KitInit", SIGTERM, SIG_DFL, false, true, -1},
        {"SIGINT blocked by the parent, before KitInit", SIGINT, SIG_DFL, true, true, -1},
        {"SIGHUP under nohup, before KitInit", SIGHUP, SIG_IGN, false, true, 0},
    };
    KitSetHeadless(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        signal(c.number, c.inherited);
        sigset_t one, mask_before;
        sigemptyset(&one);
        sigaddset(&one, c.number);
        pthread_sigmask(c.blocked ? SIG_BLOCK : SIG_UNBLOCK, &one, &mask_before);
        if (c.before_init) KitCatchEndSignals();
        else ASSERT_EQ(KitInit(), 0);
        struct sigaction now;
        sigaction(c.number, nullptr, &now);
        if (c.pumped == -1) {
            ASSERT_TRUE(now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN)
                << "the signal is not caught: it would end the game at once or never";
            sigset_t mask;
            pthread_sigmask(SIG_BLOCK, nullptr, &mask);
            EXPECT_FALSE(sigismember(&mask, c.number))
                << "the signal stays blocked: it would never end the game";
        }
        raise(c.number);
        if (c.before_init) {
            EXPECT_EQ(KitEndRequested(), c.pumped == -1 ? 1 : 0)
                << "1: the signal before KitInit asks the game to end, 0: it goes on";
            ASSERT_EQ(KitInit(), 0);
        }
        EXPECT_EQ(KitProcessMessage(), c.pumped) << "-1: the signal ends the game, 0: it goes on";
        EXPECT_EQ(KitEnd(), 0);
        sigaction(c.number, nullptr, &now);
        EXPECT_EQ(now.sa_handler, c.inherited) << "KitEnd did not give the inherited action back";
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        EXPECT_EQ(sigismember(&mask, c.number), c.blocked ? 1 : 0)
            << "KitEnd did not give the inherited blocking back";
        signal(c.number, SIG_IGN);  // drops the signal when it is still pending
        pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
        signal(c.number, SIG_DFL);
    }
    KitSetHeadless(0);
}

}  // namespace
