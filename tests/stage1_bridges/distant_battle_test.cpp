// Area 6's distant battle: the director's conversion and spawns, the ship's
// hops, lasers, turn and lift-off with the clear timer held meanwhile, the
// fighters shot down by the laser segment, their shots against the ship's
// circles, the explosions, and the timed spawner of a standard enemy.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "stage1_bridges/bridges_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t DIRECTOR = 25, SHIP = 26, FIGHTER = 27, SHOT = 28, BLAST_LARGE = 29;
constexpr int32_t BLAST_MEDIUM = 30, BLAST_SMALL = 31, PUFF = 32, SPAWNER = 33;

class DistantBattle : public BridgeWorld {
protected:
    void SetUp() override
    {
        BridgeWorld::SetUp();
        enter_area(6);
    }
    // The director brings the ship in, and no squadron after it; the ship
    // (null when none came).
    static ObjectRecord* ship_alone()
    {
        ObjectRecord* d = spawn_at(10, DIRECTOR, 600, 1200, 0);
        d->phase = -100000;
        run_world_frames(2);
        return find_object(SHIP);
    }
    // Moves the laser segment far away from everything.
    static void segment_away()
    {
        area_scratch_a[0] = area_scratch_a[1] = -9000.0;
        area_scratch_b[0] = area_scratch_b[1] = -8990.0;
    }
};

TEST_F(DistantBattle, DirectorBringsTheShipThenTheSquadron)
{
    ObjectRecord* d = spawn_at(10, DIRECTOR, 600, 1200, 0);
    run_world_frame();
    EXPECT_EQ(d->parallax, 6);
    EXPECT_EQ(d->frame, -1);
    EXPECT_DOUBLE_EQ(d->x, 311.0);
    EXPECT_DOUBLE_EQ(d->y, 373.0);
    run_world_frame();
    ObjectRecord* ship = find_object(SHIP);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->slot, 93);
    run_world_frame();
    EXPECT_DOUBLE_EQ(ship->x, 311.0 + 320 + 64);  // its first hop speed applies next frame
    EXPECT_DOUBLE_EQ(ship->y, 405.0);
    EXPECT_DOUBLE_EQ(ship->aux_d1, 311.0 + 320 + 64 - 224);
    EXPECT_EQ(ship->parallax, 6);
    EXPECT_EQ(part_b(ship, 0)->angle, 448.0);
    EXPECT_EQ(part_b(ship, 1)->offset_x, -8.0);
    EXPECT_EQ(part_a(ship, 0)->kind, 25);
    EXPECT_EQ(part_a(ship, 2)->kind, 26);
    EXPECT_EQ(count_objects(FIGHTER), 0);
    run_world_frames(300);
    EXPECT_EQ(count_objects(FIGHTER), 8);
    ObjectRecord* first = find_object(FIGHTER);
    EXPECT_EQ(first->slot, 0);
    run_world_frames(2);  // set up (the director runs after them), then one frame of flight
    EXPECT_DOUBLE_EQ(first->x, 311.0 - 340 + 1.1);
    EXPECT_EQ(first->list_a_count, 1);
    EXPECT_DOUBLE_EQ(part_a(first, 0)->scale, 75.0);
    // The squadron's formation behind the director, one frame of flight on:
    // the first model flies at 1.1 px a frame, the second (the last three) at 1.4.
    const double formation[8][3] = {{-340, -48, 1.1}, {-350, 45, 1.1}, {-420, -40, 1.1},
                                    {-450, -56, 1.1}, {-480, 44, 1.1}, {-370, 0, 1.4},
                                    {-440, 34, 1.4},  {-480, -16, 1.4}};
    for (int32_t k = 0; k < 8; k++) {
        ObjectRecord* f = &object_pool[k];
        ASSERT_EQ(f->kind, FIGHTER) << k;
        EXPECT_DOUBLE_EQ(f->x, 311.0 + formation[k][0] + formation[k][2]) << k;
        EXPECT_DOUBLE_EQ(f->y, 373.0 + formation[k][1]) << k;
    }
    ObjectRecord* sixth = find_object(FIGHTER, 5);
    EXPECT_EQ(sixth->frame, 2);
    EXPECT_DOUBLE_EQ(sixth->aux_d0, 1.4);
    EXPECT_DOUBLE_EQ(part_a(sixth, 0)->scale, 100.0);
    EXPECT_EQ(d->step, 2);
}

