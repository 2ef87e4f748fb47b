#include <gtest/gtest.h>

#include <functional>

#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "player/player.h"
#include "player/shots.h"
#include "tests/pools/pools_world.h"

class ObjectDispatch : public ::testing::Test {
protected:
    void SetUp() override { reset_pools_world(); }
    void TearDown() override { reset_pools_world(); }
};

TEST_F(ObjectDispatch, WalkSkipsTheUnusedGapOfALayer)
{
    ObjectRecord* low = place_object(OBJECT_LAYER_FIRST[1], 100, 100);
    ObjectRecord* in_gap = place_object(250, 100, 100);   // above layer1_high, below the split
    ObjectRecord* reserved = place_object(OBJECT_LAYER_RESERVE_FIRST[1], 100, 100);
    layer1_high = 189;
    update_objects(OBJECT_LAYER_FIRST[1], layer_high[1], player_x, player_y);
    EXPECT_EQ(low->ticks, 1);
    EXPECT_EQ(in_gap->ticks, 0);
    EXPECT_EQ(reserved->ticks, 1);
}

// Parts run after their owner's routine and culling: they follow its state
// in the same frame.
TEST_F(ObjectDispatch, PartsFollowTheirOwnerInTheSameFrame)
{
    area_number = 43;
    area_event_state = 1;   // area 43 frees its kinds 28 and 29 during this state
    ObjectRecord* o = place_object(300, 100, 100);
    o->kind = 28;
    PartRecord* part = place_part(o, 0, 100, 100);
    PartRecord* child = place_part(o, 1, 100, 100);
    child->parent = part;
    update_object(o, 300);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(part->state, STATE_FREE);
    EXPECT_EQ(child->state, STATE_FREE);

    // A dying owner makes its parts dying at once.
    ObjectRecord* d = place_object(301, 100, 100, STATE_DYING);
    PartRecord* p = place_part(d, 0, 100, 100);
    update_object(d, 301);
    EXPECT_EQ(p->state, STATE_DYING);
}

TEST_F(ObjectDispatch, Culling)
{
    struct Case {
        const char* what;
        int32_t slot;
        double x, y;
        std::function<void(ObjectRecord*)> setup;
        int16_t state;
    } cases[] = {
        {"on screen stays", 300, 100, 100, [](ObjectRecord*) {}, STATE_ACTIVE},
        {"outside the map goes", 300, -200, 100, [](ObjectRecord*) {}, STATE_FREE},
        {"a negative cull margin keeps it", 300, -200, 100,
         [](ObjectRecord* o) { o->cull_margin = -1; }, STATE_ACTIVE},
        {"fallen out of the bottom", 300, 100, 340,
         [](ObjectRecord*) { scroll_limit_bottom = 300; }, STATE_FREE},
        {"fallen out while flying stays", 300, 100, 340,
         [](ObjectRecord*) { scroll_limit_bottom = 300; flight_mode = 1; }, STATE_ACTIVE},
        {"past cull_wave and off screen", 300, 2000, 100, [](ObjectRecord*) { cull_wave = 1; },
         STATE_FREE},
        {"a later wave stays", 300, 2000, 100,
         [](ObjectRecord* o) { cull_wave = 1; o->wave = 2; }, STATE_ACTIVE},
        {"the supply crate stays", 300, 2000, 100,
         [](ObjectRecord* o) { cull_wave = 1; o->kind = 23; }, STATE_ACTIVE},
        {"layer 0 ignores cull_wave", 100, 2000, 100, [](ObjectRecord*) { cull_wave = 1; },
         STATE_ACTIVE},
        {"layer 0 goes with cull_wave_all", 100, 2000, 100,
         [](ObjectRecord*) { cull_wave_all = 1; }, STATE_FREE},
        {"layer 3 goes with cull_wave_all", 400, 2000, 100,
         [](ObjectRecord*) { cull_wave_all = 1; }, STATE_FREE},
        {"cleared area: boss clean-up kills", 200, 100, 100,
         [](ObjectRecord*) { area_cleared = 1; boss_cleanup = 1; }, STATE_DYING},
        {"cleared area: layer 3 is spared", 400, 100, 100,
         [](ObjectRecord*) { area_cleared = 1; boss_cleanup = 1; }, STATE_ACTIVE},
    };
    for (const Case& c : cases) {
        reset_pools_world();
        ObjectRecord* o = place_object(c.slot, c.x, c.y);
        o->wave = 1;
        c.setup(o);
        update_object(o, c.slot);
        EXPECT_EQ(o->state, c.state) << c.what;
    }
}

