// The shot slots and the shot kinds: hit points, endings, blasts, the beam,
// the railgun, the blade and the homing missile.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

using Shots = WeaponWorld;

// Runs the player's slots n times.
static void run_player_shots(int n)
{
    for (int i = 0; i < n; i++) run_shots(0, SHOT_PLAYER_END);
}

TEST_F(Shots, HitPointsLieAlongTheShotAndTouchStrictly)
{
    put_player_shot(3, SHOT_PELLET, 1, 100, 100, 0, 0, 256, -1);   // flying down
    run_player_shots(1);                                            // points at dy -2 and +2
    EXPECT_EQ(shot_hits_circle(3, 6, 100, 112), -1);                // 10 apart, radii 4 + 6
    EXPECT_EQ(shot_hits_circle(3, 7, 100, 112), 1);
    EXPECT_EQ(shot_hits_circle(3, 7, 100, 88), 0);
    player_death_timer = 5;
    EXPECT_EQ(shot_hits_circle(3, 7, 100, 88), -1);
}

static int impact_effects()
{
    int n = 0;
    for (const EffectRecord& e : effect_pool) n += e.state != 0 && e.kind == 18;
    return n;
}

// A bullet or a homing missile that a target reports hit throws one spark
// and shows frames 8..11, a step whenever the age (1 at the first) is a
// multiple of 3, where it was hit; it is freed once past frame 11.
TEST_F(Shots, HitReportedByATargetSpendsTheShotAndPlaysItsImpact)
{
    for (int32_t kind : {SHOT_RIFLE, SHOT_HOMING}) {
        SetUp();
        missile_salvo_index = 3;                     // a missile that flies straight on
        put_player_shot(0, kind, 1, 300, 200, 0, 0, 0, -1);
        run_player_shots(1);
        shot_pending_state[0] = SHOT_PENDING_SPENT;
        std::vector<int> frames;
        int sparks = 0;
        for (int i = 0; i < 20 && shot_state[0] != SHOT_FREE; i++) {
            run_player_shots(1);
            frames.push_back(shot_frame[0]);
            sparks = std::max(sparks, impact_effects());
        }
        EXPECT_EQ(frames, (std::vector<int>{8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 11, 12}))
            << "impact pictures of shot kind " << kind;
        EXPECT_EQ(shot_state[0], SHOT_FREE) << "shot kind " << kind;
        EXPECT_EQ(shot_x[0], 300) << "shot kind " << kind << ": spent where it was hit";
        EXPECT_EQ(sparks, 1) << "impact sparks of shot kind " << kind;
    }
}

TEST_F(Shots, BulletStopsAtAWallWithAnImpactButLeavesTheScreenWithout)
{
    put_wall(12, 6);                                 // x 384..415, y 192..223
    put_player_shot(0, SHOT_RIFLE, 1, 360, 200, 0, 0, 0, -1);
    run_player_shots(4);
    EXPECT_EQ(shot_state[0], SHOT_SPENT);
    EXPECT_EQ(shot_x[0], 384);                       // set back onto the wall's face
    EXPECT_EQ(shot_left_screen[0], 0);
    EXPECT_EQ(impact_effects(), 1);

    put_player_shot(1, SHOT_RIFLE, 1, 700, 100, 0, 0, 0, -1);
    run_player_shots(2);
    EXPECT_EQ(shot_left_screen[1], 1);
    EXPECT_NE(shot_state[1], SHOT_ACTIVE);
    run_player_shots(3);
    EXPECT_EQ(impact_effects(), 1);
}

TEST_F(Shots, ShotFiredInsideAWallIsSpentAtOnce)
{
    put_player_shot(2, SHOT_HANDGUN, 1, 300, 200, 0, 0, 0, -1);
    shot_muzzle_clear[2] = 0;
    run_player_shots(1);
    EXPECT_EQ(shot_state[2], SHOT_SPENT);
    EXPECT_EQ(shot_muzzle_clear[2], 1);
}

// What a row of the flight table reads after the slot's runs.
enum class ShotReading { VY, ANGLE, SCALE, STATE, SMOKE_X, VIEW };
static const char* const SHOT_READING_NAMES[] = {"vy", "angle", "scale", "state",
                                                 "x of its first smoke", "drawing margin"};

static double read_shot(int32_t slot, ShotReading r)
{
    switch (r) {
    case ShotReading::VY: return shot_vy[slot];
    case ShotReading::ANGLE: return shot_angle[slot];
    case ShotReading::SCALE: return shot_scale[slot];
    case ShotReading::STATE: return shot_state[slot];
    case ShotReading::SMOKE_X: return effect_pool[EFFECT_LAYER_FIRST[1]].x;
    case ShotReading::VIEW: return shot_view_radius[slot];
    }
    return 0;
}

