// The SAVE and LOAD screens driven frame by frame on the headless kit with
// scripted keys: a slot saved and loaded back, the overwrite question, a
// save that fails, every way to cancel, a closed window, scrolling and the
// HP bar.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bullet_kinds.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "files_fixture.h"
#include "front/achievements.h"
#include "front/images.h"
#include "front/input.h"
#include "front/saves.h"
#include "front/saves_screens.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/weapons.h"
#include "support/code_font.h"
#include "support/run.h"
#include "tools/standin/images_png.h"

namespace {

const char other_slot[] =
    "2020 1 1 0 0 0 5 777 888 99 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 "
    "0 0 200 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 11 22\r\n";

class SlotScreens : public ScreenFilesTest {
  protected:
    SlotScreen s;

    void open(uint8_t save_mode) { slot_screen_open(&s, save_mode); }
    bool frame() { return slot_screen_frame(&s); }
    // Frames without input until the state reads input (its third frame).
    void settle()
    {
        ASSERT_TRUE(wait_until(
            10, "the screen never reached the third frame of its state",
            [&] { return s.frames_in_state >= 2; }, [&] { ASSERT_TRUE(frame()); }));
    }
    // Frames until the screen closes by itself; *frames, when given, gets
    // their number, the closing frame included.
    ::testing::AssertionResult run_to_close(int32_t* frames = nullptr)
    {
        bool going = true;
        return wait_until(
            200, "the screen never closed", [&] { return !going; }, [&] { going = frame(); }, frames);
    }
    // One frame on which the key is freshly pressed; released afterwards.
    bool tap(int scan_code)
    {
        KitTestSetKey(scan_code, 1);
        KitProcessMessage();
        bool going = frame();
        KitTestSetKey(scan_code, 0);
        KitProcessMessage();
        return going;
    }
    // A run in area 16 whose area began with a score of 5000 and 120 HP.
    void set_run()
    {
        difficulty = 3;
        area_number = 16;
        total_score = 9000;
        total_score_area_start = 5000;
        total_time_area_start = 4000;
        player_hp = 60;
        player_hp_area_start = 120;
        stage_score_area_start = 300;
        stage_time_area_start = 400;
        weapons_area_start[0] = 1;
        weapons_area_start[2] = 123;          // AS RIFLE ammunition
        weapons_area_start[10] = 2;           // AS RIFLE level 3
    }
    // A run played unbroken so far: no continue, every bonus flag still up.
    static void set_unbroken_play()
    {
        continue_used = 0;
        area_undetected = area_no_damage = 1;
        area_blade_only = area_rifle_only = area_handgun_only = 1;
        boss_no_damage = landmine_blast = 1;
        detected_count = 3;
    }
    // Whether the run's unbroken play and its bonus flags are all kept (or,
    // after a visit to LOAD, all ended).
    static void expect_unbroken_play(bool kept, const char* what)
    {
        EXPECT_EQ(continue_used, kept ? 0 : 1) << what << ": continue_used";
        EXPECT_EQ(area_undetected, kept ? 1 : 0) << what << ": area_undetected";
        EXPECT_EQ(area_no_damage, kept ? 1 : 0) << what << ": area_no_damage";
        EXPECT_EQ(area_blade_only, kept ? 1 : 0) << what << ": area_blade_only";
        EXPECT_EQ(area_rifle_only, kept ? 1 : 0) << what << ": area_rifle_only";
        EXPECT_EQ(area_handgun_only, kept ? 1 : 0) << what << ": area_handgun_only";
        EXPECT_EQ(boss_no_damage, kept ? 1 : 0) << what << ": boss_no_damage";
        EXPECT_EQ(landmine_blast, kept ? 1 : 0) << what << ": landmine_blast";
        EXPECT_EQ(detected_count, kept ? 3 : 0) << what << ": detected_count";
    }
};

}  // namespace

