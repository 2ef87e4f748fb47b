// Values of the presentation data that the game relies on before any
// routine runs: settings defaults, names and the fixed tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "front/achievements.h"
#include "front/draw_world.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"

TEST(FrontDataModel, StartValues)
{
    // All eight values are read straight from the globals, so they hold only while nothing earlier
    // in the same test process has written them.
    EXPECT_EQ(se_volume, 50);
    EXPECT_EQ(music_volume, 50);
    EXPECT_EQ(frame_ms, 17);
    EXPECT_EQ(music_track, -1);
    EXPECT_EQ(music_layer, -1);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(standard_set, -1);
    EXPECT_EQ(map_stage, -1);
}

TEST(FrontDataModel, AchievementNamesByIndex)
{
    // Each case pairs an enumerator with the exact string stored at that index. The strings keep
    // hyphens where the enumerator has an underscore, as in KILLBOSS_1-2.
    struct { int index; const char* name; } cases[] = {
        {ACH_KILLBOSS_1_2, "KILLBOSS_1-2"},     {ACH_KILLBOSS_4_C, "KILLBOSS_4-C"},
        {ACH_GAMECLEAR_EASY, "GAMECLEAR_EASY"}, {ACH_DESTROY_5000, "DESTROY_5000"},
        {ACH_DESTROY_50_L3HAND, "DESTROY_50_L3HAND"}, {ACH_ALLDETECT, "ALLDETECT"},
        {ACH_DESTROY_25_AERIAL_BLADE, "DESTROY_25_AERIAL_BLADE"},
        {ACH_FALLMISS, "FALLMISS"},             {ACH_LANDMINE_SURVIVE, "LANDMINE_SURVIVE"},
        {ACH_LANDMINE_MISS, "LANDMINE_MISS"},   {ACH_ALLACHIEVEMENTS, "ALLACHIEVEMENTS"},
    };
    // The index is streamed into the failure message, so a mismatch names the entry that broke.
    for (auto c : cases) EXPECT_STREQ(achievement_names[c.index], c.name) << c.index;
    // Pins one enumerator's numeric value, so adding or removing an enumerator before it fails
    // here instead of shifting the indexes unseen.
    EXPECT_EQ(ACH_FALLMISS, 43);
    // ALLACHIEVEMENTS must be the final entry, directly below the count.
    EXPECT_EQ(ACH_ALLACHIEVEMENTS, ACHIEVEMENT_COUNT - 1);
    // The set drops duplicates, so its size equals ACHIEVEMENT_COUNT only when every name differs.
    // Building a std::string from each entry also needs every entry to be non-null.
    std::set<std::string> distinct(achievement_names, achievement_names + ACHIEVEMENT_COUNT);
    EXPECT_EQ(distinct.size(), (size_t)ACHIEVEMENT_COUNT);
}

TEST(FrontDataModel, LeaderboardsAndResultTextsByDifficulty)
{
    EXPECT_STREQ(leaderboard_names[0], "All Stages - Easy");
    EXPECT_STREQ(leaderboard_names[3], "All Stages - Insane");
    // The leading spaces belong to the string and must match exactly.
    EXPECT_STREQ(result_level_texts[1], "            LEVEL : NORMAL (*1.5)");
    EXPECT_STREQ(result_level_texts[3], "            LEVEL : INSANE (*2.5)");
    // The weight multiplies before it divides: an odd sum on NORMAL loses
    // its half point after the multiplication.
    const int32_t weighted[4] = {1001, 1501, 2002, 2502};
    for (int d = 0; d < 4; d++)
        EXPECT_EQ(1001 * difficulty_weights[d].numerator / difficulty_weights[d].denominator,
                  weighted[d]) << d;
}

TEST(FrontDataModel, KeyNames)
{
    struct { int code; const char* name; } cases[] = {
        {1, "ESCAPE"}, {2, "1"}, {11, "0"}, {14, "BACK"}, {28, "RETURN"}, {56, "LALT"},
        {58, "CAPSLOCK"}, {87, "F11"}, {184, "RALT"}, {201, "PGUP"}, {211, "DELETE"},
        {0, nullptr}, {13, nullptr}, {84, nullptr}, {182, nullptr}, {212, nullptr},
        {255, nullptr},
    };
    for (auto c : cases) {
        if (c.name) EXPECT_STREQ(key_names[c.code], c.name) << c.code;
        else EXPECT_EQ(key_names[c.code], nullptr) << c.code;
    }
    // Which codes have a name at all: every code outside these ranges.
    const int unnamed[][2] = {{0, 0},     {13, 13},   {40, 41},   {69, 69},   {84, 86},
                              {89, 124},  {126, 143}, {147, 155}, {158, 180}, {182, 182},
                              {185, 196}, {198, 198}, {202, 202}, {204, 204}, {206, 206},
                              {212, 255}};
    // Every code below KEY_COUNT is checked. A code must be named exactly when it falls in none of
    // the inclusive ranges above. For example, 40 and 41 must be null, while 42 must have a name.
    for (int code = 0; code < KEY_COUNT; code++) {
        bool named = true;
        // Both ends are inclusive: 84, 85 and 86 all fall in {84, 86}.
        for (const auto& r : unnamed) named = named && (code < r[0] || code > r[1]);
        EXPECT_EQ(key_names[code] != nullptr, named) << "code " << code;
    }
}