// Each kind put at (x0, 200) flying right and run n times (the first run
// sets it up, and the age then counts the runs).
TEST_F(Shots, EachKindFliesItsCourse)
{
    using R = ShotReading;
    const double fall = (double)0.24f;
    struct Row {
        const char* name;
        int32_t kind;
        int16_t level;
        double x0;
        int runs;
        ShotReading reading;
        double expected;
    } rows[] = {
        // The grenade falls by 0.24 a frame and points along its flight.
        {"grenade", SHOT_GRENADE, 1, 300, 4, R::VY, 3 * fall},
        // atan(0.72 / 8.4) = 0.0855 rad, 13.9 steps of 1024 a turn: 13.
        {"grenade", SHOT_GRENADE, 1, 300, 4, R::ANGLE, 13},
        // From its third frame a shot is drawn at its flash size.
        {"grenade", SHOT_GRENADE, 1, 300, 3, R::SCALE, 3 * 1 + 68},
        {"pellet", SHOT_PELLET, 1, 300, 3, R::SCALE, 70},
        {"rifle bullet", SHOT_RIFLE, 2, 300, 3, R::SCALE, 3 * 2 + 68},
        {"handgun bullet", SHOT_HANDGUN, 2, 300, 3, R::SCALE, 4 * 2 + 72},
        {"railgun slug", SHOT_RAIL_SLUG, 1, 40, 3, R::SCALE, 10 * 1 + 80},
        {"homing missile", SHOT_HOMING, 1, 300, 3, R::SCALE, 3 * 1 + 68},
        // The grenade is spent only once 128 px off screen (x 768).
        {"grenade", SHOT_GRENADE, 1, 700, 9, R::STATE, SHOT_ACTIVE},
        // Bullets and rockets are spent once 64 px off screen (x 704).
        {"rifle bullet", SHOT_RIFLE, 1, 676, 2, R::STATE, SHOT_ACTIVE},
        {"rifle bullet", SHOT_RIFLE, 1, 676, 3, R::STATE, SHOT_SPENT},
        {"rocket", SHOT_ROCKET, 1, 690, 3, R::STATE, SHOT_ACTIVE},
        {"rocket", SHOT_ROCKET, 1, 690, 4, R::STATE, SHOT_SPENT},
        // A homing missile too (fan place 0: 696, 702 then 706 after three moves).
        {"homing missile", SHOT_HOMING, 1, 690, 3, R::STATE, SHOT_ACTIVE},
        {"homing missile", SHOT_HOMING, 1, 690, 4, R::STATE, SHOT_SPENT},
        // The railgun slug ends once 64 px off screen (x 704): 690 after ten moves.
        {"railgun slug", SHOT_RAIL_SLUG, 1, 50, 11, R::STATE, SHOT_ACTIVE},
        {"railgun slug", SHOT_RAIL_SLUG, 1, 50, 12, R::STATE, SHOT_ENDING},
        // The rocket puffs smoke 18 px behind it on even ages.
        {"rocket", SHOT_ROCKET, 1, 300, 3, R::SMOKE_X, 300 + 2 * 7.2 - 18},
        // Each is drawn while its centre lies within this far off the field.
        {"rifle bullet", SHOT_RIFLE, 1, 300, 1, R::VIEW, 16},
        {"grenade", SHOT_GRENADE, 1, 300, 1, R::VIEW, 128},
        {"player's blast", SHOT_PLAYER_BLAST, 1, 300, 1, R::VIEW, 96},
        {"lightning segment", SHOT_LIGHTNING_SEGMENT, 1, 300, 1, R::VIEW, 48},
        {"railgun slug", SHOT_RAIL_SLUG, 1, 300, 1, R::VIEW, 16},
        {"railgun trail piece", SHOT_RAIL_TRAIL, 1, 300, 1, R::VIEW, 48},
        {"wall jet", SHOT_WALL_JET, 1, 300, 1, R::VIEW, 16},
    };
    for (const Row& r : rows) {
        SetUp();
        put_player_shot(50, r.kind, r.level, r.x0, 200, 0, 0, 0, -1);
        run_player_shots(r.runs);
        EXPECT_NEAR(read_shot(50, r.reading), r.expected, 1e-9)
            << r.name << " level " << r.level << ": "
            << SHOT_READING_NAMES[(int)r.reading] << " after " << r.runs << " runs";
    }
}

// A circle of radius 1 on the line of a shot just set up (flying right):
// half a pixel inside the reach of its points (their radius + 1) it is hit,
// half a pixel outside it is not.
TEST_F(Shots, EachKindsPointsReachTheirRadius)
{
    struct Row {
        const char* name;
        int32_t kind;
        int16_t level;
        double dx;   // from the shot's position, along its flight
        bool hits;
    } rows[] = {
        // One point of radius 4 at its centre.
        {"grenade", SHOT_GRENADE, 1, 4.5, true},
        {"grenade", SHOT_GRENADE, 1, 5.5, false},
        // Points of radius 4 at 2 px behind and ahead.
        {"rocket", SHOT_ROCKET, 1, 6.5, true},
        {"rocket", SHOT_ROCKET, 1, 7.5, false},
        {"homing missile", SHOT_HOMING, 1, 6.5, true},
        {"homing missile", SHOT_HOMING, 1, 7.5, false},
        // The handgun's at 2 px at every level.
        {"handgun bullet", SHOT_HANDGUN, 3, 6.5, true},
        {"handgun bullet", SHOT_HANDGUN, 3, 7.5, false},
        // The rifle's at level + 1 px.
        {"rifle bullet", SHOT_RIFLE, 1, 6.5, true},
        {"rifle bullet", SHOT_RIFLE, 1, 7.5, false},
        {"rifle bullet", SHOT_RIFLE, 3, 8.5, true},
        {"rifle bullet", SHOT_RIFLE, 3, 9.5, false},
        // One point of radius 6 at its centre.
        {"wall jet", SHOT_WALL_JET, 1, 6.5, true},
        {"wall jet", SHOT_WALL_JET, 1, 7.5, false},
    };
    for (const Row& r : rows) {
        SetUp();
        put_player_shot(50, r.kind, r.level, 300, 200, 0, 0, 0, -1);
        run_player_shots(1);
        EXPECT_EQ(shot_hits_circle(50, 1, 300 + r.dx, 200) >= 0, r.hits)
            << r.name << " level " << r.level << ": a circle " << r.dx << " px ahead "
            << (r.hits ? "is" : "is not") << " hit";
    }
}

TEST_F(Shots, GrenadeAndRocketExplodeIntoABlastTwentyFourSlotsOn)
{
    struct { int32_t kind; int16_t level, blast_level; int16_t outer_radius; } cases[] = {
        {SHOT_GRENADE, 1, 1, 64},                    // size 1.0
        {SHOT_GRENADE, 3, 3, 89},                    // size 1.4
        {SHOT_ROCKET, 1, 4, 67},                     // size 1.05
        {SHOT_ROCKET, 3, 6, 94},                     // size 1.47
    };
    for (auto c : cases) {
        SetUp();
        put_player_shot(50, c.kind, c.level, 300, 200, 0, 0, 0, 7);
        shot_muzzle_clear[50] = 0;                   // fired with the muzzle in a wall
        run_player_shots(2);
        EXPECT_EQ(shot_kind[74], SHOT_PLAYER_BLAST) << c.kind;
        EXPECT_EQ(shot_state[74], SHOT_ACTIVE);
        EXPECT_EQ(shot_level[74], c.blast_level);
        EXPECT_EQ(shot_hit_tag[74], 7);
        EXPECT_EQ(shot_point_radius[74][7], c.outer_radius);
        EXPECT_EQ(shot_hurts_player[74], 0);
        // It explodes once: the shell's ending does not restart the blast.
        run_player_shots(1);
        EXPECT_EQ(shot_timer[74], 1);
    }
}