TEST_F(SlotScreens, ASlotSavedOnTheSaveScreenLoadsOnTheLoadScreen)
{
    set_run();
    set_unbroken_play();
    open(1);
    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));            // row 0: slot 1, free
    EXPECT_EQ(s.state, SAVE_STATE_SAVED);
    EXPECT_TRUE(is_file("option/sav/save01.dat"));
    EXPECT_EQ(slot_used[0], 1);               // the list shows the new save
    int32_t frames = 0;
    ASSERT_TRUE(run_to_close(&frames));
    EXPECT_EQ(frames, SLOT_SCREEN_EXIT);
    EXPECT_EQ(slot_screen_close(&s), 1);
    expect_unbroken_play(true, "after a save");

    reset_game_state();
    difficulty = 0;
    area_number = 2;
    set_unbroken_play();
    open(0);
    settle();
    ASSERT_TRUE(tap(SCAN_DOWN));              // row 1: slot 1
    EXPECT_EQ(s.cursor_row, 1);
    EXPECT_FALSE(tap(SCAN_RETURN));
    uint8_t cancelled = s.cancelled;
    EXPECT_EQ(slot_screen_close(&s), 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(area_number, 16);
    EXPECT_EQ(total_score, 5000);
    EXPECT_EQ(player_hp, 120);
    EXPECT_EQ(current_weapon, 1);
    EXPECT_EQ(weapon_ammo[1], 123);
    EXPECT_EQ(weapon_level[1], 2);
    EXPECT_EQ(stage_score, 300);
    expect_unbroken_play(false, "after a load");
}

// Leaving LOAD looks up the board of the difficulty it leaves the run at: a
// HARD slot loaded from an EASY run sends later scores to HARD's board.
TEST_F(SlotScreens, LoadFindsTheBoardOfTheLoadedDifficulty)
{
    std::string hard_slot = other_slot;
    hard_slot.replace(hard_slot.find("0 0 0 5 777"), 11, "0 0 2 5 777");
    plant("option/sav/save00.dat", hard_slot);
    ASSERT_TRUE(SteamAPI_Init());
    ASSERT_TRUE(SteamUserStats()->RequestCurrentStats());
    CSteamLeaderboards board;
    construct_leaderboards(&board);
    leaderboards = &board;
    difficulty = 0;
    open(0);
    settle();
    EXPECT_FALSE(tap(SCAN_RETURN));           // row 0: the HARD slot
    slot_screen_close(&s);
    EXPECT_EQ(difficulty, 2);
    SteamAPI_RunCallbacks();
    total_score = 4242;
    const int32_t details[4] = {0, 0, 0, 0};
    EXPECT_TRUE(board.upload_score(details));
    SteamAPI_RunCallbacks();
    int32_t best = 0;
    EXPECT_TRUE(store_board_best(leaderboard_names[2], &best)) << "nothing on HARD's board";
    EXPECT_EQ(best, 4242);
    EXPECT_FALSE(store_board_best(leaderboard_names[0], &best)) << "a score on EASY's board";
    leaderboards = nullptr;
    SteamAPI_Shutdown();
}

// A confirm on the list's first or second frame is ignored; on its third
// it saves into the free slot.
TEST_F(SlotScreens, InputWaitsForTheThirdFrame)
{
    struct Case {
        int frame;                            // counted from 0
        int32_t state;
        bool saved;
    } cases[] = {
        {0, SAVE_STATE_LIST, false},
        {1, SAVE_STATE_LIST, false},
        {2, SAVE_STATE_SAVED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "confirm on frame " << c.frame);
        std::filesystem::remove_all("option");
        open(1);
        for (int i = 0; i < c.frame; i++) ASSERT_TRUE(frame());
        ASSERT_TRUE(tap(SCAN_RETURN));
        ASSERT_TRUE(frame());
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(is_file("option/sav/save01.dat"), c.saved);
        slot_screen_close(&s);
    }
}

TEST_F(SlotScreens, AUsedSlotAsksBeforeItIsOverwritten)
{
    plant("option/sav/save01.dat", other_slot);
    set_run();
    open(1);
    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));
    EXPECT_EQ(s.state, SAVE_STATE_OVERWRITE);
    EXPECT_EQ(s.question_cursor, 0);          // YES first
    settle();
    ASSERT_TRUE(tap(SCAN_DOWN));
    EXPECT_EQ(s.question_cursor, 1);
    ASSERT_TRUE(tap(SCAN_RETURN));            // NO
    EXPECT_EQ(s.state, SAVE_STATE_LIST);
    EXPECT_EQ(slurp("option/sav/save01.dat"), other_slot);

    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));
    settle();
    ASSERT_TRUE(tap(SCAN_ESCAPE));            // a cancel is a NO as well
    EXPECT_EQ(s.state, SAVE_STATE_LIST);
    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));
    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));            // YES
    EXPECT_EQ(s.state, SAVE_STATE_SAVED);
    EXPECT_NE(slurp("option/sav/save01.dat"), other_slot);
    EXPECT_EQ(slot_scores[0], 5000);
    ASSERT_TRUE(run_to_close());
    EXPECT_EQ(slot_screen_close(&s), 1);
}

