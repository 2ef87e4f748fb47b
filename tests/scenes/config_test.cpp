// The configuration pages driven through the title: each binding item's
// action, key and pad binding swaps, the sound steps with their repeat, the
// value, DEFAULT and RETURN items of the pages, and a display change that
// ends the title, rebuilds the screen and comes back on the display page
// without the logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/game_state.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/options.h"
#include "front/records.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "scenes_fixture.h"
#include "support/code_font.h"

namespace {

constexpr int KEY_A = 30, KEY_B = 48, KEY_TAB = 15, KEY_SPACE = 57;

// From the main menu into CONFIG, then down to a page's item and into it.
std::vector<int> open_page(int config_item)
{
    std::vector<int> taps = {SCAN_DOWN, SCAN_DOWN, SCAN_RETURN};
    for (int i = 0; i < config_item; i++) taps.push_back(SCAN_DOWN);
    taps.push_back(SCAN_RETURN);
    return taps;
}

// Runs the title with a tap list, ESCAPE held once the list is done.
uint8_t run_title_with(TapList* taps, Script* script)
{
    script->step = [taps](int32_t, int) {
        if (tap_step(taps, title_ready())) set_input(SCAN_ESCAPE, true);
    };
    script_install(script);
    uint8_t result = title_menu();
    script_remove();
    return result;
}

TEST_F(SceneTest, KeyConfigSwapsTheDisplacedKeyAndIgnoresHeldKeys)
{
    TapList taps;
    taps.inputs = open_page(0);                               // KEY CONFIG
    for (int i = 0; i < 4; i++) taps.inputs.push_back(SCAN_DOWN);  // JUMP
    taps.inputs.push_back(KEY_A);             // JUMP takes A, LEFT the old SPACE
    taps.inputs.push_back(HOLD | KEY_TAB);    // JUMP takes TAB (nobody had it)
    taps.inputs.push_back(KEY_B);             // captured is TAB, held: nothing
    taps.inputs.push_back(SCAN_DOWN);         // TAB still held: NEXT WEAPON keeps E
    taps.inputs.push_back(RELEASE | KEY_TAB);
    for (int i = 0; i < 6; i++) taps.inputs.push_back(SCAN_UP);  // to RETURN (wraps)
    taps.inputs.push_back(SCAN_RETURN);       // leaves without binding RETURN
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);

    EXPECT_EQ(title_screen.state, TITLE_CONFIG);
    EXPECT_EQ(key_bindings[KEY_JUMP], KEY_TAB);
    EXPECT_EQ(key_bindings[KEY_LEFT], KEY_SPACE);
    for (int e = 0; e < KEY_BINDING_COUNT; e++) {
        if (e == KEY_JUMP || e == KEY_LEFT) continue;
        EXPECT_EQ(key_bindings[e], default_key_bindings[e]) << e;
    }
    EXPECT_EQ(std::count(key_bindings, key_bindings + KEY_BINDING_COUNT, KEY_B), 0);
}

// Each KEY CONFIG item, in menu order, binds the action it names.
TEST_F(SceneTest, EachKeyConfigItemBindsTheActionItNames)
{
    const int32_t named[KEY_MENU_BINDINGS] = {
        KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_JUMP, KEY_NEXT_WEAPON, KEY_PREVIOUS_WEAPON,
        KEY_SELECT_HANDGUN, KEY_SELECT_HANDGUN + 1, KEY_SELECT_HANDGUN + 2,
        KEY_SELECT_HANDGUN + 3, KEY_SELECT_HANDGUN + 4, KEY_SELECT_HANDGUN + 5,
        KEY_SELECT_HANDGUN + 6, KEY_SELECT_HANDGUN + 7, KEY_SCREEN_SHOT, KEY_RESET, KEY_PAUSE,
    };
    // B C F G H I J K L N O R T U V X Y Z: no action has them by default.
    const int letters[KEY_MENU_BINDINGS] = {48, 46, 33, 34, 35, 23, 36, 37, 38,
                                            49, 24, 19, 20, 22, 47, 45, 21, 44};
    TapList taps;
    taps.inputs = open_page(0);
    for (int letter : letters) {
        taps.inputs.push_back(letter);
        taps.inputs.push_back(SCAN_DOWN);
    }
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);
    for (int i = 0; i < KEY_MENU_BINDINGS; i++)
        EXPECT_EQ(key_bindings[named[i]], letters[i]) << "KEY CONFIG item " << i;
}

// A key bound to a direction (W, UP's) binds on KEY CONFIG without moving
// the cursor: only the arrow keys move it there.
TEST_F(SceneTest, KeyConfigBindsADirectionKeyWithoutMovingTheCursor)
{
    constexpr int KEY_W = 17;
    TapList taps;
    taps.inputs = open_page(0);
    for (int i = 0; i < 4; i++) taps.inputs.push_back(SCAN_DOWN);  // JUMP
    taps.inputs.push_back(KEY_W);
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);
    EXPECT_EQ(title_screen.cursor, 4) << "W moved the KEY CONFIG cursor";
    EXPECT_EQ(key_bindings[KEY_JUMP], KEY_W);
    EXPECT_EQ(key_bindings[KEY_UP], KEY_SPACE);
}

