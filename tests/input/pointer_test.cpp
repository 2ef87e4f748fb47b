// The aim over SDL's own mouse (the dummy video driver, a real window of the
// kit): the hand moves the pointer between a frame's event pump and its aim,
// as it does while the game draws and waits for the frame's end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/camera.h"
#include "core/progress.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

namespace {

class PointerInPlay : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        KitSetHeadless(0);
        ChangeWindowMode(1);
        ASSERT_EQ(KitInit(), 0);
        ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
        KitSetMouseMayLeaveWindow(0);
        area_cleared = 0;
        view_offset_x = view_offset_y = 0;
        player_x = 320;
        player_y = 200;
        player_facing = 3;
        player_pose_frame = 16;
        player_crouch = 0;
        flight_mode = 0;
        weapon_popup_state = 0;
        blade_state = -1;
        KitSetMousePoint(300, 200);
        KitProcessMessage();
    }
    void TearDown() override
    {
        KitEnd();
        KitSetHeadless(1);
    }

    // The hand puts the pointer on a picture point; the motion waits in
    // SDL's queue for the next pump.
    static void hand_to(int x, int y)
    {
        int wx, wy;
        kit_picture_to_window(x, y, &wx, &wy);
        SDL_WarpMouseInWindow((SDL_Window*)KitGetMainWindow(), wx, wy);
    }
    // The rest of a frame after the aim: the end-of-frame event pump.
    static void end_of_frame() { KitProcessMessage(); }
};

TEST_F(PointerInPlay, CursorFollowsTheHandOneToOne)
{
    for (int k = 1; k <= 10; k++) {
        hand_to(300 + 4 * k, 200 - 5 * k);
        update_aim();
        end_of_frame();
    }
    update_aim();
    EXPECT_EQ(cursor_x, 340);
    EXPECT_EQ(cursor_y, 150);
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    EXPECT_EQ(mx, 340);
    EXPECT_EQ(my, 150);
}

TEST_F(PointerInPlay, PointerPastTheFieldIsHeldAtItsEdge)
{
    struct {
        int x, y, held_x, held_y;
    } cases[] = {{300, 470, 300, 396}, {639, 100, 636, 100}, {0, 0, 4, 4}};
    for (const auto& c : cases) {
        hand_to(c.x, c.y);
        end_of_frame();
        update_aim();
        EXPECT_EQ(cursor_x, c.held_x);
        EXPECT_EQ(cursor_y, c.held_y);
        end_of_frame();
        int wx, wy, sx, sy;
        kit_picture_to_window(c.held_x, c.held_y, &wx, &wy);
        SDL_GetMouseState(&sx, &sy);
        EXPECT_EQ(sx, wx) << "the pointer itself is put back on the edge";
        EXPECT_EQ(sy, wy);
        update_aim();
        EXPECT_EQ(cursor_x, c.held_x);
        EXPECT_EQ(cursor_y, c.held_y);
    }
}

}  // namespace