TEST_F(SlotScreens, ASaveThatFailsSaysSoAndReturnsToTheList)
{
    plant("option/sav", "a file where the folder should be");
    set_run();
    open(1);
    settle();
    ASSERT_TRUE(tap(SCAN_RETURN));
    EXPECT_EQ(s.state, SAVE_STATE_FAILED);
    EXPECT_EQ(slot_used[0], 0);
    for (int i = 0; i < SLOT_SCREEN_EXIT - 1; i++) ASSERT_TRUE(frame());
    EXPECT_EQ(s.state, SAVE_STATE_FAILED);    // the message stays 64 frames
    ASSERT_TRUE(frame());
    EXPECT_EQ(s.state, SAVE_STATE_LIST);
    EXPECT_EQ(s.exit_counter, 0);
    settle();
    EXPECT_FALSE(tap(SCAN_ESCAPE));           // leaving still works
    EXPECT_EQ(slot_screen_close(&s), 1);
    EXPECT_EQ(slurp("option/sav"), "a file where the folder should be");
}

TEST_F(SlotScreens, LoadCancelsAndUnreadableSlots)
{
    plant("option/sav/save00.dat", other_slot);
    set_run();
    difficulty = 1;
    area_undetected = 1;

    open(0);                                  // ESCAPE: nothing loaded
    settle();
    EXPECT_FALSE(tap(SCAN_ESCAPE));
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(slot_screen_close(&s), 1);
    EXPECT_EQ(area_number, 16);
    EXPECT_EQ(continue_used, 1);
    EXPECT_EQ(area_undetected, 0);

    open(0);                                  // the RESET key cancels too
    settle();
    EXPECT_FALSE(tap(default_key_bindings[KEY_RESET]));
    EXPECT_EQ(s.cancelled, 1);
    slot_screen_close(&s);

    open(0);                                  // listed, then damaged: a cancel
    EXPECT_EQ(slot_used[0], 1);
    plant("option/sav/save00.dat", "2020 1 1 0 0 9");
    settle();
    EXPECT_FALSE(tap(SCAN_RETURN));
    EXPECT_EQ(s.cancelled, 1);
    slot_screen_close(&s);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(area_number, 16);
    EXPECT_EQ(total_score, 9000);

    open(0);                                  // an empty row: nothing happens
    settle();
    ASSERT_TRUE(tap(SCAN_DOWN));
    EXPECT_TRUE(tap(SCAN_RETURN));
    slot_screen_close(&s);
}

// Every way out leaves either screen on the frame that sees it: ESCAPE, the
// pad's CANCEL and BLADE (the left trigger), the right mouse button and a
// click on CANCEL, with the cancel sound; LOAD counts each as a cancel.
std::vector<int32_t> heard;
void note_heard(int32_t slot, bool) { heard.push_back(slot); }