TEST_F(DistantBattle, ShipHopsInFiresTurnsAndLeavesHoldingTheClearTimer)
{
    ObjectRecord* ship = ship_alone();
    ASSERT_NE(ship, nullptr);
    PartRecord* laser0 = part_b(ship, 0);
    PartRecord* laser1 = part_b(ship, 1);
    PartRecord* jet = part_a(ship, 0);
    int32_t fired_at = -1, turned_at = -1, lifted_at = -1, gone_at = -1;
    double x_at_fire = 0, last_x = 0;
    for (int32_t f = 0; f < 2000 && gone_at < 0; f++) {
        clear_timer = 500;
        run_world_frame();
        if (ship->state == STATE_FREE) {
            gone_at = f;
            EXPECT_EQ(clear_timer, 157);
            break;
        }
        EXPECT_EQ(clear_timer, 157);
        EXPECT_GE(ship->body_dy, -6);
        EXPECT_LE(ship->body_dy, 0);
        if (fired_at < 0 && laser0->aux_s1 == 1) {
            fired_at = f;
            x_at_fire = ship->x;
            EXPECT_EQ(laser1->aux_s1, 1);
            EXPECT_EQ(se_request_count(SE_SHIP_LASER), 1);
        }
        if (turned_at < 0 && ship->phase == 1) turned_at = f;
        if (lifted_at < 0 && ship->phase == 2) {
            lifted_at = f;
            EXPECT_EQ(ship->frame, 3);
            EXPECT_EQ(jet->aux_s1, 1);
            EXPECT_EQ(se_request_count(SE_SHIP_JET), 1);
        }
        last_x = ship->x;
    }
    ASSERT_GT(fired_at, 0);
    EXPECT_LE(x_at_fire, ship->aux_d1);
    EXPECT_GT(x_at_fire, ship->aux_d1 - 58.0);  // the end of the hop that passed it
    EXPECT_GT(se_request_count(SE_SHIP_THUD), 2);       // a thud after every hop
    EXPECT_GT(turned_at, fired_at + 64 + 24);
    EXPECT_GT(lifted_at, turned_at);
    EXPECT_GT(gone_at, lifted_at + 32);
    EXPECT_DOUBLE_EQ(last_x, x_at_fire);  // it lifts off straight up
    EXPECT_DOUBLE_EQ(laser0->angle, 544.0);
    // The exhaust puffs of the jet.
    EXPECT_GT(count_objects(PUFF), 0);
    // Once it has gone the area may end.
    clear_timer = 500;
    run_world_frame();
    EXPECT_EQ(clear_timer, 500);
}

