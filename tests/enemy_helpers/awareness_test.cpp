// Awareness of the player, facing and turning, and the small common helpers.
#include <gtest/gtest.h>

#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/player.h"
#include "support/world.h"

class Awareness : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }
};

TEST_F(Awareness, ApproachStepsWithoutPassingTheTarget)
{
    struct Case {
        double current, step, target, result;
    };
    const Case cases[] = {{5, 3, 5, 5}, {4, 3, 5, 5}, {5, -3, 1, 2}, {5, 3, 1, 2},
                          {1, 0.5, 0, 0.5}, {0, 0, 3, 0}, {-2, 3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(approach(c.current, c.step, c.target), c.result)
            << c.current << " " << c.step << " " << c.target;
    EXPECT_EQ(approach_short(3, 4, 5), 5);
    EXPECT_EQ(approach_short(-3, 5, 1), 2);
    EXPECT_EQ(approach_short(8, -30000, 32000), -29992);
    EXPECT_EQ(approach_int(4, 100, 90), 96);
    EXPECT_EQ(approach_int(4, 92, 90), 90);
}

TEST_F(Awareness, NoticeNeedsTheScreenTheConeAndAClearView)
{
    // The player's first hit circle is at (300, 184); the view shows 0..640.
    place_player(300, 200);
    struct Case {
        const char* name;
        int16_t awareness;
        double x, y;
        double cull_margin;
        int32_t facing_angle;
        bool wall;
        int16_t awareness_after;
        bool renewed;  // alert timer back at 1600
    };
    const Case cases[] = {
        {"unaware in view", AWARE_UNAWARE, 500, 200, 0, 512, false, AWARE_ALERTED, true},
        {"unaware off screen", AWARE_UNAWARE, 1200, 200, 0, 512, false, AWARE_UNAWARE, false},
        {"unaware, never culled", AWARE_UNAWARE, 1200, 200, -1, 512, false, AWARE_ALERTED, true},
        {"unaware looking away", AWARE_UNAWARE, 500, 200, 0, 0, false, AWARE_UNAWARE, false},
        {"unaware behind a wall", AWARE_UNAWARE, 500, 200, 0, 512, true, AWARE_UNAWARE, false},
        {"alerted, clear view, any cone", AWARE_ALERTED, 500, 200, 0, 0, false, AWARE_ALERTED,
         true},
        {"alerted behind a wall", AWARE_ALERTED, 500, 200, 0, 512, true, AWARE_AWARE, false},
        // Level with the head circle the player lies at 512: the cone of 128
        // takes it in up to 128 off the facing, on either side.
        {"cone's edge below", AWARE_UNAWARE, 500, 184, 0, 640, false, AWARE_ALERTED, true},
        {"just past it", AWARE_UNAWARE, 500, 184, 0, 641, false, AWARE_UNAWARE, false},
        {"cone's edge above", AWARE_UNAWARE, 500, 184, 0, 384, false, AWARE_ALERTED, true},
        {"just past it above", AWARE_UNAWARE, 500, 184, 0, 383, false, AWARE_UNAWARE, false},
    };
    for (const Case& c : cases) {
        put_tile(12, 5, c.wall ? 1 : 0);
        put_tile(12, 6, c.wall ? 1 : 0);
        ObjectRecord* o = make_object(200, c.x, c.y);
        o->cull_margin = c.cull_margin;
        o->awareness = c.awareness;
        o->alert_timer = c.awareness == AWARE_UNAWARE ? 0 : 500;
        o->waiting = 1;
        notice_player(o, 128, c.facing_angle);
        EXPECT_EQ(o->awareness, c.awareness_after) << c.name;
        EXPECT_EQ(o->alert_timer == ALERT_FRAMES, c.renewed) << c.name;
        if (c.renewed) {
            EXPECT_EQ(o->waiting, 0) << c.name;
            EXPECT_EQ(o->known_x, 300.0) << c.name;
        }
    }
}

TEST_F(Awareness, AlertForgetAndTimerPhases)
{
    place_player(50, 100);
    ObjectRecord* o = make_object(200, 300, 100);
    o->aux_s8 = 1;
    o->dir_x = 1;
    alert_to_player(o);  // an unaware object forgets its blocked side
    EXPECT_EQ(o->aux_s8, 0);
    EXPECT_EQ(o->awareness, AWARE_ALERTED);
    o->aux_s8 = 1;
    alert_to_player(o);  // an alerted one keeps it
    EXPECT_EQ(o->aux_s8, 1);

    forget_player(o);
    EXPECT_EQ(o->awareness, AWARE_UNAWARE);
    EXPECT_EQ(o->dir_x, -1);  // pointed at the player
    o->dir_x = 1;
    forget_player(o);          // already unaware: nothing
    EXPECT_EQ(o->dir_x, 1);

    const int16_t timers[] = {1600, 1521, 1520, 1, 0, -3};
    const int32_t phases[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; i++) {
        o->alert_timer = timers[i];
        EXPECT_EQ(notice_timer_state(o), phases[i]) << timers[i];
    }
}

TEST_F(Awareness, FacingTests)
{
    place_player(300, 100);
    ObjectRecord* o = make_object(200, 200, 100);
    struct Case {
        double x;
        int16_t facing;
        uint8_t strict;
        int16_t arm_shift;
        bool faces;
    };
    const Case cases[] = {
        {200, 3, 0, 48, true},  {200, 0, 0, 48, false}, {200, 2, 0, 48, false},
        {400, 0, 0, 48, true},  {200, 3, 1, 48, false}, {200, 3, 1, -48, true},
        {400, 0, 1, 48, true},  {400, 0, 1, -48, false},
    };
    for (const Case& c : cases) {
        o->x = c.x;
        o->facing_row = c.facing;
        player_arm_shift = c.arm_shift;
        EXPECT_EQ(object_faces_player(o, c.strict), c.faces) << c.x << " " << c.facing;
    }

    o->facing_row = 0;
    EXPECT_TRUE(angle_within_facing(o, 600));
    EXPECT_FALSE(angle_within_facing(o, 640));
    o->facing_row = 3;
    EXPECT_TRUE(angle_within_facing(o, 1000));
    EXPECT_FALSE(angle_within_facing(o, 128));
    o->facing_row = 1;
    EXPECT_FALSE(angle_within_facing(o, 512));

    o->x = 200;
    o->aux_s8 = 1;
    EXPECT_EQ(face_x(100, o), -1);
    EXPECT_EQ(o->aux_s8, 0);  // the new side is the blocked one's opposite
    o->aux_s8 = 1;
    EXPECT_EQ(face_x(300, o), 1);
    EXPECT_EQ(o->aux_s8, 1);
}

// Runs the turning of one frame the way the dispatcher paces it.
static void turn_frames(ObjectRecord* o, int frames, uint8_t six_rows = 0)
{
    for (int i = 0; i < frames; i++) {
        if (six_rows) step_anim_direction6(o, 0, 1, 5);
        else step_anim_direction(o, 0, 1);
        o->ticks++;
    }
}

TEST_F(Awareness, StandingEnemyTurnsToThePlayerBehindAfterItsPatience)
{
    place_player(100, 100);
    ObjectRecord* o = make_object(200, 300, 100);
    o->facing_row = 3;
    turn_frames(o, 66);
    EXPECT_EQ(o->facing_row, 3);  // the 65th frame chose the turn, not yet a beat
    turn_frames(o, 1);
    EXPECT_EQ(o->facing_row, 2);
    turn_frames(o, 6);
    EXPECT_EQ(o->facing_row, 0);
    EXPECT_EQ(o->frame, 0);

    // Walking away from its facing turns at once, one row every third tick.
    o = make_object(201, 300, 100);
    o->facing_row = 3;
    o->vx = -1.0;
    turn_frames(o, 1);
    EXPECT_EQ(o->facing_row, 2);
    turn_frames(o, 6);
    EXPECT_EQ(o->facing_row, 0);

    // Alerted: straight to the player's side.
    o = make_object(202, 300, 100);
    o->facing_row = 3;
    o->alert_timer = 100;
    turn_frames(o, 7);
    EXPECT_EQ(o->facing_row, 0);
}

TEST_F(Awareness, SixRowTurningDerivesTheFacingRow)
{
    place_player(100, 100);
    ObjectRecord* o = make_object(200, 300, 100);
    o->anim_row = 5;
    o->facing_row = 3;
    o->alert_timer = 100;
    const int16_t facing_by_row[6] = {0, 1, 1, 2, 2, 3};
    for (int i = 0; i < 26; i++) {
        turn_frames(o, 1, 1);
        EXPECT_EQ(o->facing_row, facing_by_row[o->anim_row]) << "frame " << i + 1;
        EXPECT_EQ(o->frame, o->anim_row) << "frame " << i + 1;
    }
    EXPECT_EQ(o->anim_row, 0);

    // A step interval of 0 steps every frame instead of dividing by zero.
    o->anim_row = 0;
    o->facing_row = 0;
    place_player(500, 100);
    step_anim_direction6(o, 0, 1, 0);
    EXPECT_EQ(o->anim_row, 1);
}

TEST_F(Awareness, StandoffStaysInsideTheScreenMargin)
{
    place_player(600, 100);
    // Object right of the player: room to the right edge is 40 - 16.
    EXPECT_DOUBLE_EQ(clamp_x_to_screen(16, 1, 620, 100), 624.0);
    EXPECT_DOUBLE_EQ(clamp_x_to_screen(16, 1, 620, -10), 610.0);
    // Object left of the player: plenty of room.
    EXPECT_DOUBLE_EQ(clamp_x_to_screen(16, 0, 100, 100), 500.0);
    player_trail_near_x = 590;
    EXPECT_DOUBLE_EQ(clamp_x_to_screen(16, 1, 620, 100), 624.0);
}

TEST_F(Awareness, BossGauge)
{
    ObjectRecord* o = make_object(400, 100, 100);
    struct Case {
        int32_t hp, max_hp;
        uint8_t waiting;
        uint8_t visible;
        int16_t length;
    };
    const Case cases[] = {{1, 10000, 0, 1, 1},     {10000, 10000, 0, 1, 150},
                          {5000, 10000, 0, 1, 75}, {5, 0, 0, 1, 75},
                          {0, 100, 0, 1, 0},       {50, 100, 1, 0, 0}};
    for (const Case& c : cases) {
        o->hp = c.hp;
        o->max_hp = c.max_hp;
        o->waiting = c.waiting;
        boss_bar_length = 0;
        boss_no_damage = 0;
        show_boss_hp_bar(o);
        EXPECT_EQ(boss_bar_visible, c.visible) << c.hp;
        EXPECT_EQ(boss_bar_length, c.length) << c.hp;
        EXPECT_EQ(boss_no_damage, c.visible) << c.hp;
    }
    PartRecord* p = make_part(0, o, 100, 100);
    p->hp = 30;
    p->max_hp = 60;
    o->waiting = 0;
    boss_no_damage = 0;
    show_part_hp_bar(p);
    EXPECT_EQ(boss_bar_length, 75);
    EXPECT_EQ(boss_no_damage, 0);
}

TEST_F(Awareness, RandomTargetOffsetsFollowTheBiasTable)
{
    struct Case {
        int32_t pattern;
        double base;  // threshold 100
        int32_t bias;
    };
    const Case cases[] = {{0, 200, 100}, {0, 50, -100}, {4, 200, 100}, {10, 200, 100},
                          {1, 200, -100}, {1, 100, 100}, {3, 200, -200}, {3, 0, 200},
                          {2, 200, 0},   {5, 0, 0},     {-1, 200, 0}};
    for (const Case& c : cases) {
        game_srand(7);
        int32_t r = game_rand() % 121;
        game_srand(7);
        EXPECT_DOUBLE_EQ(random_target_offset(c.pattern, 100, c.base, 2.0),
                         c.base + 2.0 * (r + c.bias - 60))
            << c.pattern << " " << c.base;
    }
    // The area-37 form: in area 37 base + unit x (rand() % 61 + c) by its own
    // table, on the pattern mod 6 (8 counts as 2); elsewhere (area 42's bits
    // call it too) the table above.
    struct Area37Case {
        int16_t area;
        int32_t pattern;
        int32_t spread, offset;  // rand() % spread + offset
    } area37_cases[] = {{37, 0, 61, -280}, {37, 2, 61, -230}, {37, 3, 61, -260},
                        {37, 4, 61, -180}, {37, 5, 61, -280}, {37, 8, 61, -230},
                        {42, 3, 121, -200 - 60}};
    for (const Area37Case& c : area37_cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", pattern " << c.pattern);
        area_number = c.area;
        game_srand(7);
        int32_t r = game_rand() % c.spread;
        game_srand(7);
        EXPECT_DOUBLE_EQ(random_target_offset_area37(c.pattern, 100, 2.0, 200),
                         200 + 2.0 * (r + c.offset));
    }
}

TEST_F(Awareness, WallSensorSlidesAwayWhileTheAlarmIsOn)
{
    ObjectRecord* o = make_object(400, 100, 100);
    sensor_set_beam(o, 1);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
    alarm_timer = 1;
    for (int i = 0; i < 31; i++) sensor_move_beam(o, 0);
    EXPECT_EQ(o->y, 131.0);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
    sensor_move_beam(o, 0);
    EXPECT_EQ(o->y, 132.0);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);  // hidden: cannot be hit
    alarm_timer = 0;
    sensor_move_beam(o, 0);
    EXPECT_EQ(o->y, 131.0);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);

    // Set at an angle, the sensor rests 8 px and hides 40 px back from it.
    ObjectRecord* s = make_object(401, 100, 100);
    s->angle = 0;
    sensor_set_beam(s, 0);
    EXPECT_DOUBLE_EQ(s->aux_d1, 92.0);
    EXPECT_DOUBLE_EQ(s->aux_d3, 60.0);

    area_cleared = 1;
    alarm_timer = 0;
    sensor_trigger_alarm(s);
    EXPECT_EQ(alarm_timer, 0);  // no alarm once the area is cleared
    EXPECT_EQ(s->state, STATE_FREE);
}