TEST_F(Shots, BlastHurtsOnOddFramesWeakerOutwardAndEnds)
{
    alloc_shot_slot(SHOT_ENEMY_BLAST, 1000, 1000, 0, 1.0);   // far from the player
    ASSERT_EQ(shot_state[SHOT_ENEMY_FIRST], SHOT_NEW);
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    int32_t s = SHOT_ENEMY_FIRST;
    for (int j = 0; j < SHOT_POINTS; j++) {
        EXPECT_EQ(shot_point_radius[s][j], 8 * (j + 1));
        EXPECT_DOUBLE_EQ(shot_point_damage_scale[s][j], 1.0 - 0.125 * j);
    }
    std::vector<int32_t> damage;
    int frames = 1;
    while (shot_state[s] != SHOT_FREE && frames < 50) {
        run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
        damage.push_back(shot_damage[s]);
        frames++;
    }
    EXPECT_EQ(frames, 34);                           // set-up plus 33 counts
    ASSERT_GE(damage.size(), 31u);
    EXPECT_EQ(damage[0], 80);                        // (33 - 1) x 80 / 32
    EXPECT_EQ(damage[2], 75);                        // (33 - 3) x 80 / 32
    EXPECT_EQ(damage[30], 5);                        // (33 - 31) x 80 / 32
    // It hurts on the odd counts 1, 3, ..., 31 and on no other.
    std::vector<int> hurting, odd;
    for (size_t i = 0; i < damage.size(); i++)
        if (damage[i] != 0) hurting.push_back((int)i + 1);
    for (int count = 1; count <= 31; count += 2) odd.push_back(count);
    EXPECT_EQ(hurting, odd) << "counts on which the blast hurts";
}

// A blast of size 1 grows from scale 10 to 100 in steps of 10 and steps its
// picture every fourth count up to frame 7.
TEST_F(Shots, BlastGrowsToItsSizeAndStepsItsPicture)
{
    alloc_shot_slot(SHOT_ENEMY_BLAST, 1000, 1000, 0, 1.0);
    int32_t s = SHOT_ENEMY_FIRST;
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    EXPECT_EQ(shot_scale[s], 10);
    for (int count = 1; count < 33; count++) {
        run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
        double scale = 10 + 10 * count < 100 ? 10 + 10 * count : 100;
        int32_t frame = count / 4 < 7 ? count / 4 : 7;
        EXPECT_NEAR(shot_scale[s], scale, 1e-9) << "blast scale at count " << count;
        EXPECT_EQ(shot_frame[s], frame) << "blast picture at count " << count;
    }
}

// The player's blast sounds as the grenade's blast, the enemies' as a burst.
// Sound on, with a handle for every slot, while it lives; each quiet() starts
// a frame with no sound asked for.
struct SoundOn {
    int16_t volume = se_volume;
    std::vector<int32_t> handles{se_handles, se_handles + SE_SLOT_COUNT};
    SoundOn() { se_volume = 100; }
    ~SoundOn()
    {
        se_volume = volume;
        quiet();
        for (int i = 0; i < SE_SLOT_COUNT; i++) se_handles[i] = handles[i];
    }
    static void quiet()
    {
        for (int i = 0; i < SE_SLOT_COUNT; i++)
            se_handles[i] = 1, se_requests[i] = se_cooldowns[i] = 0;
    }
};

TEST_F(Shots, BlastsPlayTheirOwnSound)
{
    struct { int32_t kind; int32_t sound, other; } cases[] = {
        {SHOT_PLAYER_BLAST, SE_GRENADE_BLAST, SE_GRENADE_BURST},
        {SHOT_ENEMY_BLAST, SE_GRENADE_BURST, SE_GRENADE_BLAST},
    };
    SoundOn sound_on;
    for (auto c : cases) {
        SetUp();
        SoundOn::quiet();
        put_player_shot(80, c.kind, 1, 1000, 1000, 0, 1.0, 0, -1);
        run_shots(80, 81);
        EXPECT_EQ(se_requests[c.sound], 1) << "blast kind " << c.kind;
        EXPECT_EQ(se_requests[c.other], 0) << "blast kind " << c.kind;
    }
}

// Each of the player's shots is heard once, on its first run, by its own sound.
TEST_F(Shots, EachShotPlaysItsFiringSoundOnItsFirstRun)
{
    struct { const char* name; int32_t kind, slot, sound; } rows[] = {
        {"rifle bullet", SHOT_RIFLE, 0, SE_RIFLE},
        {"handgun bullet", SHOT_HANDGUN, 0, SE_HANDGUN},
        {"pellet", SHOT_PELLET, 0, SE_SHOTGUN},
        {"grenade", SHOT_GRENADE, 0, SE_GRENADE},
        {"rocket", SHOT_ROCKET, 0, SE_ROCKET},
        {"lightning", SHOT_LIGHTNING, 0, SE_LASER},
        {"railgun slug", SHOT_RAIL_SLUG, 0, SE_RAIL},
        {"blade", SHOT_BLADE_LEFT, SHOT_BLADE_SLOT, SE_BLADE},
        {"homing missile", SHOT_HOMING, 0, SE_MISSILE},
    };
    SoundOn sound_on;
    for (auto r : rows) {
        SetUp();
        SoundOn::quiet();
        put_player_shot(r.slot, r.kind, 1, 300, 200, 0, 0, 0, -1);
        run_player_shots(1);
        EXPECT_EQ(se_requests[r.sound], 1) << r.name << ": its firing sound";
        int heard = 0;
        for (int i = 0; i < SE_SLOT_COUNT; i++) heard += se_requests[i];
        EXPECT_EQ(heard, 1) << r.name << ": sounds asked for on its first run";
        SoundOn::quiet();
        run_player_shots(1);
        EXPECT_EQ(se_requests[r.sound], 0) << r.name << ": its firing sound on its second run";
    }
}

