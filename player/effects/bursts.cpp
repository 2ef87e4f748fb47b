// The nine explosion bursts. Each is one recipe run through the same stages:
// outer flames, inner flames, the blast, debris, burning fragments thrown
// into the enemy-bullet pool, and the sound. The random draws are made in
// that order, so a play's explosions repeat exactly.
#include "player/effects/bursts.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"

constexpr int32_t BURST_FRAGMENTS_MAX = 5;
constexpr int32_t BURST_FRAGMENT_SPREAD = 33;   // r = rand() % 33 per fragment
constexpr int32_t BURST_GIVEN_LAYER = -1;       // the layer the caller passes

// How debris is thrown: never, with the debris flag, or always.
enum BurstDebris : uint8_t { DEBRIS_NONE, DEBRIS_BY_FLAG, DEBRIS_ALWAYS };

struct BurstRecipe {
    // Flames: kinds given as 100 + k (decelerating). Both rings draw their
    // distance below flame_distance (the inner one halves it); the outer
    // speeds are (rand() % span + base) / 10, the inner ones / 20.
    int32_t outer_count, outer_kind;
    int32_t inner_count, inner_kind;
    int32_t flame_distance, flame_span, flame_base;
    int32_t flame_layer;          // 1, or BURST_GIVEN_LAYER
    // The blast.
    int32_t blast_kind, blast_layer;
    bool blast_random_rotation;
    // Debris: kind first_kind + rand() % kinds, x spread +-spread_x, y +-20,
    // speed (rand() % span + base) / divisor.
    BurstDebris debris;
    int32_t debris_count, debris_first_kind, debris_kinds, debris_spread_x;
    int32_t debris_span, debris_base;
    double debris_divisor;
    int32_t debris_layer;
    // Fragments: which of the five fan angles are thrown, at what speed.
    int32_t fragment_bullet_kind;
    bool fragments[BURST_FRAGMENTS_MAX];
    double fragment_speeds[BURST_FRAGMENTS_MAX];
    bool fragments_need_open_area; // none are thrown once the area is cleared
    bool fragments_back_on_layer0; // given layer 0: thrown with the speed negated
    int32_t sound;
};

// The fan of fragment directions: 624 - r, 688 - r, 752 + r, 816 + r, 880 + r.
static const int32_t FRAGMENT_BASE[BURST_FRAGMENTS_MAX] = {624, 688, 752, 816, 880};
static const int32_t FRAGMENT_SIGN[BURST_FRAGMENTS_MAX] = {-1, -1, 1, 1, 1};

static const BurstRecipe PLAYER_RECIPE = {
    6, 103, 3, 102, 14, 24, 48, 1,
    1, 1, true,
    DEBRIS_ALWAYS, 8, 106, 2, 20, 18, 36, 24.0, 1,
    15, {true, true, true, true, true}, {6.4, 6.4, 6.4, 6.4, 6.4}, false, false, SE_PLAYER_DEATH,
};

static const BurstRecipe LARGE_RECIPE = {
    6, 101, 4, 101, 16, 40, 80, BURST_GIVEN_LAYER,
    0, BURST_GIVEN_LAYER, false,
    DEBRIS_BY_FLAG, 10, 105, 3, 60, 32, 64, 12.0, BURST_GIVEN_LAYER,
    15, {true, true, true, true, true}, {9.8, 9.8, 9.8, 9.8, 9.8}, false, true, SE_ENEMY_DEATH0,
};

static const BurstRecipe MEDIUM_RECIPE = {
    6, 102, 3, 101, 12, 30, 60, 1,
    1, 1, true,
    DEBRIS_BY_FLAG, 8, 105, 3, 40, 24, 48, 12.0, 1,
    15, {true, true, false, true, true}, {9.2, 9.2, 9.2, 9.2, 9.2}, false, false, SE_ENEMY_DEATH1,
};

