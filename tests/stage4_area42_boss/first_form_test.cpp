// The final boss's first form: its build, the wait for the lift, the walk to
// its stand-off point, and the collapse that places the second form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "a42_world.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"

namespace {

constexpr int32_t WEAK = 9, COVER = 10;

class FirstForm : public ::testing::Test {
protected:
    void SetUp() override { reset_area42(DIFFICULTY_HARD, 300.0); }
};

TEST_F(FirstForm, StandsItsInvisibleBodyOnTwentyFourParts)
{
    ObjectRecord* o = start_first_form(1000.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->y, A42_FLOOR_Y - 32.0);
    EXPECT_EQ(o->hp, -1);
    EXPECT_EQ(o->frame, -1);
    EXPECT_EQ(o->facing_row, 0);
    EXPECT_EQ(music_request, 0);
    ASSERT_EQ(o->list_a_count, 15);
    ASSERT_EQ(o->list_b_count, 9);
    const int32_t kinds_a[15] = {25, 25, 33, 26, 27, 24, 24, 24, 28, 28, 28, 26, 26, 29, 29};
    const int32_t kinds_b[9] = {24, 24, 24, 25, 25, 33, 26, 27, 30};
    for (int32_t i = 0; i < 15; i++) ASSERT_EQ(listed(o, false, i)->kind, kinds_a[i]) << "A" << i;
    for (int32_t i = 0; i < 9; i++) ASSERT_EQ(listed(o, true, i)->kind, kinds_b[i]) << "B" << i;
    // The fist hangs on the rifle, the rifle on the forearm, the weak point on the body.
    EXPECT_EQ(listed(o, false, 2)->parent, listed(o, false, 4));
    EXPECT_EQ(listed(o, false, 4)->parent, listed(o, false, 1));
    EXPECT_EQ(listed(o, false, WEAK)->parent, listed(o, false, 11));
    EXPECT_EQ(listed(o, true, 2)->parent, listed(o, true, 1));
    // Where each part is mounted on its parent (or on the body).
    // (The hands are already drawn in to their reach of 66.)
    const double mounts_a[15][2] = {{37, -107}, {57, 0},   {66, 0},    {-50, 0},  {70, 0},
                                    {0, 0},     {108, 0},  {146, 0},   {-52, -5}, {-52, -5},
                                    {-37, -14}, {0, -93},  {0, 73},    {27, -34}, {27, -34}};
    const double mounts_b[9][2] = {{0, 0},  {108, 0}, {146, 0}, {37, -107}, {57, 0},
                                   {66, 0}, {-50, 0}, {70, 0},  {52, -152}};
    for (int32_t i = 0; i < 15; i++) {
        EXPECT_DOUBLE_EQ(listed(o, false, i)->offset_x, mounts_a[i][0]) << "A" << i;
        EXPECT_DOUBLE_EQ(listed(o, false, i)->offset_y, mounts_a[i][1]) << "A" << i;
    }
    for (int32_t i = 0; i < 9; i++) {
        EXPECT_DOUBLE_EQ(listed(o, true, i)->offset_x, mounts_b[i][0]) << "B" << i;
        EXPECT_DOUBLE_EQ(listed(o, true, i)->offset_y, mounts_b[i][1]) << "B" << i;
    }

    PartRecord* weak = listed(o, false, WEAK);
    EXPECT_EQ(weak->hp, 26000);
    EXPECT_EQ(weak->score, 16100);
    damage_object(o, 9999, -1, -1);
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

TEST_F(FirstForm, WaitsForTheLiftStandingRaisedWhileItsTitleTypes)
{
    ObjectRecord* o = start_first_form(1000.0);
    std::vector<std::string> captions;
    int32_t gone_at = -1;
    for (int32_t i = 0; i < 330; i++) {
        run_world_frames(1);
        if (captions.empty() || captions.back() != caption_text) {
            captions.push_back(caption_text);
            if (captions.size() == 18) gone_at = o->ticks - 1;  // raised after its step
        }
        for (int32_t position : {5, 6, 7}) ASSERT_EQ(listed(o, false, position)->body_dy, -250);
    }
    EXPECT_DOUBLE_EQ(o->x, 1000.0);
    PartRecord* weak = listed(o, false, WEAK);
    EXPECT_EQ(weak->aux_s1, 0);
    EXPECT_EQ(weak->hit_mode, HIT_NEITHER);
    EXPECT_EQ(weak->image, -1);
    EXPECT_EQ(listed(o, true, 4)->aux_s1, 0) << "no arm attack before the lift is up";
    EXPECT_EQ(count_bullets_of_kind(9), 0) << "nor a laser";
    ASSERT_EQ(captions.size(), 18u);
    EXPECT_EQ(captions[1], "&");
    EXPECT_EQ(captions[16], "& HEART OF VEXIL");
    EXPECT_EQ(captions[17], "");
    EXPECT_EQ(gone_at, 320) << "the title goes at frame 320";
}

TEST_F(FirstForm, OnceTheLiftIsUpTheWeakPointOpens)
{
    ObjectRecord* o = start_first_form(1000.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(20);
    PartRecord* weak = listed(o, false, WEAK);
    EXPECT_EQ(weak->aux_s1, 2);
    EXPECT_EQ(weak->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_GE(weak->image, 0);
    EXPECT_EQ(boss_bar_visible, 1);
    EXPECT_EQ(boss_bar_length, 150);
    EXPECT_DOUBLE_EQ(listed(o, false, COVER)->angle, 896.0);
    bool pointer = false;
    for (const InfoIndicatorRecord& i : info_indicators) pointer |= i.state != 0 && i.kind == 3;
    EXPECT_TRUE(pointer);
}

// The stand-off point: the player's trail 540 px (400 px in the second half
// of every 1200 frames) to the boss's side, 16 px inside the view, never left
// of 672. A boss standing on its point stays; one stride off, it walks.
TEST_F(FirstForm, KeepsToItsStandOffPoint)
{
    struct Case { double player, view_left, boss; int16_t dir; int32_t ticks; } cases[] = {
        {300.0, 300.0, 840.0, 0, 0},      // 540 px from the player
        {300.0, 300.0, 880.0, -1, 0},
        {100.0, 0.0, 672.0, 0, 0},        // the view's edge would be left of 672
        {100.0, 0.0, 700.0, -1, 0},
        {120.0, 20.0, 672.0, 0, 0},       // 644 would be just left of 672
        {700.0, 500.0, 1124.0, 0, 0},     // 16 px inside the view's right edge
        {700.0, 500.0, 1140.0, 0, 0},     // (within 16 of that point it stays)
        {700.0, 500.0, 1090.0, 1, 0},
        {300.0, 300.0, 700.0, 0, 601},    // 400 px in the second half of the cycle
        {300.0, 300.0, 700.0, 1, 1200},   // 540 px again from the next cycle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.player << ", view from "
                                        << c.view_left << ", boss at " << c.boss << ", frame "
                                        << c.ticks);
        reset_area42(DIFFICULTY_HARD, c.player);
        view_offset_x = -c.view_left;
        ObjectRecord* o = start_first_form(c.boss);
        o->ticks = c.ticks;
        area_event_value = AREA42_LIFT_ARRIVED;
        run_world_frames(5);
        EXPECT_EQ(o->dir_x, c.dir) << "walk direction, player at " << c.player << ", boss at "
                                   << c.boss << ", frame " << c.ticks;
        EXPECT_EQ((o->x - c.boss) * (c.dir == 0 ? 1 : c.dir) > 0.0, c.dir != 0) << c.boss;
        if (c.dir != 0) continue;
        run_world_frames(60);
        EXPECT_DOUBLE_EQ(o->x, c.boss) << c.boss;
    }
    // From frame 601 of the cycle it closes in to 400 px.
    reset_area42(DIFFICULTY_HARD, 300.0);
    view_offset_x = -300.0;
    ObjectRecord* o = start_first_form(840.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(599);
    EXPECT_DOUBLE_EQ(o->x, 840.0);
    run_world_frames(3);
    EXPECT_EQ(o->dir_x, -1);
    // Mid-stride it walks 3.2 px a frame.
    reset_area42(DIFFICULTY_HARD, 300.0);
    view_offset_x = -300.0;
    o = start_first_form(1000.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(12);
    double x = o->x;
    run_world_frames(1);
    EXPECT_NEAR(x - o->x, 3.2, 1e-9);
    EXPECT_NEAR(o->push_extra, -3.2, 1e-9) << "its step carries a touching player along";
    // Pushed along by the map, it keeps walking the way it went, even from
    // its own stand-off point.
    reset_area42(DIFFICULTY_HARD, 300.0);
    view_offset_x = -300.0;
    o = start_first_form(840.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    o->dir_x = -1;
    for (int32_t i = 0; i < 60; i++) {
        o->no_push = 1;
        run_world_frames(1);
    }
    EXPECT_LT(o->x, 840.0 - 32.0) << "pushed along, it walked on past its stand-off point";
}

// The invisible body of either form touches a player within 24 px of its
// centre (beside the player's own half width), here behind it where no part
// reaches.
TEST_F(FirstForm, BodyBoxTouchesAPlayerWithin24)
{
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second form" : "first form");
        SetUp();
        ObjectRecord* o = second ? start_second_form(1000.0, 2900.0) : start_first_form(1000.0);
        run_world_frames(2);
        for (double beyond : {-1.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "player " << beyond << " beyond its reach");
            double reach = 24.0 + player_body_size[0];
            player_x = o->x + reach + beyond;
            // The first form's box beside the player's body, the second's
            // bottom edge across the player's head.
            player_y = o->y + (second ? 52.0 : -24.0);
            int32_t part = -1;
            ASSERT_LT(player_circles_hit_object(o, player_x, player_y, &part), 0)
                << "no part touches, form " << (second ? 2 : 1);
            EXPECT_EQ(object_touches_player(player_x, player_y, o) >= 0, beyond < 0.0)
                << "player " << reach + beyond << " px behind form " << (second ? 2 : 1);
        }
    }
}

// The body piece (both forms wear it) stops shots with three circles: 26
// across at (-24, -85), 48 at (3, -11) and 48 at (-1, 76) from its centre.
// A probe of radius 1 meets a circle short of its radius + 1, at each
// circle's left and right edge level with its centre, the top of the first
// and the bottom of the last (where no other circle reaches).
TEST_F(FirstForm, BodyStopsShotsWithItsThreeCircles)
{
    ObjectRecord* o = start_first_form(1000.0);
    run_world_frames(1);
    PartRecord* body = listed(o, false, 11);
    ASSERT_EQ(body->angle, 0.0);
    ASSERT_EQ(body->facing, 0) << "facing right: the offsets as written";
    struct Case { double dx, dy; bool hit; } cases[] = {
        {-24 - 26.5, -85, true}, {-24 - 27, -85, false},   // the small circle's left
        {-24 + 26.5, -85, true}, {-24 + 27, -85, false},   // its right
        {-24, -85 - 26.5, true}, {-24, -85 - 27, false},   // its top
        {3 - 48.5, -11, true},   {3 - 49, -11, false},     // the middle circle's left
        {3 + 48.5, -11, true},   {3 + 49, -11, false},     // its right
        {-1 - 48.5, 76, true},   {-1 - 49, 76, false},     // the low circle's left
        {-1 + 48.5, 76, true},   {-1 + 49, 76, false},     // its right
        {-1, 76 + 48.5, true},   {-1, 76 + 49, false},     // its bottom
    };
    for (const Case& c : cases) {
        bool hit = circle_hits_part(1, body->x + c.dx, body->y + body->body_dy + c.dy, body,
                                    nullptr, nullptr, nullptr) != NO_HIT;
        EXPECT_EQ(hit, c.hit) << "probe at " << c.dx << ", " << c.dy;
    }
}

// Beaten, as it walks back its body throws a medium blast every 32 frames,
// within 64 px across and 100 px up or down of the body, each with a light
// shake.
TEST_F(FirstForm, BeatenItsBodyThrowsABlastEvery32Frames)
{
    ObjectRecord* o = start_first_form(1000.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(60);
    damage_part(listed(o, false, WEAK), 26000);
    std::vector<int32_t> blast_ticks;
    std::vector<int32_t> was(EFFECT_POOL_SIZE);
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    for (int32_t i = 0; i < 2000 && o->state != 4; i++) {
        for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) was[k] = effect_pool[k].state;
        const PartRecord* body = listed(o, false, 11);
        double bx = body->x, by = body->y;
        shake_active = 0;
        run_world_frames(1);
        if (!(shake_active && shake_length == 4)) continue;
        blast_ticks.push_back(o->ticks);
        int32_t blasts = 0;
        for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) {
            const EffectRecord& e = effect_pool[k];
            // The burst's still centre (its fragments fly off).
            if (was[k] != 0 || e.state == 0 || e.kind != 1 || e.speed != 0.0) continue;
            blasts++;
            left = std::min(left, e.x - bx);
            right = std::max(right, e.x - bx);
            top = std::min(top, e.y - by);
            bottom = std::max(bottom, e.y - by);
        }
        EXPECT_EQ(blasts, 1) << "blast at frame " << o->ticks;
    }
    ASSERT_GE(blast_ticks.size(), 3u);
    for (size_t k = 1; k < blast_ticks.size(); k++)
        EXPECT_EQ(blast_ticks[k] - blast_ticks[k - 1], 32) << "blast " << k;
    const char* box = "the blasts' spread about the body";
    EXPECT_GE(left, -64.0) << box;
    EXPECT_LE(right, 64.0) << box;
    EXPECT_GE(top, -100.0) << box;
    EXPECT_LE(bottom, 100.0) << box;
}

// Beats the first form through its weak point and runs it into its collapse.
void beat(ObjectRecord* o)
{
    damage_part(listed(o, false, WEAK), 26000);
    for (int32_t i = 0; i < 2000 && o->state != 4; i++) run_object(o, 1);
    ASSERT_EQ(o->state, 4);
}

// Collapsing, the wreck throws a medium blast at its centre every 16th
// tick of its fall, but only while it is in view.
TEST_F(FirstForm, CollapsingWreckThrowsABlastEvery16thTickInView)
{
    for (bool in_view : {true, false}) {
        SCOPED_TRACE(in_view ? "in view" : "out of view");
        SetUp();
        ObjectRecord* o = start_first_form(1000.0);
        area_event_value = AREA42_LIFT_ARRIVED;
        beat(o);
        view_offset_x = in_view ? -(o->x - 320.0) : 0.0;   // it lies right of x 700
        std::vector<int32_t> blasts;
        std::vector<int32_t> was(EFFECT_POOL_SIZE);
        for (int32_t i = 0; i < 200 && o->airborne; i++) {
            for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) was[k] = effect_pool[k].state;
            int32_t tick = o->ticks;
            run_object(o, 1);
            if (!o->airborne) break;   // the landing's own burst
            for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) {
                const EffectRecord& e = effect_pool[k];
                if (was[k] == 0 && e.state != 0 && e.kind == 1 && e.speed == 0.0 && e.x == o->x &&
                    std::fabs(e.y - (o->y + o->body_dy)) < 1e-9)
                    blasts.push_back(tick);
            }
        }
        EXPECT_EQ(blasts, in_view ? (std::vector<int32_t>{16, 32, 48, 64, 80}) : std::vector<int32_t>{})
            << "ticks of the falling wreck's blasts" << (in_view ? "" : ", out of view");
    }
}

TEST_F(FirstForm, BeatenItWalksBackCollapsesAndHandsOverToTheSecondForm)
{
    for (int32_t r = 89; r <= 96; r++)
        for (int32_t c = 0; c < 20; c++) map_collision[r][c] = 1;
    ObjectRecord* o = start_first_form(1000.0);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(60);
    damage_part(listed(o, false, WEAK), 26000);
    run_world_frames(1);
    EXPECT_EQ(o->state, STATE_DYING);
    run_world_frames(1);
    EXPECT_EQ(listed(o, false, COVER)->aux_s1, 1);
    double start_x = o->x;
    bool light_shake = false;  // the dying body's blasts shake the view for 4 frames
    for (int32_t i = 0; i < 2000 && o->state == STATE_DYING; i++) {
        run_world_frames(1);
        light_shake |= shake_active && shake_length == 4;
    }
    ASSERT_EQ(o->state, 4);
    EXPECT_TRUE(light_shake);
    EXPECT_GT(start_x, 800.0);
    EXPECT_LE(o->x, 736.0);
    EXPECT_GT(o->x, 736.0 - 64.0);
    EXPECT_EQ(se_request_count(SE_ROBO_DOWN), 1);
    EXPECT_EQ(o->ticks, 1);

    for (int32_t i = 0; i < 48; i++) {
        EXPECT_EQ(object_pool[233].state, STATE_FREE) << i;
        run_world_frames(1);
        EXPECT_EQ(caption_text[0], '\0');
    }
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(final_music_fade, 1);
    ObjectRecord* second = &object_pool[233];
    EXPECT_EQ(second->kind, 25);
    EXPECT_EQ(second->state, STATE_NEW);
    EXPECT_DOUBLE_EQ(second->x, o->x);
    EXPECT_DOUBLE_EQ(second->y, o->y);
    for (int32_t r = 89; r <= 96; r++) {
        for (int32_t c = 0; c < 20; c++) {
            bool hole = c >= 7 && c <= 17;
            ASSERT_EQ(map_collision[r][c], hole ? 0 : 1) << c << "," << r;
        }
    }
    run_world_frames(1);
    int32_t first_parts = 0;
    for (const PartRecord& p : part_pool)
        if (p.state != STATE_FREE && p.owner == o) first_parts++;
    EXPECT_EQ(first_parts, 0);

    // The wreck lands: the boss-end bytes rise.
    int32_t fall = 0;
    for (; fall < 400 && !boss_defeated; fall++) run_world_frames(1);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(fall, 39) << "frames the wreck falls (its gravity eased by 0.048)";
    EXPECT_EQ(scroll_unlock_pending, 1);
    EXPECT_EQ(scroll_unlock_direction, 0);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    EXPECT_EQ(bullet_purge_timer, 16);

    // It stays until the player flies and the view has climbed.
    EXPECT_EQ(o->state, 4);
    flight_mode = 1;
    view_offset_y = -2440.0;
    run_world_frames(1);
    EXPECT_EQ(o->state, STATE_FREE);
}

// Slot 233 is taken only when free: a counted or solid object standing there
// keeps its place (and its count and solid entry), and the second form goes
// to the first free slot of the layer.
TEST_F(FirstForm, SecondFormNeverReplacesAnObjectInItsSlot)
{
    struct Case { const char* what; bool counted, solid, cleared; } cases[] = {
        {"slot free", false, false, false},
        {"counted occupant", true, false, false},
        {"solid occupant", false, true, false},
        {"area cleared", false, false, true},
    };
    for (const Case& c : cases) {
        reset_area42(DIFFICULTY_HARD, 300.0);
        ObjectRecord* o = start_first_form(720.0);
        area_event_value = AREA42_LIFT_ARRIVED;
        ObjectRecord* occupant = nullptr;
        if (c.counted || c.solid) {
            occupant = spawn_at(233, 0, 200.0, 200.0, 0);
            occupant->state = STATE_ACTIVE;
            occupant->counted = c.counted;
            if (c.counted) children_alive = 1;
            if (c.solid) register_solid_object(occupant);
        }
        beat(o);
        area_cleared = c.cleared;
        run_object(o, 48);
        ASSERT_EQ(o->step, 1) << c.what;
        int32_t placed = -1;
        for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
            if (object_pool[s].kind == 25 && object_pool[s].state != STATE_FREE) placed = s;
        if (c.cleared) {
            EXPECT_EQ(placed, -1) << c.what;
        } else if (occupant) {
            EXPECT_EQ(placed, OBJECT_LAYER_FIRST[1]) << c.what;
            EXPECT_EQ(occupant->kind, 0) << c.what;
            EXPECT_EQ(occupant->counted, c.counted ? 1 : 0) << c.what;
            EXPECT_EQ(children_alive, c.counted ? 1 : 0) << c.what;
            if (c.solid) {
                EXPECT_EQ(solid_object_list[occupant->solid_index], 233) << c.what;
            }
        } else {
            EXPECT_EQ(placed, 233) << c.what;
        }
    }
}

}  // namespace
