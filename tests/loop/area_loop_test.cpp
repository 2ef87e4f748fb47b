// The area loop: what each end reason leads to, the pause menu's items, the
// clear timer, the area end, the frame loop's RESET and closed window, and a
// failed area load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "tools/standin/standin.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

// ---------------------------------------------------------------- end reasons

TEST_F(LoopTest, EndReasonsDecideTheNextArea)
{
    struct Case {
        const char* name;
        int16_t entry, area;
        int32_t reason;
        int16_t restart;
        uint8_t running;
        int16_t next;
        uint8_t same, area_flag, stage_flag, continued, released;
    } cases[] = {
        {"back to the title", 7, 0, AREA_END_NONE, -1, 1, 0, 0, 0, 0, 0, 1},
        {"game over, window closed", 9, 0, AREA_END_GAME_OVER, -1, 0, 0, 0, 0, 0, 0, 1},
        {"all areas done", 43, 0, AREA_END_ALL_DONE, -1, 1, 0, 0, 0, 0, 0, 1},
        {"restart the same area", 14, 14, AREA_END_RESTART_SAME, -1, 1, 14, 1, 1, 0, 1, 0},
        {"stage restart mid-stage", 16, 16, AREA_END_RESTART_AT, 13, 1, 13, 0, 0, 1, 1, 1},
        {"stage restart in its first area", 13, 13, AREA_END_RESTART_AT, 13, 1, 13, 1, 1, 0, 1,
         0},
        {"stage restart from its last area", 24, 24, AREA_END_RESTART_AT, 13, 1, 13, 0, 0, 1, 1,
         1},
        {"slot of another stage loaded", 20, 5, AREA_END_RESTART_AT, -1, 1, 5, 0, 0, 0, 1, 1},
        {"slot of an earlier stage's first area", 20, 1, AREA_END_RESTART_AT, -1, 1, 1, 0, 0, 0,
         1, 1},
        {"slot of the same area loaded", 20, 20, AREA_END_RESTART_AT, -1, 1, 20, 1, 0, 0, 1, 0},
        {"restart as the window closes", 14, 0, AREA_END_RESTART_SAME, -1, 0, 0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_run_state();
        area_number = c.area;
        area_end_reason = c.reason;
        restart_area = c.restart;
        game_running = c.running;
        last_cleared_area = 6;
        area_assets_loaded = 1;
        pause_active = 1;                      // left paused, with the shot armed
        shot_input_armed = 1;
        end_area_frames(c.entry);
        EXPECT_EQ(area_number, c.next);
        EXPECT_EQ(same_area_restart, c.same);
        EXPECT_EQ(area_restart, c.area_flag);
        EXPECT_EQ(stage_restart, c.stage_flag);
        EXPECT_EQ(continue_used, c.continued);
        EXPECT_EQ(area_assets_loaded, c.released ? 0 : 1);
        EXPECT_EQ(restart_area, -1);
        bool restarted = c.reason == AREA_END_RESTART_AT || c.reason == AREA_END_RESTART_SAME;
        if (restarted) {
            EXPECT_EQ(area_end_reason, AREA_END_NONE);
        }
        if (restarted && c.running) {
            EXPECT_EQ(last_cleared_area, 0);
        }
        EXPECT_EQ(pause_active, 0);
        EXPECT_EQ(shot_input_armed, 0);
    }
}

// ---------------------------------------------------------------- pause menu

TEST_F(LoopTest, PauseMenuItems)
{
    struct Case {
        int16_t area, item;
        int32_t reason;
        uint8_t quit;
        int16_t area_after, restart, armed;
    } cases[] = {
        {14, 0, AREA_END_NONE, 0, 14, -1, 1},                 // RESUME arms the shot input
        {14, 1, AREA_END_RESTART_SAME, 1, 14, -1, 0},         // RESTART
        {14, 2, AREA_END_RESTART_AT, 1, 14, 13, 0},           // AREA RESTART
        {5, 2, AREA_END_RESTART_AT, 1, 5, 1, 0},
        {30, 2, AREA_END_RESTART_AT, 1, 30, 25, 0},
        {42, 2, AREA_END_RESTART_AT, 1, 42, 37, 0},
        {14, 5, AREA_END_NONE, 1, 0, -1, 0},                  // RETURN
        {12, 1, AREA_END_NONE, 1, 0, -1, 0},                  // quiet area: item 1 is RETURN
        {12, 2, AREA_END_NONE, 0, 12, -1, 0},                 // a quiet menu has no third item
        {14, -1, AREA_END_NONE, 0, 14, -1, 0},                // nothing under the pointer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " item " << c.item);
        reset_run_state();
        area_number = c.area;
        pause_active = 1;
        area_end_reason = AREA_END_NONE;
        choose_pause_item(c.item);
        EXPECT_EQ(area_end_reason, c.reason);
        EXPECT_EQ(quit_requested, c.quit);
        EXPECT_EQ(area_number, c.area_after);
        EXPECT_EQ(restart_area, c.restart);
        EXPECT_EQ(shot_input_armed, c.armed);
        if (c.quit || c.item == 0) {
            EXPECT_EQ(pause_active, 0);
        }
    }
}

// The player of the save and load screens: each key of the list is tapped
// at the end of its frame (the screens read input from their third frame),
// and a screen still open at frame 200 is closed as a window would be.
struct ScreenTap {
    int frame, key;
};
std::vector<ScreenTap> screen_taps;
int screen_frames;
void tap_on_screen_frames()
{
    ++screen_frames;
    for (const ScreenTap& t : screen_taps) {
        if (screen_frames == t.frame) KitTestSetKey(t.key, 1);
        if (screen_frames == t.frame + 1) KitTestSetKey(t.key, 0);
    }
    if (screen_frames == 200) KitTestQuit();
}

// SAVE keeps the pause menu open; LOAD of a slot leaves the frame loop for
// the slot's area, and a cancelled LOAD keeps the pause menu open.
TEST_F(LoopTest, PauseMenuSaveAndLoad)
{
    struct Case {
        const char* name;
        int16_t item;
        std::vector<ScreenTap> taps;
        int32_t reason;
        uint8_t quit, paused;
        int16_t area_after;
    } cases[] = {
        {"SAVE to slot 1 in area 16", 3, {{3, SCAN_RETURN}}, AREA_END_NONE, 0, 1, 16},
        {"LOAD slot 1 in area 20", 4, {{3, SCAN_DOWN}, {5, SCAN_RETURN}}, AREA_END_RESTART_AT, 1,
         0, 16},
        {"LOAD cancelled in area 20", 4, {{3, SCAN_ESCAPE}}, AREA_END_NONE, 0, 1, 20},
    };
    std::remove("option/sav/save01.dat");
    int16_t area = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_run_state();
        area_number = area;
        pause_active = 1;
        screen_taps = c.taps;
        screen_frames = 0;
        frame_script = tap_on_screen_frames;
        choose_pause_item(c.item);
        frame_script = nullptr;
        EXPECT_EQ(game_running, 1) << "the screen was still open after 200 frames";
        EXPECT_EQ(area_end_reason, c.reason);
        EXPECT_EQ(quit_requested, c.quit);
        EXPECT_EQ(pause_active, c.paused);
        EXPECT_EQ(area_number, c.area_after);
        area = 20;
    }
}