TEST_F(Shots, EnemyBlastHurtsThePlayerOnceAndThePlayersOwnNever)
{
    // Its first hurting count (run 1 after the set-up) hits; the 32 frames
    // of invulnerability then outlast every later odd count up to its end.
    for (int32_t kind : {SHOT_ENEMY_BLAST, SHOT_ENEMY_BLAST_B}) {
        SetUp();
        alloc_shot_slot(kind, player_x, player_y, 0, 1.0);
        std::vector<int> hit_runs;
        for (int f = 0; f < 40; f++) {
            int32_t hp = player_hp;
            run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
            if (player_hp < hp) hit_runs.push_back(f);
            if (player_invulnerable > 0) player_invulnerable--;
        }
        EXPECT_EQ(hit_runs, std::vector<int>{1}) << "blast kind " << kind << ": runs that hurt";
        EXPECT_EQ(player_hp, PLAYER_HP_MAX - 80) << "blast kind " << kind << ": the centre ring";
    }
    SetUp();
    put_player_shot(80, SHOT_PLAYER_BLAST, 1, player_x, player_y, 0, 0, 0, -1);
    for (int f = 0; f < 40; f++) run_player_shots(1);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
}

TEST_F(Shots, EnemySlotsFullMeansNoBlast)
{
    for (int s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++) shot_state[s] = SHOT_ACTIVE;
    alloc_shot_slot(SHOT_ENEMY_BLAST, 10, 10, 0, 1.0);
    for (int s = 0; s < SHOT_ENEMY_FIRST; s++) EXPECT_EQ(shot_state[s], SHOT_FREE);
    for (int s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++) EXPECT_EQ(shot_kind[s], 0);
}

TEST_F(Shots, RailgunSlugTrailsEightPointsAndFadesAway)
{
    put_player_shot(0, SHOT_RAIL_SLUG, 2, 40, 200, 0, 0, 0, -1);
    run_player_shots(3);                             // set-up and two flying frames
    for (int j = 0; j < SHOT_POINTS; j++) {
        EXPECT_EQ(shot_point_radius[0][j], 6) << j;
        EXPECT_EQ(shot_point_dx[0][j], -12 * j) << j;
    }
    EXPECT_EQ(shot_damage[0], 1152);
    EXPECT_EQ(shot_trail_alpha[0], 255 - 2 * 6);    // fading by 6 a frame
    EXPECT_EQ(shot_origin_x[0], 40) << "the slug's trail is drawn from where it was fired";
    EXPECT_EQ(shot_origin_y[0], 200) << "the slug's trail is drawn from where it was fired";
    EXPECT_EQ(shot_hits_circle(0, 4, shot_x[0] - 84, 200), 7);   // just passed through
    EXPECT_EQ(used_shot_slots(48, 96), 2);           // a trail piece a flying frame

    int frames = 0;
    while (shot_state[0] != SHOT_FREE && frames < 200) {
        run_player_shots(1);
        frames++;
    }
    EXPECT_EQ(shot_state[0], SHOT_FREE);
    EXPECT_EQ(shot_trail_alpha[0], 0);
    EXPECT_EQ(used_shot_slots(48, 96), 0);           // the pieces go with the trail
}

// Stopped by a wall, the slug plays its impact (one spark), then shows no
// picture while its trail, fading by 6 on every frame from its first flight,
// goes; it is freed once the trail is gone: 43 fades.
TEST_F(Shots, RailgunSlugStoppedByAWallEndsWithItsTrail)
{
    put_wall(12, 6);                                 // x 384..447: the slug, 64 px a
    put_wall(13, 6);                                 // frame, lands inside it at 428
    put_player_shot(0, SHOT_RAIL_SLUG, 1, 300, 200, 0, 0, 0, -1);
    int runs = 0, sparks = 0, ending_shown = 0;
    bool spent = false;
    while (shot_state[0] != SHOT_FREE && runs < 100) {
        run_player_shots(1);
        runs++;
        spent = spent || shot_state[0] == SHOT_SPENT;
        sparks = std::max(sparks, impact_effects());
        ending_shown += shot_state[0] == SHOT_ENDING && shot_frame[0] >= 0;
    }
    EXPECT_TRUE(spent);
    EXPECT_EQ(sparks, 1) << "railgun slug in a wall: impact sparks";
    EXPECT_EQ(ending_shown, 0) << "railgun slug in a wall: frames shown after its impact";
    EXPECT_EQ(shot_x[0], 416);                       // the face of the tile it landed in
    EXPECT_EQ(runs, 44) << "railgun slug in a wall: runs until its slot is freed";
}

// Each flying frame leaves a trail piece where the slug is, at its level and
// turned along its flight.
TEST_F(Shots, RailTrailPiecesTakeTheSlugsPlaceLevelAndAngle)
{
    put_player_shot(0, SHOT_RAIL_SLUG, 3, 300, 200, 0, 0, 100, -1);
    run_player_shots(2);                             // set-up and one flying frame
    int pieces = 0;
    for (int32_t s = SHOT_TRAIL_FIRST; s < SHOT_TRAIL_END; s++) {
        if (shot_state[s] == SHOT_FREE) continue;
        pieces++;
        EXPECT_EQ(shot_kind[s], SHOT_RAIL_TRAIL);
        EXPECT_EQ(shot_level[s], 3) << "trail piece's level";
        EXPECT_EQ(shot_angle[s], 100) << "trail piece's turn";
        EXPECT_EQ(shot_x[s], shot_x[0]) << "trail piece's place";
        EXPECT_EQ(shot_y[s], shot_y[0]) << "trail piece's place";
    }
    EXPECT_EQ(pieces, 1);
}

// A trail piece shows its slug's trail alpha through its picture, a third of
// it at level 1 and two thirds at level 2, and goes with it.
TEST_F(Shots, RailTrailPieceFollowsItsSlugsTrail)
{
    struct Row {
        int16_t level, trail_alpha;
        int32_t frame;       // -1: freed
        int16_t alpha;
    } rows[] = {
        {1, 255, 0, 85}, {2, 190, 0, 126}, {3, 189, 1, 189}, {3, 170, 1, 170},
        {3, 150, 2, 150}, {3, 130, 3, 130}, {3, 110, 4, 110}, {3, 109, 5, 109},
        {2, 1, 5, 0},    {1, 0, -1, 0},
    };
    for (const Row& r : rows) {
        SetUp();
        shot_state[0] = SHOT_ENDING;                 // the slug, holding its trail
        shot_kind[0] = SHOT_RAIL_SLUG;
        shot_trail_alpha[0] = r.trail_alpha;
        put_player_shot(50, SHOT_RAIL_TRAIL, r.level, 300, 200, 0, 0, 0, -1);
        run_shots(50, 51);
        EXPECT_EQ(shot_scale[50], 20 * r.level + 80) << "trail piece scale at level " << r.level;
        run_shots(50, 51);
        if (r.frame < 0) {
            EXPECT_EQ(shot_state[50], SHOT_FREE) << "trail piece at trail alpha 0";
            continue;
        }
        EXPECT_EQ(shot_frame[50], r.frame) << "trail piece at trail alpha " << r.trail_alpha;
        EXPECT_EQ(shot_alpha[50], r.alpha)
            << "trail piece level " << r.level << " at trail alpha " << r.trail_alpha;
    }
}

