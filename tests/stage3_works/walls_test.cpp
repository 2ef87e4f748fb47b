// Area 26's bursting wall pieces: the move into the reserved top of layer 3,
// the bands that break them, the break and the enemies they let out.
#include "stage3_works/works_fixture.h"

#include <vector>

#include "core/map.h"
#include "core/progress.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t KIND_WALL = 28;
constexpr int32_t KIND_WIDE = 29;
constexpr int32_t WALL_RESERVED = 568;
constexpr int32_t WALL_COL = 10, WALL_ROW = 10;
constexpr double WALL_X = 336.0, WALL_Y = 336.0;

static void put_player_circle_at(double x)
{
    place_player(x, 200.0);
    place_player(2 * x - player_hit_circle_x(0), 200.0);
}

// A piece already in the reserved top, set up.
static ObjectRecord* wall_piece(int32_t kind, int16_t variant)
{
    return set_up_at(kind, WALL_X, WALL_Y, variant, WALL_RESERVED, WALL_COL, WALL_ROW);
}

struct Spawned {
    int32_t layer;
    int32_t kind;
    int16_t dir_y;
};

static std::vector<Spawned> spawned_enemies()
{
    std::vector<Spawned> out;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[3]; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_FREE) continue;
        out.push_back({s < OBJECT_LAYER_FIRST[2] ? 1 : 2, o.kind, o.push_out});
        EXPECT_EQ(o.map_flag, 1) << "slot " << s;
        EXPECT_EQ(o.counted, 0) << "slot " << s;
        EXPECT_EQ(o.dir_x, 0) << "slot " << s;
    }
    return out;
}

TEST_F(Works, MapPlacedPieceMovesIntoTheReservedTop)
{
    ObjectRecord* placed = set_up_at(KIND_WALL, WALL_X, WALL_Y, 3, WORKS_SLOT, WALL_COL, WALL_ROW);
    EXPECT_EQ(placed->state, STATE_FREE);
    ObjectRecord* copy = first_object(KIND_WALL, WALL_RESERVED, 600);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->frame, 3);
    EXPECT_EQ(copy->column, WALL_COL);
    EXPECT_DOUBLE_EQ(copy->x, WALL_X);
    update_object(copy, copy->slot);
    EXPECT_EQ(copy->state, STATE_ACTIVE);
    EXPECT_EQ(copy->phase, 3);
    EXPECT_EQ(copy->counter_b, -2);
    EXPECT_EQ(copy->frame, -1);
    EXPECT_EQ(map_collision[WALL_ROW][WALL_COL], 1);

    // A negative variant takes a fixed slot and counts as variant 0.
    set_up_at(KIND_WIDE, WALL_X, WALL_Y, -2, WORKS_SLOT + 1, WALL_COL, WALL_ROW);
    EXPECT_EQ(object_pool[WALL_RESERVED + 2].kind, KIND_WIDE);
    EXPECT_EQ(object_pool[WALL_RESERVED + 2].frame, 0);
}

struct BandCase {
    int16_t variant;
    double dx;
    bool breaks;
};

TEST_F(Works, PlayerBandsBreakThePieces)
{
    // Variants 0-3 burst for the player 304-336 px away (exclusive), 4-7 for
    // 240-272; 0, 1, 4 and 5 on the right, 2, 3, 6 and 7 on the left.
    const BandCase cases[] = {
        {0, 304.0, false}, {0, 305.0, true},  {0, 320.0, true},   {1, 335.0, true},
        {1, 336.0, false}, {2, -305.0, true}, {2, -304.0, false}, {3, -336.0, false},
        {3, 320.0, false}, {4, 240.0, false}, {4, 241.0, true},   {5, 271.0, true},
        {5, 272.0, false}, {5, 320.0, false}, {6, -256.0, true},  {7, -271.0, true},
        {7, 256.0, false},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.dx);
        ObjectRecord* w = wall_piece(KIND_WALL, c.variant);
        put_player_circle_at(WALL_X + c.dx);
        run_object(w, 1);
        EXPECT_EQ(w->step != 0, c.breaks);
        w->state = STATE_FREE;
        update_object(w, w->slot);
    }
}

