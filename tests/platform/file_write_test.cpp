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

std::string listing(const std::string& dir)
{
    std::string out;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) out += n + " ";
    return out;
}

bool is_link(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(KitFileWrite, ReplacesTheFileWholeAndLeavesNothingElse)
{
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

std::string temp_name(const std::string& file, long pid, int n)
{
    return file + ".vexil-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

// Symlinks planted under temporary names point at a file outside; the writer
// opens none of them, and takes the next free name.
TEST(KitFileWrite, PlantedTemporaryNamesAreNeverFollowed)
{
    TempDir dir, outside;
    std::string victim = outside.file("victim");
    write_text_file(victim, "precious");
    std::string path = dir.file("store.dat");
    ASSERT_TRUE(kit_replace_file(path.c_str(), "old", 3));  // the folder's sweep is done
    for (int n = 0; n < 48; n++)
        ASSERT_EQ(symlink(victim.c_str(), temp_name(path, getpid(), n).c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_TRUE(kit_replace_file(path.c_str(), "mine", 4));
    EXPECT_EQ(read_file(victim), "precious");
    EXPECT_EQ(read_file(path), "mine");
    EXPECT_FALSE(is_link(path));
    EXPECT_TRUE(is_link(path + ".tmp"));
    EXPECT_FALSE(file_exists(temp_name(path, getpid(), 48)));
}

// A run killed mid-write leaves its temporary file; the first write into the
// folder removes those of the game's pattern whose process no longer runs
// (this process's own pid among them: it has none open before its first
// write), and nothing else: a player's "*.tmp" files stay.
TEST(KitFileWrite, TemporaryFilesOfAKilledRunGoOnTheNextWrite)
{
    TempDir dir, outside;
    std::string victim = outside.file("victim");
    write_text_file(victim, "precious");
    write_text_file(temp_name(dir.file("volumese.dat"), 99999999, 3), "5");  // no such process
    write_text_file(temp_name(dir.file("SS0001.bmp"), getpid(), 0), "BM");   // a run of this pid
    ASSERT_EQ(symlink(victim.c_str(), temp_name(dir.file("store.dat"), 99999999, 0).c_str()), 0);
    write_text_file(temp_name(dir.file("mouse.dat"), 1, 0), "7");  // a running process's
    make_dir(temp_name(dir.file("folder"), 99999999, 0));
    for (const char* own : {"notes.tmp", "notes.txt", "SS0002.bmp.tmp", "backup.99999999.1.tmp",
                            "x.vexil-99999999.tmp", "x.vexil-1a-0.tmp", "x.vexil-99999999-1a.tmp",
                            ".vexil-99999999-0.tmp"})
        write_text_file(dir.file(own), "mine");
    ASSERT_TRUE(kit_replace_file(dir.file("screen.dat").c_str(), "1\r\n", 3));
    EXPECT_EQ(listing(dir.path),
              ".vexil-99999999-0.tmp SS0002.bmp.tmp backup.99999999.1.tmp "
              "folder.vexil-99999999-0.tmp mouse.dat.vexil-1-0.tmp notes.tmp notes.txt "
              "screen.dat x.vexil-1a-0.tmp x.vexil-99999999-1a.tmp x.vexil-99999999.tmp ");
    EXPECT_EQ(read_file(victim), "precious");
}

// Many killed runs can crowd a folder with temporary files, and with names
// of the pattern that must stay (a living process's, folders). One write
// removes at most 256 of them and looks at no more than 512 entries of the
// folder, kept ones too, so that the write as the game ends does not hold the
// end up; the next writes into the folder go on from where it stopped.
TEST(KitFileWrite, CrowdedStaleTemporaryFilesGoAFewAtEachWrite)
{
    struct Case {
        const char* name;
        int stale;  // of a process that is gone
        int kept;   // of a running process (pid 1), or folders
        int removed_first;  // by the first write
    } cases[] = {
        {"more stale files than one write removes", 266, 0, 256},
        // More entries than one write looks at, fewer to remove than it may:
        // the first write stops at 512 entries, the second ends the listing.
        {"kept names crowding the folder", 50, 500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (int n = 0; n < c.stale; n++)
            write_text_file(temp_name(dir.file("mouse.dat"), 99999999, n), "7");
        for (int n = 0; n < c.kept; n++) {
            if (n % 2) write_text_file(temp_name(dir.file("mouse.dat"), 1, n), "7");
            else make_dir(temp_name(dir.file("store.dat"), 99999999, n));
        }
        write_text_file(dir.file("notes.tmp"), "mine");
        auto stale_left = [&] {
            int left = 0;
            for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
                left += e.path().filename().string().find(".vexil-99999999-") != std::string::npos &&
                        e.is_regular_file();
            return left;
        };
        // Every entry, "." and ".." with them, and the notes.
        const long entries = c.stale + c.kept + 3;
        long looks_before = KitTestSweepLooks();
        ASSERT_TRUE(kit_replace_file(dir.file("screen.dat").c_str(), "1\r\n", 3));
        long first = KitTestSweepLooks() - looks_before;
        EXPECT_LE(first, 512) << "entries the first write looked at, of " << entries;
        if (c.removed_first >= 0) EXPECT_EQ(stale_left(), c.stale - c.removed_first);
        else EXPECT_EQ(first, 512) << "of " << entries;
        ASSERT_TRUE(kit_replace_file(dir.file("mouse.dat").c_str(), "7\r\n", 3));
        long second = KitTestSweepLooks() - looks_before - first;
        EXPECT_LE(second, 512) << "entries the second write looked at, of " << entries;
        EXPECT_EQ(stale_left(), 0) << "left after the second write, of " << c.stale;
        int kept_left = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
            kept_left += e.path().filename().string().find(".vexil-1-") != std::string::npos ||
                         e.is_directory();
        EXPECT_EQ(kept_left, c.kept) << "names to keep that were removed";
        EXPECT_EQ(read_file(dir.file("notes.tmp")), "mine");
    }
}

// A new file never takes the name of anything that is there, in any case;
// a taken name is no failure to speak of.
TEST(KitFileWrite, ANewFileNeverTakesTheNameOfAnother)
{
    TempDir dir, outside;
    std::string victim = outside.file("victim");
    write_text_file(victim, "precious");
    std::string path = dir.file("SS0000.bmp");
    testing::internal::CaptureStderr();
    EXPECT_EQ(kit_create_file(path.c_str(), "first", 5), KIT_SAVED);
    EXPECT_EQ(kit_create_file(path.c_str(), "second", 6), KIT_NAME_TAKEN);
    EXPECT_EQ(kit_create_file(dir.file("ss0000.BMP").c_str(), "third", 5), KIT_NAME_TAKEN);
    ASSERT_EQ(symlink(victim.c_str(), dir.file("SS0001.bmp").c_str()), 0);
    ASSERT_EQ(symlink(outside.file("none").c_str(), dir.file("SS0002.bmp").c_str()), 0);
    make_dir(dir.file("SS0003.bmp"));
    for (const char* taken : {"SS0001.bmp", "SS0002.bmp", "SS0003.bmp"})
        EXPECT_EQ(kit_create_file(dir.file(taken).c_str(), "x", 1), KIT_NAME_TAKEN) << taken;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_file(path), "first");
    EXPECT_EQ(read_file(victim), "precious");
    EXPECT_FALSE(file_exists(outside.file("none")));
    EXPECT_EQ(listing(dir.path), "SS0000.bmp SS0001.bmp SS0002.bmp SS0003.bmp ");
}

}  // namespace