TEST_F(Shots, BladeHitsOnlyInTheFrameItsSwingArrives)
{
    struct { int32_t kind; int16_t start, end; int16_t facing; std::vector<int16_t> angles; } cases[] = {
        {SHOT_BLADE_LEFT, 896, 448, 0, {832, 768, 704, 640, 576, 512, 448}},
        {SHOT_BLADE_RIGHT, 640, 64, 3, {704, 768, 832, 896, 960, 0, 64}},
    };
    // The picture rises to 4 over four frames, holds four, then falls on even ages.
    const std::vector<int16_t> pictures = {1, 2, 3, 4, 4, 4, 4, 4, 4, 3, 3, 2, 2, 1, 1, -1};
    for (auto c : cases) {
        SetUp();
        player_facing = c.facing;
        put_player_shot(SHOT_BLADE_SLOT, c.kind, 1, blade_x, blade_y, 0, 0, 0, -1);
        run_shots(0, SHOT_PLAYER_END);
        EXPECT_EQ(shot_angle[SHOT_BLADE_SLOT], c.start);
        EXPECT_EQ(blade_direction, c.kind == SHOT_BLADE_LEFT ? -1 : 1);
        std::vector<int16_t> hit_angles, angles, shown;
        for (int f = 0; f < 40 && shot_state[SHOT_BLADE_SLOT] != SHOT_FREE; f++) {
            run_shots(0, SHOT_PLAYER_END);
            if (shot_state[SHOT_BLADE_SLOT] != SHOT_FREE && shot_hits_enabled[SHOT_BLADE_SLOT])
                hit_angles.push_back(shot_angle[SHOT_BLADE_SLOT]);
            if (angles.size() < c.angles.size()) angles.push_back(shot_angle[SHOT_BLADE_SLOT]);
            shown.push_back(blade_state);
        }
        EXPECT_EQ(hit_angles, std::vector<int16_t>{c.end});
        EXPECT_EQ(angles, c.angles) << "blade kind " << c.kind << ": swing by 64 a frame";
        EXPECT_EQ(shown, pictures) << "blade kind " << c.kind << ": pictures shown";
        EXPECT_EQ(shot_state[SHOT_BLADE_SLOT], SHOT_FREE);
        EXPECT_EQ(blade_state, -1);
        EXPECT_EQ(blade_direction, 0);
    }
}

TEST_F(Shots, MissilesFanOutInSevenPlacesAndTheMiddleOneHomesAtOnce)
{
    for (int i = 0; i < 7; i++) put_player_shot(i, SHOT_HOMING, 1, 300, 200, 0, 0, 0, -1);
    run_player_shots(1);
    for (int i = 0; i < 7; i++) EXPECT_EQ(shot_phase[i], i);
    EXPECT_EQ(missile_salvo_index, 0);
    run_player_shots(1);
    EXPECT_EQ(shot_size[3], 1);                      // locked: flies straight on
    EXPECT_EQ(shot_direction[3], 0);
    EXPECT_EQ(shot_direction[0], 36);                // toward +320 at up to 36 a frame
    EXPECT_EQ(shot_direction[1], 1024 - 36);         // toward -128
    EXPECT_EQ(shot_phase[0], 0);

    // A target noted by a dispatcher turns the locked missile toward it.
    note_shot_hit_point(3, shot_x[3], shot_y[3] + 300);
    run_player_shots(1);
    EXPECT_EQ(shot_direction[3], 14);                // base rate 6 x 1 + 8
    EXPECT_EQ(shot_seek_state[3], 1);                // noted afresh every frame
}

// Fan place 2 turns by up to 36 a frame toward -320 from its launch while
// faster than 5.142857 (four frames from 6.4), then toward +64, both
// negated for a leftward launch, and slows by 0.36 a frame; at 0.36 or less
// (frame 17) it homes: it speeds up by 0.8 a frame (past 9.6, unclamped),
// turns back toward its launch angle by 14 a frame and locks there.
TEST_F(Shots, MissileFansOutSlowsThenTurnsBackAndLocks)
{
    struct Row {
        int16_t launch;
        std::vector<int16_t> fan;   // directions over the first ten frames
    } rows[] = {
        {0, {988, 952, 916, 880, 916, 952, 988, 0, 36, 64}},
        {600, {636, 672, 708, 744, 708, 672, 636, 600, 564, 536}},
    };
    for (const Row& r : rows) {
        SetUp();
        missile_salvo_index = 2;
        put_player_shot(0, SHOT_HOMING, 1, 320, 200, 0, 0, r.launch, -1);
        run_player_shots(1);
        std::vector<int16_t> fan;
        for (int f = 1; f <= 10; f++) {
            run_player_shots(1);
            fan.push_back(shot_direction[0]);
            if (f == 2) {
                // Smoke 8 px behind it on even ages.
                const EffectRecord& smoke = effect_pool[EFFECT_LAYER_FIRST[1]];
                EXPECT_NEAR(smoke.x, shot_x[0] - 8 * cos_at(shot_direction[0]), 1e-9);
                EXPECT_NEAR(smoke.y, shot_y[0] - 8 * sin_at(shot_direction[0]), 1e-9);
            }
        }
        EXPECT_EQ(fan, r.fan) << "missile launched at " << r.launch << ": fan-out directions";
        run_player_shots(6);
        EXPECT_EQ(shot_phase[0], 2) << "missile launched at " << r.launch << " after 16 frames";
        run_player_shots(1);
        EXPECT_EQ(shot_phase[0], 3) << "missile launched at " << r.launch << " after 17 frames";
        run_player_shots(20);
        EXPECT_NEAR(shot_speed[0], 0.28 + 12 * 0.8, 1e-9) << "missile launched at " << r.launch;
        EXPECT_EQ(shot_direction[0], r.launch) << "missile launched at " << r.launch;
        EXPECT_EQ(shot_size[0], 1) << "missile launched at " << r.launch << ": locked";
    }
}

