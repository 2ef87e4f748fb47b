// The heavy walker bodies, their legs and shield arms: set-up, the shield
// that slows and holds the walker, its break, the ledge rule of area 41 and
// the falling wreck.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "standard_heavy/heavy_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walk_speed.h"
#include "support/world.h"

namespace {

struct Mount {
    int32_t slot, kind, image;
    double dx, dy;   // attached at, on the body (a barrel on the fan base)
};

struct Body {
    const char* name;
    int16_t set;
    int32_t kind;
    int32_t hp, score;
    int16_t first_r, probe;
    std::vector<Mount> list_a, list_b;
    bool rolls_weapon;
};

const std::vector<Body>& bodies()
{
    static const std::vector<Body> table = {
        {"set-1 kind 14", 1, 14, 2100, 4500, 13, 32,
         {{0, 16, 8, 0, 15}, {1, 16, 0, 12, -27}, {2, 1, 2, 12, -48}, {3, 22, 120, 22, -23}},
         {{0, 16, 8, 0, 15}, {1, 1, 1, 12, -27}}, true},
        {"set-3 kind 3", 3, 3, 2000, 4400, 21, 28,
         {{0, 4, 0, 0, 15}, {1, 5, 0, 0, -32}, {2, 22, 110, 16, -19}},
         {{0, 4, 0, 0, 15}, {1, 5, 1, 0, -32}}, false},
        {"set-3 kind 11", 3, 11, 2000, 4400, 21, 28,
         {{0, 17, 0, 0, 15}, {1, 18, 0, 0, -32}, {2, 22, 110, 16, -19}},
         {{0, 17, 0, 0, 15}, {1, 18, 1, 0, -32}}, false},
        {"set-3 kind 4", 3, 4, 2000, 4400, 21, 28,
         {{0, 16, 8, 0, 15}, {1, 1, 3, 14, -6}, {2, 1, 3, 16, 0}, {3, 1, 3, 14, 6},
          // the shield, attached at dx 0, is 4 px on its way to its rest at 8
          {4, 1, 2, 16, -40}, {5, 16, 0, 4, -32}, {6, 22, 110, 16, -19}},
         {{0, 16, 8, 0, 15}, {1, 1, 1, 0, -32}}, true},
    };
    return table;
}

}  // namespace

class HeavyWalkers : public HeavyWorld {};

TEST_F(HeavyWalkers, SetUpBuildsBodyAndParts)
{
    for (const Body& b : bodies()) {
        SCOPED_TRACE(b.name);
        SetUp();
        use_set(b.set, b.set == 1 ? 14 : 38);
        put_player(300.0, 0);   // near enough that no gun hands over the turn
        game_srand(1);
        int32_t roll = game_rand() % 2;
        game_srand(1);
        ObjectRecord* o = spawn_heavy(200, b.kind, 5);

        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, b.hp);
        EXPECT_EQ(o->max_hp, b.hp);
        EXPECT_EQ(o->score, b.score);
        EXPECT_EQ(o->hit_r[0], b.first_r);
        EXPECT_GT(o->hit_r[3], 0);
        EXPECT_EQ(o->hit_r[4], -1);
        EXPECT_DOUBLE_EQ(o->y, HEAVY_STAND_Y);   // feet on the bottom of the spawn cell
        EXPECT_EQ(o->stance_width, b.probe);
        EXPECT_EQ(o->body_half_w, 8);
        EXPECT_EQ(o->body_down, 63);
        EXPECT_DOUBLE_EQ(o->view_margin, 64.0);
        EXPECT_DOUBLE_EQ(o->cull_margin, 128.0);
        EXPECT_DOUBLE_EQ(o->push_factor, 0.25);
        EXPECT_EQ(o->swap_parts, 1);
        EXPECT_EQ(o->facing_row, 3);   // toward the player on its right
        if (b.rolls_weapon) {
            EXPECT_EQ(o->phase, roll);
        }

        for (int list = 0; list < 2; list++) {
            const std::vector<Mount>& mounts = list ? b.list_b : b.list_a;
            for (const Mount& m : mounts) {
                PartRecord* p = heavy_list_part(o, list == 1, m.slot);
                ASSERT_NE(p, nullptr) << list << " " << m.slot;
                EXPECT_EQ(p->kind, m.kind) << list << " " << m.slot;
                EXPECT_EQ(p->owner, o);
                EXPECT_DOUBLE_EQ(p->offset_x, m.dx) << list << " " << m.slot;
                EXPECT_DOUBLE_EQ(p->offset_y, m.dy) << list << " " << m.slot;
                bool barrel = b.kind == 4 && list == 0 && m.slot >= 1 && m.slot <= 3;
                EXPECT_EQ(p->parent, barrel ? heavy_list_part(o, false, 4) : nullptr)
                    << list << " " << m.slot;
                if (m.kind == 1 || m.kind == 22) continue;   // the guns and the jet
                EXPECT_EQ(p->state, STATE_ACTIVE) << list << " " << m.slot;
                if (m.kind == 16 || m.kind == 4 || m.kind == 17) {
                    if (m.image == 8 || m.kind != 16) {   // a leg
                        EXPECT_DOUBLE_EQ(p->view_margin, 48.0);
                        EXPECT_EQ(p->aux_i4, m.image);
                    } else {                              // the shield arm
                        EXPECT_EQ(p->hp, 20000);
                        EXPECT_EQ(p->contact, 2);
                        EXPECT_EQ(p->side_a, 1);
                        EXPECT_GT(p->hit_r[4], 0);
                    }
                }
            }
        }
        if (b.kind == 3 || b.kind == 11) {   // the launcher's two halves draw on both sides
            EXPECT_EQ(heavy_list_part(o, false, 1)->side_a, 1);
            EXPECT_EQ(heavy_list_part(o, true, 1)->side_b, 1);
            EXPECT_DOUBLE_EQ(heavy_list_part(o, false, 1)->view_margin, b.kind == 3 ? 64.0 : 80.0);
        }
    }
}