// The ship's pace: hops of 48 frames at 1.2 px a frame with a 32-frame rest,
// the lasers' sweep at 4 a frame, the turn's pictures every 10 frames after
// 40, the lift-off climbing 0.1 faster each frame after 32, the exhaust puff
// every 6 frames, the target circles and plates following the body, and the
// weak point's glow.
TEST_F(DistantBattle, ShipPacesItsHopsSweepTurnAndLiftOff)
{
    ObjectRecord* ship = ship_alone();
    ASSERT_NE(ship, nullptr);
    PartRecord* laser0 = part_b(ship, 0);
    PartRecord* weak = part_a(ship, 2);
    PartRecord* plate = part_a(ship, 1);
    PartRecord* jet = part_a(ship, 0);
    // The glow and the jet count from tick 0 on the loop's frame 0.
    weak->ticks = 0;
    jet->ticks = 0;
    std::vector<int32_t> thuds, puffs, frames_seen, glow_steps;
    std::vector<double> rest_x;
    int32_t fired_at = -1, sweep_from = -1, sweep_to = -1, done_at = -1;
    int32_t turned_at = -1, lifted_at = -1, last_frame = -1, thud_count = 0, puff_count = 0;
    bool jet_looping = false;
    for (int32_t f = 0; f < 2000 && ship->state != STATE_FREE; f++) {
        int32_t weak_image = weak->image;
        run_world_frame();
        if (ship->state == STATE_FREE) break;
        last_frame = f;
        if (se_request_count(SE_SHIP_THUD) > thud_count) {
            thud_count = se_request_count(SE_SHIP_THUD);
            thuds.push_back(f);
            rest_x.push_back(ship->x);
        }
        if (count_objects(PUFF) > puff_count) {
            puffs.push_back(f);
            // The newest puff (the lowest free slot may be anywhere): one at the
            // jet's foot, 16 below it, which sits 28 above the body.
            bool at_jet = false;
            for (const ObjectRecord& p : object_pool)
                if (p.kind == PUFF && p.state != STATE_FREE && p.x == jet->x &&
                    p.y == jet->y + 16.0)
                    at_jet = true;
            EXPECT_TRUE(at_jet) << f;
            EXPECT_DOUBLE_EQ(jet->offset_y, -28.0);
        }
        puff_count = count_objects(PUFF);
        if (fired_at < 0 && laser0->aux_s1 == 1) fired_at = f;
        if (done_at < 0 && laser0->aux_s1 == 3) done_at = f;
        if (sweep_from < 0 && laser0->angle > 448.0) sweep_from = f;
        if (jet_looping) {
            EXPECT_TRUE(jet->image == 2 || jet->image == 3) << jet->image;  // loops 2, 3
        }
        jet_looping = jet_looping || jet->image == 2;
        if (sweep_to < 0 && laser0->angle == 544.0) sweep_to = f;
        if (turned_at < 0 && ship->phase == 1) turned_at = f;
        if (lifted_at < 0 && ship->phase == 2) lifted_at = f;
        if (ship->phase == 1 && (frames_seen.empty() || frames_seen.back() != ship->frame))
            frames_seen.push_back(ship->frame);
        {
            const double weak_x[4] = {-3, -22, -18, 0};
            const double weak_y[4] = {-63, -62, -57, -56};
            const double plate_x[4] = {-4, -22, -18, 0};
            EXPECT_DOUBLE_EQ(weak->offset_x, weak_x[ship->frame]) << ship->frame;
            EXPECT_DOUBLE_EQ(weak->offset_y, weak_y[ship->frame]) << ship->frame;
            EXPECT_DOUBLE_EQ(plate->offset_x, plate_x[ship->frame]) << ship->frame;
            EXPECT_DOUBLE_EQ(plate->offset_y, -55.0) << ship->frame;
        }
        // The weak point glows through its four pictures in turn.
        if (weak->image != weak_image) {
            EXPECT_EQ(weak->image, (weak_image + 1) % 4) << f;
            glow_steps.push_back(f);
        }
        int32_t x = (int32_t)ship->x, y = (int32_t)ship->y;
        EXPECT_EQ(area_event_state, x + 20);
        EXPECT_EQ(area_event_flag, y - 44);
        EXPECT_EQ(area_event_counter, x + 68);
        EXPECT_EQ(area_event_speed, y - 6);
        if (lifted_at >= 0 && f == lifted_at + 42) {
            EXPECT_NEAR(ship->vy, -1.0, 1e-9);  // ten steps of 0.1 after 32 frames
        }
    }
    ASSERT_GT(last_frame, 0);
    // A thud ends each hop: the ship starts 224 px right of its stop and
    // each hop carries it 54 px, so the fifth hop takes it past.
    EXPECT_EQ(thuds, (std::vector<int32_t>{45, 125, 205, 285, 365})) << "thud frames";
    ASSERT_EQ(rest_x.size(), 5u);
    EXPECT_NEAR(rest_x[1] - rest_x[2], 54.0, 1e-6);  // 45 moving frames of a hop
    EXPECT_EQ(fired_at, 365 + 17) << "the lasers fire on the 17th resting frame past the stop";
    EXPECT_EQ(sweep_from - fired_at, 64);  // the sweep waits 64 frames of fire
    EXPECT_EQ(sweep_to - sweep_from, 23);
    EXPECT_EQ(done_at - sweep_to, 31);     // fading from 255 by 8 a frame
    // The turn keeps counting from the firing wait's 17: pictures at 50, 60, 70.
    EXPECT_EQ(lifted_at - turned_at, 53);
    EXPECT_EQ(frames_seen, std::vector<int32_t>({0, 1, 2}));
    // The glow steps on every frame whose tick is a multiple of 4, the puffs
    // on every multiple of 6 once the jet is on (lift-off on frame
    // 382 + 172 = 554, so from 558), to the ship's last frame.
    EXPECT_EQ(lifted_at, 554);
    std::vector<int32_t> every_fourth, every_sixth;
    for (int32_t f = 0; f <= last_frame; f += 4) every_fourth.push_back(f);
    for (int32_t f = 558; f <= last_frame; f += 6) every_sixth.push_back(f);
    EXPECT_EQ(glow_steps, every_fourth) << "frames on which the weak point steps its glow";
    EXPECT_EQ(puffs, every_sixth) << "frames that left an exhaust puff";
}

