// Hold counters and the virtual pad buttons, driven by scripted keyboard,
// mouse and pad events through the headless kit.
#include <gtest/gtest.h>

#include <cstring>

#include "front/input.h"
#include "front/options.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "support/code_font.h"
#include "support/input_state.h"

namespace {

// Each test gets a headless kit started in SetUp and ended in TearDown. reset_input() runs after
// KitInit succeeds, so each test starts from that reset state.
class Input : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KitSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        reset_input();
    }
    void TearDown() override { KitEnd(); }

    // Lets the scripted events arrive, then polls n frames.
    static void frames(int n, uint8_t merge = 1)
    {
        // Each frame delivers the pending KitTest* events before poll_input reads them. The merge
        // flag goes to every poll: with 0, the A key does not reach PAD_LEFT (see
        // DirectionBindingsMergeOnlyWhenAsked).
        for (int i = 0; i < n; i++) {
            KitProcessMessage();
            poll_input(merge);
        }
    }
};

// These are the scan codes for A and E, as the names in the table of
// EachMergedKeyHoldsItsOwnVirtualButton show.
constexpr int SCAN_A = 30, SCAN_E = 18;

// A hold count grows by one per polled frame, so 3 frames give 3. PAD_LEFT is fed by A under merge
// and follows the key's count. One frame after release, both counts drop to 0.
TEST_F(Input, KeyCountsGrowCapAndDropOnRelease)
{
    KitTestSetKey(SCAN_A, 1);
    frames(3);
    EXPECT_EQ(key_hold_counts[SCAN_A], 3);
    // Setting the count near the cap avoids polling HOLD_COUNT_MAX frames. Two more frames go from
    // max-1 to max and then stay there.
    key_hold_counts[SCAN_A] = HOLD_COUNT_MAX - 1;
    frames(2);
    EXPECT_EQ(key_hold_counts[SCAN_A], HOLD_COUNT_MAX);   // never wraps to a fresh press
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], HOLD_COUNT_MAX);
    KitTestSetKey(SCAN_A, 0);
    frames(1);
    EXPECT_EQ(key_hold_counts[SCAN_A], 0);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 0);
}

// A virtual button takes the largest count of its sources. Left arrow has 5+2=7 frames and A has
// 2, so PAD_LEFT shows 7. Once the arrow is released, A's 3 frames remain, not a new count of 1.
TEST_F(Input, VirtualButtonCarriesTheLongestOfItsSources)
{
    KitTestSetKey(SCAN_LEFT, 1);
    frames(5);
    KitTestSetKey(SCAN_A, 1);
    frames(2);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 7);
    KitTestSetKey(SCAN_LEFT, 0);                          // the longer hold ends
    frames(1);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 3);              // the A key's count: no fresh press
}

// The key is held 4 frames, then the d-pad joins on frame 5: PAD_LEFT shows 5, the key's count.
// After the key is released, the pad continues from 6, not from its own count of 2.
TEST_F(Input, PadButtonPressedWhileItsKeyIsHeldGivesNoFreshPress)
{
    KitTestSetPadConnected(1);
    KitTestSetKey(SCAN_LEFT, 1);
    frames(4);
    KitTestSetPadButton(KIT_XINPUT_DPAD_LEFT, 1);
    frames(1);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 5);
    KitTestSetKey(SCAN_LEFT, 0);
    frames(1);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 6);              // the pad goes on from the merged count
}

// With merge 0, A leaves PAD_LEFT at 0 while the up arrow still feeds PAD_UP. With merge 1, A's
// key count of 2 shows on PAD_LEFT at once.
TEST_F(Input, DirectionBindingsMergeOnlyWhenAsked)
{
    KitTestSetKey(SCAN_A, 1);
    KitTestSetKey(SCAN_UP, 1);
    frames(1, 0);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 0);
    EXPECT_EQ(pad_hold_counts[PAD_UP], 1);
    frames(1, 1);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 2);
}

