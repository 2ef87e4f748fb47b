// What the overlay counts on its own as it is drawn, frame by frame: the
// alarm pulse, the black of an area's first frames with the letterbox over
// the panel, the blackout of a clearing area and the item message's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/items.h"
#include "player/player.h"
#include "support/code_font.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

// The red of a field point (no overlay element of its own lies there),
// drawn white before the overlay.
int field_red_under_overlay()
{
    clear_picture();
    KitDrawBox(0, 0, 640, 400, KitGetColor(255, 255, 255), 1);
    draw_hud();
    int pitch;
    return (int)(KitGetScreenPixels(KIT_SCREEN_BACK, &pitch)[300 * pitch + 60] >> 16 & 0xff);
}

// A play scene with nothing of the overlay's own running.
void quiet_overlay()
{
    start_draw_fixture();
    build_play_scene();
    alarm_timer = 0;
    screen_tint_level = screen_tint_step = 0;
    screen_tint_alarm = -1;
    crate_message_timer = 0;
    ride_mode = 0;
}

// The box of the picture's pixels of one colour: left, top, right, bottom
// (right -1 when there is none).
std::array<int, 4> sight_box(uint32_t colour)
{
    int pitch;
    const uint32_t* pic = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    std::array<int, 4> box = {640, 480, -1, -1};
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if ((pic[y * pitch + x] & 0xffffff) == (colour & 0xffffff)) {
                box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
            }
    return box;
}

}  // namespace

// While the alarm runs the tint level swings between 32 and 192 by 2 a
// frame: the first frame's 2 is raised to the floor 32, frame n then holds
// 30 + 2n until 192 on frame 81 turns the step, and 192 - 2 (n - 81) comes
// down to the floor again on frame 161. Once the alarm is over the level
// drops by 16 a frame to 0.
TEST(Overlay, AlarmPulseSwingsBetween32And192ThenFades)
{
    quiet_overlay();
    alarm_timer = 1;
    std::vector<int> levels;
    for (int frame = 1; frame <= 162; frame++) {
        field_red_under_overlay();
        levels.push_back(screen_tint_level);
    }
    EXPECT_EQ(screen_tint_alarm, 1);
    const struct {
        int frame, level;
    } points[] = {{1, 32},  {2, 34},   {80, 190}, {81, 192},
                  {82, 190}, {160, 34}, {161, 32}, {162, 34}};
    for (const auto& p : points)
        EXPECT_EQ(levels[p.frame - 1], p.level) << "frame " << p.frame << " of the alarm";

    alarm_timer = 0;
    std::vector<int> fading;
    for (int frame = 1; frame <= 4; frame++) {
        field_red_under_overlay();
        fading.push_back(screen_tint_level);
    }
    EXPECT_EQ(fading, (std::vector<int>{18, 2, 0, 0})) << "from 34 after the alarm";
    EXPECT_EQ(screen_tint_alarm, 1) << "the pulse stays an alarm pulse, not a white flash";
    screen_tint_alarm = -1;
    screen_tint_level = screen_tint_step = 0;
    release_all_images();
}

// An area's first 16 frames (48 in area 30) are black; then black at alpha
// (s - frame) x 8 + 383, s 0 or 32, fades out to 7 by frame s + 47. White
// under a black box at alpha a reads 255 x (256 - w(b)) >> 8, where the kit
// weighs the box as b = 255 x w(a) >> 8 and w(x) = x + (x >> 7): 0 at 255,
// 7 at 247 (b 247) and 249 at 7 (b 6). The letterbox over the panel aims at
// 255 for those first frames and at 0 after them, 16 a frame.
TEST(Overlay, AnAreaOpensFromBlackAndTheLetterboxFollows)
{
    quiet_overlay();
    struct Case {
        int16_t area;
        int32_t frame;
        int red;                              // the field's white under the black
        int16_t letterbox;                    // from 255
    } cases[] = {
        {2, 15, 0, 255},   {2, 16, 0, 239},   {2, 17, 7, 239},   {2, 47, 249, 239},
        {2, 48, 255, 239}, {30, 47, 0, 255},  {30, 48, 0, 239},  {30, 49, 7, 239},
        {30, 79, 249, 239}, {30, 80, 255, 239},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", frame " << c.frame);
        area_number = c.area;
        frame_counter = c.frame;
        title_fade = 255;
        EXPECT_EQ(field_red_under_overlay(), c.red);
        EXPECT_EQ(title_fade, c.letterbox);
    }

    // Later in the area the letterbox closes again while the area clears or
    // the mech rides.
    struct Closing {
        const char* name;
        int32_t clear;
        int16_t ride;
        int16_t letterbox;                    // from 0
    } closing[] = {
        {"in play", 0, 0, 0}, {"clearing", 1, 0, 16}, {"riding", 0, 1, 16},
    };
    area_number = 2;
    frame_counter = 100;
    for (const Closing& c : closing) {
        SCOPED_TRACE(c.name);
        clear_timer = c.clear;
        ride_mode = c.ride;
        title_fade = 0;
        field_red_under_overlay();
        EXPECT_EQ(title_fade, c.letterbox);
    }
    clear_timer = 0;
    ride_mode = 0;
    title_fade = 0;
    release_all_images();
}