TEST_F(DistantBattle, NoSlotForTheShipTheDirectorStillAdvances)
{
    for (int32_t s = 93; s < OBJECT_LAYER_FIRST[1]; s++) object_pool[s].state = STATE_ACTIVE;
    ObjectRecord* d = spawn_at(10, DIRECTOR, 600, 1200, 0);
    run_world_frames(303);
    for (int32_t s = 93; s < OBJECT_LAYER_FIRST[1]; s++) object_pool[s].state = STATE_FREE;
    EXPECT_EQ(d->step, 2);
    EXPECT_EQ(count_objects(FIGHTER), 8);
    EXPECT_EQ(count_objects(SHIP), 0);
}

TEST_F(DistantBattle, FighterShotDownByTheSegmentFallsAndExplodes)
{
    area_scratch_a[0] = 100.0;
    area_scratch_a[1] = 200.0;
    area_scratch_b[0] = 300.0;
    area_scratch_b[1] = 200.0;
    ObjectRecord* near = spawn_at(0, FIGHTER, 198.9, 204.9, 0);
    ObjectRecord* clear = spawn_at(1, FIGHTER, 198.9, 205.1, 0);
    run_world_frame();  // set-up
    PartRecord* flame = part_a(near, 0);
    run_world_frame();  // moves 1.1 to x 200 and meets the segment
    EXPECT_EQ(near->state, STATE_DYING);
    EXPECT_EQ(clear->state, STATE_ACTIVE);
    EXPECT_EQ(flame->state, STATE_FREE);  // the flame goes with its fighter's flight
    // The trail alternates small blasts (even ticks) and medium ones (odd),
    // one a frame, from tick 0 on here.
    near->ticks = 0;
    std::vector<int32_t> trail;
    for (int32_t f = 0; f < 6; f++) {
        int32_t small = count_objects(BLAST_SMALL), medium = count_objects(BLAST_MEDIUM);
        run_world_frame();
        if (f == 0) {
            EXPECT_DOUBLE_EQ(near->vy, (double)0.03f);
        }
        if (count_objects(BLAST_SMALL) > small) trail.push_back(BLAST_SMALL);
        if (count_objects(BLAST_MEDIUM) > medium) trail.push_back(BLAST_MEDIUM);
    }
    EXPECT_EQ(trail, (std::vector<int32_t>{BLAST_SMALL, BLAST_MEDIUM, BLAST_SMALL, BLAST_MEDIUM,
                                           BLAST_SMALL, BLAST_MEDIUM}));
    // Its 65th frame of the fall is its last.
    run_world_frames(58);
    EXPECT_EQ(near->state, STATE_DYING);
    EXPECT_EQ(count_objects(BLAST_LARGE), 0);
    run_world_frame();
    EXPECT_EQ(near->state, STATE_FREE);
    EXPECT_EQ(count_objects(BLAST_LARGE), 1);
    EXPECT_EQ(se_request_count(SE_FIGHTER_DOWN), 1);
}