// Left and right mouse buttons, E and space each feed the virtual button named by their binding.
// After two frames, all of them read 2.
TEST_F(Input, MouseButtonsAndKeysFeedTheirBoundButtons)
{
    KitTestSetMouseButton(KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT, 1);
    KitTestSetKey(SCAN_E, 1);
    KitTestSetKey(57, 1);                                 // space: JUMP
    frames(2);
    EXPECT_EQ(mouse_left_hold, 2);
    EXPECT_EQ(pad_hold_counts[pad_bindings[PADB_SHOT]], 2);
    EXPECT_EQ(pad_hold_counts[pad_bindings[PADB_BLADE]], 2);
    EXPECT_EQ(pad_hold_counts[pad_bindings[PADB_NEXT_WEAPON]], 2);
    EXPECT_EQ(pad_hold_counts[pad_bindings[PADB_JUMP]], 2);

    // The middle button stands for NEXT WEAPON and hides its key while held.
    KitTestSetMouseButton(KIT_MOUSE_MIDDLE, 1);
    // A fresh middle-button press resets NEXT_WEAPON to 1, even though E has been held 3 frames.
    // The key's own count keeps growing and is simply not merged.
    frames(1);
    EXPECT_EQ(pad_hold_counts[pad_bindings[PADB_NEXT_WEAPON]], 1);
    EXPECT_EQ(key_hold_counts[SCAN_E], 3);
}

// Each key merged into the virtual buttons holds its own one and no other;
// RESET, PAUSE and the weapon select keys are not merged.
TEST_F(Input, EachMergedKeyHoldsItsOwnVirtualButton)
{
    // button is the expected virtual index. The raw numbers 4, 8, 9 and 10 are the indices the
    // named keys land on.
    struct Case {
        const char* name;
        int scan;
        int32_t button;                       // -1: none
    } cases[] = {
        {"A", SCAN_A, PAD_LEFT},         {"W", 17, PAD_UP},
        {"D", 32, PAD_RIGHT},            {"S", 31, PAD_DOWN},
        {"left arrow", SCAN_LEFT, PAD_LEFT}, {"up arrow", SCAN_UP, PAD_UP},
        {"right arrow", SCAN_RIGHT, PAD_RIGHT}, {"down arrow", SCAN_DOWN, PAD_DOWN},
        {"space: JUMP", 57, 4},          {"E: NEXT WEAPON", SCAN_E, 9},
        {"Q: PREVIOUS WEAPON", 16, 8},   {"P: SCREEN SHOT", 25, 10},
        {"M: RESET", 50, -1},            {"left control: PAUSE", 29, -1},
        {"1: SELECT HANDGUN", 2, -1},
    };
    // Each key is pressed alone for one frame and every virtual button is checked. A release frame
    // follows, so the next case starts from zero counts.
    for (const Case& c : cases) {
        KitTestSetKey(c.scan, 1);
        frames(1);
        for (int b = 0; b < PAD_BUTTON_COUNT; b++)
            EXPECT_EQ(pad_hold_counts[b], b == c.button ? 1 : 0) << c.name << ", virtual " << b;
        KitTestSetKey(c.scan, 0);
        frames(1);
    }
}

// Pad button A shows on virtual 4, the left trigger on 14 and the right on 15. A value of 16000 /
// 128 is 125, below the level of 192.
TEST_F(Input, PadButtonsAndTriggers)
{
    KitTestSetPadConnected(1);
    KitTestSetPadButton(KIT_XINPUT_A, 1);                 // pad button 1
    KitTestSetPadAxis(4, 32767);                          // left trigger fully in
    KitTestSetPadAxis(5, 16000);                          // right trigger half: not past 192
    frames(1);
    EXPECT_EQ(pad_hold_counts[4], 1);
    EXPECT_EQ(pad_hold_counts[14], 1);
    EXPECT_EQ(pad_hold_counts[15], 0);
}

// The triggers count as pressed past level 192 of 255 (the kit gives the
// axis / 128): level 193 presses, 192 does not, each trigger its own button.
TEST_F(Input, TriggersPressPastLevel192)
{
    // 192*128+127 = 24703, which gives 192 and does not press. 193*128 = 24704 gives 193 and
    // presses. 32767 gives 255.
    KitTestSetPadConnected(1);
    struct Case {
        int left, right;
        int32_t held14, held15;
    } cases[] = {
        {193 * 128, 0, 1, 0},
        {0, 193 * 128, 0, 1},
        {192 * 128 + 127, 192 * 128 + 127, 0, 0},
        {32767, 32767, 1, 1},
    };
    // Both triggers go back to 0 for a frame between cases, so each case starts released.
    for (const Case& c : cases) {
        KitTestSetPadAxis(4, c.left);
        KitTestSetPadAxis(5, c.right);
        frames(1);
        EXPECT_EQ(pad_hold_counts[14], c.held14) << c.left << " " << c.right;
        EXPECT_EQ(pad_hold_counts[15], c.held15) << c.left << " " << c.right;
        KitTestSetPadAxis(4, 0);
        KitTestSetPadAxis(5, 0);
        frames(1);
    }
}

