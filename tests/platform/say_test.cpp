// The game's one-line messages on stderr: the message and one line end,
// a long one cut to fit the line.
#include <string>

#include "test_util.h"

namespace {

// A message of 1022 characters goes whole; a longer one is cut to them.
TEST(KitSay, WritesOneLineCutToFit) {
    for (size_t length : {5, 1021, 1022, 1023, 5000}) {
        SCOPED_TRACE("a message of " + std::to_string(length) + " characters");
        std::string message(length, 'x');
        message[0] = 'a';
        testing::internal::CaptureStderr();
        KitSay("%s", message.c_str());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, message.substr(0, length < 1022 ? length : 1022) + "\n");
    }
}

}  // namespace
