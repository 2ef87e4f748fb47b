// Area 26's factory floor: the hatch and the gate that answer the crane
// through area_event_state, and the closing blast that opens the ceiling
// while it holds the area's end back.
#include "stage3_works/works_fixture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "player/indicators.h"

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t KIND_HATCH = 25;
constexpr int32_t KIND_BLAST = 26;
constexpr int32_t KIND_GATE = 27;

constexpr int32_t HATCH_OPENING_FRAMES = 201;
constexpr int32_t HATCH_CLOSING_FRAMES = 119;

struct HatchCase {
    int16_t variant;
    double closed_x, open_x;
};

TEST_F(Works, HatchOpensWhileTheCraneRunsAndShutsAfterTheDrop)
{
    const HatchCase cases[] = {{0, 472.0, 296.0}, {1, 328.0, 504.0}};
    for (const HatchCase& c : cases) {
        SCOPED_TRACE(c.variant);
        area_event_state = -1;
        shake_active = shake_length = 0;
        ObjectRecord* h = set_up_at(KIND_HATCH, 400.0, 300.0, c.variant);
        EXPECT_DOUBLE_EQ(h->x, c.closed_x);
        EXPECT_DOUBLE_EQ(h->y, 284.0);
        EXPECT_EQ(h->obj_class, CLASS_SOLID);
        EXPECT_EQ(h->hp, -99);                 // registered as a solid object
        EXPECT_EQ(h->map_half_w, 88);
        run_object(h, 60);
        EXPECT_DOUBLE_EQ(h->x, c.closed_x);    // -1 is not an order

        area_event_state = 0;
        int32_t opening = 0;
        for (; opening < 400 && h->phase == 0; opening++) run_object(h, 1);
        ASSERT_EQ(h->phase, 1);
        EXPECT_EQ(opening, HATCH_OPENING_FRAMES);   // 176 px, gathering speed up to 0.9
        EXPECT_DOUBLE_EQ(h->vx, 0.0);
        EXPECT_LE(std::abs(h->x - c.open_x), 0.9);
        double open_at = h->x;
        run_object(h, 20);
        EXPECT_DOUBLE_EQ(h->x, open_at);

        area_event_state = 1;
        int32_t closing = 0;
        for (; closing < 400 && h->phase == 1; closing++) run_object(h, 1);
        ASSERT_EQ(h->phase, 2);
        EXPECT_EQ(closing, HATCH_CLOSING_FRAMES);   // back, gathering speed up to 1.6
        EXPECT_DOUBLE_EQ(h->x, c.closed_x);
        EXPECT_DOUBLE_EQ(h->vx, 0.0);
        EXPECT_EQ(shake_active, 1);
        EXPECT_EQ(shake_length, 8);
        area_event_state = 0;
        run_object(h, 60);
        EXPECT_DOUBLE_EQ(h->x, c.closed_x);    // closed for good
        h->state = STATE_FREE;
        update_object(h, h->slot);
    }
}

struct GateCase {
    int16_t variant;
    double stay_dx, pass_dx;   // player positions beside the gate
};