TEST_F(Awareness, CrushingTestsTheTopLayerUpToItsReservedSlots)
{
    // The crusher in the first slot of the top layer, a crushable object in
    // the first reserved slot, another in the unused gap between.
    layer3_high = 389;
    layer3_reserve = 590;
    layer_high[3] = 591;
    ObjectRecord* crusher = make_object(OBJECT_LAYER_FIRST[3], 100, 100);
    crusher->hit_r[0] = 20;
    ObjectRecord* reserved = make_object(590, 110, 100);
    ObjectRecord* in_gap = make_object(450, 110, 100);
    for (ObjectRecord* o : {reserved, in_gap}) {
        o->obj_class = CLASS_CRUSHABLE;
        o->hit_r[0] = 10;
    }
    destroy_touching_objects(crusher, -1);
    EXPECT_EQ(reserved->state, STATE_DYING);
    EXPECT_EQ(in_gap->state, STATE_ACTIVE);

    // A part hurts a crushable object once per touching circle, but an
    // object that dies is scored once.
    reserved->state = STATE_ACTIVE;
    reserved->hp = 1000;
    reserved->score = 500;
    reserved->hit_r[1] = 10;
    reserved->hit_dx[1] = 4;
    PartRecord* p = make_part(0, crusher, 110, 100);
    p->hit_r[0] = 12;
    part_destroys_touching_objects(p, 64);
    EXPECT_EQ(reserved->hp, 1000 - 2 * 64);
    reserved->hp = 64;
    total_score = 0;
    part_destroys_touching_objects(p, 64);
    EXPECT_EQ(reserved->state, STATE_DYING);
    EXPECT_EQ(total_score, 500);
}

