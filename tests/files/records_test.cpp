// Score records, fastest times, the screenshot counter and the screenshots.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/balance.h"
#include "core/game_state.h"
#include "files_fixture.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/records.h"
#include "front/screen.h"
#include "platform/kit.h"

using RecordFiles = FilesTest;

TEST_F(RecordFiles, ScoresAndTimesMakeTheRoundTripPerDifficulty)
{
    memset(score_records, 0, sizeof score_records);
    memset(fastest_time, 0, sizeof fastest_time);
    const int32_t row[5] = {1200, 0, 345678, 99999999, 4560000};
    memcpy(score_records[2], row, sizeof row);
    difficulty = 2;
    save_score_record();
    total_time = 216000 + 61;
    save_fastest_time();
    EXPECT_EQ(fastest_time[2], 216061);
    EXPECT_EQ(slurp("option/score2.dat"), "1200 0 345678 99999999 4560000\r\n");
    EXPECT_EQ(slurp("option/time2.dat"), "216061\r\n");
    EXPECT_EQ(folder_listing("option"), "score2.dat time2.dat ");

    memset(score_records, 0, sizeof score_records);
    memset(fastest_time, 0, sizeof fastest_time);
    load_score_records();
    load_fastest_times();
    EXPECT_EQ(memcmp(score_records[2], row, sizeof row), 0);
    EXPECT_EQ(high_score(2), 4560000);
    EXPECT_EQ(fastest_time[2], 216061);
    for (int d : {0, 1, 3}) {
        EXPECT_EQ(fastest_time[d], 0);
        for (int e = 0; e < 5; e++) EXPECT_EQ(score_records[d][e], 0);
    }
}

TEST_F(RecordFiles, EachDifficultyIsReadOnItsOwn)
{
    plant("option/score1.dat", "10 20 30 40 50\n");
    plant("option/score3.dat", "1\n2\n3\n4\n5\n");
    memset(score_records, 0, sizeof score_records);
    load_score_records();
    const int32_t normal[5] = {10, 20, 30, 40, 50}, insane[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(memcmp(score_records[1], normal, sizeof normal), 0);
    EXPECT_EQ(memcmp(score_records[3], insane, sizeof insane), 0);
    for (int e = 0; e < 5; e++) EXPECT_EQ(score_records[0][e], 0);
}

TEST_F(RecordFiles, DamagedRecordsKeepTheirDefaults)
{
    struct Case {
        std::string score_text;
        int32_t expected[5];
        std::string time_text;
        int32_t expected_time;
    } cases[] = {
        {"10 20 abc 40 50", {10, 20, 0, 0, 0}, "abc", 0},
        {"-1 5 100000000 7 8 junk", {0, 5, 0, 7, 8}, "-60", 0},
        {"99999999999 5", {0, 0, 0, 0, 0}, "99999999999", 0},
        {"1 2", {1, 2, 0, 0, 0}, " 3600 tail", 3600},
        {"99999999", {99999999, 0, 0, 0, 0}, std::to_string(PLAY_TIME_CAP), PLAY_TIME_CAP},
        {"100000000", {0, 0, 0, 0, 0}, std::to_string(PLAY_TIME_CAP + 1), 0},
        {"", {0, 0, 0, 0, 0}, "", 0},
        {std::string("\x01\xfe\0 9", 5), {0, 0, 0, 0, 0}, std::string("\0", 1), 0},
    };
    for (const Case& c : cases) {
        plant("option/score0.dat", c.score_text);
        plant("option/time0.dat", c.time_text);
        memset(score_records, 0, sizeof score_records);
        memset(fastest_time, 0, sizeof fastest_time);
        load_score_records();
        load_fastest_times();
        for (int e = 0; e < 5; e++)
            EXPECT_EQ(score_records[0][e], c.expected[e]) << "[" << c.score_text << "] " << e;
        EXPECT_EQ(fastest_time[0], c.expected_time) << "[" << c.time_text << "]";
    }

    // Folders in the files' places: nothing read, and saving leaves them be.
    std::filesystem::remove("option/score0.dat");
    std::filesystem::create_directories("option/score0.dat");
    score_records[0][0] = 5;
    load_score_records();
    EXPECT_EQ(score_records[0][0], 5);
    difficulty = 0;
    save_score_record();
    EXPECT_TRUE(is_dir("option/score0.dat"));

    // A difficulty outside the table writes nothing.
    difficulty = 4;
    std::string before = folder_listing("option");
    save_score_record();
    save_fastest_time();
    EXPECT_EQ(folder_listing("option"), before);
    difficulty = 1;
}

TEST_F(RecordFiles, ScreenshotCounterFile)
{
    screenshot_counter = 0;
    load_screenshot_counter();
    EXPECT_EQ(screenshot_counter, 0);
    screenshot_counter = 12;
    save_screenshot_counter();
    EXPECT_EQ(slurp("option/savess.dat"), "12\r\n");
    screenshot_counter = 0;
    load_screenshot_counter();
    EXPECT_EQ(screenshot_counter, 12);

    // 2147483647 starts it again at 0; a negative counter (screenshots off)
    // is kept as it is; what is no number keeps the counter as it was.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"-1", -1},  {"-2147483648", INT32_MIN}, {"2147483647", 0}, {"2147483646", 2147483646},
        {"many", 7}, {"2147483648", 7},          {"", 7},
    };
    for (const auto& c : cases) {
        plant("option/savess.dat", c.text);
        screenshot_counter = 7;
        load_screenshot_counter();
        EXPECT_EQ(screenshot_counter, c.expected) << "[" << c.text << "]";
    }
}