// A walker in slot 193 (no speed or standing spread) facing right toward
// the player, after 30 frames in sight of it.
class HeavyShield : public HeavyWalkers {
protected:
    // The player within 280 px of the set-3 walker keeps its fan from firing.
    ObjectRecord* walker_facing_player(int16_t set, int32_t kind, int16_t arm_shift)
    {
        use_set(set, set == 1 ? 14 : 38);
        put_player(set == 1 ? 600.0 : 420.0, arm_shift);
        ObjectRecord* o = spawn_heavy(193, kind, 5);
        run_object(o, 30);
        return o;
    }
};

TEST_F(HeavyShield, RisesTowardAPlayerWhoFacesTheWalkerAndSlowsIt)
{
    struct Case {
        int16_t arm_shift;
        int16_t command, image, hit_mode;
        double dx, vx, angle;   // raised it stands straight up before the body
    } cases[] = {
        {-48, 1, 1, HIT_TOUCH_AND_SHOT, -6.0, 1.6, 768.0},  // the player faces the walker
        {48, 0, 0, HIT_NEITHER, 12.0, 2.4, 0.0},            // the player looks away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm_shift);
        SetUp();
        ObjectRecord* o = walker_facing_player(1, 14, c.arm_shift);
        PartRecord* shield = heavy_list_part(o, false, 1);
        ASSERT_EQ(o->awareness, AWARE_ALERTED);
        EXPECT_EQ(shield->aux_s1, c.command);
        EXPECT_EQ(o->step, c.command);
        EXPECT_EQ(shield->image, c.image);
        EXPECT_EQ(shield->hit_mode, c.hit_mode);
        EXPECT_DOUBLE_EQ(shield->offset_x, c.dx);
        EXPECT_DOUBLE_EQ(o->vx, c.vx);
        EXPECT_DOUBLE_EQ(shield->base_angle, c.angle);
    }
}

// Freshly alerted, the walker heads for a standing point 300 px plus the
// slot spread ((slot / 3) % 3 - 1) x 8 + (slot % 4 - 1) x 16 short of the
// player, and stands once within 16 px of it: each row's point from the
// player at 900, the walker one px either side of the 16 px on both sides.
TEST_F(HeavyWalkers, StandingPointSpreadsBySlot)
{
    struct Case {
        int32_t slot;
        double point;   // 900 - (300 + spread)
    } cases[] = {
        {200, 624.0},   // (0 - 1) x 8 + (0 - 1) x 16 = -24
        {193, 600.0},   // (1 - 1) x 8 + (1 - 1) x 16 = 0
        {194, 584.0},   // (1 - 1) x 8 + (2 - 1) x 16 = 16
        {195, 560.0},   // (2 - 1) x 8 + (3 - 1) x 16 = 40
    };
    struct Offset {
        double dx;
        int16_t dir;
    } offsets[] = {{-17.0, 1}, {-16.0, 0}, {16.0, 0}, {17.0, -1}};
    for (const Case& c : cases) {
        for (const Offset& off : offsets) {
            SCOPED_TRACE(testing::Message() << "slot " << c.slot << " at " << c.point + off.dx);
            SetUp();
            use_set(1, 14);
            put_player(900.0, 48);   // looking away: no shield
            ObjectRecord* o = spawn_heavy(c.slot, 14, 5);
            o->x = c.point + off.dx;
            o->alert_timer = 1600;   // noticed the player a moment ago
            o->awareness = AWARE_ALERTED;
            run_object(o, 1);
            ASSERT_GT(o->alert_timer, 1520) << "still freshly alerted";
            EXPECT_EQ(o->dir_x, off.dir);
        }
    }
}

