// A pipe where a data file should be: every reader gives up at once, as for
// a missing file, instead of waiting for a writer that never comes.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/balance.h"
#include "core/fmf.h"
#include "core/map.h"
#include "feed_test.h"
#include "platform/kit.h"
#include "platform/store.h"

struct PipeCase {
    const char* path;
    bool (*read)(const char* path);  // true when the reader refused the file
};

static bool balance_refused(const char*)
{
    balance_table[0][0][0] = 1;
    load_balance();
    return balance_table[0][0][0] == 6859;  // the default
}
static bool fmf_refused(const char* path)
{
    FmfReader r = {};
    return !read_fmf(&r, path, MAP_MAX_COLUMNS, MAP_MAX_ROWS);
}
static bool lines_refused(const char* path) { return KitFileOpen(path, 0) == 0; }
static bool image_refused(const char* path) { return KitLoadImage(path, 0) == -1; }
static bool sound_refused(const char* path) { return KitLoadSound(path, 1, 0) == -1; }
static bool store_refused(const char* path)
{
    store_set_file_path(path);
    SteamAPI_Init();
    SteamUserStats()->RequestCurrentStats();
    int32_t value = -1;
    bool empty = SteamUserStats()->GetStat("NumGames", &value) && value == 0;
    SteamAPI_Shutdown();
    return empty;
}

TEST_F(FeedTest, PipeInPlaceOfADataFileIsRefusedWithoutWaiting)
{
    static const PipeCase cases[] = {
        {"data/balance.txt", balance_refused}, {"data/map/stage01/map.fmf", fmf_refused},
        {"data/demo/demo1.txt", lines_refused}, {"data/font.png", image_refused},
        {"data/se/shot.wav", sound_refused},   {"data/music/bgm1A.ogg", sound_refused},
        {"option/store.dat", store_refused},
    };
    alarm(60);  // a reader that waits ends the test instead of hanging it
    for (const PipeCase& c : cases) {
        std::filesystem::create_directories(std::filesystem::path(c.path).parent_path());
        ASSERT_EQ(mkfifo(c.path, 0644), 0) << c.path;
        EXPECT_TRUE(c.read(c.path)) << c.path;
    }
    alarm(0);
}