TEST(FrontDataModel, BindableKeysAreNamedAndExcludeTheReservedKeys)
{
    // Duplicates in bindable_keys would collapse in the set, so the size check that follows
    // requires every entry to differ.
    std::set<int32_t> keys(bindable_keys, bindable_keys + BINDABLE_KEY_COUNT);
    EXPECT_EQ(keys.size(), (size_t)BINDABLE_KEY_COUNT);
    for (int32_t code : keys) EXPECT_NE(key_names[code], nullptr) << code;
    // Codes that must never be offered for binding. Some use named constants, and the rest are raw
    // codes; per the key-name cases above, 87 is F11, 56 LALT, 184 RALT and 58 CAPSLOCK.
    const int32_t reserved[] = {SCAN_ESCAPE, 59, 68, 87, 88, SCAN_UP, SCAN_LEFT, SCAN_RIGHT,
                                SCAN_DOWN, 56, 184, 58};
    for (int32_t code : reserved) EXPECT_EQ(keys.count(code), 0u) << code;
    // Every default key binding must itself be a bindable key.
    for (int32_t code : default_key_bindings) EXPECT_EQ(keys.count(code), 1u) << code;
}

TEST(FrontDataModel, OptionFilesMapEveryBindingOnce)
{
    std::set<int32_t> keys(key_option_file_bindings,
                           key_option_file_bindings + KEY_BINDING_COUNT);
    std::set<int32_t> pads(pad_option_file_bindings,
                           pad_option_file_bindings + PAD_BINDING_COUNT);
    // Entries that all differ, as many as there are bindings, make each mapping a permutation,
    // provided every entry is a valid binding index.
    EXPECT_EQ(keys.size(), (size_t)KEY_BINDING_COUNT);
    EXPECT_EQ(pads.size(), (size_t)PAD_BINDING_COUNT);
    // confKey1 is RIGHT (default D), confPad0 is SHOT (default 15).
    EXPECT_EQ(default_key_bindings[key_option_file_bindings[1]], 32);
    EXPECT_EQ(default_pad_bindings[pad_option_file_bindings[0]], 15);
}

TEST(FrontDataModel, SoundTables)
{
    EXPECT_STREQ(se_common_files[SE_MENU_CURSOR], "data/se/menu/cursor.wav");
    EXPECT_STREQ(se_common_files[SE_BOOSTER], "data/se/jiki/vernia.wav");
    EXPECT_STREQ(se_common_files[SE_GATE_CLOSE], "data/se/gate_close.wav");
    // Every area appears in at most one row.
    std::set<int> areas;
    int listed = 0;
    // Zero entries in a row are unused slots and are skipped. The count of nonzero entries equals
    // the number of distinct areas only when no area repeats, within a row or across rows.
    for (const AreaSoundRow& row : area_sound_table)
        for (int8_t area : row.areas)
            if (area != 0) {
                areas.insert(area);
                listed++;
            }
    EXPECT_EQ((int)areas.size(), listed);
    // These areas must appear in no row at all.
    for (int quiet : {3, 7, 14, 16, 17, 21, 28, 35, 39, 41}) EXPECT_EQ(areas.count(quiet), 0u);
    const MusicTrack& last_boss = music_tracks[MUSIC_LAST_BOSS];
    EXPECT_STREQ(last_boss.files[2], "data/music/lastboss2.ogg");
    // In these expectations, 1 goes with a track that plays once and 3 with one that loops. A
    // value of -1 fills the slots a track does not use.
    EXPECT_EQ(last_boss.play_types[0], 1);
    EXPECT_EQ(last_boss.play_types[1], 3);
    EXPECT_EQ(music_tracks[MUSIC_TITLE].play_types[1], -1);
    // The title, game over and ending play once; the stage and boss tracks
    // (1 to 12) loop; the last boss's intro plays once into its two loops.
    for (int track = 0; track < MUSIC_TRACK_COUNT; track++) {
        // Tags every failure in this iteration with the track number.
        SCOPED_TRACE(testing::Message() << "track " << track);
        const int32_t* types = music_tracks[track].play_types;
        // Only the last boss fills all three slots; it is checked as a whole and skips the general
        // rule.
        if (track == MUSIC_LAST_BOSS) {
            EXPECT_EQ(std::vector<int32_t>(types, types + 3), (std::vector<int32_t>{1, 3, 3}));
            continue;
        }
        // Every other track must have a single play type in slot 0, followed by two -1 slots.
        bool once = track == MUSIC_TITLE || track == MUSIC_GAME_OVER || track == MUSIC_ENDING;
        EXPECT_EQ(std::vector<int32_t>(types, types + 3),
                  (std::vector<int32_t>{once ? 1 : 3, -1, -1}));
    }
}