TEST_F(Awareness, ChildrenAndFifthSlots)
{
    ObjectRecord* parent = make_object(400, 0, 0);
    EXPECT_FALSE(has_child_object(parent));
    ObjectRecord* child = make_object(290, 0, 0);
    child->parent_id = 400;
    layer_high[2] = 291;
    layer2_high = 291;
    EXPECT_TRUE(has_child_object(parent));
    child->state = STATE_FREE;  // whatever its state
    EXPECT_TRUE(has_child_object(parent));
    // A child in layer 1, below its high-water level, counts too.
    child->parent_id = -1;
    EXPECT_FALSE(has_child_object(parent));
    ObjectRecord* low_child = make_object(OBJECT_LAYER_FIRST[1], 0, 0);
    low_child->parent_id = 400;
    layer1_high = OBJECT_LAYER_FIRST[1] + 1;
    layer_high[1] = OBJECT_LAYER_FIRST[1] + 1;
    EXPECT_TRUE(has_child_object(parent));

    EXPECT_FALSE(is_fifth_slot_object(nullptr));
    object_pool[7].slot = 7;
    EXPECT_TRUE(is_fifth_slot_object(&object_pool[7]));
    object_pool[8].slot = 8;
    EXPECT_FALSE(is_fifth_slot_object(&object_pool[8]));
    PartRecord* p = make_part(0, child, 0, 0);
    EXPECT_FALSE(owner_is_fifth_slot(p));
}
