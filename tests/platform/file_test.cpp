// The kit's file reading and the case-insensitive path resolution.
#include <cstring>

#include "test_util.h"

namespace {

std::vector<std::string> read_lines(const std::string& path, int size, std::vector<int>* lengths) {
    std::vector<std::string> lines;
    int h = KitFileOpen(path.c_str(), 0);
    EXPECT_GT(h, 0) << path;
    char buf[256];
    memset(buf, 'x', sizeof buf);
    for (int n; (n = KitFileReadLine(buf, size, h)) >= 0;) {
        EXPECT_EQ((int)strlen(buf), n);
        EXPECT_EQ(buf[size], 'x') << "wrote past the given size";
        lines.push_back(buf);
        if (lengths) lengths->push_back(n);
    }
    KitFileClose(h);
    return lines;
}

TEST(KitFile, LinesEndInCrLfOrLfAndTheLastNeedsNoEnd) {
    TempDir dir;
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\ncd\n", {"ab", "cd"}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab\r\n\r\ncd", {"ab", "", "cd"}},
        {"\n\n", {"", ""}},
        {"", {}},
        {"x\ry\n", {"x", "y"}},
    };
    for (const Case& c : cases) {
        write_text_file(dir.file("t.txt"), c.bytes);
        EXPECT_EQ(read_lines(dir.file("t.txt"), 64, nullptr), c.lines) << c.bytes;
    }
}

TEST(KitFile, LongLinesGoOnInTheNextRead) {
    TempDir dir;
    write_text_file(dir.file("t.txt"), "abcdefgh\r\nabcd\r\nabcdefghij\n");
    std::vector<int> lengths;
    // size 5: four characters and the terminator per read; a line of exactly
    // four characters does not leave an empty line behind
    auto lines = read_lines(dir.file("t.txt"), 5, &lengths);
    EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "efgh", "abcd", "abcd", "efgh", "ij"}));
}

TEST(KitFile, MissingFilesAndBadHandlesFailQuietly) {
    TempDir dir;
    EXPECT_EQ(KitFileOpen(dir.file("none.txt").c_str(), 0), 0);
    EXPECT_EQ(KitFileOpen(dir.path.c_str(), 0), 0);  // a folder is no file
    char buf[8] = "zz";
    EXPECT_LT(KitFileReadLine(buf, 8, 0), 0);
    EXPECT_LT(KitFileReadLine(buf, 8, -1), 0);
    EXPECT_EQ(KitFileRead(buf, 8, 0), -1);
    EXPECT_EQ(KitFileClose(0), -1);

    write_text_file(dir.file("b.bin"), std::string("FMF_\0\1\2", 7));
    int h = KitFileOpen(dir.file("b.bin").c_str(), 0);
    ASSERT_GT(h, 0);
    char head[20];
    EXPECT_EQ(KitFileRead(head, 20, h), 7);
    EXPECT_EQ(memcmp(head, "FMF_\0\1\2", 7), 0);
    EXPECT_EQ(KitFileRead(head, 20, h), 0);
    EXPECT_EQ(KitFileClose(h), 0);
    EXPECT_EQ(KitFileRead(head, 20, h), -1);  // closed handles stay invalid
}

// Held (as a step that reads or writes many files of a folder holds them),
// the listings give the same answers, and a file made meanwhile is found.
TEST(KitFile, PathsMatchWithoutRegardToCase) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "listings held" : "listings not held");
        if (held) kit_hold_folder_listings();
        TempDir dir;
        make_dir(dir.file("Data"));
        make_dir(dir.file("Data/SE"));
        write_text_file(dir.file("Data/SE/Hit.WAV"), "x");
        char out[4096];
        ASSERT_TRUE(kit_resolve_path((dir.path + "/data/se/hit.wav").c_str(), out, sizeof out));
        EXPECT_EQ(std::string(out), dir.file("Data/SE/Hit.WAV"));
        ASSERT_TRUE(kit_resolve_path((dir.path + "\\DATA\\se\\HIT.wav").c_str(), out, sizeof out));
        EXPECT_EQ(std::string(out), dir.file("Data/SE/Hit.WAV"));
        EXPECT_FALSE(kit_resolve_path((dir.path + "/data/se/miss.wav").c_str(), out, sizeof out));
        EXPECT_FALSE(kit_resolve_path((dir.path + "/data/hit.wav/x").c_str(), out, sizeof out));
        EXPECT_FALSE(kit_resolve_path((dir.path + "/data/se/hit.wav").c_str(), out, 8));

        // writing: folders are matched, a new file keeps its name, an old one its case
        ASSERT_TRUE(
            kit_resolve_write_path((dir.path + "/data/se/new.dat").c_str(), out, sizeof out));
        EXPECT_EQ(std::string(out), dir.file("Data/SE/new.dat"));
        ASSERT_TRUE(
            kit_resolve_write_path((dir.path + "/data/se/hit.wav").c_str(), out, sizeof out));
        EXPECT_EQ(std::string(out), dir.file("Data/SE/Hit.WAV"));
        EXPECT_FALSE(
            kit_resolve_write_path((dir.path + "/nofolder/x.dat").c_str(), out, sizeof out));

        FILE* f = kit_fopen((dir.path + "/DATA/se/new.dat").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs("7\n", f);
        fclose(f);
        EXPECT_EQ(read_file(dir.file("Data/SE/new.dat")), "7\n");
        int h = KitFileOpen((dir.path + "/data/Se/NEW.DAT").c_str(), 0);
        ASSERT_GT(h, 0);
        char line[16];
        EXPECT_EQ(KitFileReadLine(line, sizeof line, h), 1);
        EXPECT_STREQ(line, "7");
        KitFileClose(h);
        if (held) kit_release_folder_listings();
    }
}

}  // namespace
