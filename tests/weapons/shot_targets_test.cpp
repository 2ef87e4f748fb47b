// The player's shots against an object and its part through the object
// dispatcher: damage, the spent shot, the part shielding its owner for the
// frame, and the railgun flying on through what it destroys.
#include "core/angles.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/shot_hits.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

class ShotTargets : public WeaponWorld {
public:
    ObjectRecord* target = nullptr;

    void SetUp() override
    {
        WeaponWorld::SetUp();
        standard_set = 1;
        scroll_limit_bottom = 640;
        // A layer-1 object of a kind without behaviour, one circle of 16 px.
        target = spawn_object_simple(64 + 20, 0, -1, -1, 0, 0, 0, 0, 0, 0, 450, 200);
        ASSERT_NE(target, nullptr);
        target->state = STATE_ACTIVE;
        target->hp = target->max_hp = 100;
        target->hit_r[0] = 16;
        target->cull_margin = -1;
    }

    // A part of a kind without behaviour in this set, 10 px round, at an
    // offset (null when it was not attached).
    PartRecord* add_part(double dx, int32_t hp)
    {
        PartRecord* part = attach_part_to_list_a(0, 6, target, dx, 0, 0, nullptr, 0);
        if (!part) return nullptr;
        part->state = STATE_ACTIVE;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 1;
        part->placed = 1;
        part->facing = 0;
        part->hp = hp;
        part->hit_r[0] = 10;
        part->x = target->x - dx;
        part->y = target->y;
        return part;
    }

    // One frame: the shots move, then the target runs its shot tests.
    void step()
    {
        run_shots(0, SHOT_PLAYER_END);
        update_object(target, target->slot);
    }
};

TEST_F(ShotTargets, BulletDamagesTheObjectAndIsSpent)
{
    put_player_shot(0, SHOT_HANDGUN, 1, 400, 200, 0, 0, 0, -1);
    for (int f = 0; f < 6 && target->hp == 100; f++) step();
    EXPECT_EQ(target->hp, 100 - 36);
    EXPECT_EQ(shot_pending_state[0], SHOT_PENDING_SPENT);
    EXPECT_NE(shot_state[0], SHOT_ACTIVE);
}

TEST_F(ShotTargets, PartTakesTheHitAndShieldsItsOwnerThatFrame)
{
    PartRecord* part = add_part(30, 50);             // 30 px in front of the body (facing left)
    ASSERT_NE(part, nullptr) << "the part was not attached";
    put_player_shot(0, SHOT_HANDGUN, 1, 395, 200, 0, 0, 0, -1);
    for (int f = 0; f < 6 && part->hp == 50; f++) step();
    EXPECT_EQ(part->hp, 50 - 36);
    EXPECT_EQ(target->hp, 100);
    EXPECT_EQ(shot_hit_tag[0], 0);
    EXPECT_NE(shot_state[0], SHOT_ACTIVE);
}

TEST_F(ShotTargets, RailSlugDestroysAWeakTargetAndFliesOn)
{
    target->hp = 20;
    put_player_shot(0, SHOT_RAIL_SLUG, 1, 300, 200, 0, 0, 0, -1);
    for (int f = 0; f < 6 && target->state == STATE_ACTIVE; f++) step();
    EXPECT_EQ(target->state, STATE_DYING);
    EXPECT_EQ(shot_state[0], SHOT_ACTIVE);
    EXPECT_EQ(shot_pending_state[0], 0);
}

TEST_F(ShotTargets, RailSlugStopsInAToughTarget)
{
    target->hp = 5000;
    put_player_shot(0, SHOT_RAIL_SLUG, 1, 300, 200, 0, 0, 0, -1);
    for (int f = 0; f < 6 && target->hp == 5000; f++) step();
    EXPECT_EQ(target->hp, 5000 - 1062);
    EXPECT_EQ(shot_state[0], SHOT_SPENT);
}

// The blade facing right ends its swing at angle 64; its point 5 (radius 16,
// 79 px along the blade) strikes a target there once, with 576.
TEST_F(ShotTargets, BladeStrikesOnceWhereItsSwingEnds)
{
    struct { double along; bool hits; } rows[] = {{79 + 16 + 16 - 0.5, true},
                                                   {79 + 16 + 16 + 0.5, false}};
    for (auto r : rows) {
        SetUp();
        target->hp = target->max_hp = 1000;
        target->x = blade_x + r.along * cos_at(64);
        target->y = blade_y + r.along * sin_at(64);
        put_player_shot(SHOT_BLADE_SLOT, SHOT_BLADE_RIGHT, 1, blade_x, blade_y, 0, 0, 0, -1);
        for (int f = 0; f < 20; f++) step();
        EXPECT_EQ(target->hp, r.hits ? 1000 - 576 : 1000)
            << "a target " << r.along << " px along the blade's end angle";
    }
}

TEST_F(ShotTargets, AnEnemyBlastIsNotTakenForTheShotThatStruckAPart)
{
    // Slot 0 struck one of the target's parts this frame (its tag is 0): an
    // enemy blast, which carries no tag, still reaches the target.
    alloc_shot_slot(SHOT_ENEMY_BLAST, target->x, target->y, 0, 1.0);
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);   // its first hurting frame
    target->shot_tag = 0;
    test_shots_on_object(target, target->slot);
    EXPECT_LT(target->hp, 100);
}

TEST_F(ShotTargets, AnArmouredPartShieldsItsOwnerWhateverTheShotsSlot)
{
    // A part that cannot be hurt leaves the bullet flying that frame; its
    // owner, under the same point, is not struck by it, in any slot.
    for (int32_t slot : {0, 5}) {
        SetUp();
        PartRecord* part = add_part(0, -1);
        ASSERT_NE(part, nullptr) << "the part was not attached";
        part->hit_r[0] = 16;   // as wide as its owner: the bullet meets both at once
        put_player_shot(slot, SHOT_HANDGUN, 1, 395, 200, 0, 0, 0, -1);
        for (int f = 0; f < 6 && shot_pending_state[slot] == 0; f++) step();
        EXPECT_EQ(shot_pending_state[slot], SHOT_PENDING_SPENT)
            << "slot " << slot << ": the bullet never reached the part";
        EXPECT_EQ(target->hp, 100) << "slot " << slot << ": the owner was struck through its part";
    }
}