TEST_F(Works, GateOpensOnTheDropAndSlamsShutBehindThePlayer)
{
    // The player has passed once 32 px beyond it, on the far side of its way.
    const GateCase cases[] = {{0, 31.0, 32.0}, {11, -31.0, -32.0}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.variant);
        area_event_state = 0;
        memset(info_indicators, 0, sizeof info_indicators);
        ObjectRecord* g = set_up_at(KIND_GATE, 496.0, 336.0, c.variant, WORKS_SLOT, 15, 10);
        EXPECT_EQ(g->frame, 0);
        run_object(g, 10);
        EXPECT_DOUBLE_EQ(g->y, 336.0);
        for (int32_t r = 9; r <= 11; r++) EXPECT_EQ(map_collision[r][15], 1) << "row " << r;
        EXPECT_EQ(g->map_half_w, 0);           // the cells stand in for the box

        area_event_state = 1;
        run_object(g, 1);
        EXPECT_EQ(count_indicators(), 2);
        EXPECT_DOUBLE_EQ(g->y, 334.0);
        EXPECT_EQ(map_collision[10][15], 0);
        EXPECT_EQ(g->map_half_w, 16);
        EXPECT_EQ(g->body_up, 48);
        run_object(g, 47);
        EXPECT_DOUBLE_EQ(g->y, 240.0);
        EXPECT_EQ(g->map_half_w, 0);

        place_player(g->x + c.stay_dx, 300.0);
        run_object(g, 100);
        EXPECT_DOUBLE_EQ(g->y, 240.0);         // nobody came through: it stays open
        place_player(g->x + c.pass_dx, 300.0);
        run_object(g, 6);
        EXPECT_DOUBLE_EQ(g->y, 336.0);         // 16 px a frame
        for (int32_t r = 9; r <= 11; r++) EXPECT_EQ(map_collision[r][15], 1) << "row " << r;
        EXPECT_EQ(count_indicators(), 2);      // the signs come once
        g->state = STATE_FREE;
        update_object(g, g->slot);
    }
}

static int32_t count_beams(PartRecord* owner)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 9 && b.owner == owner) n++;
    return n;
}

class ClosingBlast : public Works {
protected:
    ObjectRecord* blast = nullptr;
    void SetUp() override
    {
        Works::SetUp();
        for (int32_t r = 0; r < 20; r++)
            for (int32_t c = 0; c < 20; c++) map_main_layer[r][c] = 7;
        for (int32_t c = 0; c < 20; c++) map_collision[11][c] = map_collision[2][c] = 1;
        blast = set_up_at(KIND_BLAST, 336.0, 496.0, 0, WORKS_SLOT, 10, 15);
        area_cleared = 1;
    }
    // One frame of the cleared area: the controller, then the area loop's count.
    void frame()
    {
        run_object(blast, 1);
        clear_timer++;
    }
};

TEST_F(ClosingBlast, HoldsTheEndThenFiresAndOpensTheCeiling)
{
    ASSERT_EQ(blast->state, STATE_ACTIVE);
    PartRecord* port = list_a_part(blast, 0);
    ASSERT_NE(port, nullptr);
    clear_timer = 144;
    run_object(blast, 1);
    EXPECT_EQ(clear_timer, 144);
    EXPECT_EQ(count_beams(port), 0);       // the blast starts at 145

    clear_timer = 145;
    frame();
    EXPECT_EQ(blast->counter_a, 2);
    EXPECT_EQ(count_beams(port), 1);       // made although the area is cleared
    EXPECT_EQ(port->aux_s1, 255);
    EXPECT_EQ(se_requests[SE_ENEMY_BEAM0], 1);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 9) {
            EXPECT_EQ(b.work_a, 64);
        }
    for (int32_t c = 6; c <= 11; c++) {
        EXPECT_EQ(map_main_layer[11][c], -1);
        EXPECT_EQ(map_main_layer[12][c], -1);
        EXPECT_EQ(map_collision[11][c], 0);
    }
    EXPECT_EQ(map_main_layer[11][5], 7);
    EXPECT_EQ(map_collision[11][12], 1);
    EXPECT_EQ(shake_length, 64);
    ObjectRecord* debris = first_object(KIND_BLAST, 568, 600);
    ASSERT_NE(debris, nullptr);
    EXPECT_DOUBLE_EQ(debris->x, 288.0);
    EXPECT_DOUBLE_EQ(debris->y, 384.0);
    EXPECT_GE(layer3_reserve_high, debris->slot + 1);

    // On every eighth count a flying blast leaves the opened ceiling.
    int32_t ended_at = -1;
    bool saw_48 = false;
    std::vector<int32_t> flying;
    for (int32_t i = 0; i < 200 && ended_at < 0; i++) {
        for (EffectRecord& e : effect_pool) e.state = 0;
        run_object(blast, 1);
        for (const EffectRecord& e : effect_pool)
            if (e.state != 0 && e.kind == 1 && e.decelerating == 1 && e.y == blast->y - 48.0)
                flying.push_back(blast->counter_a);
        if (clear_timer == 159) ended_at = blast->counter_a;
        else EXPECT_LE(clear_timer, 157);
        if (blast->counter_a == 48) {
            saw_48 = true;
            EXPECT_EQ(shake_length, 6400);
            EXPECT_EQ(map_main_layer[2][2], -1);
            EXPECT_EQ(map_collision[2][7], 0);
            EXPECT_EQ(map_collision[2][8], 1);
            EXPECT_EQ(count_objects(KIND_BLAST, 568, 600), 2);
        }
        clear_timer++;
    }
    EXPECT_TRUE(saw_48) << "the blast count never reached 48";
    EXPECT_EQ(ended_at, 96);
    std::vector<int32_t> beats;
    for (int32_t count = 8; count <= 96; count += 8) beats.push_back(count);
    EXPECT_EQ(flying, beats);
    run_object(blast, 1);                  // a later frame keeps the end due
    EXPECT_GE(clear_timer, 159);
}

