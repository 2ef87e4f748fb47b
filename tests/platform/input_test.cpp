// Keyboard scan codes, scripted input, the mouse through the picture's
// rectangle on the screen, and the pad readings.
#include <SDL.h>

#include "platform/kit_internal.h"
#include "test_util.h"

namespace {

// The first half checks single keys; the second half sends every scancode below 512 through the
// map and counts how many land on each code. Unmapped scancodes, -1 and those past the table all
// give 0, so code 0 is left out of the count. Code 43 may be reached twice because the two
// backslash positions share it.
TEST(KeyMap, SdlScancodesBecomeDirectInputCodes) {
    // SDL scancodes are USB usage numbers: A = 4, 1 = 30, Return = 40 ...
    struct {
        int sdl, dik;
        const char* key;
    } cases[] = {
        {41, 1, "escape"},   {30, 2, "1"},          {39, 11, "0"},         {4, 30, "A"},
        {26, 17, "W"},       {16, 50, "M"},         {44, 57, "space"},     {224, 29, "left ctrl"},
        {228, 157, "right ctrl"}, {40, 28, "return"}, {88, 156, "pad enter"}, {80, 203, "left"},
        {82, 200, "up"},     {79, 205, "right"},    {81, 208, "down"},     {98, 82, "pad 0"},
        {84, 181, "pad /"},  {69, 88, "F12"},       {78, 209, "page down"}, {137, 125, "yen"},
        {70, 183, "print screen"}, {230, 184, "right alt"}, {0, 0, "unknown"}, {-1, 0, "-1"},
        {512, 0, "past the table"},
    };
    for (auto c : cases) EXPECT_EQ(kit_scan_code_from_sdl(c.sdl), c.dik) << c.key;
    // no two SDL keys share a code, but for the two backslash positions
    int seen[256] = {};
    // seen has 256 slots, so every result must lie in 0..255 for this count to stay inside the
    // array; the sweep checks the range as well as the duplicates.
    for (int s = 0; s < 512; s++) seen[kit_scan_code_from_sdl(s)]++;
    for (int d = 1; d < 256; d++) EXPECT_LE(seen[d], d == 43 ? 2 : 1) << d;
}

// Scripted keys, buttons and wheel notches wait for KitProcessMessage: KitCheckKey still reads 0
// right after KitTestSetKey, and reads 1 only after the pump. The wheel's argument decides whether
// a read clears it: with 0 the count of 2 stays, with 1 it is returned and reset, so the next read
// gives 0.
TEST_F(KitTest, ScriptedInputArrivesWithTheNextMessagePump) {
    KitTestSetKey(30, 1);
    KitTestSetMouseButton(KIT_MOUSE_LEFT | KIT_MOUSE_MIDDLE, 1);
    KitTestWheel(2);
    EXPECT_EQ(KitCheckKey(30), 0);
    EXPECT_EQ(KitProcessMessage(), 0);
    char keys[256];
    KitGetKeyStateAll(keys);
    EXPECT_EQ(keys[30], 1);
    EXPECT_EQ(keys[31], 0);
    EXPECT_EQ(KitCheckKey(30), 1);
    // KitTestSetMouseButton takes a mask, so one call pressed both left and middle; releasing left
    // alone later leaves middle down.
    EXPECT_EQ(KitGetMouseButtons(), KIT_MOUSE_LEFT | KIT_MOUSE_MIDDLE);
    EXPECT_EQ(KitGetMouseWheel(0), 2);
    EXPECT_EQ(KitGetMouseWheel(1), 2);
    EXPECT_EQ(KitGetMouseWheel(1), 0);
    KitTestSetKey(30, 0);
    KitTestSetMouseButton(KIT_MOUSE_LEFT, 0);
    KitTestMoveMouse(17, 33);
    KitProcessMessage();
    EXPECT_EQ(KitCheckKey(30), 0);
    EXPECT_EQ(KitGetMouseButtons(), KIT_MOUSE_MIDDLE);
    int x, y;
    KitGetMousePoint(&x, &y);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 33);
    // KitSetMousePoint takes effect at once, with no pump between it and the read.
    KitSetMousePoint(320, 240);
    KitGetMousePoint(&x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // After a scripted quit the pump returns -1 instead of 0.
    KitTestQuit();
    EXPECT_EQ(KitProcessMessage(), -1);
}

// A wheel whose system setting flips it still turns the weapons the way the
// player rolls it; the window losing the focus lets go of every key and
// button held (their releases go to the other window).
TEST_F(KitTest, FlippedWheelCountsAsRolledAndLostFocusReleasesAll) {
    // These events go straight to kit_input_event, so their effect is read with no pump. With the
    // direction marked flipped, the same y of 1 reads as -1.
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    kit_input_event(&w);
    EXPECT_EQ(KitGetMouseWheel(1), 1) << "wheel rolled one notch up";
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    kit_input_event(&w);
    EXPECT_EQ(KitGetMouseWheel(1), -1) << "flipped wheel: its notch counts the other way";

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_A;
    kit_input_event(&k);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    kit_input_event(&b);
    EXPECT_EQ(KitCheckKey(30), 1);
    // Losing the focus must clear the key and the button pressed above, though no up event arrives
    // for either.
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    kit_input_event(&f);
    EXPECT_EQ(KitCheckKey(30), 0) << "a key held as the focus went stays down";
    EXPECT_EQ(KitGetMouseButtons(), 0) << "a button held as the focus went stays down";
}

// Each case sets a screen mode and stretches a 640x480 picture over x1..x2 at full height; the
// flip makes that rectangle the one the mouse maps through. The span 53..587 is 534 wide, narrower
// than the picture, so the exact round trip is checked only where the span is at least 640 and
// each picture point has a window pixel of its own.
TEST_F(KitTest, MouseMapsThroughThePictureRectangleBothWays) {
    struct Case {
        int screen_w, screen_h, x1, x2;
    } cases[] = {
        {640, 480, 0, 640},  {1024, 768, 0, 1024}, {640, 480, 53, 587},
        {1024, 768, 85, 939}, {640, 480, 80, 560}, {1024, 768, 128, 896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h) +
                     ", picture over x " + std::to_string(c.x1) + " to " + std::to_string(c.x2));
        ASSERT_EQ(KitSetScreenMode(c.screen_w, c.screen_h, 32, 60), 0);
        int screen = KitMakeScreen(640, 480, 0);
        KitDrawImageStretched(c.x1, 0, c.x2, c.screen_h, screen, 1);
        KitScreenFlip();
        int wx, wy, px, py;
        kit_picture_to_window(0, 0, &wx, &wy);
        EXPECT_EQ(wx, c.x1) << c.x1;
        EXPECT_EQ(wy, 0);
        kit_window_to_picture(c.x1, 0, &px, &py);
        EXPECT_EQ(px, 0) << c.x1;
        kit_window_to_picture(c.x2 - 1, c.screen_h - 1, &px, &py);
        EXPECT_EQ(px, 639) << c.x1;
        EXPECT_EQ(py, 479);
        kit_window_to_picture(c.x1 - 1, 0, &px, &py);
        EXPECT_LT(px, 0) << "left of the picture";
        kit_window_to_picture((c.x1 + c.x2) / 2, c.screen_h / 2, &px, &py);
        EXPECT_NEAR(px, 320, 1);
        EXPECT_NEAR(py, 240, 1);
        if (c.x2 - c.x1 >= 640) {  // every picture point survives the round trip
            for (int p = 0; p < 640; p += 7) {
                kit_picture_to_window(p, p * 3 / 4, &wx, &wy);
                kit_window_to_picture(wx, wy, &px, &py);
                EXPECT_EQ(px, p) << "picture point " << p;
                EXPECT_EQ(py, p * 3 / 4) << "picture point " << p;
            }
        }
    }
}