// Record and counter files larger than any the game writes are refused from
// their size, unread: the number at their start no longer counts.
TEST_F(RecordFiles, AFileLargerThanAnyRecordIsRefusedUnread)
{
    for (const SizeCase& c : sizes_around_the_number_file_bound("7")) {
        for (const char* file : {"option/score1.dat", "option/time1.dat", "option/savess.dat"})
            plant_sparse(file, c.bytes, c.size);
        memset(score_records, 0, sizeof score_records);
        memset(fastest_time, 0, sizeof fastest_time);
        screenshot_counter = 3;
        load_score_records();
        load_fastest_times();
        load_screenshot_counter();
        EXPECT_EQ(score_records[1][0], c.read ? 7 : 0) << "score1.dat, " << c.what;
        EXPECT_EQ(fastest_time[1], c.read ? 7 : 0) << "time1.dat, " << c.what;
        EXPECT_EQ(screenshot_counter, c.read ? 7 : 3) << "savess.dat, " << c.what;
    }
}

// ---------------------------------------------------------------- screenshots

class Screenshots : public ScreenFilesTest {
  protected:
    void press()
    {
        pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 1;
        save_screenshot();
    }
};

TEST_F(Screenshots, NumberedFilesOnAFreshPressOnly)
{
    screenshot_counter = 0;
    press();
    EXPECT_TRUE(is_dir("ScreenShots"));  // made when missing
    EXPECT_TRUE(is_file("ScreenShots/SS0000.bmp"));
    EXPECT_EQ(screenshot_counter, 1);

    pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 2;  // held
    save_screenshot();
    EXPECT_EQ(screenshot_counter, 1);

    binding_menu_open = 1;  // KEY CONFIG takes the key
    press();
    binding_menu_open = 0;
    EXPECT_EQ(screenshot_counter, 1);

    press();
    EXPECT_TRUE(is_file("ScreenShots/SS0001.bmp"));
    screenshot_counter = 10000;
    press();
    EXPECT_TRUE(is_file("ScreenShots/SS10000.bmp"));
    EXPECT_EQ(screenshot_counter, 10001);

    // The last number is followed by the first free one from 0; a counter
    // of 2147483647 starts there too.
    screenshot_counter = INT32_MAX - 1;
    press();
    EXPECT_TRUE(is_file("ScreenShots/SS2147483646.bmp"));
    EXPECT_EQ(screenshot_counter, 0);
    screenshot_counter = INT32_MAX;
    press();
    EXPECT_TRUE(is_file("ScreenShots/SS0002.bmp"));
    EXPECT_EQ(screenshot_counter, 3);
    EXPECT_EQ(folder_listing("ScreenShots"),
              "SS0000.bmp SS0001.bmp SS0002.bmp SS10000.bmp SS2147483646.bmp ");

    pad_bindings[PADB_SCREEN_SHOT] = 16;  // no such button: nothing, no crash
    screenshot_counter = 3;
    save_screenshot();
    EXPECT_EQ(screenshot_counter, 3);
}