// Each fan place turns (by 4L + 32 a frame) toward its own offset from the
// launch angle while fast, the first four frames at every level, and then
// toward its slow offset until it homes; a launch straight down or up counts
// as leftward and takes the offsets negated.
TEST_F(Shots, EachFanPlaceTurnsTowardItsFastThenItsSlowOffset)
{
    struct Row {
        int16_t place, level, launch;
        int16_t fourth;   // direction after the fourth frame
        int16_t last;     // direction on the frame it starts homing
    } rows[] = {
        {0, 1, 0, 144, 168},     {1, 1, 0, 896, 832},     {2, 3, 0, 848, 64},
        {4, 1, 0, 64, 704},      {5, 1, 0, 880, 896},     {6, 1, 0, 144, 320},
        {0, 1, 256, 112, 88},    {0, 1, 768, 624, 600},   {0, 1, 255, 399, 423},
    };
    for (const Row& r : rows) {
        SetUp();
        missile_salvo_index = r.place;
        put_player_shot(0, SHOT_HOMING, r.level, 320, 200, 0, 0, r.launch, -1);
        run_player_shots(5);
        EXPECT_EQ(shot_direction[0], r.fourth)
            << "fan place " << r.place << " level " << r.level << " launched at " << r.launch
            << ": after four frames";
        for (int f = 0; f < 40 && shot_phase[0] != 3; f++) run_player_shots(1);
        EXPECT_EQ(shot_direction[0], r.last)
            << "fan place " << r.place << " level " << r.level << " launched at " << r.launch
            << ": when it starts homing";
    }
}

// From age 180 a locked missile's turn rate grows by R / 80 a frame up to 4R
// (R = 14 at level 1) while it has a target; without one it falls back to R.
TEST_F(Shots, LockedMissilesTurnRateGrowsFromAge180)
{
    missile_salvo_index = 3;
    put_player_shot(0, SHOT_HOMING, 1, 320, 100, 0, 0, 0, -1);
    run_player_shots(1);
    shot_size[0] = 1;                                // locked
    shot_age[0] = 178;
    std::vector<double> rates;
    for (int f = 0; f < 300; f++) {
        note_shot_hit_point(0, 320, 200);            // circling a target below
        run_player_shots(1);
        rates.push_back(shot_grow_step[0]);
    }
    ASSERT_EQ(shot_state[0], SHOT_ACTIVE);
    EXPECT_EQ(rates[1], 14) << "turn rate at age 179";
    EXPECT_NEAR(rates[2], 14 + 14 / 80.0, 1e-9) << "turn rate at age 180";
    EXPECT_NEAR(rates[101], 14 + 100 * 14 / 80.0, 1e-6) << "turn rate at age 279";
    EXPECT_EQ(rates[299], 56) << "turn rate at age 477";
    run_player_shots(1);                             // no target noted
    EXPECT_NEAR(shot_grow_step[0], 14 + 14 / 80.0, 1e-9) << "turn rate without a target";
}

// Of the points noted in one frame the missile keeps the nearest to itself.
TEST_F(Shots, NearestNotedTargetWins)
{
    struct Point { double x, y; };
    struct Row {
        Point missile;
        std::vector<Point> noted;
        Point kept;
    } rows[] = {
        {{0, 0}, {{100, 0}, {50, 0}, {70, 0}}, {50, 0}},
        // 50, 100 and 78 px away; then 100, 70 and 78 px away.
        {{200, 100}, {{230, 60}, {260, 180}, {150, 160}}, {230, 60}},
        {{200, 100}, {{260, 180}, {200, 30}, {150, 160}}, {200, 30}},
    };
    for (const Row& r : rows) {
        SetUp();
        put_player_shot(4, SHOT_HOMING, 1, r.missile.x, r.missile.y, 0, 0, 0, -1);
        shot_seek_state[4] = 1;
        for (const Point& p : r.noted) note_shot_hit_point(4, p.x, p.y);
        EXPECT_EQ(shot_target_x[4], r.kept.x) << "target kept by the missile at " << r.missile.x;
        EXPECT_EQ(shot_target_y[4], r.kept.y) << "target kept by the missile at " << r.missile.x;
        EXPECT_EQ(shot_seek_state[4], 2);
    }
}

TEST_F(Shots, LightningFollowsTheHeatAndStopsAtTheScreenEdge)
{
    aim_angle = 0;
    put_player_shot(0, SHOT_LIGHTNING, 1, gun_x, gun_y, 0, 0, 0, -1);
    for (int f = 0; f < 30; f++) {
        lightning_heat = LIGHTNING_HEAT_SHOT;
        run_player_shots(1);
    }
    EXPECT_EQ(shot_state[0], SHOT_ACTIVE);
    EXPECT_EQ(shot_damage[0], 29);                   // (5 + 54) / 2 at full strength
    EXPECT_LE(shot_x[0] + shot_beam_length[0], 640 + 96);
    EXPECT_GT(shot_x[0] + shot_beam_length[0] + 32, 640 + 96);
    EXPECT_GT(used_shot_slots(1, 48), 0);            // segments drawing the beam

    lightning_heat = 3;                              // alpha 24: weak but alive
    run_player_shots(1);
    EXPECT_EQ(shot_damage[0], 2);
    EXPECT_EQ(shot_state[0], SHOT_ACTIVE);
    lightning_heat = 2;                              // alpha 16 ends it
    run_player_shots(1);
    EXPECT_EQ(shot_state[0], SHOT_SPENT);
    run_player_shots(2);
    EXPECT_EQ(shot_state[0], SHOT_SPENT);
    run_player_shots(1);
    EXPECT_EQ(shot_state[0], SHOT_FREE) << "lightning freed on the third frame after it is spent";
}