// Each d-pad button, and each pair of neighbours, holds its own virtual
// directions and no other; the stick holds a direction past 350 of 1000.
TEST_F(Input, DpadAndStickHoldTheirOwnDirections)
{
    // 11469 and 11502 are the axis values the case names mark as 350 and 351. Axis 0 is
    // horizontal; on axis 1, positive is down, as the cases show.
    KitTestSetPadConnected(1);
    struct Case {
        const char* name;
        int buttons[2];
        int axis, value;
        bool down, left, right, up;
    } cases[] = {
        {"d-pad down", {KIT_XINPUT_DPAD_DOWN, -1}, 0, 0, true, false, false, false},
        {"d-pad left", {KIT_XINPUT_DPAD_LEFT, -1}, 0, 0, false, true, false, false},
        {"d-pad right", {KIT_XINPUT_DPAD_RIGHT, -1}, 0, 0, false, false, true, false},
        {"d-pad up", {KIT_XINPUT_DPAD_UP, -1}, 0, 0, false, false, false, true},
        {"d-pad up-right", {KIT_XINPUT_DPAD_UP, KIT_XINPUT_DPAD_RIGHT}, 0, 0,
         false, false, true, true},
        {"d-pad down-left", {KIT_XINPUT_DPAD_DOWN, KIT_XINPUT_DPAD_LEFT}, 0, 0,
         true, true, false, false},
        {"stick right 351", {-1, -1}, 0, 11502, false, false, true, false},
        {"stick right 350", {-1, -1}, 0, 11469, false, false, false, false},
        {"stick left 351", {-1, -1}, 0, -11502, false, true, false, false},
        {"stick left 350", {-1, -1}, 0, -11469, false, false, false, false},
        {"stick down 351", {-1, -1}, 1, 11502, true, false, false, false},
        {"stick down 350", {-1, -1}, 1, 11469, false, false, false, false},
        {"stick up 351", {-1, -1}, 1, -11502, false, false, false, true},
        {"stick up 350", {-1, -1}, 1, -11469, false, false, false, false},
    };
    // A button of -1 is skipped. D-pad cases set axis 0 to 0, which leaves the stick centred.
    for (const Case& c : cases) {
        for (int b : c.buttons)
            if (b >= 0) KitTestSetPadButton(b, 1);
        KitTestSetPadAxis(c.axis, c.value);
        frames(1);
        EXPECT_EQ(pad_hold_counts[PAD_DOWN], c.down ? 1 : 0) << c.name;
        EXPECT_EQ(pad_hold_counts[PAD_LEFT], c.left ? 1 : 0) << c.name;
        EXPECT_EQ(pad_hold_counts[PAD_RIGHT], c.right ? 1 : 0) << c.name;
        EXPECT_EQ(pad_hold_counts[PAD_UP], c.up ? 1 : 0) << c.name;
        for (int b : c.buttons)
            if (b >= 0) KitTestSetPadButton(b, 0);
        KitTestSetPadAxis(c.axis, 0);
        frames(1);
    }
}

// The menu cursor moves sensitivity / 5 of the way to the pointer on each
// frame, at the MOUSE CONFIG setting, on both axes.
TEST_F(Input, MenuCursorMovesAtTheMouseSensitivity)
{
    // With sensitivity 3, x moves (150-100)*3/5 = 30 to 130, and y moves (200-100)*3/5 = 60 to
    // 160. At 5 the cursor lands on the pointer; at 10 it overshoots to 190, 280. A mouse move
    // sets mouse_mode to 1.
    struct Case {
        int32_t sensitivity, x, y;
    } cases[] = {{1, 110, 120}, {3, 130, 160}, {5, 150, 200}, {10, 190, 280}};
    for (const Case& c : cases) {
        mouse_sensitivity = c.sensitivity;
        cursor_x = cursor_y = 100;
        KitTestMoveMouse(150, 200);
        KitProcessMessage();
        update_menu_cursor();
        EXPECT_EQ(cursor_x, c.x) << "sensitivity " << c.sensitivity;
        EXPECT_EQ(cursor_y, c.y) << "sensitivity " << c.sensitivity;
        EXPECT_EQ(mouse_mode, 1);
    }
    // mouse_sensitivity is a global; it is restored so later tests see the default.
    mouse_sensitivity = MOUSE_SENSITIVITY_DEFAULT;
}

