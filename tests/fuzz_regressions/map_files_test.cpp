// Map files whose header claims more than any map: refused from the header,
// before anything is allocated or read for the cells.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "allocations.h"
#include "core/map.h"
#include "feed_test.h"
#include "platform/kit.h"

// Area 1's map: a header of w x h cells in one 8-bit layer with data_size
// bytes of cells, which the file holds in full as a hole (no disk used).
static void put_area1_map(uint32_t w, uint32_t h, uint32_t data_size)
{
    std::vector<uint8_t> grid = fmf_file_bytes(2, 2, 2, 16, {0, 1, 2, 3, 4, 5, 6, 7});
    feed_put_file("data/map/stage01/mapbg.fmf", grid.data(), grid.size());
    std::vector<uint8_t> head = fmf_file_bytes(w, h, 1, 8, {});
    for (int i = 0; i < 4; i++) head[4 + i] = (uint8_t)(data_size >> (8 * i));
    feed_put_file("data/map/stage01/map.fmf", head.data(), head.size());
    ASSERT_EQ(truncate("data/map/stage01/map.fmf", (off_t)head.size() + data_size), 0);
}

// Found in play: a 65535 x 65535 map with 4 GB of cells was read whole
// before it was refused as larger than the game's (4.1 GB at the peak, 27 s).
TEST_F(FeedTest, MapLargerThanAnyIsRefusedFromItsHeader)
{
    const struct {
        const char* what;
        uint32_t w, h, data_size;
        const char* why;  // in the message; null: the map loads
    } cases[] = {
        {"65535 x 65535 cells in 4 GB", 65535, 65535, 65535u * 65535u,
         "65535x65535 cells, more than 400x100"},
        {"cell data a byte over the largest", 2, 2, KIT_MAP_MAX_BYTES + 1,
         "more cell data than any map holds"},
        {"cell data at the largest", 2, 2, KIT_MAP_MAX_BYTES, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put_area1_map(c.w, c.h, c.data_size);
        bool loaded = true;
        std::optional<size_t> largest =
            largest_allocation_while([&loaded] { loaded = load_area_map_data(1); });
        EXPECT_EQ(loaded, c.why == nullptr);
        if (!c.why) continue;
        EXPECT_TRUE(no_large_allocation(largest));
        EXPECT_NE(strstr(area_load_error, "data/map/stage01/map.fmf"), nullptr) << area_load_error;
        EXPECT_NE(strstr(area_load_error, c.why), nullptr) << area_load_error;
    }
    if (!allocations_measured()) GTEST_SKIP() << allocations_unmeasured;
}