// The game-over menu's player: DOWN to AREA RESTART, then RETURN (the menu
// takes a choice from its 17th frame). A menu still open at frame 100 is
// closed as a window would be.
int game_over_frames;
void choose_area_restart_on_game_over(int32_t)
{
    int frame = ++game_over_frames;
    KitTestSetKey(SCAN_DOWN, frame == 20);
    KitTestSetKey(SCAN_RETURN, frame == 22);
    if (frame == 100) KitTestQuit();
}

// The game-over screen puts a score that beats the difficulty's record on
// disk at once; one that only equals it writes nothing.
TEST_F(LoopTest, GameOverWritesANewHighScoreAtOnce)
{
    struct Case {
        int32_t score;
        const char* file;
    } cases[] = {{5000, "0 0 0 0 5000\r\n"}, {100, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        std::remove("option/score1.dat");
        memset(score_records, 0, sizeof score_records);
        high_score(1) = 100;
        difficulty = 1;
        total_score = c.score;
        int16_t restart = -1;
        KitTestQuit();                        // the screen closes after its first frame
        EXPECT_EQ(show_game_over(&restart), 0);
        std::string written;
        if (FILE* f = fopen("option/score1.dat", "rb")) {
            char buf[64];
            written.assign(buf, fread(buf, 1, sizeof buf, f));
            fclose(f);
        }
        EXPECT_EQ(written, c.file) << "option/score1.dat after the game over";
        KitEnd();
        ASSERT_EQ(KitInit(), 0);
    }
}

// AREA RESTART goes on at the first area of the stage, from the pause menu
// (not offered in the quiet areas, whose menu has two items) and from the
// game-over menu, on both sides of every stage's edges.
TEST_F(LoopTest, AreaRestartGoesOnAtTheStagesFirstArea)
{
    struct Case {
        int16_t area, restart;
        bool in_pause_menu;
    } cases[] = {
        {1, 1, false},   {2, 1, true},    {11, 1, true},   {12, 1, false},
        {13, 13, false}, {14, 13, true},  {23, 13, true},  {24, 13, false},
        {25, 25, true},  {26, 25, true},  {35, 25, true},  {36, 25, false},
        {37, 37, true},  {38, 37, true},  {42, 37, true},  {43, 37, false},
    };
    for (const Case& c : cases) {
        if (c.in_pause_menu) {
            reset_run_state();
            area_number = c.area;
            pause_active = 1;
            choose_pause_item(2);
            end_area_frames(c.area);
            EXPECT_EQ(area_number, c.restart)
                << "pause menu's AREA RESTART in area " << c.area << " went on at area "
                << area_number << ", expected " << c.restart;
        }
        reset_run_state();
        area_number = c.area;
        area_end_reason = AREA_END_GAME_OVER;
        game_over_frames = 0;
        scene_frame_script = choose_area_restart_on_game_over;
        end_area_frames(c.area);
        scene_frame_script = nullptr;
        EXPECT_EQ(game_running, 1) << "the game-over menu took no choice in area " << c.area;
        EXPECT_EQ(area_number, c.restart)
            << "game-over menu's AREA RESTART in area " << c.area << " went on at area "
            << area_number << ", expected " << c.restart;
    }
}

// ---------------------------------------------------------------- clear timer

TEST_F(LoopTest, ClearTimerCountsOnlyWhileTheAreaStaysCleared)
{
    struct Case {
        const char* name;
        uint8_t cleared;
        int32_t death;
        uint8_t boss;
        int16_t bullets, ride;
        bool counts;
    } cases[] = {
        {"cleared", 1, 0, 0, 0, 0, true},
        {"not cleared", 0, 0, 0, 0, 0, false},
        {"player destroyed", 1, 1, 0, 0, 0, false},
        {"boss bullets remain", 1, 0, 1, 3, 0, false},
        {"boss beaten, bullets gone", 1, 0, 1, 0, 0, true},
        {"boss bullets while carried", 1, 0, 1, 3, 2, true},
        {"bullets but no boss", 1, 0, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_timer = 50;
        area_cleared = c.cleared;
        player_death_timer = c.death;
        boss_defeated = c.boss;
        live_bullet_count = c.bullets;
        ride_mode = c.ride;
        update_clear_timer();
        EXPECT_EQ(clear_timer, c.counts ? 51 : 0);
    }
    player_death_timer = 0;
    boss_defeated = 0;
    live_bullet_count = 0;
    ride_mode = 0;
}

TEST_F(LoopTest, AreaTimeIsBookedWhenTheClearTimerReaches160)
{
    area_cleared = 1;
    area_number = 5;
    frame_counter = 1234;
    total_time = 100;
    stage_time = 10;
    clear_timer = 158;
    update_clear_timer();
    EXPECT_EQ(total_time, 100);
    update_clear_timer();                          // 160
    EXPECT_EQ(total_time, 1334);
    EXPECT_EQ(stage_time, 1244);
    update_clear_timer();                          // 161: booked once only
    EXPECT_EQ(total_time, 1334);

    // Near the longest time kept the sums stop there.
    total_time = PLAY_TIME_CAP - 100;
    stage_time = PLAY_TIME_CAP;
    frame_counter = FRAME_COUNTER_WRAP - 1;
    clear_timer = CLEAR_TIMER_BOOK - 1;
    update_clear_timer();
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_EQ(stage_time, PLAY_TIME_CAP);
}

// On the frame the clear timer books the area's time the final boss's area
// stops its music; other areas keep theirs playing into the black screen.
TEST_F(LoopTest, TheLastBossAreaStopsItsMusicWhenCleared)
{
    for (int16_t area : {41, 42, 43}) {
        SCOPED_TRACE(testing::Message() << "area " << area);
        reset_run_state();
        area_number = area;
        area_cleared = 1;
        music_request = 0;
        clear_timer = CLEAR_TIMER_BOOK - 1;
        update_clear_timer();
        EXPECT_EQ(music_request, area == 42 ? -1 : 0) << "the music's request after the booking";
    }
}

// The automatic save is written as an area begins after the one before was
// cleared, except in the quiet areas and never after a restart.
TEST_F(LoopTest, AutomaticSaveOnlyAfterAClearedAreaAndNotInQuietAreas)
{
    struct Case {
        int16_t area, last_cleared;
        bool written;
    } cases[] = {{2, 1, true}, {14, 13, true}, {42, 41, true}, {12, 11, false},
                 {13, 12, false}, {28, 27, false}, {36, 35, false}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " after " << c.last_cleared);
        reset_run_state();
        std::remove("option/sav/save00.dat");
        area_number = c.area;
        last_cleared_area = c.last_cleared;
        ASSERT_TRUE(start_area());
        FILE* f = fopen("option/sav/save00.dat", "rb");
        EXPECT_EQ(f != nullptr, c.written) << "the automatic save";
        if (f) fclose(f);
        end_area_frames(c.area);
    }
}

// A stage's first area starts its stage score and time at 0, and area 1
// the hit points at 200; the other areas keep what the run brings.
TEST_F(LoopTest, StageFirstAreasStartTheStageTotalsAndArea1TheHitPoints)
{
    struct Case {
        int16_t area;
        int32_t hp, stage_score;
    } cases[] = {{1, 200, 0}, {2, 120, 500}, {13, 120, 0}, {14, 120, 500}, {25, 120, 0},
                 {37, 120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        reset_run_state();
        area_number = c.area;
        player_hp = 120;
        stage_score = stage_score_area_start = 500;
        stage_time = stage_time_area_start = 700;
        ASSERT_TRUE(start_area());
        EXPECT_EQ(player_hp, c.hp) << "hit points";
        EXPECT_EQ(stage_score, c.stage_score) << "stage score";
        EXPECT_EQ(stage_time, c.stage_score ? 700 : 0) << "stage time";
        EXPECT_EQ(stage_score_area_start, stage_score) << "the area's snapshot";
        end_area_frames(c.area);
    }
}

// A slot at the longest time the game keeps: the area's frames saturate the
// sums instead of overflowing them (a slot just short of 2^31 frames used to
// wrap the time negative), and the automatic save of the next area loads.
TEST_F(LoopTest, SlotAtTheLongestTimeClearsAnAreaAndItsAutosaveLoads)
{
    std::string line = "2024 5 17 13 45 1 1 5000 " + std::to_string(PLAY_TIME_CAP) + " 200";
    const char* weapons = " 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0";
    line += weapons;
    line += " 0 " + std::to_string(PLAY_TIME_CAP - 5) + " 200";
    line += weapons;
    line += " 0 " + std::to_string(PLAY_TIME_CAP) + "\r\n";
    FILE* f = fopen("option/sav/save07.dat", "wb");
    ASSERT_NE(f, nullptr);
    fputs(line.c_str(), f);
    fclose(f);
    std::remove("option/sav/save00.dat");

    ASSERT_TRUE(save_slot_read(7));
    ASSERT_EQ(area_number, 1);
    ASSERT_TRUE(start_area());
    for (int i = 0; i < 30; i++) run_area_frame();
    area_cleared = 1;
    clear_timer = CLEAR_TIMER_BOOK - 1;
    for (int i = 0; i < 200 && !quit_requested; i++) run_area_frame();
    ASSERT_EQ(last_cleared_area, 1);
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_GT(stage_time, 0);                  // area 1 starts its stage at 0
    end_area_frames(1);

    ASSERT_EQ(area_number, 2);
    ASSERT_TRUE(start_area());                 // writes the automatic save
    fill_save_slot_list(0);
    EXPECT_EQ(slot_used[0], 1);
    total_time = 0;
    ASSERT_TRUE(save_slot_read(0));
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_EQ(area_number, 2);
}

// ---------------------------------------------------------------- area end

TEST_F(LoopTest, ClearedAreaAdvancesAndTheLastEndsThePlay)
{
    struct Case {
        int16_t area, next;
        int32_t reason;
    } cases[] = {{1, 2, AREA_END_NONE}, {11, 12, AREA_END_NONE}, {23, 24, AREA_END_NONE},
                 {42, 43, AREA_END_NONE}, {43, 0, AREA_END_ALL_DONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        reset_run_state();
        area_number = c.area;
        area_rifle_only = area_no_damage = area_undetected = 0;
        area_blade_only = area_handgun_only = 0;
        boss_no_damage = 1;
        landmine_blast = 1;
        finish_cleared_area();
        EXPECT_EQ(area_number, c.next) << c.area;
        EXPECT_EQ(area_end_reason, c.reason) << c.area;
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(last_cleared_area, c.area);
        EXPECT_EQ(area_rifle_only, 1);             // the next area's flags start over
        EXPECT_EQ(area_no_damage, 1);
        EXPECT_EQ(area_undetected, 1);
        EXPECT_EQ(area_blade_only, 1);
        EXPECT_EQ(area_handgun_only, 1);
        EXPECT_EQ(boss_no_damage, 0);
        EXPECT_EQ(landmine_blast, 0);
    }
}

// Clearing a stage's last area shows that stage's result, which books its
// score into that stage's slot of the difficulty's records.
TEST_F(LoopTest, StageEndResultBooksTheStagesOwnRecordSlot)
{
    const struct {
        int16_t area;
        int32_t slot;
    } cases[] = {{12, 0}, {24, 1}, {36, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        reset_run_state();
        memset(score_records, 0, sizeof score_records);
        difficulty = 1;
        area_number = c.area;
        stage_score = 1000;
        KitTestSetKey(SCAN_ESCAPE, 1);   // the result screen is left at once
        finish_cleared_area();
        KitTestSetKey(SCAN_ESCAPE, 0);
        for (int32_t slot = 0; slot < 4; slot++)
            EXPECT_EQ(score_records[1][slot] > 0, slot == c.slot) << "record slot " << slot;
    }
}

// Whatever the area before left running, an area starts with none of it:
// no shake, ride, flight, clear count, effects, items, indicators, wreck,
// alarm, tint, boss bar or caption, the title letterbox closed and the music
// layers at full volume.
TEST_F(LoopTest, StartingAnAreaClearsWhatTheAreaBeforeLeft)
{
    area_number = 3;
    area_cleared = 1;
    clear_timer = 99;
    frame_counter = 777;
    area_end_reason = AREA_END_RESTART_SAME;
    ride_mode = 2;
    flight_mode = 1;
    title_fade = 0;
    hud_flash_counter = 30;
    shake_active = shake_frame = shake_length = shake_amplitude = 5;
    shake_dx = shake_dy = 3;
    effect_pool[4].state = 2;
    info_indicators[2].state = 2;
    item_pool[1].state = 2;
    wreck_timer = 40;
    player_wreck_x = player_wreck_y = 123.0;
    player_known_x = player_known_y = 55.0;
    screen_tint_level = screen_tint_step = 9;
    screen_tint_alarm = 1;
    live_bullet_count = 6;
    boss_cleanup = 1;
    crate_message_timer = 50;
    crate_hint_pending = 0;
    boss_bar_length = 80;
    boss_bar_visible = 1;
    alarm_timer = alarm_counter = 20;
    lift_height = 9999.0;
    boss_defeated = 1;
    fade_alpha = 200;
    trapped_text_progress = 100;
    final_music_fade = 1;
    music_layer_volume[1] = 10;
    snprintf(caption_text, sizeof caption_text, "%s", "LEFT OVER");
    ASSERT_TRUE(start_area());

    EXPECT_EQ(area_cleared, 0);
    EXPECT_EQ(clear_timer, 0);
    EXPECT_EQ(frame_counter, 0);
    EXPECT_EQ(area_end_reason, AREA_END_NONE);
    EXPECT_EQ(ride_mode, 0);
    EXPECT_EQ(flight_mode, 0);
    EXPECT_EQ(title_fade, 255);
    EXPECT_EQ(hud_flash_counter, 0);
    EXPECT_EQ(shake_active, 0);
    EXPECT_EQ(shake_frame, 0);
    EXPECT_EQ(shake_length, 0);
    EXPECT_EQ(shake_amplitude, 0);
    EXPECT_EQ(shake_dx, 0);
    EXPECT_EQ(shake_dy, 0);
    EXPECT_EQ(effect_pool[4].state, 0);
    EXPECT_EQ(info_indicators[2].state, 0);
    EXPECT_EQ(item_pool[1].state, 0);
    EXPECT_EQ(wreck_timer, 0);
    EXPECT_EQ(player_wreck_x, 0.0);
    EXPECT_EQ(player_wreck_y, 0.0);
    EXPECT_EQ(player_known_x, -1.0);
    EXPECT_EQ(player_known_y, -1.0);
    EXPECT_EQ(screen_tint_level, 0);
    EXPECT_EQ(screen_tint_step, 0);
    EXPECT_EQ(screen_tint_alarm, -1);
    EXPECT_EQ(live_bullet_count, 0);
    EXPECT_EQ(boss_cleanup, 0);
    EXPECT_EQ(crate_message_timer, 0);
    EXPECT_EQ(crate_hint_pending, 1);
    EXPECT_EQ(boss_bar_length, 0);
    EXPECT_EQ(boss_bar_visible, 0);
    EXPECT_EQ(alarm_timer, 0);
    EXPECT_EQ(alarm_counter, 0);
    EXPECT_EQ(lift_height, 0.0);
    EXPECT_EQ(boss_defeated, 0);
    EXPECT_EQ(fade_alpha, 0);
    EXPECT_EQ(trapped_text_progress, -64);
    EXPECT_EQ(final_music_fade, -1);
    EXPECT_EQ(music_layer_volume[1], 255);
    EXPECT_STREQ(caption_text, "");

    // A restart's flags are spent once its area is loaded: the area after it
    // starts as a new one (with its story and its images).
    same_area_restart = area_restart = 1;
    ASSERT_TRUE(start_area());
    EXPECT_EQ(same_area_restart, 0);
    EXPECT_EQ(area_restart, 0);
    EXPECT_EQ(stage_restart, 0);
}

// Taps RETURN in every scene, so each closes as soon as it accepts a press.
void tap_return(int32_t)
{
    static int frames;
    KitTestSetKey(SCAN_RETURN, ++frames % 2);
}

// After the last area the closing scenes show the fourth stage's result,
// which books its score into the fourth slot of the difficulty's records.
TEST_F(LoopTest, TheEndingBooksTheLastStagesResult)
{
    memset(score_records, 0, sizeof score_records);
    difficulty = 1;
    stage_score = 1000;
    area_end_reason = AREA_END_ALL_DONE;
    scene_frame_script = tap_return;
    finish_play();
    scene_frame_script = nullptr;
    KitTestSetKey(SCAN_RETURN, 0);
    EXPECT_EQ(game_running, 1);
    for (int32_t slot = 0; slot < 4; slot++)
        EXPECT_EQ(score_records[1][slot] > 0, slot == 3) << "record slot " << slot;
}

// A new play starts with no area counted as cleared: the area a loaded slot
// goes on at is not saved over the automatic slot.
TEST_F(LoopTest, ANewPlayStartsWithNoAreaCleared)
{
    std::remove("option/sav/save00.dat");
    last_cleared_area = 5;                     // left by the play before
    area_number = 3;
    KitTestQuit();                             // the first story ends the program
    run_area_loop();
    FILE* f = fopen("option/sav/save00.dat", "rb");
    EXPECT_EQ(f, nullptr) << "the automatic save was written";
    if (f) fclose(f);
    EXPECT_EQ(last_cleared_area, 0);
}

// Story frames seen, and how the story is left: by the right button (a
// skip) or by ESC (back to the title), pressed on its third frame.
int32_t story_frames;
int32_t story_leave_key;

void leave_story(int32_t scene)
{
    if (scene != SCENE_STORY) return;
    story_frames++;
    if (story_frames == 3 && story_leave_key < 0) KitTestSetMouseButton(KIT_MOUSE_RIGHT, 1);
    if (story_frames == 3 && story_leave_key >= 0) KitTestSetKey(story_leave_key, 1);
}

// A new area opens with its story (skipped, the area starts; ESC returns to
// the title); a restarted area starts without it.
TEST_F(LoopTest, OnlyANewAreaOpensWithItsStory)
{
    ASSERT_TRUE(standin_write_texts("data"));
    struct Row {
        const char* name;
        uint8_t restart;
        int32_t key;
        bool story, started;
        int16_t area_after;
    } rows[] = {
        {"new area, story skipped", 0, -1, true, true, 6},
        {"new area, ESC in the story", 0, SCAN_ESCAPE, true, false, 0},
        {"restarted area", 1, -1, false, true, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reset_run_state();
        story_frames = 0;
        story_leave_key = r.key;
        scene_frame_script = leave_story;
        area_number = 6;
        same_area_restart = r.restart;
        bool started = start_area();
        scene_frame_script = nullptr;
        KitTestSetMouseButton(KIT_MOUSE_RIGHT, 0);
        KitTestSetKey(SCAN_ESCAPE, 0);
        EXPECT_EQ(story_frames > 0, r.story);
        EXPECT_EQ(started, r.started);
        EXPECT_EQ(area_number, r.area_after);
        EXPECT_EQ(game_running, 1);
        if (started) end_area_frames(6);
    }
    std::filesystem::remove_all("data/demo");
    std::filesystem::remove_all("data/end");
}

// ---------------------------------------------------------------- the frame loop

class FrameLoop : public LoopTest {
  protected:
    void SetUp() override
    {
        LoopTest::SetUp();
        area_number = 3;
        ASSERT_TRUE(start_area());
    }
    static void frame()
    {
        KitProcessMessage();
        run_area_frame();
    }
};

TEST_F(FrameLoop, StartingAnAreaClearsItsTimersAndPlacesThePlayer)
{
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(clear_timer, 0);
    EXPECT_EQ(area_cleared, 0);
    EXPECT_EQ(area_assets_loaded, 1);
    EXPECT_GT(player_x, 0);
    EXPECT_EQ(frame_counter, 0);
    frame();
    EXPECT_EQ(frame_counter, 1);
}

TEST_F(FrameLoop, ResetKeyReturnsToTheTitleWithoutGameOver)
{
    KitTestSetKey(default_key_bindings[KEY_RESET], 1);
    frame();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(game_running, 1);
    EXPECT_EQ(area_end_reason, AREA_END_NONE);
    end_area_frames(3);
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(area_assets_loaded, 0);
}

TEST_F(FrameLoop, ClosedWindowEndsTheProgram)
{
    KitTestQuit();
    frame();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(game_running, 0);
}

TEST_F(FrameLoop, PauseStopsTheAreaAndIsRefusedOnceTheClearTimerReached160)
{
    int32_t pause_key = default_key_bindings[KEY_PAUSE];
    frame();
    KitTestSetKey(pause_key, 1);
    frame();
    EXPECT_EQ(pause_active, 1);
    EXPECT_EQ(pause_cursor, 0);
    EXPECT_EQ(frame_counter, 1);                   // the area stands still
    KitTestSetKey(pause_key, 0);
    frame();
    KitTestSetKey(pause_key, 1);
    frame();
    EXPECT_EQ(pause_active, 0);
    EXPECT_EQ(frame_counter, 2);
    KitTestSetKey(pause_key, 0);
    frame();

    area_cleared = 1;
    clear_timer = CLEAR_TIMER_BOOK;
    KitTestSetKey(pause_key, 1);
    frame();
    EXPECT_EQ(pause_active, 0);
    EXPECT_EQ(clear_timer, CLEAR_TIMER_BOOK + 1);  // the frame ran
}

// The pointer moved over the pause menu goes back to where it was in play
// when the pause ends: by the pause key or the pad's PAUSE, or by RESUME
// (under the pointer) chosen with RETURN, a click or the pad's CONFIRM.
TEST_F(FrameLoop, LeavingThePauseGivesThePointerBack)
{
    constexpr int CLICK = -1, PAD_CONFIRM = -2, PAD_PAUSE = -3;
    auto press = [](int input, int down) {
        if (input == CLICK) KitTestSetMouseButton(KIT_MOUSE_LEFT, down);
        else if (input == PAD_CONFIRM) KitTestSetPadButton(KIT_XINPUT_A, down);
        else if (input == PAD_PAUSE) KitTestSetPadButton(KIT_XINPUT_START, down);
        else KitTestSetKey(input, down);
    };
    KitTestSetPadConnected(1);
    struct Case {
        const char* name;
        int leave;
    } cases[] = {
        {"pause key", default_key_bindings[KEY_PAUSE]},
        {"pad's PAUSE", PAD_PAUSE},
        {"RESUME by RETURN", SCAN_RETURN},
        {"RESUME by a click", CLICK},
        {"RESUME by the pad's CONFIRM", PAD_CONFIRM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame();
        int32_t x = cursor_x, y = cursor_y;
        ASSERT_NE(x, 400);
        auto tap = [&](int input) {
            press(input, 1);
            frame();
            press(input, 0);
            frame();
        };
        tap(default_key_bindings[KEY_PAUSE]);
        ASSERT_EQ(pause_active, 1) << "the pause key did not begin the pause";
        KitTestMoveMouse(400, 120);   // over RESUME
        frame();
        frame();
        EXPECT_EQ(cursor_x, 400) << "the pointer does not move in the pause";
        tap(c.leave);
        EXPECT_EQ(pause_active, 0) << "the pause did not end";
        EXPECT_EQ(cursor_x, x) << "the pointer was not put back";
        EXPECT_EQ(cursor_y, y) << "the pointer was not put back";
        int mx = 0, my = 0;
        get_mouse_point(&mx, &my);
        EXPECT_EQ(mx, x) << "the system pointer was not put back";
        EXPECT_EQ(my, y) << "the system pointer was not put back";
    }
}

// However the pause menu was left, the next ESC opens it on RESUME: closed
// by the pause key or by RESUME, or left by RESTART, AREA RESTART or a LOAD
// that starts an area over (a cursor kept on RESTART would make the next
// RETURN restart the area once more).
TEST_F(FrameLoop, PauseMenuOpensOnResumeAfterEachWayOfLeavingIt)
{
    constexpr int PAD_CONFIRM = -1;
    constexpr int PAUSE_ITEM_LOAD = 4;
    KitTestSetPadConnected(1);
    auto press = [](int input, int down) {
        if (input == PAD_CONFIRM) KitTestSetPadButton(KIT_XINPUT_A, down);
        else KitTestSetKey(input, down);
    };
    // Down for one frame, then up; the frame with it up runs only while
    // the area goes on (the area loop runs no frame once it is left).
    auto tap = [&](int input) {
        press(input, 1);
        frame();
        press(input, 0);
        if (!quit_requested) frame();
        else KitProcessMessage();
    };
    struct Case {
        const char* name;
        int downs;  // DOWN taps from RESUME
        int leave;
        int32_t reason;  // AREA_END_NONE: the area plays on
        int16_t area_after;
    } cases[] = {
        {"pause key with the cursor on LOAD", 4, default_key_bindings[KEY_PAUSE], AREA_END_NONE,
         26},
        {"RESUME by RETURN", 0, SCAN_RETURN, AREA_END_NONE, 26},
        {"RESTART by RETURN", 1, SCAN_RETURN, AREA_END_RESTART_SAME, 26},
        {"RESTART by the pad's CONFIRM", 1, PAD_CONFIRM, AREA_END_RESTART_SAME, 26},
        {"AREA RESTART by RETURN", 2, SCAN_RETURN, AREA_END_RESTART_AT, 25},
        {"LOAD of slot 1 by RETURN", 4, SCAN_RETURN, AREA_END_RESTART_AT, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_run_state();
        area_number = 26;  // its stage's first area, 25, has the full menu too
        ASSERT_TRUE(start_area());
        ASSERT_TRUE(save_slot_write(1));  // area 26, for LOAD
        frame();
        tap(SCAN_ESCAPE);
        ASSERT_EQ(pause_active, 1) << "ESC did not begin the pause";
        for (int i = 0; i < c.downs; i++) tap(SCAN_DOWN);
        ASSERT_EQ(pause_cursor, c.downs);
        // The load screen's player: RETURN (still down from the menu) let
        // go, DOWN to slot 1, RETURN; closed as a window at frame 200.
        screen_taps = {{1, SCAN_RETURN}, {3, SCAN_DOWN}, {5, SCAN_RETURN}};
        screen_frames = 0;
        if (c.downs == PAUSE_ITEM_LOAD && c.leave == SCAN_RETURN) {
            frame_script = tap_on_screen_frames;
        }
        tap(c.leave);
        frame_script = nullptr;
        ASSERT_EQ(game_running, 1) << "the load screen was still open after 200 frames";
        ASSERT_EQ(area_end_reason, c.reason);
        if (c.reason == AREA_END_NONE) {
            ASSERT_EQ(pause_active, 0) << "the pause did not end";
        } else {
            ASSERT_EQ(quit_requested, 1) << "the frame loop was not left";
            end_area_frames(26);
            ASSERT_TRUE(start_area());
        }
        EXPECT_EQ(area_number, c.area_after);
        frame();
        tap(SCAN_ESCAPE);
        ASSERT_EQ(pause_active, 1) << "ESC did not begin the pause again";
        EXPECT_EQ(pause_cursor, 0) << "the menu opened on item " << pause_cursor;
        end_area_frames(area_number);
    }
    std::remove("option/sav/save01.dat");
}

TEST_F(FrameLoop, AreaEndsOnceTheClearTimerPasses9999)
{
    area_cleared = 1;
    clear_timer = CLEAR_TIMER_END;
    frame();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 4);
    EXPECT_EQ(last_cleared_area, 3);
    end_area_frames(3);
    EXPECT_EQ(area_assets_loaded, 0);
}

// UP on the pause menu's first item wraps to its last, RETURN (the sixth
// item, the second in a quiet area), which leaves for the title.
TEST_F(LoopTest, PauseMenuCursorWrapsToReturn)
{
    struct Case {
        int16_t area, last_item;
    } cases[] = {{3, 5}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        reset_run_state();
        area_number = c.area;
        ASSERT_TRUE(start_area());
        // A screen opened by a wrong item is closed after 200 frames.
        screen_taps.clear();
        screen_frames = 0;
        frame_script = tap_on_screen_frames;
        for (int key : {default_key_bindings[KEY_PAUSE], SCAN_UP, SCAN_RETURN}) {
            KitTestSetKey(key, 1);
            KitProcessMessage();
            run_area_frame();
            KitTestSetKey(key, 0);
            KitProcessMessage();
            if (key == SCAN_UP) {
                EXPECT_EQ(pause_cursor, c.last_item);
            }
        }
        frame_script = nullptr;
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(area_number, 0);
        EXPECT_EQ(area_end_reason, AREA_END_NONE);
        end_area_frames(c.area);
    }
}

TEST_F(LoopTest, HeldResetEndsThePlayAtTheTitle)
{
    area_number = 3;
    KitTestSetKey(default_key_bindings[KEY_RESET], 1);
    run_area_loop();
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(game_running, 1);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(area_assets_loaded, 0);
    EXPECT_EQ(last_cleared_area, 0);
}

// ---------------------------------------------------------------- failed load

TEST(AreaLoad, FailedLoadEndsTheProgramNamingTheFile)
{
    Scratch empty;
    scratch_enter(&empty);
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    reset_run_state();
    area_number = 5;
    testing::internal::CaptureStderr();
    run_area_loop();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game_running, 0);
    EXPECT_EQ(area_load_failed, 1);
    EXPECT_NE(said.find("stage05"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    KitEnd();
    game_running = 1;
    area_load_failed = 0;
    scratch_leave(&empty);
}

}  // namespace