// Each PAD CONFIG item, in menu order, binds the action it names (no button
// chosen here is held by another action of its group when it is bound).
TEST_F(SceneTest, EachPadConfigItemBindsTheActionItNames)
{
    KitTestSetPadConnected(1);
    struct Item {
        int32_t named;
        int xinput;
        int32_t button;
    } items[PAD_MENU_BINDINGS] = {
        {PADB_CONFIRM, KIT_XINPUT_START, 11},
        {PADB_CANCEL, KIT_XINPUT_LEFT_SHOULDER, 8},
        {PADB_SHOT, KIT_XINPUT_B, 5},
        {PADB_JUMP, KIT_XINPUT_X, 6},
        {PADB_NEXT_WEAPON, KIT_XINPUT_Y, 7},
        {PADB_PREVIOUS_WEAPON, KIT_XINPUT_LEFT_THUMB, 12},
        {PADB_BLADE, KIT_XINPUT_RIGHT_THUMB, 13},
        {PADB_SCREEN_SHOT, KIT_XINPUT_A, 4},
        {PADB_PAUSE, KIT_XINPUT_BACK, 10},
    };
    TapList taps;
    taps.inputs = open_page(2);
    for (const Item& item : items) {
        taps.inputs.push_back(PAD + item.xinput);
        taps.inputs.push_back(SCAN_DOWN);
    }
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);
    for (int i = 0; i < PAD_MENU_BINDINGS; i++)
        EXPECT_EQ(pad_bindings[items[i].named], items[i].button) << "PAD CONFIG item " << i;
}

TEST_F(SceneTest, PadConfigSwapsWithinEachGroupOnly)
{
    KitTestSetPadConnected(1);
    TapList taps;
    taps.inputs = open_page(2);                               // PAD CONFIG
    taps.inputs.push_back(SCAN_DOWN);
    taps.inputs.push_back(SCAN_DOWN);                         // SHOT
    taps.inputs.push_back(PAD + KIT_XINPUT_A);                // button 1 (virtual 4)
    taps.inputs.push_back(SCAN_UP);
    taps.inputs.push_back(SCAN_UP);                           // CONFIRM
    taps.inputs.push_back(PAD + KIT_XINPUT_B);                // button 2 (virtual 5)
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);

    EXPECT_EQ(title_screen.state, TITLE_PAD_CONFIG);
    EXPECT_EQ(pad_bindings[PADB_SHOT], 4);
    EXPECT_EQ(pad_bindings[PADB_JUMP], 15);   // JUMP had button 4: takes SHOT's 15
    EXPECT_EQ(pad_bindings[PADB_CONFIRM], 5);
    EXPECT_EQ(pad_bindings[PADB_CANCEL], 4);  // swapped within the menu pair
    for (int e : {PADB_BLADE, PADB_NEXT_WEAPON, PADB_PREVIOUS_WEAPON, PADB_SCREEN_SHOT,
                  PADB_PAUSE})
        EXPECT_EQ(pad_bindings[e], default_pad_bindings[e]) << e;
}

// The triggers bind on PAD CONFIG as buttons 11 (left, virtual 14) and 12
// (right, virtual 15) once pulled past level 192, each to the item it was
// pulled on; pulled only to 192 a trigger binds nothing, nor is it taken
// for the other one pulled meanwhile. In play each then holds its own
// action.
TEST_F(SceneTest, PadConfigBindsEachTriggerToItsOwnItem)
{
    KitTestSetPadConnected(1);
    TapList taps;
    taps.inputs = open_page(2);
    for (int i = 0; i < 3; i++) taps.inputs.push_back(SCAN_DOWN);  // JUMP
    taps.inputs.push_back(TRIGGER_SHORT + 4);                 // not far enough: nothing
    taps.inputs.push_back(TRIGGER + 4);                       // JUMP: the left trigger
    taps.inputs.push_back(SCAN_DOWN);                         // NEXT WEAPON
    taps.inputs.push_back(HOLD | (TRIGGER_SHORT + 4));        // the left one resting at 192
    taps.inputs.push_back(TRIGGER + 5);                       // NEXT WEAPON: the right one
    taps.inputs.push_back(RELEASE | (TRIGGER_SHORT + 4));
    Script script;
    EXPECT_EQ(run_title_with(&taps, &script), 0);
    set_input(SCAN_ESCAPE, false);
    EXPECT_EQ(pad_bindings[PADB_JUMP], 14) << "JUMP bound to the left trigger";
    EXPECT_EQ(pad_bindings[PADB_BLADE], 4) << "BLADE had the left trigger: takes JUMP's 4";
    EXPECT_EQ(pad_bindings[PADB_NEXT_WEAPON], 15) << "NEXT WEAPON bound to the right trigger";
    EXPECT_EQ(pad_bindings[PADB_SHOT], 9) << "SHOT had the right trigger: takes NEXT's 9";

    struct Pull {
        int trigger;
        int32_t held, free;
    } pulls[] = {{4, PADB_JUMP, PADB_NEXT_WEAPON}, {5, PADB_NEXT_WEAPON, PADB_JUMP}};
    for (const Pull& p : pulls) {
        set_input(TRIGGER + 4, false);
        set_input(TRIGGER + 5, false);
        set_input(TRIGGER + p.trigger, true);
        KitProcessMessage();
        poll_input(1);
        EXPECT_EQ(pad_hold_count(pad_bindings[p.held]), 1) << "trigger " << p.trigger;
        EXPECT_EQ(pad_hold_count(pad_bindings[p.free]), 0) << "trigger " << p.trigger;
    }
}