static const BurstRecipe HEAVY_RECIPE = {
    6, 103, 3, 102, 14, 24, 48, 1,
    1, 1, true,
    DEBRIS_ALWAYS, 8, 106, 2, 20, 18, 36, 24.0, 1,
    15, {true, false, true, false, true}, {8.6, 8.6, 8.6, 8.6, 8.6}, false, false, SE_ENEMY_DEATH2,
};

static const BurstRecipe SMALL_RECIPE = {
    3, 103, 2, 102, 8, 18, 36, 1,
    2, 1, true,
    DEBRIS_BY_FLAG, 6, 106, 2, 20, 18, 36, 12.0, 1,
    15, {true, false, false, false, true}, {8.0, 8.0, 8.0, 8.0, 8.0}, false, false, SE_ENEMY_DEATH2,
};

static const BurstRecipe TINY_RECIPE = {
    3, 103, 2, 103, 3, 16, 32, 1,
    3, 1, true,
    DEBRIS_NONE, 0, 106, 2, 20, 18, 36, 12.0, 1,
    15, {false, false, false, false, false}, {0, 0, 0, 0, 0}, false, false, SE_ENEMY_DEATH2,
};

static const BurstRecipe ALT_LARGE_RECIPE = {
    6, 111, 4, 111, 16, 40, 80, 1,
    10, 1, false,
    DEBRIS_BY_FLAG, 10, 105, 3, 60, 32, 64, 12.0, 1,
    14, {true, true, true, true, true}, {9.2, 8.0, 9.2, 8.0, 9.2}, true, false, SE_WALL_BREAK0,
};

static const BurstRecipe ALT_MEDIUM_RECIPE = {
    6, 112, 3, 111, 12, 30, 60, BURST_GIVEN_LAYER,
    11, BURST_GIVEN_LAYER, true,
    DEBRIS_BY_FLAG, 8, 105, 3, 40, 24, 48, 12.0, BURST_GIVEN_LAYER,
    14, {true, true, false, true, true}, {8.0, 7.6, 0, 8.0, 7.6}, true, false, SE_WALL_BREAK1,
};

static const BurstRecipe ALT_SMALL_RECIPE = {
    3, 112, 2, 112, 8, 18, 36, BURST_GIVEN_LAYER,
    12, 1, true,
    DEBRIS_BY_FLAG, 6, 106, 2, 20, 18, 36, 12.0, BURST_GIVEN_LAYER,
    14, {true, false, false, false, true}, {7.2, 7.2, 7.2, 7.2, 7.2}, true, false, SE_WALL_BREAK2,
};

// One ring of flames, each thrown outward along the direction of its offset.
static void throw_flames(int32_t count, int32_t kind, int32_t layer, int32_t distance,
                         int32_t span, int32_t base, bool inner, double x, double y)
{
    for (int32_t i = 0; i < count; i++) {
        int32_t d = game_rand() % distance;
        if (inner) d /= 2;
        int32_t a = game_rand() % 1024;
        double speed = (game_rand() % span + base) / (inner ? 20.0 : 10.0);
        int32_t rotation = game_rand() % 1024;
        spawn_effect(kind, layer, x + d * cos_at(a), y + d * sin_at(a), speed, a, rotation,
                     1.0);
    }
}

static void throw_debris(const BurstRecipe& b, int32_t layer, double x, double y)
{
    for (int32_t i = 0; i < b.debris_count; i++) {
        int32_t kind = b.debris_first_kind + game_rand() % b.debris_kinds;
        int32_t rotation = game_rand() % 1024;
        int32_t angle = game_rand() % 257 + 640;   // upward, up-left to up-right
        double dx = game_rand() % (2 * b.debris_spread_x + 1) - b.debris_spread_x;
        double dy = game_rand() % 41 - 20;
        double speed = (game_rand() % b.debris_span + b.debris_base) / b.debris_divisor;
        spawn_effect(kind, layer, x + dx, y + dy, speed, angle, rotation, 1.0);
    }
}