// With no pad connected every reading fails: 0 bits, -1 from both state calls, and the first point
// of view still reads -1.
TEST_F(KitTest, PadReadingsInEveryForm) {
    EXPECT_EQ(KitGetPadInput(KIT_PAD1), 0);
    KitXInputState xi;
    KitDirectInputState di;
    EXPECT_EQ(KitGetPadXInputState(KIT_PAD1, &xi), -1);
    EXPECT_EQ(KitGetPadDirectInputState(KIT_PAD1, &di), -1);
    EXPECT_EQ(di.pov[0], -1);

    KitTestSetPadConnected(1);
    KitTestSetPadButton(KIT_XINPUT_A, 1);
    KitTestSetPadButton(KIT_XINPUT_START, 1);
    KitTestSetPadButton(KIT_XINPUT_DPAD_UP, 1);
    KitTestSetPadButton(KIT_XINPUT_DPAD_RIGHT, 1);
    KitTestSetPadAxis(0, 32767);   // stick full right
    KitTestSetPadAxis(1, 3000);    // slightly down: inside the dead zone alone
    KitTestSetPadAxis(5, 32767);   // right trigger
    KitProcessMessage();
    int bits = KitGetPadInput(KIT_PAD1);
    // The directions sit in the low four bits; buttons follow from bit 4, so A (button 1) is bit 4
    // and START (button 8) is bit 11.
    EXPECT_EQ(bits & 15, KIT_PAD_INPUT_UP | KIT_PAD_INPUT_RIGHT);
    EXPECT_TRUE(bits & (1 << 4));   // button 1 (A)
    EXPECT_TRUE(bits & (1 << 11));  // button 8 (START)
    EXPECT_FALSE(bits & (1 << 5));
    int ax, ay;
    KitGetPadAnalog(&ax, &ay, KIT_PAD1);
    // Full right gives 1000. The y of 3000 gives 91, about 3000 * 1000 / 32767, and it is reported
    // because the dead zone looks at the stick's distance from the middle, not at each axis alone.
    EXPECT_EQ(ax, 1000);
    EXPECT_EQ(ay, 91);
    ASSERT_EQ(KitGetPadXInputState(KIT_PAD1, &xi), 0);
    EXPECT_EQ(xi.buttons[KIT_XINPUT_DPAD_UP], 1);
    EXPECT_EQ(xi.buttons[KIT_XINPUT_DPAD_DOWN], 0);
    EXPECT_EQ(xi.right_trigger, 255);
    EXPECT_EQ(xi.left_trigger, 0);
    ASSERT_EQ(KitGetPadDirectInputState(KIT_PAD1, &di), 0);
    // Up with right reads 4500 in hundredths of a degree; left alone later reads 27000. The unused
    // second point of view stays -1.
    EXPECT_EQ(di.pov[0], 4500);
    EXPECT_EQ(di.pov[1], -1);
    EXPECT_EQ(di.buttons[0], 1);

    KitTestSetPadAxis(0, 2000);
    KitTestSetPadButton(KIT_XINPUT_DPAD_UP, 0);
    KitTestSetPadButton(KIT_XINPUT_DPAD_RIGHT, 0);
    KitTestSetPadButton(KIT_XINPUT_DPAD_LEFT, 1);
    KitProcessMessage();
    KitGetPadAnalog(&ax, &ay, KIT_PAD1);
    // x of 2000 (about 61) and y near 91 lie within 250 of the middle together, so both read 0.
    EXPECT_EQ(ax, 0);  // both axes inside the dead zone
    EXPECT_EQ(ay, 0);
    KitGetPadDirectInputState(KIT_PAD1, &di);
    EXPECT_EQ(di.pov[0], 27000);
    EXPECT_EQ(KitGetPadInput(2), 0);
}