// It walks at 2.4 px a frame, spread by (slot % 3 - 1) x 0.4.
TEST_F(HeavyWalkers, WalkSpeedSpreadsBySlot)
{
    expect_walk_speeds({{201, 2.0}, {202, 2.4}, {200, 2.8}}, 60, 50, [&](int32_t slot) {
        SetUp();
        use_set(1, 14);
        put_player(900.0, 48);   // looking away: no shield
        return spawn_heavy(slot, 14, 5);
    });
}

TEST_F(HeavyShield, ARaisedShieldHoldsTheTurn)
{
    for (int16_t raised = 0; raised <= 1; raised++) {
        SCOPED_TRACE(raised);
        SetUp();
        ObjectRecord* o = walker_facing_player(1, 14, raised ? -48 : 48);
        // A frame on which the row may step.
        ASSERT_TRUE(wait_until(
            3, "the walker's ticks never reached a multiple of 3",
            [&] { return o->ticks % 3 == 0; }, [&] { run_object(o, 1); }));
        ASSERT_EQ(heavy_list_part(o, false, 1)->aux_s1, raised);
        put_player(40.0, 48);   // the player jumps behind the walker
        run_object(o, 1);
        EXPECT_EQ(o->anim_row, raised ? 5 : 4);
        run_object(o, 6);
        EXPECT_LT(o->anim_row, 4);   // lowered now, it turns toward the player
        EXPECT_EQ(heavy_list_part(o, false, 1)->aux_s1, 0);
    }
}

// A busy weapon (its command above 0) holds the walker's turn; only the
// set-3 walkers' weapons also stop its walk (set 1's guns let it crawl on).
TEST_F(HeavyWalkers, BusyWeaponHoldsTheTurnAndStopsSet3Walkers)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool list_b;
        int32_t slot;
        bool stands;
        const char* weapon;
    } cases[] = {
        {1, 14, false, 2, false, "set-1 burst gun"},
        {1, 14, true, 1, false, "set-1 lob gun"},
        {3, 3, false, 1, true, "pod"},
        {3, 3, true, 1, true, "pod cover"},
        {3, 11, false, 1, true, "beam cannon"},
        {3, 11, true, 1, true, "beam cannon cover"},
        {3, 4, true, 1, true, "shell gun"},
        {3, 4, false, 4, true, "fan base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        SetUp();
        use_set(c.set, c.set == 1 ? 14 : 38);
        put_player(900.0, 48);   // far ahead, looking away: no shield
        ObjectRecord* o = spawn_heavy(202, c.kind, 5);
        PartRecord* weapon = heavy_list_part(o, c.list_b, c.slot);
        ASSERT_NE(weapon, nullptr);
        run_object(o, 10);
        ASSERT_GT(o->vx, 0.0) << "it walks toward the player";
        auto busy_frames = [&](int32_t n) {
            for (int32_t f = 0; f < n; f++) {
                weapon->aux_s1 = 3;
                run_object(o, 1);
            }
        };
        busy_frames(10);   // the walk eases off to a stand within them
        double x = o->x;
        busy_frames(10);
        if (c.stands) {
            EXPECT_DOUBLE_EQ(o->x, x) << "it stands while the weapon works";
        } else {
            EXPECT_GT(o->x, x) << "it walks on while the weapon works";
        }
        put_player(40.0, 48);   // behind it
        for (int32_t f = 0; f < 30; f++) {
            busy_frames(1);
            ASSERT_EQ(o->facing_row, 3) << "it turned while the weapon worked, frame " << f;
        }
        weapon->aux_s1 = 0;
        ASSERT_TRUE(wait_until(
            60, "it never turned once the weapon rested", [&] { return o->facing_row == 0; },
            [&] { run_object(o, 1); }));
    }
}

