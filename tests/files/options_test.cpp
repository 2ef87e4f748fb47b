// Option files: defaults, round trips through the disk, the display code,
// damaged and hostile files, and writing into a missing or blocked folder.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files_fixture.h"
#include "front/input.h"
#include "front/options.h"
#include "front/screen.h"
#include "front/sound.h"
#include "player/aim.h"

namespace {

struct Settings {
    int16_t se, music;
    uint8_t window, resolution;
    int16_t aspect;
    int32_t mouse;
    int32_t keys[KEY_BINDING_COUNT];
    int32_t pads[PAD_BINDING_COUNT];
    int32_t dirs[PAD_DIRECTION_COUNT];
};

Settings current()
{
    Settings s;
    s.se = se_volume;
    s.music = music_volume;
    s.window = window_mode;
    s.resolution = resolution_mode;
    s.aspect = aspect_mode;
    s.mouse = mouse_sensitivity;
    memcpy(s.keys, key_bindings, sizeof s.keys);
    memcpy(s.pads, pad_bindings, sizeof s.pads);
    memcpy(s.dirs, pad_direction_bindings, sizeof s.dirs);
    return s;
}

Settings defaults()
{
    Settings s = {50, 50, 0, 0, 0, 5, {}, {}, {}};
    memcpy(s.keys, default_key_bindings, sizeof s.keys);
    memcpy(s.pads, default_pad_bindings, sizeof s.pads);
    memcpy(s.dirs, default_pad_direction_bindings, sizeof s.dirs);
    return s;
}

bool same(const Settings& a, const Settings& b) { return memcmp(&a, &b, sizeof a) == 0; }

// Everything away from its default, so that a load must really set it.
void scramble()
{
    se_volume = 7;
    music_volume = 93;
    window_mode = 1;
    resolution_mode = 1;
    aspect_mode = 2;
    mouse_sensitivity = 9;
    for (int i = 0; i < KEY_BINDING_COUNT; i++) key_bindings[i] = 100 + i;
    for (int i = 0; i < PAD_BINDING_COUNT; i++) pad_bindings[i] = 15 - i;
    for (int i = 0; i < PAD_DIRECTION_COUNT; i++) pad_direction_bindings[i] = 12;
}

}  // namespace

using OptionFiles = FilesTest;

TEST_F(OptionFiles, MissingFilesGiveTheDefaultsAndCreateNothing)
{
    scramble();
    load_options();
    EXPECT_TRUE(same(current(), defaults()));
    // A, D, W, S; space; E and Q; 1..8; P; M; left control.
    const int32_t menu_order[KEY_BINDING_COUNT] = {30, 32, 17, 31, 57, 18, 16, 2, 3,
                                                  4,  5,  6,  7,  8,  9,  25, 50, 29};
    for (int n = 0; n < KEY_BINDING_COUNT; n++)
        EXPECT_EQ(key_bindings[key_option_file_bindings[n]], menu_order[n]) << n;
    EXPECT_EQ(folder_listing("."), "");
}