TEST_F(SlotScreens, EveryCancelLeavesBothScreens)
{
    KitTestSetPadConnected(1);
    se_handles[SE_MENU_OK] = se_handles[SE_MENU_CANCEL] = 1;   // so that requests are heard
    se_play_trace = note_heard;
    struct Way {
        const char* name;
        void (*set)(int down);
        bool over_cancel;
    } ways[] = {
        {"ESCAPE", [](int down) { KitTestSetKey(SCAN_ESCAPE, down); }, false},
        {"pad CANCEL", [](int down) { KitTestSetPadButton(KIT_XINPUT_B, down); }, false},
        {"pad BLADE", [](int down) { KitTestSetPadAxis(4, down ? 32767 : 0); }, false},
        {"right mouse button", [](int down) { KitTestSetMouseButton(KIT_MOUSE_RIGHT, down); },
         false},
        {"a click on CANCEL", [](int down) { KitTestSetMouseButton(KIT_MOUSE_LEFT, down); },
         true},
    };
    for (uint8_t mode : {0, 1}) {
        for (const Way& w : ways) {
            SCOPED_TRACE(testing::Message() << (mode ? "SAVE" : "LOAD") << " screen, " << w.name);
            mouse_mode = 0;
            open(mode);
            if (w.over_cancel) {
                KitTestMoveMouse(580, 450);
                KitProcessMessage();
            }
            settle();
            EXPECT_EQ(s.cancel_hover, w.over_cancel ? 1 : 0);
            w.set(1);
            KitProcessMessage();
            heard.clear();
            memset(se_cooldowns, 0, sizeof se_cooldowns);
            bool going = frame();
            w.set(0);
            KitProcessMessage();
            EXPECT_FALSE(going) << "the screen stayed open";
            service_sound();                  // LOAD's request plays on its caller's frame
            EXPECT_EQ(heard, std::vector<int32_t>{SE_MENU_CANCEL}) << "the cancel sound";
            if (mode == 0) {
                EXPECT_EQ(s.cancelled, 1);
            }
            EXPECT_EQ(slot_screen_close(&s), 1);
        }
    }
    se_play_trace = nullptr;
    se_handles[SE_MENU_OK] = se_handles[SE_MENU_CANCEL] = 0;
    mouse_mode = 0;
}

TEST_F(SlotScreens, AClosedWindowLeavesWithZero)
{
    for (uint8_t mode : {0, 1}) {
        area_number = 16;
        quit_requested = 0;
        open(mode);
        ASSERT_TRUE(frame());
        KitTestQuit();
        EXPECT_FALSE(frame());
        EXPECT_EQ(slot_screen_close(&s), 0);
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(area_number, 0);
        KitEnd();
        ASSERT_EQ(KitInit(), 0);
    }
}

TEST_F(SlotScreens, TheWheelScrollsAndWrapsToTheLastPage)
{
    for (uint8_t mode : {0, 1}) {
        mouse_mode = 1;
        open(mode);
        settle();
        KitTestWheel(1);                      // up from the top
        KitProcessMessage();
        ASSERT_TRUE(frame());
        EXPECT_EQ(s.top_row, mode == 1 ? 52 : 53);
        KitTestWheel(-1);
        KitProcessMessage();
        ASSERT_TRUE(frame());
        EXPECT_EQ(s.top_row, 0);
        slot_screen_close(&s);
    }
    mouse_mode = 0;
}

TEST_F(SlotScreens, HitPointBarOfOnePixelAndNoneForNoHitPoints)
{
    fill_save_slot_list(0);
    slot_hp[0] = 1;
    slot_hp[1] = 0;
    slot_hp[2] = 200;
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitClearDrawScreen();
    draw_save_slot_list(0, -1, 0, 0);
    int pitch = 0;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    ASSERT_NE(px, nullptr);
    auto rgb = [&](int x, int y) { return px[y * pitch + x] & 0xffffffu; };
    EXPECT_EQ(rgb(417, 115), 0x404040u);      // row 0: frame
    EXPECT_EQ(rgb(418, 116), 0xfea09bu);      // one pixel of (254, 160, 155)
    EXPECT_EQ(rgb(419, 116), 0x404040u);
    EXPECT_EQ(rgb(417, 153), 0u);             // row 1: no frame at all
    EXPECT_EQ(rgb(513, 192), 0x9fff9bu);      // row 2: full, green-tinted (159, 255, 155)
}