// key_name draws a code's name in the font its highlight asks for, and
// nothing for a code without one (an edited option file may bind those).
TEST_F(Input, KeyNameDrawsOnlyNamedCodes)
{
    // The code fonts must be installed for read_drawn_text to read the text back. They are removed
    // at the end.
    install_code_fonts();
    struct Case {
        int32_t code;
        uint8_t highlight;
        const char* shown;
    } cases[] = {
        {57, 1, "SPACE"}, {29, 0, "LCONTROL"}, {13, 1, ""}, {0, 1, ""}, {256, 1, ""}, {-1, 0, ""},
    };
    for (const Case& c : cases) {
        // The back screen is cleared on each case so the previous case's name is not read again.
        // Codes 13, 0, 256 and -1 must draw nothing.
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitClearDrawScreen();
        key_name(40, 100, c.code, c.highlight);
        CodeFont font = c.highlight == 1 ? CODE_FONT_LARGE : CODE_FONT_LARGE_NORMAL;
        EXPECT_EQ(read_drawn_text(font, 40, 100, 10), c.shown) << c.code;
    }
    remove_code_fonts();
}

// This is a pure query, so it needs no kit. Hat values step by 4500 clockwise from 0 (up), and
// diagonals hold both neighbours. -1, 4000 and 36000 hold no direction.
TEST(InputHat, DirectionsHeldByHatValue)
{
    struct Case {
        int32_t hat;
        bool down, left, right, up;
    } cases[] = {
        {-1, false, false, false, false},
        {0, false, false, false, true},
        {4500, false, false, true, true},                 // up-right holds both
        {9000, false, false, true, false},
        {13500, true, false, true, false},
        {18000, true, false, false, false},
        {22500, true, true, false, false},
        {27000, false, true, false, false},
        {31500, false, true, false, true},
        {4000, false, false, false, false},               // not one of the eight
        {36000, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hat_holds_direction(c.hat, PAD_DOWN), c.down) << c.hat;
        EXPECT_EQ(hat_holds_direction(c.hat, PAD_LEFT), c.left) << c.hat;
        EXPECT_EQ(hat_holds_direction(c.hat, PAD_RIGHT), c.right) << c.hat;
        EXPECT_EQ(hat_holds_direction(c.hat, PAD_UP), c.up) << c.hat;
    }
}

// Out-of-range bindings (300, -5, 16, -1, 99) are replaced by their defaults during the poll. The
// same frame's input already uses them: A drives PAD_LEFT and the left mouse button drives the
// default SHOT button.
TEST_F(Input, BindingsOutOfRangeFallBackToTheirDefaults)
{
    key_bindings[KEY_LEFT] = 300;
    key_bindings[KEY_JUMP] = -5;
    pad_bindings[PADB_SHOT] = 16;
    pad_bindings[PADB_NEXT_WEAPON] = -1;
    pad_direction_bindings[DIR_LEFT] = 99;
    KitTestSetKey(SCAN_A, 1);
    KitTestSetMouseButton(KIT_MOUSE_LEFT, 1);
    frames(1);
    EXPECT_EQ(key_bindings[KEY_LEFT], default_key_bindings[KEY_LEFT]);
    EXPECT_EQ(key_bindings[KEY_JUMP], default_key_bindings[KEY_JUMP]);
    EXPECT_EQ(pad_bindings[PADB_SHOT], default_pad_bindings[PADB_SHOT]);
    EXPECT_EQ(pad_bindings[PADB_NEXT_WEAPON], default_pad_bindings[PADB_NEXT_WEAPON]);
    EXPECT_EQ(pad_direction_bindings[DIR_LEFT], default_pad_direction_bindings[DIR_LEFT]);
    EXPECT_EQ(pad_hold_counts[PAD_LEFT], 1);
    EXPECT_EQ(pad_hold_counts[default_pad_bindings[PADB_SHOT]], 1);
}

// No fixture runs here, so the test restores the globals it writes. Index 16 and -1 fall outside
// the buttons and give -1. KEY_BINDING_COUNT, one past the last binding, gives 0.
TEST(InputQueries, PadHoldCountOutsideTheButtonsIsMinusOne)
{
    pad_hold_counts[15] = 7;
    EXPECT_EQ(pad_hold_count(15), 7);
    EXPECT_EQ(pad_hold_count(16), -1);
    EXPECT_EQ(pad_hold_count(-1), -1);
    key_hold_counts[default_key_bindings[KEY_RESET]] = 3;
    key_bindings[KEY_RESET] = default_key_bindings[KEY_RESET];
    EXPECT_EQ(bound_key_count(KEY_RESET), 3);
    EXPECT_EQ(bound_key_count(KEY_BINDING_COUNT), 0);
    pad_hold_counts[15] = 0;
    key_hold_counts[default_key_bindings[KEY_RESET]] = 0;
}

}  // namespace
