// The fixture of the fuzz regression tests: each test runs in its own
// scratch folder with the kit headless, as the fuzz targets do.
#pragma once
#include <gtest/gtest.h>

#include "reader_feeds.h"

class FeedTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(feed_enter_scratch("fuzz_regression")); }
    void TearDown() override { feed_leave_scratch(); }
};