// A boss area clears when the last counted child is gone, however it went.
TEST_F(ObjectDispatch, CountedChildrenGiveTheirCountBackOnce)
{
    ObjectRecord* a = spawn_object_simple(128 + 5, 0, -1, -1, 1, 0, 0, 0, 0, 0, 100, 100);
    ObjectRecord* b = spawn_object_simple(5, 0, -1, -1, 1, 0, 0, 0, 0, 0, 100, 100);  // layer 0
    ObjectRecord* c = spawn_object_simple(192 + 5, 0, -1, -1, 1, 0, 0, 0, 0, 0, 100, 100);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(children_alive, 3);

    a->state = STATE_FREE;   // freed by another object (a boss clearing its children)
    update_object(a, a->slot);
    update_object(a, a->slot);
    EXPECT_EQ(children_alive, 2);
    EXPECT_EQ(child_died, 1);

    b->state = STATE_FREE;
    update_object(b, b->slot);
    EXPECT_EQ(children_alive, 1);

    scroll_unlock_pending = 1;   // the boss is down; no exit side: the area clears
    c->state = 5;            // a wreck that lingers still gives its count back
    update_object(c, c->slot);
    update_object(c, c->slot);
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(c->state, 5);
    EXPECT_EQ(area_cleared, 1);
}

TEST_F(ObjectDispatch, SolidEntriesAreReleasedWithTheirObjects)
{
    // 64 platforms come and go, freed by others, whatever their class.
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++) {
            ObjectRecord* o = place_object(OBJECT_LAYER_FIRST[3] + i, 100, 100, STATE_NEW);
            register_solid_object(o);
            ASSERT_EQ(o->state, STATE_NEW) << round << " " << i;
            EXPECT_EQ(o->hp, SOLID_OBJECT_HP) << round << " " << i;
        }
        for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++) {
            object_pool[OBJECT_LAYER_FIRST[3] + i].state = STATE_FREE;
            update_object(&object_pool[OBJECT_LAYER_FIRST[3] + i], OBJECT_LAYER_FIRST[3] + i);
        }
    }
    for (int e = 0; e < SOLID_OBJECT_LIST_SIZE; e++)
        EXPECT_EQ(solid_object_list[e], -1) << "entry " << e;

    // A record reset for a new object before the dispatcher saw it freed
    // leaves its entry to be taken again.
    for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++)
        register_solid_object(place_object(OBJECT_LAYER_FIRST[3] + i, 100, 100));
    for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++) init_object(&object_pool[OBJECT_LAYER_FIRST[3] + i]);
    ObjectRecord* late = place_object(500, 100, 100);
    register_solid_object(late);
    EXPECT_EQ(late->state, STATE_ACTIVE);
    EXPECT_EQ(solid_object_list[late->solid_index], 500);

    // With all 64 entries held the object that asks is freed.
    reset_pools_world();
    for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++)
        register_solid_object(place_object(OBJECT_LAYER_FIRST[3] + i, 100, 100));
    ObjectRecord* extra = place_object(501, 100, 100);
    register_solid_object(extra);
    EXPECT_EQ(extra->state, STATE_FREE);
    EXPECT_EQ(solid_object_count, SOLID_OBJECT_LIST_SIZE);
}