TEST_F(OptionFiles, SaveCreatesTheFolderAndLoadGivesEverySettingBack)
{
    scramble();
    Settings saved = current();
    save_options();
    EXPECT_TRUE(is_dir("option"));
    // One number and CR LF per file; each file holds its named binding.
    EXPECT_EQ(slurp("option/volumese.dat"), "7\r\n");
    EXPECT_EQ(slurp("option/volumemusic.dat"), "93\r\n");
    EXPECT_EQ(slurp("option/screen.dat"), "211\r\n");
    EXPECT_EQ(slurp("option/mouse.dat"), "9\r\n");
    EXPECT_EQ(slurp("option/confKey1.dat"), std::to_string(100 + KEY_RIGHT) + "\r\n");
    EXPECT_EQ(slurp("option/confKey2.dat"), std::to_string(100 + KEY_UP) + "\r\n");
    EXPECT_EQ(slurp("option/confPad0.dat"), std::to_string(15 - PADB_SHOT) + "\r\n");
    const int32_t key_files[KEY_BINDING_COUNT] = {
        KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_JUMP, KEY_NEXT_WEAPON, KEY_PREVIOUS_WEAPON,
        KEY_SELECT_HANDGUN, KEY_SELECT_HANDGUN + 1, KEY_SELECT_HANDGUN + 2,
        KEY_SELECT_HANDGUN + 3, KEY_SELECT_HANDGUN + 4, KEY_SELECT_HANDGUN + 5,
        KEY_SELECT_HANDGUN + 6, KEY_SELECT_HANDGUN + 7, KEY_SCREEN_SHOT, KEY_RESET, KEY_PAUSE,
    };
    for (int n = 0; n < KEY_BINDING_COUNT; n++)
        EXPECT_EQ(slurp("option/confKey" + std::to_string(n) + ".dat"),
                  std::to_string(100 + key_files[n]) + "\r\n")
            << "confKey" << n << ".dat";
    const int32_t pad_files[PAD_BINDING_COUNT] = {
        PADB_SHOT, PADB_JUMP, PADB_BLADE, PADB_NEXT_WEAPON, PADB_PREVIOUS_WEAPON,
        PADB_SCREEN_SHOT, PADB_PAUSE, PADB_CONFIRM, PADB_CANCEL,
    };
    for (int n = 0; n < PAD_BINDING_COUNT; n++)
        EXPECT_EQ(slurp("option/confPad" + std::to_string(n) + ".dat"),
                  std::to_string(15 - pad_files[n]) + "\r\n")
            << "confPad" << n << ".dat";
    EXPECT_EQ(slurp("option/confKey18.dat"), "<missing>");
    EXPECT_EQ(slurp("option/confPad9.dat"), "<missing>");
    EXPECT_EQ(folder_listing("option").find(".tmp"), std::string::npos);

    se_volume = 1;
    load_options();
    Settings loaded = current();
    // The pad directions are never stored: they come back as defaults.
    memcpy(saved.dirs, default_pad_direction_bindings, sizeof saved.dirs);
    EXPECT_TRUE(same(loaded, saved));
}

TEST_F(OptionFiles, DisplayCodeInBothDirections)
{
    struct Case {
        const char* text;
        uint8_t window, resolution;
        int16_t aspect;
        const char* written;                  // written back
    } cases[] = {
        {"11", 1, 1, 0, "11"},   {"110", 0, 1, 1, "110"}, {"1", 1, 0, 0, "1"},
        {"210", 0, 1, 2, "210"}, {"0", 0, 0, 0, "0"},     {"201\n", 1, 0, 2, "201"},
        // The largest code read: each digit that is not 0 counts as set.
        {"299", 1, 1, 2, "211"},
    };
    for (const Case& c : cases) {
        plant("option/screen.dat", c.text);
        load_options();
        EXPECT_EQ(window_mode, c.window) << c.text;
        EXPECT_EQ(resolution_mode, c.resolution) << c.text;
        EXPECT_EQ(aspect_mode, c.aspect) << c.text;
        save_screen_option();
        EXPECT_EQ(slurp("option/screen.dat"), std::string(c.written) + "\r\n") << c.text;
    }
}

// Each damaged file leaves its own setting at the default and touches no other.
TEST_F(OptionFiles, DamagedAndHostileFilesKeepTheDefault)
{
    struct Case {
        const char* file;
        std::string text;
        int16_t Settings::*short_field;
        int16_t expected;
    } se_cases[] = {
        {"option/volumese.dat", "  75abc", &Settings::se, 75},
        {"option/volumese.dat", "100\r\n", &Settings::se, 100},
        {"option/volumese.dat", "\r\n\t 0\r\n", &Settings::se, 0},
        {"option/volumese.dat", "", &Settings::se, 50},
        {"option/volumese.dat", "abc 12", &Settings::se, 50},
        {"option/volumese.dat", "-5", &Settings::se, 50},
        {"option/volumese.dat", "101", &Settings::se, 50},
        {"option/volumese.dat", "65561", &Settings::se, 50},
        {"option/volumese.dat", "99999999999999999999999", &Settings::se, 50},
        {"option/volumese.dat", "- 5", &Settings::se, 50},
        {"option/volumese.dat", std::string("\0\xff\x01\x80", 4), &Settings::se, 50},
        {"option/volumemusic.dat", "+30 40", &Settings::music, 30},
        {"option/volumemusic.dat", "1e3", &Settings::music, 1},
        {"option/screen.dat", "-1", &Settings::aspect, 0},
        {"option/screen.dat", "300", &Settings::aspect, 0},
    };
    for (const Case& c : se_cases) {
        FilesTest::TearDown();
        FilesTest::SetUp();
        plant(c.file, c.text);
        scramble();
        load_options();
        Settings want = defaults();
        want.*c.short_field = c.expected;
        EXPECT_TRUE(same(current(), want)) << c.file << " [" << c.text << "]";
    }

    struct IntCase {
        const char* file;
        const char* text;
        int32_t* setting;
        int32_t expected;
    } int_cases[] = {
        {"option/mouse.dat", "0", &mouse_sensitivity, 5},
        {"option/mouse.dat", "11", &mouse_sensitivity, 5},
        {"option/mouse.dat", "10", &mouse_sensitivity, 10},
        {"option/mouse.dat", "1", &mouse_sensitivity, 1},
        {"option/confKey0.dat", "256", &key_bindings[KEY_LEFT], 30},
        {"option/confKey0.dat", "-1", &key_bindings[KEY_LEFT], 30},
        {"option/confKey0.dat", "255", &key_bindings[KEY_LEFT], 255},
        {"option/confPad8.dat", "16", &pad_bindings[PADB_CANCEL], 5},
        {"option/confPad8.dat", "2147483648", &pad_bindings[PADB_CANCEL], 5},
        {"option/confPad8.dat", "15", &pad_bindings[PADB_CANCEL], 15},
        {"option/confPad8.dat", "0", &pad_bindings[PADB_CANCEL], 0},
    };
    for (const IntCase& c : int_cases) {
        FilesTest::TearDown();
        FilesTest::SetUp();
        load_options();
        int32_t default_value = *c.setting;
        plant(c.file, c.text);
        scramble();
        load_options();
        int32_t got = *c.setting;
        *c.setting = default_value;
        EXPECT_EQ(got, c.expected) << c.file << " [" << c.text << "]";
        EXPECT_TRUE(same(current(), defaults())) << c.file << " [" << c.text << "]";
    }
}

