// The title: the shared menu cursor, a new game started at each difficulty
// (the title's music stopped as the play begins), and ESCAPE leaving the
// title during the intro, but only when pressed on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "scenes_fixture.h"
#include "support/code_font.h"
#include "tools/standin/images_png.h"

namespace {

// The back buffer as 0xRRGGBB, row by row.
std::vector<uint32_t> picture_now()
{
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    std::vector<uint32_t> out;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) out.push_back(px[y * pitch + x] & 0xffffff);
    return out;
}

// The title's intro from a fade of 255, its picture taken on each of the
// given frames (empty where a frame was not reached), left with ESC on
// frame `leave`.
std::vector<std::vector<uint32_t>> intro_pictures(const std::vector<int>& frames, int leave)
{
    std::vector<std::vector<uint32_t>> shown(frames.size());
    fade_alpha = 255;
    Script script;
    script.step = [&](int32_t, int frame) {
        for (size_t i = 0; i < frames.size(); i++)
            if (frames[i] == frame) shown[i] = picture_now();
        if (frame == leave) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    script_remove();
    set_input(SCAN_ESCAPE, false);
    KitProcessMessage();
    return shown;
}

// ---------------------------------------------------------------- menu cursor

TEST_F(SceneTest, MenuCursorStepsRepeatsWrapsAndFollowsThePointer)
{
    se_handles[SE_MENU_CURSOR] = 1;           // so that requests can be seen
    int32_t& down = pad_hold_counts[PAD_DOWN];
    int32_t& up = pad_hold_counts[PAD_UP];
    struct Case {
        const char* name;
        uint8_t mouse;
        int32_t down, up, pointer_y;
        int16_t current, count;
        uint8_t sound;
        int16_t expected;
        uint8_t sounded;
    } cases[] = {
        {"first frame of DOWN steps", 0, 1, 0, 0, 1, 4, 0, 2, 1},
        {"DOWN held 2..16 frames waits", 0, 16, 0, 0, 1, 4, 1, 1, 0},
        {"DOWN held 17 frames steps", 0, 17, 0, 0, 1, 4, 1, 2, 1},
        {"DOWN held 18 frames steps again", 0, 18, 0, 0, 1, 4, 1, 2, 1},
        {"UP held 16 frames waits", 0, 0, 16, 0, 1, 4, 1, 1, 0},
        {"UP held 17 frames steps", 0, 0, 17, 0, 1, 4, 1, 0, 1},
        {"DOWN past the last wraps to 0", 0, 1, 0, 0, 3, 4, 1, 0, 1},
        {"UP from 0 wraps to the last", 0, 0, 1, 0, 0, 4, 1, 3, 1},
        {"UP wins over DOWN", 0, 1, 1, 0, 2, 4, 1, 1, 1},
        {"no pointer item becomes the last", 0, 0, 0, 0, -1, 4, 1, 3, 0},
        {"no pointer item and DOWN gives 0", 0, 1, 0, 0, -1, 4, 1, 0, 1},
        {"buttons sound even with sound 0", 0, 1, 0, 0, 0, 4, 0, 1, 1},
        {"pointer over item 2", 1, 0, 0, 300 + 64 + 5, 0, 4, 1, 2, 1},
        {"pointer on an item's first row", 1, 0, 0, 300 + 32, 1, 4, 1, 1, 0},
        {"pointer below every item", 1, 0, 0, 300 + 128, 1, 4, 1, -1, 1},
        {"pointer moves silently with sound 0", 1, 0, 0, 300 + 5, 3, 4, 0, 0, 0},
        {"no items at all", 1, 0, 0, 300, 0, 0, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memset(se_requests, 0, sizeof se_requests);
        memset(se_cooldowns, 0, sizeof se_cooldowns);
        mouse_mode = c.mouse;
        down = c.down;
        up = c.up;
        cursor_y = c.pointer_y;
        EXPECT_EQ(menu_cursor(-1, 300, c.current, c.count, 32, c.sound), c.expected);
        EXPECT_EQ(se_requests[SE_MENU_CURSOR], c.sounded);
    }
    se_handles[SE_MENU_CURSOR] = 0;
}

// ---------------------------------------------------------------- new game

TEST_F(SceneTest, NewGameStartsAtEachDifficulty)
{
    for (int16_t d = 0; d < 4; d++) {
        SCOPED_TRACE(d);
        reset_scene_state();
        area_undetected = area_no_damage = 0;
        boss_no_damage = 1;
        TapList taps;
        taps.inputs.push_back(SCAN_RETURN);                // NEW GAME
        for (int i = 0; i < d; i++) taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(SCAN_RETURN);
        Script script;
        bool title_music = false;
        script.step = [&](int32_t, int) {
            tap_step(&taps, title_ready());
            title_music = music_track == MUSIC_TITLE && music_layer == 0;
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 1);
        script_remove();
        EXPECT_TRUE(title_music) << "the title's music was not playing on its last frame";
        EXPECT_EQ(music_layer, -1) << "the title's music goes on into the play";
        EXPECT_EQ(music_request, -1);
        EXPECT_EQ(difficulty, d);
        EXPECT_EQ(area_number, 1);
        EXPECT_EQ(quit_requested, 0);
        EXPECT_EQ(area_undetected, 1);
        EXPECT_EQ(area_no_damage, 1);
        EXPECT_EQ(boss_no_damage, 0);
        EXPECT_EQ(title_screen.running, 0);
        EXPECT_EQ(fade_alpha, 0);
        // Entered without the logo's fade: the menu took input at once.
        EXPECT_LT(script.frames, 40);
    }
}

// The highlighted difficulty shows its own records: the fastest time, when
// one is kept, on the item's line with the high score 16 px below it; else
// the high score alone on the item's line. The two lines overlap, so what
// the menu drew is read against the expected lines drawn alone.
TEST_F(SceneTest, DifficultyMenuShowsTheHighlightedDifficultysRecords)
{
    struct Case {
        int16_t d;
        const char* item_line;                // at (256, 300 + 32d)
        const char* next_line;                // 16 px below
    } cases[] = {
        {0, "FASTEST TIME  1:05:07", "  HIGH SCORE     1234"},
        {1, "  HIGH SCORE        0", ""},
        {2, "  HIGH SCORE    56789", ""},
        {3, "FASTEST TIME  0:12:00", "  HIGH SCORE        1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.d);
        reset_scene_state();
        install_code_fonts();
        high_score(0) = 1234;
        high_score(2) = 56789;
        high_score(3) = 1;
        fastest_time[0] = 216000 + 3600 * 5 + 60 * 7 + 59;
        fastest_time[3] = 3600 * 12;
        int32_t y = 300 + 32 * c.d;
        TapList taps;
        taps.inputs.push_back(SCAN_RETURN);                // NEW GAME
        for (int i = 0; i < c.d; i++) taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(WAIT | 3);
        taps.inputs.push_back(SCAN_RETURN);
        std::string shown[2];
        Script script;
        script.step = [&](int32_t, int) {
            const TitleScreen& t = title_screen;
            if (t.state == TITLE_DIFFICULTY && t.cursor == c.d && !t.state_changed) {
                shown[0] = read_drawn_text(CODE_FONT_LARGE, 256, y);
                shown[1] = read_drawn_text(CODE_FONT_LARGE, 256, y + 16);
            }
            tap_step(&taps, title_ready());
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 1);
        script_remove();

        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitClearDrawScreen();
        draw_text(256, y, c.item_line, 1);
        draw_text(256, y + 16, c.next_line, 1);
        EXPECT_EQ(shown[0], read_drawn_text(CODE_FONT_LARGE, 256, y))
            << "the item's line, expected \"" << c.item_line << "\"";
        EXPECT_EQ(shown[1], read_drawn_text(CODE_FONT_LARGE, 256, y + 16))
            << "the line below it, expected \"" << c.next_line << "\"";
        remove_code_fonts();
    }
}

TEST_F(SceneTest, ReturnFromTheDifficultiesAndQuit)
{
    TapList taps;
    taps.inputs = {SCAN_RETURN, SCAN_UP, SCAN_RETURN, SCAN_UP, SCAN_RETURN};
    Script script;
    script.step = [&](int32_t, int) { tap_step(&taps, title_ready()); };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    EXPECT_EQ(title_screen.state, TITLE_MAIN);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(taps.next, taps.inputs.size());
}

std::vector<int> boss_death_frames;
int title_frame_now;
void note_boss_death(int32_t slot, bool)
{
    if (slot == SE_BOSS_DEATH) boss_death_frames.push_back(title_frame_now);
}

// After the logo (fade_alpha 255) the intro timer holds at 620 while the
// fade clears, 8 a frame: 32 frames. From frame 33 it counts down and
// reaches 600 on frame 52; on frame 53 the flash starts at 255 with the
// explosion sound, 2 lower a frame (253 on frame 53, 0 from frame 180).
// Once it is below 244 (frame 58) the menu slides in, 8 a frame, to 192 on
// frame 81, and from then the overlay fades in, 8 a frame, to 255 on frame
// 112. Entered without the logo the menu stands at once and the overlay
// fades in over the first 32 frames, with no flash and no sound.
TEST_F(SceneTest, IntroZoomsFlashesAndSlidesTheMenuIn)
{
    struct Seen {
        int frame;
        int16_t timer, flash, slide;
        int32_t overlay;
    };
    struct Case {
        const char* name;
        int16_t fade;
        std::vector<Seen> seen;
        std::vector<int> sound_frames;
    } cases[] = {
        {"after the logo", 255,
         {{1, 620, 255, 0, 0},      {32, 620, 255, 0, 0},     {33, 619, 255, 0, 0},
          {52, 600, 255, 0, 0},     {53, 599, 253, 0, 0},     {57, 595, 245, 0, 0},
          {58, 594, 243, 8, 0},     {80, 572, 199, 184, 0},   {81, 571, 197, 192, 8},
          {111, 541, 137, 192, 248}, {112, 540, 135, 192, 255}, {179, 473, 1, 192, 255},
          {180, 472, 0, 192, 255}},
         {53}},
        {"without the logo", 0,
         {{1, 0, 0, 192, 8}, {31, 0, 0, 192, 248}, {32, 0, 0, 192, 255}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        fade_alpha = c.fade;
        se_handles[SE_BOSS_DEATH] = 1;        // so that its request is heard
        boss_death_frames.clear();
        title_frame_now = 1;
        se_play_trace = note_boss_death;
        std::vector<Seen> seen;
        Script script;
        script.step = [&](int32_t, int frame) {
            const TitleScreen& t = title_screen;
            title_frame_now = frame + 1;          // a request plays on the next frame's service
            for (const Seen& e : c.seen)
                if (e.frame == frame)
                    seen.push_back({frame, t.intro_timer, t.flash_level, t.slide, t.overlay_level});
            if (frame == 180) set_input(SCAN_ESCAPE, true);
        };
        script_install(&script);
        EXPECT_EQ(title_menu(), 0);
        script_remove();
        se_play_trace = nullptr;
        se_handles[SE_BOSS_DEATH] = 0;
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        ASSERT_EQ(seen.size(), c.seen.size());
        for (size_t i = 0; i < seen.size(); i++) {
            const Seen &s = seen[i], &e = c.seen[i];
            SCOPED_TRACE(testing::Message() << "frame " << e.frame);
            EXPECT_EQ(s.timer, e.timer) << "intro timer";
            EXPECT_EQ(s.flash, e.flash) << "flash level";
            EXPECT_EQ(s.slide, e.slide) << "slide";
            EXPECT_EQ(s.overlay, e.overlay) << "overlay level";
        }
        EXPECT_EQ(boss_death_frames, c.sound_frames) << "the frames the explosion sounds on";
    }
}

// The logo zooms in at scale t x 0.2 + 1 and alpha 255 / scale, with t the
// intro timer less 600 once the logo's fade has cleared: on frame 42 (timer
// 610) scale 3 at alpha 85, on frame 47 (605) scale 2 at 127, on frame 52
// (600) its own size, opaque. Nothing else is drawn yet on those frames, so
// each picture is the logo alone as the kit draws it at that scale.
TEST_F(SceneTest, IntroLogoZoomsInWhileItBecomesOpaque)
{
    std::vector<uint32_t> white(400 * 96, 0xffffff);
    ASSERT_TRUE(standin_write_png("data/titlelogo.png", white.data(), 400, 96));
    struct Case {
        int frame;
        double scale;
        int32_t alpha;
    } cases[] = {{42, 3.0, 85}, {47, 2.0, 127}, {52, 1.0, 255}};
    std::vector<int> frames;
    for (const Case& c : cases) frames.push_back(c.frame);
    std::vector<std::vector<uint32_t>> shown = intro_pictures(frames, 52);

    int logo = KitLoadImage("data/titlelogo.png", 0);
    std::remove("data/titlelogo.png");
    ASSERT_GT(logo, 0);
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitClearDrawScreen();
        if (c.alpha < 255) KitSetBlendMode(KIT_BLEND_ALPHA, c.alpha);
        KitDrawImageRotated(320, 144, c.scale, 0.0, logo, 1, 0);
        KitSetBlendMode(KIT_BLEND_NONE, 0);
        std::vector<uint32_t> expected = picture_now();
        ASSERT_EQ(shown[i].size(), expected.size()) << "the frame was not reached";
        size_t differ = 0;
        for (size_t p = 0; p < expected.size(); p++) differ += shown[i][p] != expected[p];
        EXPECT_EQ(differ, 0u) << "pixels that differ from the logo at scale " << c.scale
                              << " and alpha " << c.alpha;
    }
    KitDeleteImage(logo, 0);
}

// The flash: noise tiles of 160 x 80 over the whole screen, 4 across and 6
// down, tile (frame_counter / 2) mod 4 at the flash level, so the noise
// changes every second frame (frame n has frame_counter n - 1). Over it the
// flash logo three times at alpha 192, each moved by up to k = (flash level
// - 128) / 8 pixels each way; from k = 0 (flash 135, frame 112) the plain
// logo stands still. The kit blends a channel of 255 at a level L of 128 or
// more over black to L, one of 128 to (L + 1) / 2, and three blends at 192
// of a channel of 255 over 0 give 192, 239 and 251.
TEST_F(SceneTest, FlashNoiseCoversTheScreenAndShakesTheLogoWhileAbove135)
{
    const uint32_t noise_colours[4] = {0xff0000, 0x00ff00, 0xffff00, 0xff8000};
    std::vector<uint32_t> noise(320 * 160);
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 320; x++) noise[y * 320 + x] = noise_colours[y / 80 * 2 + x / 160];
    std::vector<uint32_t> logo(400 * 96, 0x404040), flash_logo(400 * 96, 0x0000ff);
    ASSERT_TRUE(standin_write_png("data/noise.png", noise.data(), 320, 160));
    ASSERT_TRUE(standin_write_png("data/titlelogo.png", logo.data(), 400, 96));
    ASSERT_TRUE(standin_write_png("data/titlelogo_b.png", flash_logo.data(), 400, 96));
    struct Remove {
        ~Remove()
        {
            for (const char* f : {"data/noise.png", "data/titlelogo.png", "data/titlelogo_b.png"})
                std::remove(f);
        }
    } remove_planted;
    // A noise tile at level L: its channels of 255 read L, of 128 (L + 1) / 2.
    auto expected_noise = [&](int tile, uint32_t level) {
        uint32_t c = noise_colours[tile], out = 0;
        for (int shift : {16, 8, 0}) {
            uint32_t v = (c >> shift) & 0xff;
            out |= (v == 0xff ? level : v == 0x80 ? (level + 1) / 2 : 0) << shift;
        }
        return out;
    };
    struct Case {
        int frame;
        uint32_t level;
        int tile;                             // -1: no noise
        int k;                                // the shake; -1: the plain logo
    } cases[] = {
        {53, 253, 2, 15}, {54, 251, 2, 15}, {55, 249, 3, 15}, {56, 247, 3, 14},
        {57, 245, 0, 14}, {58, 243, 0, 14}, {59, 241, 1, 14}, {60, 239, 1, 13},
        {111, 137, 3, 1}, {112, 135, 3, -1}, {180, 0, -1, -1},
    };
    std::vector<int> frames;
    for (const Case& c : cases) frames.push_back(c.frame);
    std::vector<std::vector<uint32_t>> shown = intro_pictures(frames, 180);

    std::vector<int> leftmost;                // the shaken logo's left edge on row 144
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", flash " << c.level);
        ASSERT_EQ(shown[i].size(), 640u * 480u) << "the frame was not reached";
        auto at = [&](int x, int y) { return shown[i][y * 640 + x]; };
        uint32_t noise_pixel = c.tile < 0 ? 0 : expected_noise(c.tile, c.level);
        // The four corners: the first and the last tile across and down.
        for (int x : {0, 639})
            for (int y : {0, 479}) EXPECT_EQ(at(x, y), noise_pixel) << "at " << x << ", " << y;
        if (c.k < 0) {
            EXPECT_EQ(at(320, 144), 0x404040u) << "the plain logo";
            EXPECT_EQ(at(119, 144), noise_pixel) << "left of the plain logo";
            continue;
        }
        EXPECT_EQ(at(320, 144) & 0xff, 251u) << "three flash logos over the centre";
        EXPECT_EQ(at(119 - c.k, 144) & 0xff, 0u) << "left of the widest shake";
        EXPECT_EQ(at(520 + c.k, 144) & 0xff, 0u) << "right of the widest shake";
        int x = 119 - c.k;
        while (x < 320 && (at(x, 144) & 0xff) == 0) x++;
        leftmost.push_back(x);
    }
    ASSERT_EQ(leftmost.size(), 9u);
    EXPECT_NE(*std::min_element(leftmost.begin(), leftmost.end()),
              *std::max_element(leftmost.begin(), leftmost.end()))
        << "the flash logo never moved";
}

TEST_F(SceneTest, EscapeLeavesTheTitleDuringTheIntro)
{
    fade_alpha = 255;                         // as after the logo
    Script script;
    script.step = [&](int32_t, int frame) {
        if (frame == 3) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    EXPECT_EQ(script.frames, 4);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);
    EXPECT_GT(title_screen.intro_timer, 0);   // still zooming the logo in
}

// Only an ESC pressed while the title shows ends it: not one still held from
// the screen before (here the logo, skipped with it) ...
TEST_F(SceneTest, EscapeHeldFromTheScreenBeforeDoesNotEndTheTitle)
{
    set_input(SCAN_ESCAPE, true);
    KitProcessMessage();
    poll_input(1);                            // the logo's frame saw the press
    Script script;
    script.step = [&](int32_t, int frame) {
        if (frame == 20) set_input(SCAN_ESCAPE, false);
        if (frame == 30) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(title_menu(), 0);
    script_remove();
    EXPECT_EQ(script.frames, 31);             // ended by the press made on it
}

int load_screen_frames;
bool title_frame_seen;

// Runs at every frame's end; a frame without a title frame is the load
// screen's.
void press_escape_in_the_load_screen()
{
    if (!title_frame_seen && ++load_screen_frames == 5) set_input(SCAN_ESCAPE, true);
    title_frame_seen = false;
}

// ... nor the one that closes the load screen, which returns inside a frame
// of the title.
TEST_F(SceneTest, EscapeThatClosesTheLoadScreenLeavesTheTitleRunning)
{
    TapList taps;
    taps.inputs = {SCAN_DOWN, SCAN_RETURN};   // LOAD
    load_screen_frames = 0;
    title_frame_seen = true;
    int after = 0;
    Script script;
    script.step = [&](int32_t, int) {
        title_frame_seen = true;
        if (load_screen_frames < 5) {
            tap_step(&taps, title_ready());
            return;
        }
        if (++after == 2) {
            set_input(SCAN_ESCAPE, false);
            set_input(SCAN_RETURN, false);
        }
        if (after == 20) KitTestQuit();
    };
    script_install(&script);
    frame_script = press_escape_in_the_load_screen;
    EXPECT_EQ(title_menu(), 0);
    frame_script = nullptr;
    script_remove();
    EXPECT_EQ(load_screen_frames, 5);
    EXPECT_EQ(after, 20) << "the title went on until the window was closed";
    EXPECT_EQ(title_screen.state, TITLE_MAIN);
}

TEST_F(SceneTest, TheLogoEndsByItselfOrSkipsToItsFadeOut)
{
    struct Case {
        const char* name;
        int press_frame;                      // 0: no press
        int input;
        int frames;
    } cases[] = {
        // A press made on frame k is seen with frame_counter k: the fade-out
        // starts on the next frame and ends the logo 32 frames after k.
        {"no input", 0, 0, 160},
        {"ESC", 10, SCAN_ESCAPE, 10 + 32},
        {"left mouse button", 50, MOUSE + KIT_MOUSE_LEFT, 50 + 32},
        {"RETURN", 20, SCAN_RETURN, 20 + 32},
        {"the pad's CONFIRM", 30, PAD + KIT_XINPUT_A, 30 + 32},
        {"the pad's BLADE (left trigger)", 40, TRIGGER + 4, 40 + 32},
        {"ESC on the hold's last frame", 127, SCAN_ESCAPE, 127 + 32},
    };
    KitTestSetPadConnected(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        Script script;
        script.step = [&](int32_t scene, int frame) {
            EXPECT_EQ(scene, SCENE_LOGO);
            if (frame == c.press_frame) set_input(c.input, true);
            if (frame == c.press_frame + 1) set_input(c.input, false);
        };
        script_install(&script);
        EXPECT_EQ(show_logo(), 1);
        script_remove();
        EXPECT_EQ(script.frames, c.frames);
        EXPECT_EQ(fade_alpha, 255);
    }
}

}  // namespace