// The page's columns: FILE numbers the rows by slot (SAVE's rows start at
// slot 1, LOAD's row 0 is the automatic slot), SCORE shows any score of 0
// or more, and the row under the cursor is lit.
TEST_F(SlotScreens, PageNumbersRowsBySlotShowsScoresAndLightsTheCursorRow)
{
    install_code_fonts();
    const uint32_t lit_pixel = 0xff00ff00u;
    std::vector<uint32_t> lit(16 * 16, lit_pixel);
    int32_t kept_select = save_select_image;
    save_select_image = KitCreateImageFromPixels(lit.data(), 16, 16, 16);
    for (int32_t r = 0; r < SAVE_SLOT_COUNT; r++) slot_scores[r] = -1;
    slot_scores[10] = 0;
    slot_scores[11] = 4321;
    struct Case {
        uint8_t save_mode;
        const char* numbers[3];               // FILE of rows 9, 10 and 11
    } cases[] = {{1, {" 10", " 11", " 12"}}, {0, {"  9", " 10", " 11"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save_mode ? "SAVE" : "LOAD");
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitClearDrawScreen();
        draw_save_slot_list(8, 10, c.save_mode, 0);  // rows 8 to 15, the cursor on row 10
        for (int k = 0; k < 3; k++) {
            int32_t y = 105 + 38 * (k + 1);
            EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 23, y + 7, 3), c.numbers[k])
                << "FILE of row " << 9 + k;
        }
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 521, 105 + 38 + 7, 9), "") << "score -1";
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 521, 105 + 76 + 7, 9), "        0")
            << "score 0";
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 521, 105 + 114 + 7, 9), "     4321")
            << "score 4321";
        int pitch = 0;
        const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
        for (int k = 0; k < 8; k++) {
            int32_t y = 105 + 38 * k;
            EXPECT_EQ((px[(y + 4) * pitch + 18] & 0xff00u) > 0x4000u, k == 2)
                << "the highlight on row " << 8 + k << " (the cursor is on row 10)";
        }
    }
    KitDeleteImage(save_select_image, 0);
    save_select_image = kept_select;
    remove_code_fonts();
}

// With buttons the page follows the cursor: eight rows down the top row
// moves by one, and UP from the first row wraps to the last slot, which
// SAVE then writes.
TEST_F(SlotScreens, ButtonsWalkTheCursorAndThePageFollows)
{
    struct Case {
        uint8_t save_mode;
        int16_t last_row, last_top;
    } cases[] = {{0, 60, 53}, {1, 59, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save_mode ? "SAVE" : "LOAD");
        // A key tapped, then a frame with it up, so that the next tap is a
        // fresh press.
        auto press = [&](int key) { return tap(key) && frame(); };
        open(c.save_mode);
        settle();
        for (int i = 0; i < 7; i++) ASSERT_TRUE(press(SCAN_DOWN));
        EXPECT_EQ(s.cursor_row, 7);
        EXPECT_EQ(s.top_row, 0) << "row 7 is still on the first page";
        ASSERT_TRUE(press(SCAN_DOWN));
        EXPECT_EQ(s.cursor_row, 8);
        EXPECT_EQ(s.top_row, 1) << "the page moves with the cursor's ninth row";
        for (int i = 0; i < 9; i++) ASSERT_TRUE(press(SCAN_UP));
        EXPECT_EQ(s.cursor_row, c.last_row) << "UP from the first row";
        EXPECT_EQ(s.top_row, c.last_top);
        if (c.save_mode == 1) {
            ASSERT_TRUE(tap(SCAN_RETURN));
            EXPECT_EQ(s.state, SAVE_STATE_SAVED) << "the last row of SAVE";
            EXPECT_TRUE(is_file("option/sav/save60.dat"));
        }
        slot_screen_close(&s);
    }
}

// Holding the left button over an arrow scrolls once at the press, then
// once a frame from the 17th frame held.
TEST_F(SlotScreens, HoldingAnArrowScrollsAgainFromItsSeventeenthFrame)
{
    mouse_mode = 1;
    open(0);
    KitTestMoveMouse(320, 420);               // the down arrow
    KitProcessMessage();
    settle();
    const int16_t top_after[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3};
    KitTestSetMouseButton(KIT_MOUSE_LEFT, 1);
    KitProcessMessage();
    for (int held = 1; held <= 18; held++) {
        ASSERT_TRUE(frame());
        EXPECT_EQ(s.top_row, top_after[held - 1]) << "held for " << held << " frames";
    }
    KitTestSetMouseButton(KIT_MOUSE_LEFT, 0);
    KitProcessMessage();
    slot_screen_close(&s);
    mouse_mode = 0;
}

namespace {

// Runs a reader at the start of each end_frame while it lives, before the
// frame's end clears the back buffer after the flip.
struct FrameScript {
    explicit FrameScript(void (*read)()) { frame_script = read; }
    ~FrameScript() { frame_script = nullptr; }
};

// The middle pixel of each arrow as the frame presents it.
uint32_t presented_up = 0, presented_down = 0;

void read_arrows()
{
    int pitch = 0;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    presented_up = px ? px[70 * pitch + 320] & 0xffffffu : 1;
    presented_down = px ? px[423 * pitch + 320] & 0xffffffu : 1;
}

}  // namespace