TEST_F(Shots, LightningGrowsBy32AndSegmentsFlowAlongIt)
{
    aim_angle = 0;
    put_player_shot(0, SHOT_LIGHTNING, 1, gun_x, gun_y, 0, 0, 0, -1);
    lightning_heat = LIGHTNING_HEAT_SHOT;
    run_player_shots(1);
    EXPECT_EQ(shot_point_radius[0][0], 3);           // width (1 + 3) x 4, over 5
    EXPECT_EQ(shot_flash_scale[0], 4 * 1 + 68);
    EXPECT_EQ(shot_frame[0], 4) << "the beam's picture at its start";
    for (int f = 1; f <= 3; f++) {
        lightning_heat = LIGHTNING_HEAT_SHOT;
        run_player_shots(1);
        EXPECT_EQ(shot_beam_length[0], 32 * f) << "lightning length after " << f << " frames";
    }
    // Once the length stops at the screen edge, one segment a frame flows out
    // from 32 px, 32 px a frame, until it comes within 32 px of the end.
    for (int f = 0; f < 30; f++) {
        lightning_heat = LIGHTNING_HEAT_SHOT;
        run_player_shots(1);
    }
    EXPECT_EQ(shot_frame[0], 4) << "the beam's picture after 34 runs";
    double length = shot_beam_length[0];
    int expected = 1;                                // the newest, put at 32 px
    for (double d = 32; d < length - 32; d += 32) expected++;
    int segments = 0;
    for (int s = 1; s < SHOT_GUN_END; s++) {
        if (shot_state[s] == SHOT_FREE || shot_kind[s] != SHOT_LIGHTNING_SEGMENT) continue;
        segments++;
        double d = shot_x[s] - shot_x[0];
        EXPECT_EQ(std::fmod(d, 32), 0) << "segment at " << d << " px along the beam";
        EXPECT_GE(d, 32) << "segment at " << d << " px along the beam";
        EXPECT_LT(d, length - 32) << "segment at " << d << " px along a beam of " << length;
        EXPECT_EQ(shot_y[s], shot_y[0]);
        EXPECT_NEAR(shot_scale[s], 16 * 99.0 / 48, 1e-9);
    }
    EXPECT_EQ(segments, expected) << "segments along a beam of " << length;

    player_death_timer = 1;                          // the mech destroyed: the beam ends
    lightning_heat = LIGHTNING_HEAT_SHOT;
    run_player_shots(1);
    EXPECT_EQ(shot_state[0], SHOT_SPENT);
}

TEST_F(Shots, LightningIsCutByAWall)
{
    put_wall(15, 6);                                 // x 480..511
    put_player_shot(0, SHOT_LIGHTNING, 1, gun_x, gun_y, 0, 0, 0, -1);
    for (int f = 0; f < 20; f++) {
        lightning_heat = LIGHTNING_HEAT_SHOT;
        run_player_shots(1);
    }
    EXPECT_GE(shot_origin_x[0], 480);
    EXPECT_LT(shot_origin_x[0], 512);
}

// The enemies' wall-nozzle jet: 5.6 px a frame, its picture stepping every
// fifth age from 0; it passes through walls until it has run 96 px along
// either axis, and is freed when its picture reaches 8.
TEST_F(Shots, WallJetPassesWallsForItsFirst96PxAndLastsEightPictures)
{
    struct Row {
        const char* name;
        int16_t angle;
        double x, y;
        int column, row;   // the wall
        bool passes;
        int spent_at;      // the run that finds it in the wall
    } rows[] = {
        // Clear of the player at (320, 200).
        {"right, wall 56 px ahead", 0, 200, 340, 8, 10, true, -1},
        {"right, wall 120 px ahead", 0, 200, 340, 10, 10, false, 24},
        {"down, wall 60 px below", 256, 200, 100, 6, 5, true, -1},
        {"down, wall 124 px below", 256, 200, 100, 6, 7, false, 25},
    };
    for (const Row& r : rows) {
        SetUp();
        put_wall(r.column, r.row);
        alloc_shot_slot(SHOT_WALL_JET, r.x, r.y, r.angle, 1.0);
        int32_t s = SHOT_ENEMY_FIRST;
        int runs = 0, spent_at = -1;
        double last = 0;
        while (shot_state[s] != SHOT_FREE && runs < 100) {
            run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
            runs++;
            if (shot_state[s] == SHOT_ACTIVE) last = r.angle == 0 ? shot_x[s] : shot_y[s];
            if (shot_state[s] == SHOT_SPENT && spent_at < 0) {
                spent_at = runs;
                EXPECT_EQ(shot_hits_enabled[s], 0) << r.name;
            }
        }
        if (r.passes) {
            // Set-up, then 39 moves at ages 1..39; age 40 brings picture 8.
            EXPECT_EQ(spent_at, -1) << r.name << ": the jet stopped at the wall";
            EXPECT_EQ(runs, 41) << r.name << ": runs until the jet is freed";
            EXPECT_NEAR(last, (r.angle == 0 ? r.x : r.y) + 39 * 5.6, 1e-9) << r.name;
        } else {
            double face = r.angle == 0 ? 32 * r.column : 32 * r.row;
            EXPECT_GE(last, face - 5.6) << r.name << ": the jet stopped short of the wall";
            EXPECT_LT(last, face + 5.6) << r.name << ": the jet went into the wall";
            // Spent at picture 4 (ages 23, 24): pictures 5..8 come on the even ages 24..30.
            EXPECT_EQ(spent_at, r.spent_at) << r.name;
            EXPECT_EQ(runs, 31) << r.name << ": runs until the spent jet is freed";
        }
    }
}

// A jet turned off the axes meets walls once either axis has run 96 px either
// way: at angle 87 x has run 96.4 px after its 20th move (y 57), so a wall it
// is in then stops it on the next run, though its next move would take it out.
TEST_F(Shots, WallJetMeetsWallsOnceEitherAxisHasRun96Px)
{
    struct Row {
        int16_t angle;
        double x, y;
        int column, row;   // the wall: in it after move 20, out of it after move 21
    } rows[] = {
        {87, 125, 20, 6, 2}, {169, 20, 125, 2, 6},     // x, then y, runs 96 px first
        {425, 290, 20, 6, 2}, {855, 20, 290, 2, 6},    // the same leftward, upward
    };
    for (const Row& r : rows) {
        SetUp();
        put_wall(r.column, r.row);
        alloc_shot_slot(SHOT_WALL_JET, r.x, r.y, r.angle, 1.0);
        int32_t s = SHOT_ENEMY_FIRST;
        int runs = 0;
        do {
            run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
            runs++;
        } while (shot_state[s] == SHOT_ACTIVE && runs < 100);
        EXPECT_EQ(shot_state[s], SHOT_SPENT) << "jet at angle " << r.angle << " passed the wall";
        EXPECT_EQ(runs, 22) << "jet at angle " << r.angle << ": the run that stops it";
    }
}