// The stick reads -1000..1000 each way (full deflection is 1000), and zero
// on both axes while it stays within a circle of 250 around the middle: a
// diagonal counts once it is 250 out, though each axis alone is less.
TEST_F(KitTest, StickDeadZoneIsACircleAndFullDeflectionIs1000) {
    // Worked numbers: 8192 reaches 250, while 8159 falls just below it and reads 0. 6554 on both
    // axes gives 200 each, under 250 alone but about 283 together, so it counts. 5768 on both
    // gives about 176 each, about 249 together, so it reads 0. The raw extremes 32767 and -32768
    // both reach 1000 in size.
    KitTestSetPadConnected(1);
    struct Case {
        int raw_x, raw_y, x, y;
    } cases[] = {
        {8192, 0, 250, 0},       {8159, 0, 0, 0},         {-8192, 0, -250, 0},
        {0, 8192, 0, 250},       {0, -8159, 0, 0},        {6554, -6554, 200, -200},
        {5768, 5768, 0, 0},      {16384, 0, 500, 0},      {32767, -32768, 1000, -1000},
        {-32768, 32767, -1000, 1000},
    };
    for (const Case& c : cases) {
        KitTestSetPadAxis(0, c.raw_x);
        KitTestSetPadAxis(1, c.raw_y);
        KitProcessMessage();
        // x and y start at 99 so that a call which writes nothing fails the check.
        int x = 99, y = 99;
        KitGetPadAnalog(&x, &y, KIT_PAD1);
        EXPECT_EQ(x, c.x) << c.raw_x << ", " << c.raw_y;
        EXPECT_EQ(y, c.y) << c.raw_x << ", " << c.raw_y;
    }
}

}  // namespace