// Played as the area loop plays it: the controller runs while the frame
// driver does (up to the booking frame), then the loop's clear count.
TEST_F(ClosingBlast, TheAreaTimeIsBookedOnce)
{
    ride_mode = 0;
    boss_defeated = 0;
    frame_counter = 1234;
    stage_time = 0;
    total_time = 0;
    clear_timer = 140;
    for (int32_t i = 0; i < 300; i++) {
        if (clear_timer <= CLEAR_TIMER_BOOK) run_object(blast, 1);
        update_clear_timer();
    }
    EXPECT_GT(blast->counter_a, 96);
    EXPECT_GT(clear_timer, CLEAR_TIMER_BOOK);
    EXPECT_EQ(stage_time, 1234);
    EXPECT_EQ(total_time, 1234);
}

TEST_F(ClosingBlast, DebrisBurstsAtSetUpAndLiesStill)
{
    int32_t effects = count_live_effects();
    ObjectRecord* d = set_up_at(KIND_BLAST, 200.0, 200.0, 1, WORKS_SLOT + 1);
    EXPECT_EQ(d->state, STATE_ACTIVE);
    EXPECT_EQ(count_live_effects(), effects + 1);
    EXPECT_DOUBLE_EQ(d->view_margin, 96.0);
    clear_timer = 200;
    run_object(d, 5);
    EXPECT_EQ(clear_timer, 200);           // only the controller holds the end
    EXPECT_EQ(d->list_a_count, 0);
}

// The mech is destroyed in mid-air and the camera stays where it died; its
// wreck falls out of the bottom of the view (view 0-400, wreck at y 440)
// before it reaches the floor, and the controller holds it there. Held, it
// must still lie and burst, or the game-over count never starts.
TEST_F(ClosingBlast, WreckHeldBelowTheViewStillBursts)
{
    place_player(300.0, 440.0);
    player_motion = 3;
    damage_player(DAMAGE_KILL);
    ASSERT_TRUE(wait_until(
        300, "the held wreck never burst", [] { return player_facing >= PLAYER_FACING_FELL; },
        [this] {
            player_frame_start();
            run_object(blast, 1);
            move_player();
        }));
    EXPECT_EQ(ride_mode, 2);
}

TEST_F(ClosingBlast, PlayerLeavingTheViewIsCarriedFromThenOn)
{
    run_object(blast, 3);
    EXPECT_EQ(ride_mode, 0);
    place_player(640.0 + 33.0, 200.0);
    run_object(blast, 1);
    EXPECT_EQ(ride_mode, 2);
}