TEST_F(DistantBattle, FighterShotsStayWithinTheirFan)
{
    segment_away();
    ObjectRecord* fighter = spawn_at(0, FIGHTER, 100.0, 200.0, 0);
    std::set<int32_t> seen;
    std::vector<int32_t> shot_frames;
    int32_t lowest = 99, highest = -99, highest_frame = 0;
    for (int32_t f = 0; f < 4000; f++) {
        run_world_frame();
        for (int32_t s = 94; s < OBJECT_LAYER_FIRST[1]; s++) {
            ObjectRecord& o = object_pool[s];
            if (o.kind != SHOT || o.state != STATE_ACTIVE) {
                seen.erase(s);
                continue;
            }
            highest_frame = std::max<int32_t>(highest_frame, o.frame);
            if (!seen.insert(s).second) continue;
            shot_frames.push_back(f);
            int32_t signed_angle = o.angle >= 512 ? o.angle - 1024 : o.angle;
            lowest = std::min(lowest, signed_angle);
            highest = std::max(highest, signed_angle);
            EXPECT_DOUBLE_EQ(o.angle_f, o.angle);
            EXPECT_DOUBLE_EQ(std::hypot(o.vx, o.vy), 9.6);
            // Fired from the first model's nose, in the frame the fighter moved.
            EXPECT_DOUBLE_EQ(o.x, fighter->x + 10.0);
            EXPECT_DOUBLE_EQ(o.y, fighter->y);
        }
    }
    // One every 16 frames, from a first one within 16 frames (its timer
    // starts from a random 0-63).
    ASSERT_FALSE(shot_frames.empty());
    EXPECT_LE(shot_frames[0], 16);
    std::vector<int32_t> every_16th;
    for (int32_t f = shot_frames[0]; f < 4000; f += 16) every_16th.push_back(f);
    EXPECT_EQ(shot_frames, every_16th) << "frames that fired a shot";
    EXPECT_EQ(lowest, -8);
    EXPECT_EQ(highest, 15);
    EXPECT_EQ(highest_frame, 3);  // the shot grows over its first three frames
}

// A shot is not dropped off screen before its tick exceeds 32: its set-up
// frame is tick 0, so it goes on its 34th frame.
TEST_F(DistantBattle, ShotOffScreenLivesItsFirstThirtyTwoTicks)
{
    ObjectRecord* s = spawn_at(100, SHOT, -3000.0, 200.0, 0);
    run_world_frames(33);
    EXPECT_EQ(s->state, STATE_ACTIVE);
    run_world_frame();
    EXPECT_EQ(s->state, STATE_FREE);
}

TEST_F(DistantBattle, FighterFlameLoopsItsFourImages)
{
    segment_away();
    ObjectRecord* f = spawn_at(0, FIGHTER, 100.0, 200.0, 2);
    run_world_frame();
    PartRecord* flame = part_a(f, 0);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->blend, 1);
    EXPECT_DOUBLE_EQ(flame->offset_y, 3.0);
    // One step on every even tick through 0-3, then back to 0: from tick 0,
    // on frames 0, 2, 4, ...
    flame->ticks = 0;
    std::vector<int32_t> step_frames;
    for (int32_t f = 0; f < 12; f++) {
        int16_t image = flame->image;
        run_world_frame();
        if (flame->image == image) continue;
        EXPECT_EQ(flame->image, (image + 1) % 4) << "frame " << f;
        step_frames.push_back(f);
    }
    EXPECT_EQ(step_frames, (std::vector<int32_t>{0, 2, 4, 6, 8, 10}));
    EXPECT_DOUBLE_EQ(flame->x, f->x - 15.0);
}

TEST_F(DistantBattle, ShotHitsAShipCircleBelowRadiusPlusOne)
{
    struct Case {
        double distance;
        bool hits;
    };
    const Case cases[] = {{25.9, true}, {26.0, false}};
    for (const Case& c : cases) {
        SetUp();
        area_event_state = 300;
        area_event_flag = 200;
        area_scratch_c[0] = 25.7;  // truncated to 25
        area_event_counter = area_event_speed = -5000;
        area_scratch_c[1] = 56.0;
        ObjectRecord* s = spawn_at(100, SHOT, 300.0 + c.distance, 200.0, 0);
        run_world_frames(2);
        EXPECT_EQ(s->state == STATE_DYING, c.hits) << c.distance;
        if (!c.hits) continue;
        run_world_frames(44);  // frames 1..12, one every 4 ticks
        EXPECT_EQ(s->state, 4);
        run_world_frame();
        EXPECT_EQ(s->state, STATE_FREE);
    }
}