TEST_F(ObjectDispatch, WaitingObjectsWake)
{
    ObjectRecord* far = place_object(300, 2000, 100);
    far->waiting = 1;
    far->awareness = AWARE_ALERTED;
    update_object(far, 300);
    EXPECT_EQ(far->waiting, 1);
    EXPECT_EQ(far->awareness, AWARE_UNAWARE);

    event_area_hit = 1;
    update_object(far, 300);
    EXPECT_EQ(far->waiting, 0);
    EXPECT_EQ(far->awareness, AWARE_ALERTED);

    event_area_hit = 0;
    ObjectRecord* near = place_object(301, 100, 100);
    near->waiting = 1;
    update_object(near, 301);
    EXPECT_EQ(near->waiting, 0);
}

TEST_F(ObjectDispatch, ContactHurtsThePlayerAndAlerts)
{
    ObjectRecord* mine = place_object(300, player_x, player_y);
    mine->contact_damage = 30;
    update_objects(OBJECT_LAYER_FIRST[2], layer_high[2], player_x, player_y);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 30);
    EXPECT_EQ(mine->state, STATE_DYING);
    EXPECT_EQ(mine->awareness, AWARE_ALERTED);

    player_invulnerable = 0;
    ObjectRecord* wall = place_object(301, player_x, player_y);
    wall->contact_damage = 0;
    update_objects(301, 302, player_x, player_y);
    EXPECT_EQ(wall->state, STATE_ACTIVE);
    EXPECT_EQ(wall->awareness, AWARE_ALERTED);
    EXPECT_EQ(wall->alert_timer, 1599);  // alerted before its frame's countdown
}

TEST_F(ObjectDispatch, ShotsHitOnlyAtFullScaleAndOutsideLayer0)
{
    struct Case { const char* what; int32_t slot; double scale; int32_t hp; } cases[] = {
        {"full scale", 300, 100.0, 90},
        {"scaled down", 300, 99.9, 100},
        {"layer 0", 100, 100.0, 100},
    };
    for (const Case& c : cases) {
        reset_pools_world();
        ObjectRecord* o = place_object(c.slot, 100, 100);
        o->scale = c.scale;
        place_shot(5, 100, 100, 10);
        update_object(o, c.slot);
        EXPECT_EQ(o->hp, c.hp) << c.what;
    }
    EXPECT_EQ(shot_state[5], SHOT_ACTIVE);  // layer 0 left the shot alone

    // The struck object is alerted and the shot spent.
    reset_pools_world();
    ObjectRecord* o = place_object(300, 100, 100);
    place_shot(5, 100, 100, 10);
    update_object(o, 300);
    EXPECT_EQ(o->awareness, AWARE_ALERTED);
    EXPECT_EQ(shot_state[5], SHOT_SPENT);
    EXPECT_EQ(shot_pending_state[5], SHOT_PENDING_SPENT);
}

TEST_F(ObjectDispatch, TrailShotPassesThroughWhatItDestroys)
{
    struct Case { int32_t hp; int16_t object_state; int32_t shot; double shot_x; } cases[] = {
        {20, STATE_DYING, SHOT_ACTIVE, 130.0},   // destroyed: the shot flies on
        {50, STATE_ACTIVE, SHOT_SPENT, 110.0},   // survives: the shot stops at its point
    };
    for (const Case& c : cases) {
        reset_pools_world();
        ObjectRecord* o = place_object(300, 100, 100);
        o->hp = c.hp;
        place_shot(50, 130, 100, 30);
        shot_point_dx[50][0] = -20;   // the point lies 20 px behind the shot
        shot_trail_on[50] = 1;
        update_object(o, 300);
        EXPECT_EQ(o->state, c.object_state) << c.hp;
        EXPECT_EQ(shot_state[50], c.shot) << c.hp;
        EXPECT_DOUBLE_EQ(shot_x[50], c.shot_x) << c.hp;
    }
}