// A negative counter in the file switches screenshots off for good: P saves
// nothing, makes no folder, and the counter goes back to the file as it was.
TEST_F(Screenshots, ANegativeCounterSwitchesThemOff)
{
    for (int32_t counter : {-1, INT32_MIN}) {
        const std::string text = std::to_string(counter) + "\r\n";
        plant("option/savess.dat", text);
        load_screenshot_counter();
        for (int frame = 0; frame < 3; frame++) {
            press();
            pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 0;  // let go
        }
        EXPECT_FALSE(std::filesystem::exists("ScreenShots"))
            << "P saved a picture with the counter at " << counter;
        save_screenshot_counter();
        EXPECT_EQ(slurp("option/savess.dat"), text) << "the counter was " << counter;
    }
}

// A run that ended without writing its counter (killed, crashed) left
// pictures under the numbers the counter file still offers: the next run
// keeps them all, whatever stands under their names, and takes the first
// free number.
TEST_F(Screenshots, AnExistingFileIsNeverReplaced)
{
    plant("option/savess.dat", "3\r\n");
    plant("ScreenShots/SS0003.bmp", "picture 3");
    plant("ScreenShots/ss0004.BMP", "picture 4");
    std::filesystem::create_directories("ScreenShots/SS0005.bmp");
    ASSERT_EQ(symlink("nowhere", "ScreenShots/SS0006.bmp"), 0);
    load_screenshot_counter();
    press();
    EXPECT_EQ(screenshot_counter, 8);
    EXPECT_TRUE(is_file("ScreenShots/SS0007.bmp"));
    EXPECT_TRUE(slurp("ScreenShots/SS0003.bmp") == "picture 3") << "SS0003.bmp was replaced";
    EXPECT_TRUE(slurp("ScreenShots/ss0004.BMP") == "picture 4") << "ss0004.BMP was replaced";
    EXPECT_TRUE(is_dir("ScreenShots/SS0005.bmp"));
    EXPECT_EQ(folder_listing("ScreenShots"),
              "SS0003.bmp SS0005.bmp SS0006.bmp SS0007.bmp ss0004.BMP ");
}

TEST_F(Screenshots, AFailedSaveKeepsTheNumber)
{
    plant("ScreenShots", "a file where the folder should be");
    screenshot_counter = 7;
    press();
    EXPECT_EQ(screenshot_counter, 7);
    EXPECT_EQ(slurp("ScreenShots"), "a file where the folder should be");
    std::filesystem::remove("ScreenShots");
    press();
    EXPECT_EQ(screenshot_counter, 8);
    EXPECT_TRUE(is_file("ScreenShots/SS0007.bmp"));
}

// At 1024 x 768 and 16:9 the picture is shown stretched and narrowed; the
// screenshot still holds the whole 640 x 480 picture as drawn.
TEST_F(Screenshots, StretchedDisplayStillSavesThe640x480Picture)
{
    resolution_mode = 1;
    aspect_mode = 2;
    ASSERT_EQ(KitSetScreenMode(1024, 768, 32, 60), 0);
    frame_buffer_screen = KitMakeScreen(640, 480, 0);
    select_frame_target();
    ASSERT_EQ(drawing_offscreen, 1);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 255), 1);
    KitDrawBox(620, 460, 640, 480, KitGetColor(255, 0, 0), 1);
    screenshot_counter = 0;
    pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 1;
    end_frame();
    resolution_mode = 0;
    aspect_mode = 0;
    KitDeleteImage(frame_buffer_screen, 0);
    frame_buffer_screen = 0;

    std::string bmp = slurp("ScreenShots/SS0000.bmp");
    ASSERT_EQ(bmp.size(), 54u + 640u * 480u * 3u);
    auto u32 = [&](size_t at) {
        return (uint32_t)(uint8_t)bmp[at] | (uint32_t)(uint8_t)bmp[at + 1] << 8 |
               (uint32_t)(uint8_t)bmp[at + 2] << 16 | (uint32_t)(uint8_t)bmp[at + 3] << 24;
    };
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 480u);
    // Rows are stored bottom-up, pixels as blue, green, red.
    auto pixel = [&](int x, int y) { return bmp.substr(54 + ((479 - y) * 640 + x) * 3, 3); };
    EXPECT_EQ(pixel(639, 479), std::string("\x00\x00\xff", 3));
    EXPECT_EQ(pixel(0, 0), std::string("\xff\x00\x00", 3));
    EXPECT_EQ(screenshot_counter, 1);
}