TEST_F(Works, BreakOpensTheWallAndWakesTheArea)
{
    for (int32_t r = 8; r <= 12; r++)
        for (int32_t c = 7; c <= 13; c++) map_main_layer[r][c] = 5;
    ObjectRecord* w = wall_piece(KIND_WIDE, 9);   // odd far variant: bursts at once
    run_object(w, 1);
    EXPECT_EQ(w->step, 1);
    EXPECT_EQ(w->frame, 1);
    EXPECT_EQ(event_area_hit, 1);
    EXPECT_EQ(shake_length, 5);
    for (int32_t c = 8; c <= 12; c++) {
        EXPECT_EQ(map_main_layer[WALL_ROW][c], -1);
        EXPECT_EQ(map_main_layer[WALL_ROW + 1][c], -1);
        EXPECT_EQ(map_main_layer[WALL_ROW - 1][c], 5);
    }
    EXPECT_EQ(map_main_layer[WALL_ROW][7], 5);
    EXPECT_EQ(map_collision[WALL_ROW][WALL_COL], 1);  // its own cell stays solid

    // The narrow wall opens three columns; an even variant, the row above
    // its own and its own.
    w->state = STATE_FREE;
    update_object(w, w->slot);
    for (int32_t r = 8; r <= 12; r++)
        for (int32_t c = 7; c <= 13; c++) map_main_layer[r][c] = 5;
    ObjectRecord* narrow = wall_piece(KIND_WALL, 8);
    run_object(narrow, 1);
    ASSERT_EQ(narrow->step, 1);
    for (int32_t c = 8; c <= 12; c++) {
        bool opened = c >= 9 && c <= 11;
        SCOPED_TRACE(c);
        EXPECT_EQ(map_main_layer[WALL_ROW - 1][c], opened ? -1 : 5);
        EXPECT_EQ(map_main_layer[WALL_ROW][c], opened ? -1 : 5);
        EXPECT_EQ(map_main_layer[WALL_ROW + 1][c], 5);
    }
}

struct ReleaseCase {
    int32_t kind;
    int16_t variant;
    std::vector<Spawned> expected;
};

// Releases come on the second frame after the break and every 32 frames.
TEST_F(Works, BrokenPiecesReleaseTheirEnemiesEvery32Frames)
{
    const ReleaseCase cases[] = {
        {KIND_WALL, 8, {{2, 6, 2}, {2, 4, 2}, {2, 6, 2}, {2, 4, 2}, {2, 6, 2}, {2, 4, 2}}},
        {KIND_WIDE, 1, {{2, 3, -2}, {1, 9, -2}, {2, 3, -2}}},
        {KIND_WIDE, 9, {{1, 9, -2}}},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.variant);
        for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[3]; s++) object_pool[s].state = STATE_FREE;
        ObjectRecord* w = wall_piece(c.kind, c.variant);
        put_player_circle_at(WALL_X + 320.0);
        run_object(w, 1);
        ASSERT_EQ(w->step, 1);
        std::vector<int32_t> released;
        for (int32_t f = 1; f <= 32 * 7; f++) {
            const size_t before = spawned_enemies().size();
            run_object(w, 1);
            if (spawned_enemies().size() > before) released.push_back(f);
        }
        std::vector<int32_t> beats;
        for (size_t n = 0; n < c.expected.size(); n++) beats.push_back(1 + 32 * (int32_t)n);
        EXPECT_EQ(released, beats);
        std::vector<Spawned> got = spawned_enemies();
        ASSERT_EQ(got.size(), c.expected.size());
        const std::vector<Spawned>& want = c.expected;
        // Slots are taken in order in each layer; compare layer by layer.
        for (int32_t layer = 1; layer <= 2; layer++) {
            std::vector<Spawned> a, b;
            for (const Spawned& s : got) if (s.layer == layer) a.push_back(s);
            for (const Spawned& s : want) if (s.layer == layer) b.push_back(s);
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); i++) {
                EXPECT_EQ(a[i].kind, b[i].kind) << i;
                EXPECT_EQ(a[i].dir_y, b[i].dir_y) << i;
            }
        }
        w->state = STATE_FREE;
        update_object(w, w->slot);
    }
}

TEST_F(Works, EvenFarWidePieceWaits48Frames)
{
    ObjectRecord* w = wall_piece(KIND_WIDE, 8);   // set up on its tick 0
    run_object(w, 47);
    EXPECT_EQ(w->step, 0);
    run_object(w, 1);   // its tick 48
    EXPECT_EQ(w->step, 1);
}

TEST_F(Works, ReleasesAfterTheClearYieldNothing)
{
    ObjectRecord* w = wall_piece(KIND_WALL, 8);
    area_cleared = 1;
    run_object(w, 32 * 7);
    EXPECT_EQ(w->counter_c, 6);            // the releases were counted all the same
    EXPECT_EQ(w->step, 2 + 5 * 32);        // and the count stops with the last
    EXPECT_TRUE(spawned_enemies().empty());
}