// Each explosion kind steps its picture on its own beat, from the set-up
// frame on, and frees itself past its last picture.
TEST_F(DistantBattle, ExplosionsRunTheirFrames)
{
    struct Row {
        int32_t kind, beat, last;
    };
    const Row rows[] = {
        {BLAST_LARGE, 4, 7}, {BLAST_MEDIUM, 4, 7}, {BLAST_SMALL, 4, 7}, {PUFF, 10, 5}};
    ObjectRecord* blasts[4];
    int32_t freed_at[4] = {-1, -1, -1, -1};
    for (int32_t i = 0; i < 4; i++) blasts[i] = spawn_at(20 + i, rows[i].kind, 100, 100, 0);
    for (int32_t tick = 0; tick < 80; tick++) {
        run_world_frame();
        for (int32_t i = 0; i < 4; i++) {
            const Row& r = rows[i];
            if (freed_at[i] >= 0) continue;
            if (blasts[i]->state == STATE_FREE) {
                freed_at[i] = tick;
                continue;
            }
            EXPECT_EQ(blasts[i]->parallax, 6) << r.kind;
            EXPECT_EQ(blasts[i]->frame, tick / r.beat + 1) << "kind " << r.kind << " tick " << tick;
        }
    }
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(freed_at[i], rows[i].last * rows[i].beat) << "kind " << rows[i].kind;
}

// Each explosion is drawn at a rotation of its own, drawn from the full turn.
TEST_F(DistantBattle, ExplosionsTakeRotationsFromTheFullTurn)
{
    const int32_t count = 40;
    for (int32_t i = 0; i < count; i++) spawn_at(20 + i, i % 2 ? BLAST_SMALL : PUFF, 100, 100, 0);
    run_world_frame();
    int16_t low = 1024, high = -1;
    for (int32_t i = 0; i < count; i++) {
        int16_t a = object_pool[20 + i].angle;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 1024);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_LT(low, 256) << "rotations from a quarter of the turn only";
    EXPECT_GE(high, 768) << "rotations from part of the turn only";
}

TEST_F(DistantBattle, TimedSpawnerReleasesOneStandardEnemy)
{
    struct Case {
        int16_t variant;
        uint8_t cleared;
        int32_t kind;  // -1 none
    };
    const Case cases[] = {{0, 0, 7}, {1, 0, 10}, {1, 1, -1}, {2, 0, -1}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " cleared "
                                        << (int)c.cleared);
        area_cleared = c.cleared;
        ObjectRecord* s = spawn_at(30, SPAWNER, 500, 300, c.variant);
        run_world_frames(64);
        EXPECT_EQ(s->state, STATE_ACTIVE);
        EXPECT_EQ(s->frame, -1);
        run_world_frame();
        bool released = c.kind >= 0;
        EXPECT_EQ(s->state == STATE_FREE, c.variant <= 1);
        ObjectRecord* child = released ? find_object(c.kind, OBJECT_LAYER_FIRST[2]) : nullptr;
        if (released) {
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->slot, OBJECT_LAYER_FIRST[2]);
            EXPECT_DOUBLE_EQ(child->x, 500.0);
            EXPECT_DOUBLE_EQ(child->y, 300.0);
            // A plain enemy: not from the map, not waiting, not counted.
            EXPECT_EQ(child->map_flag, 0);
            EXPECT_EQ(child->waiting, 0);
            EXPECT_EQ(child->counted, 0);
            EXPECT_EQ(children_alive, 0);
        } else {
            EXPECT_EQ(count_objects(7) + count_objects(10), 0);
        }
    }
}


// The whole scene from the director: the squadron's shots burst on the ship
// and every fighter is brought down by the lasers.
TEST_F(DistantBattle, TheSquadronIsShotDown)
{
    spawn_at(10, DIRECTOR, 600, 1200, 0);
    int32_t bursts = 0;
    for (int32_t f = 0; f < 1200; f++) {
        run_world_frame();
        for (const ObjectRecord& o : object_pool)
            if (o.kind == SHOT && o.state == 4 && o.ticks == 1) bursts++;
    }
    EXPECT_EQ(count_objects(FIGHTER), 0);
    EXPECT_EQ(count_objects(SHIP), 0);
    EXPECT_GT(bursts, 0);
    EXPECT_GT(se_request_count(SE_FIGHTER_DOWN), 0);  // one request a frame, however many fall
}

}  // namespace