// Each arrow shows its sheet's tile 1 while the pointer is over it (its 32 x
// 32 square, both ends taken) and tile 0 otherwise, or in button mode; SAVE
// draws them from its first frame, LOAD nothing before its third.
TEST_F(SlotScreens, ArrowsShowTheirSecondTileUnderThePointer)
{
    const uint32_t up_tiles[2] = {0x2040c0u, 0xc04020u}, down_tiles[2] = {0x20c040u, 0xc0c020u};
    struct Sheet {
        const char* path;
        const uint32_t* tiles;
    } sheets[] = {{"data/selectU.png", up_tiles}, {"data/selectD.png", down_tiles}};
    std::filesystem::create_directories("data");
    for (const Sheet& sh : sheets) {
        std::vector<uint32_t> pixels(64 * 32);  // two 32 x 32 tiles side by side
        for (int i = 0; i < 64 * 32; i++) pixels[i] = sh.tiles[i % 64 / 32];
        ASSERT_TRUE(standin_write_png(sh.path, pixels.data(), 64, 32)) << sh.path;
    }
    struct Case {
        const char* what;
        uint8_t mouse;
        int32_t x, y;
        int up_tile, down_tile;
    } cases[] = {
        {"button mode, pointer on the up arrow", 0, 320, 70, 0, 0},
        {"up arrow's top left corner", 1, 304, 54, 1, 0},
        {"up arrow's bottom right corner", 1, 336, 86, 1, 0},
        {"right of the up arrow", 1, 337, 86, 0, 0},
        {"below the up arrow", 1, 336, 87, 0, 0},
        {"down arrow's top left corner", 1, 304, 407, 0, 1},
        {"left of the down arrow", 1, 303, 439, 0, 0},
        {"down arrow's bottom right corner", 1, 336, 439, 0, 1},
    };
    FrameScript hook(read_arrows);
    for (uint8_t mode : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (mode ? "SAVE, " : "LOAD, ") << c.what);
            open(mode);
            set_mouse_point(c.x, c.y);
            cursor_x = c.x;
            cursor_y = c.y;
            mouse_mode = c.mouse;
            int first_drawn = mode == 1 ? 1 : 3;
            for (int f = 1; f <= first_drawn; f++) {
                ASSERT_TRUE(frame());
                bool drawn = f == first_drawn;
                EXPECT_EQ(presented_up, drawn ? up_tiles[c.up_tile] : 0u) << "frame " << f;
                EXPECT_EQ(presented_down, drawn ? down_tiles[c.down_tile] : 0u) << "frame " << f;
            }
            slot_screen_close(&s);
        }
    }
    mouse_mode = 0;
}

// Each screen draws its own list: SAVE's title and slots numbered from 1
// from its first frame, LOAD's title and "AUTO SAVE" on its first row from
// its third. The picture is read as the frame is shown.
static std::string shown_title, shown_number, shown_word;

static void read_title_and_first_row()
{
    shown_title = read_drawn_text(CODE_FONT_LARGE, 287, 20, 4);
    shown_number = read_drawn_text(CODE_FONT_SMALL, 23, 112, 3);  // a slot number
    shown_word = read_drawn_text(CODE_FONT_SMALL, 20, 119, 4);    // the second word of AUTO SAVE
}

TEST_F(SlotScreens, EachScreenDrawsItsOwnTitleAndFirstRow)
{
    install_code_fonts();
    struct Case {
        uint8_t save_mode;
        int frames;
        const char* title;
        const char* number;
        const char* word;
    } cases[] = {{1, 1, "SAVE", "  1", ""}, {0, 3, "LOAD", "", "SAVE"}};
    FrameScript hook(read_title_and_first_row);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        open(c.save_mode);
        for (int f = 0; f < c.frames; f++) ASSERT_TRUE(frame());
        EXPECT_EQ(shown_title, c.title);
        EXPECT_EQ(shown_number, c.number) << "the first row's slot number";
        EXPECT_EQ(shown_word, c.word) << "the first row's second line";
        slot_screen_close(&s);
    }
    remove_code_fonts();
}
