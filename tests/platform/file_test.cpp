// The kit's file reading and the case-insensitive path resolution.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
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

// A whole file is read a piece of 4 MB at a time: a file of several pieces
// and a short last one comes back byte for byte.
TEST(KitFile, AFileOfSeveralPiecesIsReadWhole) {
    TempDir dir;
    std::string bytes(9 * 1024 * 1024 + 5, 0);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (char)(i * 131 + i / 4096);
    write_text_file(dir.file("big.wav"), bytes);
    size_t size = 0;
    uint8_t* read = kit_read_whole_file(dir.file("BIG.WAV").c_str(), 16 << 20, &size);
    ASSERT_NE(read, nullptr) << "the file was not read";
    EXPECT_EQ(size, bytes.size());
    EXPECT_TRUE(memcmp(read, bytes.data(), bytes.size()) == 0) << "the bytes read differ";
    free(read);
    EXPECT_EQ(kit_read_whole_file(dir.file("big.wav").c_str(), bytes.size() - 1, &size), nullptr)
        << "a file over the size asked for was read";
}

// Once the game is asked to end, a whole read is given up after its first
// piece: a setting (one piece) is still read, since the game writes it back
// as it ends, but a large effect (several pieces) is not.
TEST_F(KitTest, AnEndRequestedGivesAWholeReadUpAfterItsFirstPiece) {
    TempDir dir;
    write_text_file(dir.file("mouse.dat"), "7\r\n");
    write_text_file(dir.file("big.wav"), std::string(5 * 1024 * 1024, 'x'));
    KitTestQuit();
    size_t size = 0;
    uint8_t* setting = kit_read_whole_file(dir.file("mouse.dat").c_str(), 64, &size);
    EXPECT_NE(setting, nullptr) << "a file of one piece was not read once the end was asked for";
    free(setting);
    EXPECT_EQ(kit_read_whole_file(dir.file("big.wav").c_str(), 16 << 20, &size), nullptr)
        << "a file of two pieces was read whole after the end was asked for";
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

// A name may match several entries in any case: a player's "Screen.dat"
// beside a folder, a FIFO, a socket or a link to a device "SCREEN.DAT" (or
// "screen.dat", the name as the game writes it). The regular file is read and
// written where a file is asked for, whichever of them the folder lists
// first, and the other is left as it is; a folder is taken where the path
// goes on through it.
enum Other { FOLDER, FIFO, SOCKET, DEVICE_LINK };

void make_other(Other kind, const std::string& path)
{
    if (kind == FOLDER) {
        make_dir(path);
    } else if (kind == FIFO) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    } else if (kind == SOCKET) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path) << path;
        memcpy(address.sun_path, path.c_str(), path.size() + 1);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(bind(fd, (sockaddr*)&address, sizeof address), 0) << path;
        close(fd);  // the socket's name stays
    } else {
        ASSERT_EQ(symlink("/dev/null", path.c_str()), 0) << path;
    }
}

// The entry's kind as lstat tells it, the target of a link.
std::string kind_of(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISSOCK(st.st_mode)) return "socket";
    if (S_ISREG(st.st_mode)) return "file";
    char target[256] = "";
    if (S_ISLNK(st.st_mode) && readlink(path.c_str(), target, sizeof target - 1) > 0)
        return std::string("link to ") + target;
    return "other";
}

TEST(KitFile, AFileWinsOverAnythingElseOfItsNameInAnotherCase) {
    struct Case {
        Other kind;
        const char* other;  // the other entry, of the file's name in another case
        const char* kept_as;
        const char* file;
        bool other_first;   // made before the file
        bool held;
    } cases[] = {
        {FOLDER, "SCREEN.DAT", "folder", "Screen.dat", true, false},
        {FOLDER, "SCREEN.DAT", "folder", "Screen.dat", false, false},
        {FOLDER, "SCREEN.DAT", "folder", "Screen.dat", true, true},
        {FOLDER, "screen.dat", "folder", "Screen.dat", true, false},
        {FOLDER, "screen.dat", "folder", "Screen.dat", false, true},
        {FIFO, "screen.dat", "fifo", "Screen.dat", true, false},
        {FIFO, "SCREEN.DAT", "fifo", "Screen.dat", false, true},
        {SOCKET, "screen.dat", "socket", "Screen.dat", true, false},
        {SOCKET, "SCREEN.DAT", "socket", "Screen.dat", false, true},
        {DEVICE_LINK, "screen.dat", "link to /dev/null", "Screen.dat", true, false},
        {DEVICE_LINK, "SCREEN.DAT", "link to /dev/null", "Screen.dat", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept_as) + " " + c.other +
                     (c.other_first ? " made first" : " made last") + ", file " + c.file +
                     (c.held ? ", listings held" : ""));
        TempDir dir;
        make_dir(dir.file("Option"));
        write_text_file(dir.file("OPTION"), "not the folder");
        std::string other = dir.file(std::string("Option/") + c.other);
        if (c.other_first) make_other(c.kind, other);
        write_text_file(dir.file(std::string("Option/") + c.file), "11\r\n");
        if (!c.other_first) make_other(c.kind, other);
        if (c.held) kit_hold_folder_listings();

        std::string asked = dir.path + "/option/screen.dat";
        char line[16] = "";
        int h = KitFileOpen(asked.c_str(), 0);
        EXPECT_GT(h, 0) << "the player's file was not opened";
        EXPECT_EQ(KitFileReadLine(line, sizeof line, h), 2);
        EXPECT_STREQ(line, "11");
        KitFileClose(h);

        EXPECT_TRUE(kit_replace_file(asked.c_str(), "1\r\n", 3)) << "the player's file was not written";
        EXPECT_EQ(read_file(dir.file(std::string("Option/") + c.file)), "1\r\n");
        EXPECT_EQ(kind_of(other), c.kept_as);
        EXPECT_FALSE(file_exists(other + "/screen.dat"));
        // the folders on the way: the folder of the path's name, never the file
        EXPECT_TRUE(kit_make_parent_folders((dir.path + "/OPTION/sav/save00.dat").c_str()));
        EXPECT_TRUE(file_exists(dir.file("Option/sav")));
        EXPECT_EQ(read_file(dir.file("OPTION")), "not the folder");
        if (c.held) kit_release_folder_listings();
    }
}

}  // namespace
