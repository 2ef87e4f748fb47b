// One tap of ESC that spans a change of screen: pressed in an area's closing
// black-out (where the pause is refused), it must not also send the next
// area's story back to the title (whose first frame would then take the
// same press as a quit).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_state.h"
#include "core/progress.h"
#include "front/input.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "tools/standin/standin.h"

namespace {

constexpr int TAP_FRAMES = 6;                 // about 100 ms

struct Chain {
    int frame;                                // end_frame calls so far
    int escape_until;                         // ESC is down until this frame
    int story_frames;
    int area6_frames;
    bool scene_frame;                         // this frame belongs to a scene
    bool paused;
} chain;

void note_scene(int32_t scene)
{
    chain.scene_frame = true;
    if (scene != SCENE_STORY) return;
    chain.story_frames++;
    // Skipped with the right button once the tap is long over.
    if (chain.story_frames == 20) KitTestSetMouseButton(KIT_MOUSE_RIGHT, 1);
    if (chain.story_frames == 21) KitTestSetMouseButton(KIT_MOUSE_RIGHT, 0);
}

void step()
{
    chain.frame++;
    if (chain.frame > 3000) KitTestQuit();    // a chain that went wrong ends here
    bool area_frame = !chain.scene_frame;
    chain.scene_frame = false;
    if (pause_active) chain.paused = true;
    if (area_frame && area_number == 5 && chain.escape_until == 0) {
        // Area 5 is two frames from its end, in the black-out.
        area_cleared = 1;
        clear_timer = CLEAR_TIMER_END - 2;
        KitTestSetKey(SCAN_ESCAPE, 1);
        chain.escape_until = chain.frame + TAP_FRAMES;
    }
    if (chain.frame == chain.escape_until) KitTestSetKey(SCAN_ESCAPE, 0);
    if (area_frame && area_number == 6 && frame_counter > 0 && ++chain.area6_frames == 5)
        KitTestSetKey(default_key_bindings[KEY_RESET], 1);
}

TEST_F(LoopTest, EscapeTappedAsAnAreaEndsDoesNotLeaveTheNextStory)
{
    ASSERT_TRUE(standin_write_texts("data"));
    chain = Chain{};
    frame_script = step;
    scene_frame_script = note_scene;
    area_number = 5;
    run_area_loop();
    frame_script = nullptr;
    scene_frame_script = nullptr;
    std::filesystem::remove_all("data/demo");
    std::filesystem::remove_all("data/end");

    EXPECT_LT(chain.frame, 3000);
    EXPECT_FALSE(chain.paused);
    EXPECT_EQ(chain.story_frames, 21) << "the story of area 6 ran until it was skipped";
    EXPECT_EQ(chain.area6_frames, 6);         // RESET, pressed on the fifth, ends it
    EXPECT_EQ(area_number, 0);                // RESET: back to the title
    EXPECT_EQ(game_running, 1);
}

}  // namespace