// A shot that goes on through what it hits (a blade's sweep of points)
// strikes with the first of its points that meets the target: its damage
// scale, not a later point's.
TEST_F(ObjectDispatch, AShotOfSeveralPointsStrikesWithTheFirstThatHits)
{
    ObjectRecord* o = place_object(300, 100, 100);
    place_shot(11, 100, 100, 10);
    shot_ends_on_hit[11] = 0;
    shot_point_radius[11][1] = 4;  // a second point on the same spot
    shot_point_damage_scale[11][0] = 1.0;
    shot_point_damage_scale[11][1] = 0.5;
    update_object(o, 300);
    EXPECT_EQ(o->hp, 90);
}

// A shot far from the body reaches an aim-point part (hit as the body) out
// there, even when the part's first circle is a point (radius 0).
TEST_F(ObjectDispatch, AShotReachesAFarAimPointPartWhoseFirstCircleIsAPoint)
{
    ObjectRecord* o = place_object(300, 100, 100);
    PartRecord* p = place_part(o, 0, 400, 100);
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 0;
    p->hit_r[0] = 0;
    p->hit_r[1] = 8;
    place_shot(12, 400, 100, 10);
    update_object(o, 300);
    EXPECT_EQ(o->hp, 90);
}

TEST_F(ObjectDispatch, AShotThatStruckAPartSparesTheOwner)
{
    ObjectRecord* o = place_object(300, 100, 100);
    PartRecord* guard = place_part(o, 0, 100, 100);
    guard->hp = -1;           // an invulnerable shield: the shot is not spent at once
    place_shot(7, 100, 100, 10);
    update_object(o, 300);
    EXPECT_EQ(shot_hit_tag[7], 7);
    EXPECT_EQ(shot_pending_state[7], SHOT_PENDING_SPENT);
    EXPECT_EQ(o->hp, 100);
    EXPECT_EQ(o->shot_tag, -1);   // cleared for the next frame
}

TEST_F(ObjectDispatch, BeamStopsAtASurvivor)
{
    ObjectRecord* o = place_object(300, 150, 100);
    place_shot(9, 300, 100, 10, 0);
    shot_is_beam[9] = 1;
    shot_origin_x[9] = 0;
    shot_origin_y[9] = 100;
    update_object(o, 300);
    EXPECT_EQ(o->hp, 90);
    EXPECT_DOUBLE_EQ(shot_origin_x[9], 150.0);   // the beam's nearest point to the circle
    EXPECT_DOUBLE_EQ(shot_beam_length[9], 150.0);
}

TEST_F(ObjectDispatch, RammerDiesOnTouch)
{
    ObjectRecord* rammer = place_object(300, 100, 100);
    rammer->rams = 1;
    ObjectRecord* target = place_object(200, 120, 100);
    ObjectRecord* other_rammer = place_object(301, 80, 100);
    other_rammer->rams = 1;
    other_rammer->hit_r[0] = -1;
    update_object(rammer, 300);
    EXPECT_EQ(rammer->state, STATE_DYING);
    EXPECT_EQ(target->state, STATE_ACTIVE);
    EXPECT_EQ(target->hp, 100);

    target->hit_mode = HIT_TOUCH_ONLY;  // not struck by rammers
    rammer->state = STATE_ACTIVE;
    update_object(rammer, 300);
    EXPECT_EQ(rammer->state, STATE_ACTIVE);
}

TEST_F(ObjectDispatch, FacingAndFiringHelpers)
{
    ObjectRecord* o = place_object(300, 400, 100);
    EXPECT_EQ(face_player(o), -1);
    EXPECT_EQ(o->push_out, -2);
    EXPECT_EQ(o->facing_row, 0);
    o->map_flag = 1;
    EXPECT_EQ(face_player_axis(o), 2);   // by y: the player is below
    o->dir_x = 1;
    face_player(o);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_EQ(o->anim_row, 5);

    // The shortest interval is 4 frames.
    o->fire_timer = 3;
    EXPECT_FALSE(object_ready_to_fire(1, 0, o));
    o->fire_timer = 4;
    EXPECT_TRUE(object_ready_to_fire(1, 0, o));
    EXPECT_EQ(o->cooldown, 4);
    EXPECT_FALSE(object_ready_to_fire(1, 0, o));
}