// A setting file larger than any the game writes is refused from its size,
// unread, as a damaged one is: a good number before gigabytes of anything
// (here a hole that takes no disk) no longer counts.
TEST_F(OptionFiles, AFileLargerThanAnySettingIsRefusedUnread)
{
    for (const SizeCase& c : sizes_around_the_number_file_bound("7")) {
        plant_sparse("option/mouse.dat", c.bytes, c.size);
        mouse_sensitivity = 9;
        load_options();
        EXPECT_EQ(mouse_sensitivity, c.read ? 7 : 5) << c.what;
    }
}

TEST_F(OptionFiles, AFolderInAFilesPlaceIsIgnoredAndSurvivesTheSave)
{
    std::filesystem::create_directories("option/volumese.dat");
    ASSERT_EQ(mkfifo("option/mouse.dat", 0644), 0);   // would block a plain open
    plant("option/volumemusic.dat", "20");
    scramble();
    load_options();
    EXPECT_EQ(se_volume, 50);
    EXPECT_EQ(music_volume, 20);
    save_options();
    EXPECT_TRUE(is_dir("option/volumese.dat"));
    EXPECT_EQ(slurp("option/volumemusic.dat"), "20\r\n");
    EXPECT_EQ(mouse_sensitivity, 5);
    EXPECT_EQ(slurp("option/mouse.dat"), "5\r\n");   // the pipe was replaced whole
    EXPECT_EQ(folder_listing("option").find(".tmp"), std::string::npos);
}

TEST_F(OptionFiles, AFileWhereTheFolderShouldBeBlocksTheSaveQuietly)
{
    plant("option", "not a folder");
    save_options();
    EXPECT_EQ(slurp("option"), "not a folder");
    EXPECT_EQ(folder_listing("."), "option ");
    load_options();
    EXPECT_TRUE(same(current(), defaults()));
}

TEST_F(OptionFiles, FileNamesMatchWithoutRegardToCase)
{
    plant("Option/VOLUMESE.DAT", "33\r\n");
    load_options();
    EXPECT_EQ(se_volume, 33);
    se_volume = 44;
    save_options();
    // The existing folder and file are written in place, not beside them.
    EXPECT_EQ(slurp("Option/VOLUMESE.DAT"), "44\r\n");
    EXPECT_FALSE(is_dir("option"));
}

// Beside the player's file, another entry of its name in another case that is
// no regular file (here a FIFO, as any kind but a file): the file is read and
// written back, and the FIFO is left alone.
TEST_F(OptionFiles, ThePlayersFileWinsOverAFifoOfItsNameInAnotherCase)
{
    plant("option/VolumeSE.dat", "37\r\n");
    ASSERT_EQ(mkfifo("option/volumese.dat", 0644), 0);
    scramble();
    load_options();
    EXPECT_EQ(se_volume, 37);
    save_options();
    EXPECT_EQ(slurp("option/VolumeSE.dat"), "37\r\n");
    struct stat st;
    ASSERT_EQ(lstat("option/volumese.dat", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
}