// Burning fragments in a fan of upward directions. A fragment is set up as
// spawn_bullet sets up any bullet, with its speed as given (no difficulty
// scaling) and no refusal: owner slot 0 searches the lower half first, and
// one that finds no free slot is left out.
static void throw_fragments(const BurstRecipe& b, double speed_sign, double x, double y)
{
    for (int32_t i = 0; i < BURST_FRAGMENTS_MAX; i++) {
        if (!b.fragments[i]) continue;
        if (b.fragments_need_open_area && area_cleared == 1) continue;
        int32_t r = game_rand() % BURST_FRAGMENT_SPREAD;
        int32_t angle = FRAGMENT_BASE[i] + FRAGMENT_SIGN[i] * r;
        spawn_bullet(b.fragment_bullet_kind, 0, BULLET_GIVEN_SPEED, BULLET_EVEN_WHEN_CLEARED,
                     BULLET_ARMED, 0, x, y, speed_sign * b.fragment_speeds[i], angle, -1.0);
    }
}

static void run_burst(const BurstRecipe& b, int32_t given_layer, uint8_t debris, double x,
                      double y)
{
    if (given_layer != 1 && given_layer != 2) given_layer = 0;
    auto layer_of = [given_layer](int32_t layer) {
        return layer == BURST_GIVEN_LAYER ? given_layer : layer;
    };
    int32_t flame_layer = layer_of(b.flame_layer);
    throw_flames(b.outer_count, b.outer_kind, flame_layer, b.flame_distance, b.flame_span,
                 b.flame_base, false, x, y);
    throw_flames(b.inner_count, b.inner_kind, flame_layer, b.flame_distance, b.flame_span,
                 b.flame_base, true, x, y);
    int32_t rotation = b.blast_random_rotation ? game_rand() % 1024 : 0;
    spawn_effect(b.blast_kind, layer_of(b.blast_layer), x, y, 0.0, 0, rotation, 1.0);
    if (b.debris == DEBRIS_ALWAYS || (b.debris == DEBRIS_BY_FLAG && debris == 1))
        throw_debris(b, layer_of(b.debris_layer), x, y);
    // A negative speed only lays the fragment's trail on effect layer 0.
    double sign = (b.fragments_back_on_layer0 && given_layer == 0) ? -1.0 : 1.0;
    throw_fragments(b, sign, x, y);
    request_se(b.sound);
}

void burst_player_explosion(double x, double y) { run_burst(PLAYER_RECIPE, 1, 1, x, y); }

void burst_explosion_large(int32_t layer, uint8_t debris, double x, double y)
{
    run_burst(LARGE_RECIPE, layer, debris, x, y);
}

void burst_explosion_medium(uint8_t debris, double x, double y)
{
    run_burst(MEDIUM_RECIPE, 1, debris, x, y);
}

void burst_explosion_heavy(double x, double y) { run_burst(HEAVY_RECIPE, 1, 1, x, y); }

void burst_explosion(uint8_t debris, double x, double y)
{
    run_burst(SMALL_RECIPE, 1, debris, x, y);
}

void burst_explosion_tiny(double x, double y) { run_burst(TINY_RECIPE, 1, 0, x, y); }

void burst_explosion_alt_large(uint8_t debris, double x, double y)
{
    if (area_number == 19) {
        // The same burst with the second wall-break sound.
        BurstRecipe recipe = ALT_LARGE_RECIPE;
        recipe.sound = SE_WALL_BREAK1;
        run_burst(recipe, 1, debris, x, y);
        return;
    }
    run_burst(ALT_LARGE_RECIPE, 1, debris, x, y);
}

void burst_explosion_alt_medium(int32_t layer, uint8_t debris, double x, double y)
{
    run_burst(ALT_MEDIUM_RECIPE, layer, debris, x, y);
}

void burst_explosion_alt_small(int32_t layer, uint8_t debris, double x, double y)
{
    run_burst(ALT_SMALL_RECIPE, layer, debris, x, y);
}