TEST_F(Shots, WallJetHurtsThePlayerBy32AndIsGone)
{
    alloc_shot_slot(SHOT_WALL_JET, player_x - 10, player_y, 0, 1.0);
    int32_t s = SHOT_ENEMY_FIRST;
    for (int f = 0; f < 5 && shot_state[s] != SHOT_FREE; f++)
        run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 32);
    EXPECT_EQ(shot_state[s], SHOT_FREE);   // no flash to wait for
}

TEST_F(Shots, SlotsStartAtTheirDefaultsAndTheAreaClearsEveryOne)
{
    put_player_shot(5, SHOT_RIFLE, 2, 100, 100, 0, 0, 0, -1);
    EXPECT_EQ(shot_frame[5], 4) << "the first frame drawn before the kind's set-up";
    alloc_shot_slot(SHOT_WALL_JET, 1000, 1000, 0, 1.0);
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    EXPECT_EQ(shot_scale[SHOT_ENEMY_FIRST], 100) << "the jet is drawn at full size";
    shot_state[SHOT_SLOT_COUNT - 1] = SHOT_ACTIVE;
    clear_shots();
    for (int32_t s = 0; s < SHOT_SLOT_COUNT; s++) EXPECT_EQ(shot_state[s], SHOT_FREE) << s;
}

// The effects of a kind in a layer's slots.
static int effects_in_layer(int32_t kind, int layer)
{
    int n = 0;
    for (int e = EFFECT_LAYER_FIRST[layer]; e < EFFECT_LAYER_FIRST[layer + 1]; e++)
        n += effect_pool[e].state != 0 && effect_pool[e].kind == kind;
    return n;
}

TEST_F(Shots, ImpactsAndBlastCloudsAreDrawnOverTheObjects)
{
    put_player_shot(0, SHOT_RIFLE, 1, 300, 200, 0, 0, 0, -1);
    run_player_shots(1);
    shot_pending_state[0] = SHOT_PENDING_SPENT;
    run_player_shots(2);
    EXPECT_EQ(effects_in_layer(18, 1), 1);

    alloc_shot_slot(SHOT_ENEMY_BLAST, 1000, 1000, 0, 1.5);
    run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    EXPECT_EQ(shot_alpha[SHOT_ENEMY_FIRST], 192);
    ASSERT_EQ(effects_in_layer(27, 1), 1);
    for (const EffectRecord& e : effect_pool) {
        if (e.state != 0 && e.kind == 27) {
            EXPECT_DOUBLE_EQ(e.scale, 1.5);
        }
    }
}

TEST_F(Shots, EnemyShotsSpareARidingPlayerButReachOneJustOffScreen)
{
    struct { const char* what; int16_t ride; double x; bool hurt; } cases[] = {
        {"riding", 1, 320, false},
        {"20 px off the left edge", 0, -20, true},
        {"40 px off the left edge", 0, -40, false},
    };
    for (auto c : cases) {
        SetUp();
        ride_mode = c.ride;
        player_x = c.x;
        alloc_shot_slot(SHOT_ENEMY_BLAST, player_x, player_y, 0, 1.0);
        for (int f = 0; f < 3; f++) run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
        EXPECT_EQ(player_hp < PLAYER_HP_MAX, c.hurt) << c.what;
        ride_mode = 0;
    }
}

TEST_F(Shots, AnEnemyBlastHurtsByItsInnermostRingOverAnyCircle)
{
    // 30 px beside the legs: the legs and the body meet ring 2 (radius 24),
    // the head only ring 4; the innermost ring met gives 3/4 of 80.
    player_crouch = 0;
    player_land_timer = 0;
    player_bob = 0;
    alloc_shot_slot(SHOT_ENEMY_BLAST, player_x + 30, player_y + 21, 0, 1.0);
    for (int f = 0; f < 3; f++) run_shots(SHOT_ENEMY_FIRST, SHOT_SLOT_COUNT);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 60);
}

TEST_F(Shots, ABlastInsideAWallKeepsBurning)
{
    put_wall(12, 6);                                 // x 384..415, y 192..223
    put_player_shot(74, SHOT_PLAYER_BLAST, 1, 400, 208, 0, 0, 0, -1);
    run_player_shots(3);
    EXPECT_EQ(shot_state[74], SHOT_ACTIVE);
}

TEST_F(Shots, TheBulletShowsAfterItsFlashWhichStepsOnEvenAgesOnTheAimsSide)
{
    // Mirrored while the aim lies past straight down, up to straight up.
    struct { int16_t aim; double flash_dy; } cases[] = {
        {0, 3.0}, {512, -3.0}, {256, 3.0}, {257, -3.0}, {768, -3.0}, {769, 3.0},
    };
    for (auto c : cases) {
        SetUp();
        aim_angle = c.aim;
        put_player_shot(0, SHOT_RIFLE, 1, 300, 200, 0, 0, c.aim, -1);
        shot_flash_dy_raw[0] = 3.0;
        run_player_shots(1);
        EXPECT_EQ(shot_flash_dy[0], c.flash_dy) << "aim " << c.aim;
        EXPECT_EQ(shot_flash_frame[0], 0);
        EXPECT_EQ(shot_scale[0], 100);
        run_player_shots(1);
        EXPECT_EQ(shot_flash_frame[0], 1);
        EXPECT_EQ(shot_frame[0], 4) << "the bullet's picture while it flies";
        EXPECT_EQ(shot_scale[0], 100) << "only the flash shows for two frames";
        run_player_shots(1);
        EXPECT_EQ(shot_scale[0], 3 * 1 + 68);
    }
}

TEST_F(Shots, PelletSpeedsSpreadInTenthsFrom12Below15)
{
    double slowest = 100, fastest = 0;
    for (int i = 0; i < 200; i++) {
        put_player_shot(0, SHOT_PELLET, 1, 300, 200, 0, 0, 0, -1);
        run_player_shots(1);
        double speed = shot_speed[0];
        EXPECT_DOUBLE_EQ(speed * 10, std::round(speed * 10)) << "a whole number of tenths";
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
    }
    EXPECT_DOUBLE_EQ(slowest, 12.0);
    EXPECT_DOUBLE_EQ(fastest, 14.9);
}
