// The kit's one write path: whole-file replacement through an exclusively
// created temporary file, folder making, and the sweep of temporary files
// that a killed run left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

namespace fs = std::filesystem;

std::string listing(const std::string& dir) {
    std::string out;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) out += n + " ";
    return out;
}

bool is_link(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(KitFileWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    std::string path = dir.file("a.dat");
    ASSERT_TRUE(kit_replace_file(path.c_str(), "first\r\n", 7));
    EXPECT_EQ(read_file(path), "first\r\n");
    ASSERT_TRUE(kit_replace_file(dir.file("A.DAT").c_str(), "2", 1));  // the file of any case
    EXPECT_EQ(read_file(path), "2");
    ASSERT_TRUE(kit_replace_file(path.c_str(), nullptr, 0));
    EXPECT_EQ(read_file(path), "");
    EXPECT_EQ(listing(dir.path), "a.dat ");

    // Folders: the write path makes none; kit_make_parent_folders makes them,
    // matching existing ones in any case, and stops at a file in the way.
    std::string deep = dir.file("Option/sav/save01.dat");
    EXPECT_FALSE(kit_replace_file(deep.c_str(), "x", 1));
    EXPECT_FALSE(file_exists(dir.file("Option")));
    make_dir(dir.file("Option"));
    ASSERT_TRUE(kit_make_parent_folders(dir.file("option/sav/save01.dat").c_str()));
    ASSERT_TRUE(kit_replace_file(dir.file("option/SAV/save01.dat").c_str(), "x", 1));
    EXPECT_EQ(read_file(deep), "x");
    EXPECT_FALSE(kit_make_parent_folders(dir.file("a.dat/b/c.dat").c_str()));
    EXPECT_EQ(listing(dir.path), "Option a.dat ");

    // A folder in the file's place: refused, and no temporary file is left.
    make_dir(dir.file("taken.dat"));
    EXPECT_FALSE(kit_replace_file(dir.file("taken.dat").c_str(), "x", 1));
    EXPECT_EQ(listing(dir.path), "Option a.dat taken.dat ");
}

// Symlinks planted under every name the writer may pick for its temporary
// file point at a file outside; the writer opens none of them.
TEST(KitFileWrite, PlantedTemporaryNamesAreNeverFollowed) {
    TempDir dir, outside;
    std::string victim = outside.file("victim");
    write_text_file(victim, "precious");
    std::string path = dir.file("store.dat");
    ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    for (int n = 0; n < 48; n++) {
        std::string name = path + "." + std::to_string(getpid()) + "." + std::to_string(n) + ".tmp";
        ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
    }
    ASSERT_TRUE(kit_replace_file(path.c_str(), "mine", 4));
    EXPECT_EQ(read_file(victim), "precious");
    EXPECT_EQ(read_file(path), "mine");
    EXPECT_FALSE(is_link(path));
    EXPECT_FALSE(is_link(path + ".tmp"));  // an old-style name belongs to no run
}

// A run killed mid-write leaves its temporary file; the first write into the
// folder removes those of processes that no longer run, and nothing else.
TEST(KitFileWrite, TemporaryFilesOfAKilledRunGoOnTheNextWrite) {
    TempDir dir, outside;
    std::string victim = outside.file("victim");
    write_text_file(victim, "precious");
    write_text_file(dir.file("volumese.dat.99999999.3.tmp"), "5");   // no such process
    write_text_file(dir.file("SS0001.bmp.tmp"), "BM");               // an older run's name
    ASSERT_EQ(symlink(victim.c_str(), dir.file("store.dat.tmp").c_str()), 0);
    write_text_file(dir.file("mouse.dat.1.0.tmp"), "7");             // a running process's
    make_dir(dir.file("folder.tmp"));
    write_text_file(dir.file("notes.txt"), "mine");
    ASSERT_TRUE(kit_replace_file(dir.file("screen.dat").c_str(), "1\r\n", 3));
    EXPECT_EQ(listing(dir.path), "folder.tmp mouse.dat.1.0.tmp notes.txt screen.dat ");
    EXPECT_EQ(read_file(victim), "precious");
}

}  // namespace
