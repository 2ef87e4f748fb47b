// Golden frames: a play frame (backgrounds, tiles, objects with parts, enemy
// bullets and a beam, shots, items, an indicator, the player, the status
// panel and the score line) and the pause overlay over it, drawn headless
// from the fixture pictures and compared exactly with the reference pictures
// in tests/draw/golden/ (the hash <name>.txt and the picture <name>.png).
//
// To regenerate after an intended change of the drawing: run the test
// program with UPDATE_GOLDEN=1 in the environment, e.g.
//   UPDATE_GOLDEN=1 build/<yours>/tests/test_draw --gtest_filter='GoldenFrame.*'
// and look at the pictures before committing. On a mismatch each test
// writes <name>.actual.png and <name>.diff.png in the folder the tests run
// in (the message names them).
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

TEST(GoldenFrame, PlayFrameAndPauseOverlay)
{
    start_draw_fixture();
    build_play_scene();
    clear_picture();
    draw_play_scene();
    expect_golden("play_frame");

    pause_active = 1;
    pause_cursor = 2;
    clear_picture();
    draw_play_scene();
    expect_golden("pause_overlay");
    pause_active = 0;
    release_all_images();
}