TEST_F(HeavyShield, BreaksForGoodAfterItsDamage)
{
    struct Case {
        int16_t set;
        int32_t kind, shield_slot, damage, broken_image;
    } cases[] = {{1, 14, 1, 1000, 0}, {3, 4, 5, 1100, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        ObjectRecord* o = walker_facing_player(c.set, c.kind, -48);
        PartRecord* shield = heavy_list_part(o, false, c.shield_slot);
        ASSERT_EQ(shield->aux_s1, 1);
        damage_part(shield, c.damage - 1);
        run_object(o, 1);
        EXPECT_EQ(shield->contact, 2);
        EXPECT_EQ(shield->hit_mode, HIT_TOUCH_AND_SHOT);

        damage_part(shield, 1);
        int32_t effects = count_live_effects();
        run_object(o, 1);
        EXPECT_GT(count_live_effects(), effects);   // the break bursts
        for (int i = 0; i < 20; i++) {
            run_object(o, 1);
            EXPECT_EQ(shield->contact, 1);
            EXPECT_EQ(shield->hit_mode, HIT_NEITHER);
            EXPECT_EQ(shield->aux_s1, 0);
            EXPECT_EQ(shield->image, c.broken_image);
        }
        EXPECT_EQ(shield->state, STATE_ACTIVE);
    }
}

TEST_F(HeavyWalkers, Area41Wave4KeepsSet3WalkersOnTheirLedge)
{
    struct Case {
        int16_t set, area, wave;
        int32_t kind;
        bool stays;
    } cases[] = {
        {3, 41, 4, 3, true},
        {3, 41, 4, 11, true},
        {3, 41, 3, 3, false},
        {3, 40, 4, 3, false},
        {1, 41, 4, 14, false},   // only the set-3 walkers keep to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area * 100 + c.wave * 10 + c.kind);
        SetUp();
        fill_row(5, 0, 12, 1);   // a ledge (top y 160) ending at x 416
        use_set(c.set, c.area);
        spawn_wave = c.wave;
        place_player(900.0, 230.0);
        ObjectRecord* o = spawn_at_cell(200, c.kind, 10, 4, 0);
        run_object(o, 300);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        if (c.stays) {
            EXPECT_DOUBLE_EQ(o->y, 160.0 - 63.0);
            EXPECT_LE(o->x, 416.0);
        } else {
            EXPECT_DOUBLE_EQ(o->y, HEAVY_STAND_Y);
        }
    }
}

// The feet stand at y 256 (193 + 63): a player's first hit circle below
// them, not level with them, gives the turn back to the shell gun.
TEST_F(HeavyWalkers, PlayerBelowTheFeetGivesTheTurnToTheShellGun)
{
    struct Case {
        double circle_y;
        int16_t phase;
    } cases[] = {{200.0, 1}, {256.0, 1}, {257.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circle_y);
        SetUp();
        use_set(3, 38);
        put_player(300.0, 0);
        ObjectRecord* o = spawn_heavy(200, 4, 5);
        ASSERT_DOUBLE_EQ(o->y + o->map_down, 256.0);
        o->phase = 1;
        place_player(300.0, c.circle_y - player_hit_circle_dy(0));
        run_object(o, 1);
        EXPECT_EQ(o->phase, c.phase);
    }
}

// The wreck smokes on every 8th frame of its fall (its ticks restart at 0
// when it dies), its front leg on every 6th of the leg's own frames. A set-1
// wreck moves with the scene's ride over ground at or below the ride's line
// less 16 (the floor at 256: a line of 272 carries it, 273 does not).
TEST_F(HeavyWalkers, DestroyedFallsAsABurningWreckThatRidesOnlyInSet1)
{
    struct Case {
        int16_t set;
        int32_t kind;
        double kill_line;
        bool drifts;
    } cases[] = {
        {1, 14, 200.0, true},
        {1, 14, 272.0, true},
        {1, 14, 273.0, false},
        {1, 14, -1.0, false},
        {3, 3, 200.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", ride line " << c.kill_line);
        SetUp();
        use_set(c.set, c.set == 1 ? 14 : 38);
        put_player(600.0, 0);
        kill_line_y = c.kill_line;
        ride_vx = 3.0;
        ObjectRecord* o = spawn_heavy(200, c.kind, 5);
        PartRecord* front_leg = heavy_list_part(o, true, 0);
        o->y -= 40.0;   // knocked into the air
        double x0 = o->x;
        damage_object(o, 5000, -1, -1);
        ASSERT_EQ(o->state, STATE_DYING);
        run_object(o, 1);
        ASSERT_EQ(o->state, 4);
        EXPECT_EQ(o->map_down, 0);
        EXPECT_EQ(o->airborne, 1);
        EXPECT_DOUBLE_EQ(o->y, HEAVY_STAND_Y - 40.0 + 4.0);
        int32_t leg_ticks = front_leg->ticks;

        // Each frame starts with an empty effect pool: what is live after it
        // was thrown on that frame.
        std::vector<int32_t> body_smoke, leg_smoke;
        int32_t falling = 0;
        double last_y = o->y;
        while (o->state == 4 && falling < 200) {
            last_y = o->y;
            memset(effect_pool, 0, sizeof effect_pool);
            run_object(o, 1);
            falling++;
            if (o->state != 4) break;   // the landing frame bursts instead
            if (count_effects(1) > 0) body_smoke.push_back(falling);
            if (count_effects(3) > 0) leg_smoke.push_back(falling);
        }
        ASSERT_EQ(o->state, STATE_FREE);
        ASSERT_GT(falling, 16) << "a fall long enough for two puffs of smoke";
        std::vector<int32_t> every_8th, every_6th;
        for (int32_t f = 8; f < falling; f += 8) every_8th.push_back(f);
        // The leg's routine sees its ticks of before the frame.
        for (int32_t f = 1; f < falling; f++)
            if ((leg_ticks + f - 1) % 6 == 0) every_6th.push_back(f);
        EXPECT_EQ(body_smoke, every_8th) << "the body's smoke";
        EXPECT_EQ(leg_smoke, every_6th) << "the front leg's smoke";
        EXPECT_NEAR(last_y, 256.0, 8.0);   // it fell to the floor before it vanished
        EXPECT_DOUBLE_EQ(o->x, x0 + (c.drifts ? 3.0 * falling : 0.0));
    }
}

// The back leg (list A) bobs the body by |8 cos(its phase)| plus half the
// landing sink, on flat ground; the front leg leaves it be.
TEST_F(HeavyWalkers, BackLegBobsTheBodyAsItWalks)
{
    struct Case {
        int16_t set;
        int32_t kind, first_image;
    } cases[] = {{1, 14, 8}, {3, 3, 0}, {3, 11, 0}};
    struct Bob {
        int16_t phase, sink, body_dy;
    } bobs[] = {
        {0, 0, 8},     // 8 x 1
        {100, 0, 6},   // 8 x 0.818 = 6.5
        {128, 0, 5},   // 8 x 0.707 = 5.7
        {256, 0, 0},
        {384, 0, 5},
        {512, 0, 8},
        {256, 5, 2},   // half the sink, rounded down
        {0, 6, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        use_set(c.set, c.set == 1 ? 14 : 38);
        put_player(600.0, 48);
        ObjectRecord* o = spawn_heavy(200, c.kind, 5);
        PartRecord* back = heavy_list_part(o, false, 0);
        PartRecord* front = heavy_list_part(o, true, 0);
        bool bobbed = false;
        for (int i = 0; i < 40; i++) {
            run_object(o, 1);
            ASSERT_EQ(o->facing_row, 3);
            EXPECT_EQ(o->bob_phase, back->roll_phase);
            EXPECT_EQ(front->body_dy, 0);   // flat ground: no tilt drop
            for (PartRecord* leg : {back, front}) {
                EXPECT_GE(leg->image, c.first_image);   // frames of the leg's own row
                EXPECT_LT(leg->image, c.first_image + 16);
            }
            bobbed = bobbed || o->body_dy != 8;
        }
        EXPECT_GT(o->x, 176.0 + 20.0);   // it walked toward the player
        EXPECT_TRUE(bobbed);

        // Standing, a leg's phase holds for the frame: each row's bob.
        o->vx = 0.0;
        for (const Bob& b : bobs) {
            SCOPED_TRACE(testing::Message() << "phase " << b.phase << ", sink " << b.sink);
            o->timer = b.sink;
            front->roll_phase = 256;
            update_part(front);
            back->roll_phase = b.phase;
            update_part(back);
            ASSERT_EQ(back->roll_phase, b.phase) << "the phase held";
            EXPECT_EQ(o->body_dy, b.body_dy);
            front->roll_phase = 0;   // the front leg's phase moves no bob
            update_part(front);
            EXPECT_EQ(o->body_dy, b.body_dy);
        }
    }
}

// What a heavy walker carries rides its body: each part sinks with the bob
// (8 px at the back leg's phases 0 and 512, none at 256 and 768) and, but
// for the fan base, swings 2 px on the bob's circle, rising 4 px at its top.
// Facing left, each part hangs at its offset as attached.
TEST_F(HeavyWalkers, CarriedPartsRideTheBodysBob)
{
    struct Part {
        int16_t set;
        int32_t kind;
        bool list_b;
        int32_t slot;
        double dx, dy;   // the part's place on the body
        bool swings;
        const char* name;
    } parts[] = {
        {1, 14, false, 1, 12.0, -27.0, true, "set-1 shield"},
        {1, 14, false, 2, 12.0, -48.0, true, "burst gun"},
        {1, 14, true, 1, 12.0, -27.0, true, "lob gun"},
        {3, 3, false, 1, 0.0, -32.0, true, "pod"},
        {3, 3, true, 1, 0.0, -32.0, true, "pod cover"},
        {3, 11, false, 1, 0.0, -32.0, true, "beam cannon"},
        {3, 11, true, 1, 0.0, -32.0, true, "beam cannon cover"},
        {3, 4, false, 5, 8.0, -32.0, true, "set-3 shield"},
        {3, 4, true, 1, 0.0, -32.0, true, "shell gun"},
        {3, 4, false, 4, 16.0, -40.0, false, "fan base"},
    };
    struct Bob {
        int16_t phase;
        double sink, swing_x, rise;
    } bobs[] = {{0, 8.0, 0.0, 4.0}, {256, 0.0, 2.0, 0.0}, {512, 8.0, 0.0, 4.0},
                {768, 0.0, -2.0, 0.0}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        SetUp();
        use_set(p.set, p.set == 1 ? 14 : 38);
        put_player(150.0, -48);   // on its left, looking away: no shield
        ObjectRecord* o = spawn_heavy(200, p.kind, 15);
        run_object(o, 10);
        ASSERT_EQ(o->facing_row, 0);
        ASSERT_EQ(o->angle, 0);
        PartRecord* back_leg = heavy_list_part(o, false, 0);
        PartRecord* part = heavy_list_part(o, p.list_b, p.slot);
        ASSERT_EQ(part->aux_s1, 0) << "at rest";
        o->vx = 0.0;   // standing: the leg's phase holds
        o->timer = 0;
        for (const Bob& b : bobs) {
            SCOPED_TRACE(testing::Message() << "phase " << b.phase);
            back_leg->roll_phase = b.phase;
            update_part(back_leg);
            part->recoil = 0.0;
            update_part(part);
            double swing = p.swings ? b.swing_x : 0.0, rise = p.swings ? b.rise : 0.0;
            EXPECT_NEAR(part->x - o->x, p.dx + swing, 1e-9);
            EXPECT_NEAR(part->y - o->y, p.dy + b.sink - rise, 1e-9);
        }
    }
}

// A jump code on its way lifts the walker 8 px a frame (about 130 px high
// under the walk's gravity); while a gun that holds the jumps fires, it walks
// over the code.
TEST_F(HeavyWalkers, JumpsHighAtAJumpCodeUnlessAGunFires)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool gun_fires;
        double rise;
    } cases[] = {{1, 14, false, 129.4}, {3, 3, false, 129.4}, {1, 14, true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " firing " << c.gun_fires);
        SetUp();
        use_set(c.set, c.set == 1 ? 14 : 38);
        put_player(900.0, 48);   // far ahead, looking away: no shield
        for (int32_t col = 8; col <= 9; col++) put_code(col, HAZARD_FLOOR_ROW, 45);
        ObjectRecord* o = spawn_heavy(202, c.kind, 5);
        PartRecord* gun = heavy_list_part(o, true, 1);
        double top = o->y;
        for (int f = 0; f < 120; f++) {
            if (c.gun_fires) gun->aux_s1 = 3;
            run_object(o, 1);
            top = std::fmin(top, o->y);
        }
        EXPECT_GT(o->x, 320.0) << "it walked over the code";
        EXPECT_NEAR(HEAVY_STAND_Y - top, c.rise, 2.0) << "the height of its jump";
    }
}
