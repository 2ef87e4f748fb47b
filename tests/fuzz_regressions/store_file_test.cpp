// Damaged store files: the reader keeps what parses and never crashes.
#include <string>

#include "feed_test.h"
#include "platform/store.h"

// More distinct statistics than the table holds: the table used to hand back
// no entry once full and the reader wrote through it. The statistics that
// fit are kept, the rest are dropped, and the file still round-trips.
TEST_F(FeedTest, StoreFileWithMoreStatisticsThanFitKeepsTheFirst)
{
    std::string file = "# store v1\n";
    for (int i = 0; i < 300; i++)
        file += "stat " + std::to_string(i + 1) + " S" + std::to_string(i) + "\n";
    feed_bytes(feed_store, file);

    ASSERT_TRUE(SteamAPI_Init());
    ISteamUserStats* stats = SteamUserStats();
    ASSERT_TRUE(stats->RequestCurrentStats());
    int32_t value = -1;
    EXPECT_TRUE(stats->GetStat("S0", &value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(stats->GetStat("S255", &value));
    EXPECT_EQ(value, 256);
    EXPECT_TRUE(stats->GetStat("S256", &value));
    EXPECT_EQ(value, 0);  // never stored: reads as 0
    SteamAPI_Shutdown();
}