// PAD CONFIG binds on a frame where a pad button is freshly pressed, and
// binds the lowest pad button held then; a held direction is no button, and
// a key merged into a pad button binds nothing.
TEST_F(SceneTest, PadConfigBindsTheLowestButtonOnAFreshPress)
{
    KitTestSetPadConnected(1);
    constexpr int A = PAD + KIT_XINPUT_A, B = PAD + KIT_XINPUT_B, UP = PAD + KIT_XINPUT_DPAD_UP;
    struct Case {
        const char* name;
        std::vector<int> taps;                // from SHOT
        int32_t shot, jump;
    } cases[] = {
        {"held on as the cursor moves on", {HOLD | B, SCAN_DOWN, WAIT | 3, RELEASE | B}, 5, 4},
        {"the lower of two held", {HOLD | A, B, RELEASE | A}, 4, 15},
        {"with a direction held", {SCAN_DOWN, HOLD | UP, B, RELEASE | UP}, 5, 4},
        {"a fresh d-pad press with a button held",
         {HOLD | B, SCAN_DOWN, SCAN_DOWN, UP, RELEASE | B}, 5, 4},
        {"a key merged into a pad button", {B, SCAN_DOWN, KEY_SPACE}, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        TapList taps;
        taps.inputs = open_page(2);
        taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(SCAN_DOWN);                     // SHOT
        taps.inputs.insert(taps.inputs.end(), c.taps.begin(), c.taps.end());
        Script script;
        EXPECT_EQ(run_title_with(&taps, &script), 0);
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(pad_bindings[PADB_SHOT], c.shot);
        EXPECT_EQ(pad_bindings[PADB_JUMP], c.jump);
    }
}

// Bindings read from an edited option file may repeat a key or button: the
// old one then goes to the first other item holding the new one, in menu
// order, and to no other.
TEST_F(SceneTest, OnlyTheFirstOtherHolderTakesTheOldBinding)
{
    KitTestSetPadConnected(1);
    struct Case {
        const char* name;
        int page, item, input;
    } cases[] = {
        {"KEY CONFIG: JUMP takes B", 0, 4, KEY_B},
        {"PAD CONFIG: JUMP takes button 2", 2, 3, PAD + KIT_XINPUT_B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        key_bindings[KEY_RESET] = key_bindings[KEY_PAUSE] = KEY_B;
        pad_bindings[PADB_SCREEN_SHOT] = pad_bindings[PADB_PAUSE] = 5;
        TapList taps;
        taps.inputs = open_page(c.page);
        for (int i = 0; i < c.item; i++) taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(c.input);
        Script script;
        EXPECT_EQ(run_title_with(&taps, &script), 0);
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        if (c.page == 0) {
            EXPECT_EQ(key_bindings[KEY_JUMP], KEY_B);
            EXPECT_EQ(key_bindings[KEY_RESET], KEY_SPACE);
            EXPECT_EQ(key_bindings[KEY_PAUSE], KEY_B);
        } else {
            EXPECT_EQ(pad_bindings[PADB_JUMP], 5);
            EXPECT_EQ(pad_bindings[PADB_SCREEN_SHOT], 4);
            EXPECT_EQ(pad_bindings[PADB_PAUSE], 5);
        }
    }
}

TEST_F(SceneTest, SoundStepsRepeatAfterSixteenFramesAndStopAtTheLimits)
{
    music_volume = 1;
    TapList taps;
    taps.inputs = open_page(3);                               // SOUND
    taps.inputs.push_back(SCAN_RIGHT);                        // 50 -> 51
    taps.inputs.push_back(HOLD | SCAN_LEFT);                  // held for 20 frames:
    taps.inputs.push_back(WAIT | 19);                         // counts 1, 17..20 step
    taps.inputs.push_back(RELEASE | SCAN_LEFT);
    taps.inputs.push_back(SCAN_DOWN);                         // MUSIC VOLUME
    taps.inputs.push_back(SCAN_LEFT);                         // 1 -> 0
    taps.inputs.push_back(SCAN_LEFT);                         // stays 0
    // The hold counts of LEFT on which SE VOLUME stepped.
    std::vector<int32_t> stepped_at;
    int16_t last = se_volume;
    Script script;
    script.step = [&](int32_t, int) {
        int32_t held = key_hold_counts[SCAN_LEFT];
        if (held > 0 && se_volume != last) stepped_at.push_back(held);
        last = se_volume;
        if (tap_step(&taps, title_ready())) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    script_remove();
    EXPECT_EQ(stepped_at, (std::vector<int32_t>{1, 17, 18, 19, 20}));
    EXPECT_EQ(se_volume, 51 - 5);
    EXPECT_EQ(music_volume, 0);
    // Each step gave every effect the plain option again.
    EXPECT_EQ(se_volume_scale[SE_MENU_OK], 51 - 5);

    // Both values stop at 100 on the way up.
    set_input(SCAN_ESCAPE, false);
    KitProcessMessage();
    reset_scene_state();
    se_volume = 100;
    music_volume = 99;
    TapList up;
    up.inputs = open_page(3);
    up.inputs.push_back(SCAN_RIGHT);                          // stays 100
    up.inputs.push_back(SCAN_DOWN);
    up.inputs.push_back(SCAN_RIGHT);                          // 99 -> 100
    up.inputs.push_back(SCAN_RIGHT);                          // stays 100
    Script up_script;
    EXPECT_EQ(run_title_with(&up, &up_script), 0);
    EXPECT_EQ(se_volume, 100);
    EXPECT_EQ(music_volume, 100);
}

// The screenshot key pressed on KEY CONFIG, and the screenshot button on PAD
// CONFIG, bind it and save no picture.
TEST_F(SceneTest, BindingTheScreenshotKeyOrButtonSavesNoPicture)
{
    constexpr int KEY_P = 25;
    KitTestSetPadConnected(1);
    struct Case {
        const char* name;
        int page, input;
        int32_t* binding;                     // of the page's second item
        int32_t bound;
    } cases[] = {
        {"KEY CONFIG", 0, KEY_P, &key_bindings[KEY_RIGHT], KEY_P},
        {"PAD CONFIG", 2, PAD + KIT_XINPUT_BACK, &pad_bindings[PADB_CANCEL], 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        screenshot_counter = 0;
        std::filesystem::remove_all("ScreenShots");
        TapList taps;
        taps.inputs = open_page(c.page);
        taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(c.input);
        Script script;
        EXPECT_EQ(run_title_with(&taps, &script), 0);
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(screenshot_counter, 0) << "a picture was saved";
        EXPECT_FALSE(std::filesystem::exists("ScreenShots"));
        EXPECT_EQ(*c.binding, c.bound) << "the screenshot input was not bound";
    }
}

// In mouse mode a value steps by the arrow under the pointer on the
// cursor's line (both ends of the 32 pixels count, the pointer's height on
// the 36-pixel line does not), with a click or the CONFIRM button,
// repeating as the keys do; elsewhere on the line a click changes nothing.
TEST_F(SceneTest, MouseModeStepsTheValueUnderTheArrowClicked)
{
    KitTestSetPadConnected(1);
    constexpr int CLICK = MOUSE + KIT_MOUSE_LEFT;
    struct Case {
        const char* name;
        int x, y;                             // SOUND's arrows: x 283..315 and 355..387
        std::vector<int> clicks;
        int16_t se_after, music_after;
    } cases[] = {
        {"right arrow", 371, 200, {CLICK}, 51, 50},
        {"right arrow's left end", 355, 200, {CLICK}, 51, 50},
        {"right arrow's right end", 387, 200, {CLICK}, 51, 50},
        {"left arrow's left end", 283, 200, {CLICK}, 49, 50},
        {"left arrow's right end", 315, 200, {CLICK}, 49, 50},
        {"between the arrows", 335, 200, {CLICK}, 50, 50},
        {"past the right arrow", 388, 200, {CLICK}, 50, 50},
        {"before the left arrow", 282, 200, {CLICK}, 50, 50},
        {"low on the SE line", 371, 225, {CLICK}, 51, 50},
        {"low on the MUSIC line", 283, 261, {CLICK}, 50, 49},
        {"CONFIRM on the right arrow", 371, 200, {PAD + KIT_XINPUT_A}, 51, 50},
        {"a held click repeats", 371, 200, {HOLD | CLICK, WAIT | 19, RELEASE | CLICK}, 55, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        TapList to_page, clicks;
        to_page.inputs = open_page(3);        // SOUND
        clicks.inputs = c.clicks;
        bool pointed = false;
        Script script;
        script.step = [&](int32_t, int) {
            if (!tap_step(&to_page, title_ready())) return;
            if (!pointed) {
                KitTestMoveMouse(c.x, c.y);
                pointed = true;
                return;
            }
            if (tap_step(&clicks, title_ready())) set_input(SCAN_ESCAPE, true);
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 0);
        script_remove();
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(mouse_mode, 1);
        EXPECT_EQ(se_volume, c.se_after);
        EXPECT_EQ(music_volume, c.music_after);
    }
}

// In mouse mode each menu picks the item under the pointer, its rows taken
// from their first line: the main and difficulty menus' 32-pixel rows from
// y 300, the CONFIG, SOUND, MOUSE CONFIG and DISPLAY pages' 36-pixel rows
// from y 190, KEY CONFIG's 20-pixel rows from y 68 and PAD CONFIG's 24-pixel
// rows from y 190. Each last item is taken on its first line, the one before
// it on the line above.
TEST_F(SceneTest, EachMenuPicksTheItemUnderThePointer)
{
    const std::vector<int> main_menu = {}, difficulties = {SCAN_RETURN},
                           config = {SCAN_DOWN, SCAN_DOWN, SCAN_RETURN};
    struct Case {
        const char* name;
        std::vector<int> taps;                // from the main menu to the page
        int y, item;
    } cases[] = {
        {"main menu: QUIT", main_menu, 300 + 32 * 3, 3},
        {"main menu: CONFIG", main_menu, 300 + 32 * 3 - 1, 2},
        {"difficulties: RETURN", difficulties, 300 + 32 * 4, 4},
        {"difficulties: INSANE", difficulties, 300 + 32 * 4 - 1, 3},
        {"CONFIG: RETURN", config, 190 + 36 * 5, 5},
        {"CONFIG: DISPLAY", config, 190 + 36 * 5 - 1, 4},
        {"SOUND: RETURN", open_page(3), 190 + 36 * 2, 2},
        {"SOUND: MUSIC VOLUME", open_page(3), 190 + 36 * 2 - 1, 1},
        {"MOUSE CONFIG: RETURN", open_page(1), 190 + 36 * 2, 2},
        {"MOUSE CONFIG: DEFAULT", open_page(1), 190 + 36 * 2 - 1, 1},
        {"DISPLAY: RETURN", open_page(4), 190 + 36 * 3, 3},
        {"DISPLAY: ASPECT RATIO", open_page(4), 190 + 36 * 3 - 1, 2},
        {"KEY CONFIG: SELECT HANDGUN", open_page(0), 68 + 20 * 7 + 10, 7},
        {"KEY CONFIG: RETURN", open_page(0), 68 + 20 * 19, 19},
        {"KEY CONFIG: DEFAULT", open_page(0), 68 + 20 * 19 - 1, 18},
        {"PAD CONFIG: PREVIOUS WEAPON", open_page(2), 190 + 24 * 5 + 10, 5},
        {"PAD CONFIG: RETURN", open_page(2), 190 + 24 * 10, 10},
        {"PAD CONFIG: DEFAULT", open_page(2), 190 + 24 * 10 - 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        TapList to_page;
        to_page.inputs = c.taps;
        int after = 0;
        int16_t picked = -2;
        Script script;
        script.step = [&](int32_t, int) {
            if (!tap_step(&to_page, title_ready())) return;
            if (++after == 1) KitTestMoveMouse(40, c.y);
            if (after == 60) {
                picked = title_screen.cursor;
                set_input(SCAN_ESCAPE, true);
            }
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 0);
        script_remove();
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(picked, c.item) << "the pointer's row picked another item";
    }
}

// What each page shows, read back from the picture: its items, the key or
// pad button number of each binding (binding - 3) and the values, in the
// highlighted font on the cursor's line. The cursor's binding blinks: it
// shows on the 8 frames of every 16 where frame_counter / 8 is even.
TEST_F(SceneTest, ConfigPagesShowTheirItemsBindingsAndValues)
{
    struct Text {
        int x, y, cells;
        const char* text;                     // null: none
    };
    struct Case {
        const char* name;
        int page;
        int32_t state;
        std::vector<Text> lit, plain;         // the cursor's line, the others
        Text blink;                           // the cursor's binding, as shown
        const char* blink_off;
    } cases[] = {
        {"KEY CONFIG", 0, TITLE_KEY_CONFIG,
         {{32, 14, 10, "KEY CONFIG"}, {32, 68, 4, "LEFT"}},
         {{32, 88, 5, "RIGHT"}, {296, 88, 22, "D           AND RIGHT"},
          {32, 108, 2, "UP"}, {296, 108, 22, "W           AND UP"},
          {32, 128, 4, "DOWN"}, {296, 128, 22, "S           AND DOWN"},
          {32, 148, 4, "JUMP"}, {296, 148, 8, "SPACE"},
          {32, 168, 11, "NEXT WEAPON"}, {296, 168, 8, "E"},
          {32, 188, 15, "PREVIOUS WEAPON"}, {296, 188, 8, "Q"},
          {32, 208, 14, "SELECT HANDGUN"}, {296, 208, 8, "1"},
          {32, 228, 12, "SELECT RIFLE"}, {296, 228, 8, "2"},
          {32, 248, 14, "SELECT SHOTGUN"}, {296, 248, 8, "3"},
          {32, 268, 14, "SELECT GRANADE"}, {296, 268, 8, "4"},
          {32, 288, 13, "SELECT ROCKET"}, {296, 288, 8, "5"},
          {32, 308, 14, "SELECT MISSILE"}, {296, 308, 8, "6"},
          {32, 328, 12, "SELECT L-GUN"}, {296, 328, 8, "7"},
          {32, 348, 14, "SELECT RAILGUN"}, {296, 348, 8, "8"},
          {32, 368, 11, "SCREEN SHOT"}, {296, 368, 8, "P"},
          {32, 388, 5, "RESET"}, {296, 388, 8, "M"},
          {32, 408, 5, "PAUSE"}, {296, 408, 8, "LCONTROL"},
          {32, 428, 7, "DEFAULT"}, {32, 448, 6, "RETURN"}},
         {296, 68, 22, "A           AND LEFT"}, "            AND LEFT"},
        {"PAD CONFIG", 2, TITLE_PAD_CONFIG,
         {{32, 136, 10, "PAD CONFIG"}, {32, 190, 7, "CONFIRM"}},
         {{32, 214, 6, "CANCEL"}, {296, 214, 2, " 2"},
          {32, 238, 4, "SHOT"}, {296, 238, 2, "12"},
          {32, 262, 4, "JUMP"}, {296, 262, 2, " 1"},
          {32, 286, 11, "NEXT WEAPON"}, {296, 286, 2, " 6"},
          {32, 310, 15, "PREVIOUS WEAPON"}, {296, 310, 2, " 5"},
          {32, 334, 5, "BLADE"}, {296, 334, 2, "11"},
          {32, 358, 11, "SCREEN SHOT"}, {296, 358, 2, " 7"},
          {32, 382, 5, "PAUSE"}, {296, 382, 2, " 8"},
          {32, 406, 7, "DEFAULT"}, {32, 430, 6, "RETURN"}},
         {296, 190, 2, " 1"}, ""},
        {"SOUND", 3, TITLE_SOUND,
         {{32, 136, 5, "SOUND"}, {32, 190, 9, "SE VOLUME"}, {326, 190, 2, "37"}},
         {{32, 226, 12, "MUSIC VOLUME"}, {326, 226, 2, " 6"}, {32, 262, 6, "RETURN"}},
         {0, 0, 0, nullptr}, nullptr},
        {"MOUSE CONFIG", 1, TITLE_MOUSE_CONFIG,
         {{32, 136, 12, "MOUSE CONFIG"}, {32, 190, 17, "MOUSE SENSITIVITY"}, {392, 190, 2, " 7"}},
         {{32, 226, 7, "DEFAULT"}, {32, 262, 6, "RETURN"}},
         {0, 0, 0, nullptr}, nullptr},
        {"DISPLAY", 4, TITLE_DISPLAY,
         {{32, 136, 7, "DISPLAY"}, {32, 190, 11, "WINDOW MODE"}, {323, 190, 3, "ON"}},
         {{32, 226, 10, "RESOLUTION"}, {323, 226, 8, "1024*768"},
          {32, 262, 12, "ASPECT RATIO"}, {323, 262, 5, "16:10"}, {32, 298, 6, "RETURN"}},
         {0, 0, 0, nullptr}, nullptr},
    };
    install_code_fonts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        se_volume = 37;
        music_volume = 6;
        mouse_sensitivity = 7;
        window_mode = 1;
        resolution_mode = 1;
        aspect_mode = 1;
        TapList taps;
        taps.inputs = open_page(c.page);
        taps.inputs.push_back(WAIT | 40);
        int frames_read = 0, blink_on = 0, blink_off = 0;
        Script script;
        script.step = [&](int32_t, int) {
            const TitleScreen& t = title_screen;
            if (t.state == c.state && !t.state_changed && t.frames_in_state > 1) {
                frames_read++;
                for (const Text& x : c.lit)
                    EXPECT_EQ(read_drawn_text(CODE_FONT_LARGE, x.x, x.y, x.cells), std::string(x.text));
                for (const Text& x : c.plain)
                    EXPECT_EQ(read_drawn_text(CODE_FONT_LARGE_NORMAL, x.x, x.y, x.cells), std::string(x.text));
                if (c.blink.text) {
                    bool on = frame_counter / 8 % 2 == 0;
                    (on ? blink_on : blink_off)++;
                    EXPECT_EQ(read_drawn_text(CODE_FONT_LARGE, c.blink.x, c.blink.y, c.blink.cells),
                              std::string(on ? c.blink.text : c.blink_off))
                        << "frame_counter " << frame_counter;
                }
            }
            if (tap_step(&taps, title_ready())) set_input(SCAN_ESCAPE, true);
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 0);
        script_remove();
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_GE(frames_read, 32);
        if (c.blink.text) {
            EXPECT_GT(blink_on, 0);
            EXPECT_GT(blink_off, 0);
        }
    }
    remove_code_fonts();
}

std::vector<int32_t> heard;
void note_heard(int32_t slot, bool) { heard.push_back(slot); }

// Opening a page, its DEFAULT and its RETURN each sound the accept sound
// (the choices 8 frames apart, the sound's own cooldown).
TEST_F(SceneTest, PageChoicesSoundTheAcceptSound)
{
    struct Case {
        const char* name;
        int page;                             // CONFIG item
        std::vector<int> to_default;          // from the page's first item
    } cases[] = {
        {"MOUSE CONFIG", 1, {SCAN_DOWN}},
        {"KEY CONFIG", 0, {SCAN_UP, SCAN_UP}},
        {"PAD CONFIG", 2, {SCAN_UP, SCAN_UP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        se_handles[SE_MENU_OK] = 1;           // so that requests can be heard
        heard.clear();
        se_play_trace = note_heard;
        TapList taps;
        taps.inputs = {SCAN_DOWN, SCAN_DOWN, SCAN_RETURN, WAIT | 8};  // CONFIG
        for (int i = 0; i < c.page; i++) taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(SCAN_RETURN);   // the page
        taps.inputs.push_back(WAIT | 8);
        taps.inputs.insert(taps.inputs.end(), c.to_default.begin(), c.to_default.end());
        taps.inputs.push_back(SCAN_RETURN);   // DEFAULT
        taps.inputs.push_back(WAIT | 8);
        taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(SCAN_RETURN);   // RETURN
        Script script;
        EXPECT_EQ(run_title_with(&taps, &script), 0);
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        se_play_trace = nullptr;
        se_handles[SE_MENU_OK] = 0;
        EXPECT_EQ(title_screen.state, TITLE_CONFIG);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), SE_MENU_OK), 4)
            << "CONFIG, the page, DEFAULT and RETURN each sound it once";
    }
}

// The value and DEFAULT items of the pages, and each page's RETURN back to
// CONFIG. A row starts from the default settings with its own changes; the
// bindings are expected at their defaults afterwards.
TEST_F(SceneTest, PageItemsSetTheirValuesAndReturnToConfig)
{
    struct Case {
        const char* name;
        int page;                             // CONFIG item
        std::vector<int> taps;
        int32_t mouse;
        uint8_t resolution;
        int16_t aspect;
        bool scramble_keys, scramble_pads;
        int32_t mouse_after;
        uint8_t resolution_after;
        int16_t aspect_after;
        int32_t state_after;
    } cases[] = {
        {"MOUSE CONFIG steps up to 10 and stops", 1,
         {SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_UP, SCAN_RETURN},
         8, 0, 0, false, false, 10, 0, 0, TITLE_CONFIG},
        {"MOUSE CONFIG steps down to 1 and stops", 1,
         {SCAN_LEFT, SCAN_LEFT, SCAN_LEFT, SCAN_UP, SCAN_RETURN},
         2, 0, 0, false, false, 1, 0, 0, TITLE_CONFIG},
        {"MOUSE CONFIG: a held RIGHT steps once, then on every frame after 16", 1,
         {HOLD | SCAN_RIGHT, WAIT | 19, RELEASE | SCAN_RIGHT, SCAN_UP, SCAN_RETURN},
         1, 0, 0, false, false, 1 + 5, 0, 0, TITLE_CONFIG},
        {"MOUSE CONFIG DEFAULT", 1, {SCAN_DOWN, SCAN_RETURN, SCAN_DOWN, SCAN_RETURN},
         9, 0, 0, false, false, 5, 0, 0, TITLE_CONFIG},
        {"DISPLAY: a held LEFT on ASPECT RATIO steps once", 4,
         {SCAN_DOWN, SCAN_DOWN, HOLD | SCAN_LEFT, WAIT | 19, RELEASE | SCAN_LEFT, SCAN_DOWN,
          SCAN_RETURN},
         5, 1, 0, false, false, 5, 1, 2, TITLE_CONFIG},
        {"DISPLAY: 640 x 480 puts the aspect back to 4:3", 4, {SCAN_DOWN, SCAN_RIGHT},
         5, 1, 2, false, false, 5, 0, 0, TITLE_DISPLAY},
        {"DISPLAY: 16:10 asks for 1024 x 768", 4, {SCAN_DOWN, SCAN_DOWN, SCAN_RIGHT},
         5, 0, 0, false, false, 5, 1, 1, TITLE_DISPLAY},
        {"DISPLAY: WINDOW MODE leaves the resolution", 4, {SCAN_RIGHT},
         5, 0, 0, false, false, 5, 0, 0, TITLE_DISPLAY},
        {"SOUND RETURN", 3, {SCAN_UP, SCAN_RETURN}, 5, 0, 0, false, false, 5, 0, 0,
         TITLE_CONFIG},
        {"KEY CONFIG DEFAULT", 0, {SCAN_UP, SCAN_UP, SCAN_RETURN, SCAN_DOWN, SCAN_RETURN},
         5, 0, 0, true, false, 5, 0, 0, TITLE_CONFIG},
        {"PAD CONFIG DEFAULT", 2, {SCAN_UP, SCAN_UP, SCAN_RETURN, SCAN_DOWN, SCAN_RETURN},
         5, 0, 0, false, true, 5, 0, 0, TITLE_CONFIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        mouse_sensitivity = c.mouse;
        resolution_mode = c.resolution;
        aspect_mode = c.aspect;
        if (c.scramble_keys) key_bindings[KEY_JUMP] = KEY_TAB, key_bindings[KEY_LEFT] = KEY_B;
        if (c.scramble_pads) pad_bindings[PADB_SHOT] = 4, pad_bindings[PADB_CANCEL] = 13;
        TapList taps;
        taps.inputs = open_page(c.page);
        taps.inputs.insert(taps.inputs.end(), c.taps.begin(), c.taps.end());
        Script script;
        EXPECT_EQ(run_title_with(&taps, &script), 0);
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(taps.next, taps.inputs.size()) << "the title ended before every tap";
        EXPECT_EQ(mouse_sensitivity, c.mouse_after);
        EXPECT_EQ(resolution_mode, c.resolution_after);
        EXPECT_EQ(aspect_mode, c.aspect_after);
        EXPECT_EQ(title_screen.state, c.state_after);
        EXPECT_EQ(memcmp(key_bindings, default_key_bindings, sizeof key_bindings), 0)
            << "a key binding is not at its default";
        EXPECT_EQ(memcmp(pad_bindings, default_pad_bindings, sizeof pad_bindings), 0)
            << "a pad binding is not at its default";
    }
}

// DISPLAY: 16:9 chosen at 640 x 480 asks for 1024 x 768, and the title ends
// on that very frame.
TEST_F(SceneTest, WideAspectSwitchesTheResolutionAndEndsTheTitle)
{
    TapList taps;
    taps.inputs = open_page(4);                               // DISPLAY
    taps.inputs.push_back(SCAN_DOWN);
    taps.inputs.push_back(SCAN_DOWN);                         // ASPECT RATIO
    taps.inputs.push_back(SCAN_LEFT);                         // 4:3 -> 16:9
    int left_frame = 0;
    Script script;
    script.step = [&](int32_t, int frame) {
        tap_step(&taps, title_ready());
        if (taps.down == SCAN_LEFT) left_frame = frame;
    };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    EXPECT_EQ(script.frames, left_frame + 1);  // the frame that saw LEFT was the last
    EXPECT_EQ(aspect_mode, 2);
    EXPECT_EQ(resolution_mode, 1);
    EXPECT_EQ(screen_mode_change, 1);
    EXPECT_EQ(quit_requested, 1);
}

TEST_F(SceneTest, DisplayChangeRebuildsTheScreenAndReturnsToDisplayWithoutTheLogo)
{
    TapList taps;
    taps.inputs = open_page(4);
    taps.inputs.push_back(SCAN_RIGHT);                        // WINDOW MODE on
    int title_frames_second_pass = 0;
    int pass = 1;
    Script script;
    script.step = [&](int32_t scene, int) {
        if (pass == 1) {
            tap_step(&taps, title_ready());
            return;
        }
        ASSERT_EQ(scene, SCENE_TITLE);
        if (pass == 3) {
            set_input(SCAN_ESCAPE, true);
            return;
        }
        if (++title_frames_second_pass == 1) {
            EXPECT_EQ(title_screen.state, TITLE_DISPLAY);
            EXPECT_EQ(title_screen.cursor, 0);
            set_input(SCAN_ESCAPE, true);
        }
    };
    script_install(&script);

    EXPECT_TRUE(run_outer_pass());            // the pass ends for a rebuild
    EXPECT_EQ(screen_mode_change, 2);
    EXPECT_EQ(game_running, 1);
    EXPECT_EQ(window_mode, 1);
    size_t first_pass_frames = script.scenes.size();
    EXPECT_EQ(script.scenes.front(), SCENE_LOGO);

    pass = 2;
    EXPECT_FALSE(run_outer_pass());           // ESCAPE: the program ends
    EXPECT_EQ(game_running, 0);
    EXPECT_EQ(title_frames_second_pass, 2);
    for (size_t i = first_pass_frames; i < script.scenes.size(); i++)
        EXPECT_EQ(script.scenes[i], SCENE_TITLE);

    // The title cleared screen_mode_change; a later return to the title in
    // the same run still shows no logo.
    EXPECT_EQ(screen_mode_change, 0);
    pass = 3;
    size_t third_pass_start = script.scenes.size();
    game_running = 1;
    EXPECT_FALSE(run_outer_pass());
    ASSERT_GT(script.scenes.size(), third_pass_start);
    EXPECT_EQ(script.scenes[third_pass_start], SCENE_TITLE);
}

}  // namespace