// Past 160 the clear timer blacks out the whole picture and is raised to
// 9920, where the area ends soon after.
TEST(Overlay, ClearingBlacksOutPast160)
{
    quiet_overlay();
    struct Case {
        int32_t clear, after;
        bool black;
    } cases[] = {{160, 160, false}, {161, 9920, true}, {9950, 9950, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clear timer " << c.clear);
        clear_timer = c.clear;
        field_red_under_overlay();
        EXPECT_EQ(picture_is_black(), c.black);
        EXPECT_EQ(clear_timer, c.after);
    }
    clear_timer = 0;
    release_all_images();
}

// The item message shows while its timer runs, one frame off it each frame,
// in the words of the item picked up.
TEST(Overlay, ItemMessageShowsWhileItsTimerRuns)
{
    quiet_overlay();
    install_code_fonts();
    struct Case {
        uint8_t new_weapon;
        int x;
        const char* text;
    } cases[] = {{1, 121, "  YOU GOT A NEW WEAPON!"}, {0, 113, "YOU GOT AN UPGRADED WEAPON!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        crate_hint_pending = c.new_weapon;
        crate_message_timer = 2;
        std::vector<std::string> shown;
        for (int frame = 1; frame <= 3; frame++) {
            field_red_under_overlay();
            shown.push_back(read_drawn_text(CODE_FONT_LARGE, c.x, 76));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{c.text, c.text, ""}));
        EXPECT_EQ(crate_message_timer, 0);
    }
    crate_hint_pending = 0;
    remove_code_fonts();
    release_all_images();
}

// The aiming sight, while the mech aims at a target in play, stands off the
// pointer's last point (420, 120) by the gun's offsets: with the arm level
// (pose 0), aiming right (0) it is at (420 - 3, 120 - 6) and aiming left
// (512), where the offsets turn over, at (420 + 3, 120 + 6 x cos 512).
TEST(Overlay, AimingSightOnlyWhileAimingInPlay)
{
    quiet_overlay();
    const uint32_t SIGHT = 0xff12ab34;
    std::vector<uint32_t> px(9 * 9, SIGHT);
    int32_t kept_sight = aim_sight_image;
    aim_sight_image = KitCreateImageFromPixels(px.data(), 9, 9, 9);
    struct Case {
        const char* name;
        int16_t target, ride;
        int32_t death, clear, frame;
        uint8_t cleared;
        bool shown;
        int x, y;                             // the sight's centre
    } cases[] = {
        {"aiming right", 0, 0, 0, 0, 100, 0, true, 417, 114},
        {"aiming left", 512, 0, 0, 0, 100, 0, true, 423, 114},
        {"no target", -1, 0, 0, 0, 100, 0, false, 0, 0},
        {"riding", 0, 1, 0, 0, 100, 0, false, 0, 0},
        {"destroyed", 0, 0, 1, 0, 100, 0, false, 0, 0},
        {"clearing", 0, 0, 0, 1, 100, 0, false, 0, 0},
        {"the area's second frame", 0, 0, 0, 0, 1, 0, false, 0, 0},
        {"the area's third frame", 0, 0, 0, 0, 2, 0, true, 417, 114},
        {"the area cleared", 0, 0, 0, 0, 100, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aim_target = c.target;
        player_weapon_pose = 0;
        ride_mode = c.ride;
        player_death_timer = c.death;
        clear_timer = c.clear;
        frame_counter = c.frame;
        area_cleared = c.cleared;
        field_red_under_overlay();
        std::array<int, 4> drawn = sight_box(SIGHT);
        EXPECT_EQ(drawn[2] >= 0, c.shown);
        if (!c.shown) continue;
        // The kit's own drawing of the sight at the worked centre.
        clear_picture();
        KitDrawImageRotated(c.x, c.y, 1.0, angle_to_radians(c.target), aim_sight_image, 1, 0);
        EXPECT_EQ(drawn, sight_box(SIGHT)) << "left, top, right, bottom of the sight";
    }
    aim_target = -1;
    ride_mode = 0;
    player_death_timer = 0;
    clear_timer = 0;
    frame_counter = 100;
    area_cleared = 0;
    KitDeleteImage(aim_sight_image, 0);
    aim_sight_image = kept_sight;
    release_all_images();
}
