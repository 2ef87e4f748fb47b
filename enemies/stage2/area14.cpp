// The buildings that line area 14: each one collapses when the player passes
// it at a set distance, throws debris and releases a standard enemy from the
// ruins. A building cannot be shot and is never culled; its ruin stays.
//
// Fields used:
//   phase      the building's variant (the map's spawn parameter)
//   counter_a  the standard kind it releases
//   frame      0 large, 1 small; + 2 once ruined
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/objects.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int16_t STATE_RUIN = 4;
constexpr int32_t KIND_HEAVY = 14;             // released by the large buildings
constexpr double TRIGGER_NEAR = 320.0;         // the player must be past this distance
constexpr double TRIGGER_FAR = 352.0;          // ... and not yet past this one
constexpr double DEBRIS_FROM_LARGE = 85.0;
constexpr double DEBRIS_FROM_SMALL = 50.0;
constexpr double RELEASE_VY = -6.4;

// The standard kind that a variant releases: variants 2-3 kind 3, 4-5 kind 8,
// any other kind 14.
static int32_t released_kind(int32_t variant)
{
    if (variant == 2 || variant == 3) return 3;
    if (variant == 4 || variant == 5) return 8;
    return KIND_HEAVY;
}

static void set_up_building(ObjectRecord* o)
{
    int32_t variant = o->frame;
    o->state = STATE_ACTIVE;
    o->phase = variant;
    o->counter_a = released_kind(variant);
    o->hit_mode = HIT_NEITHER;
    o->frame = variant > 1 ? 1 : 0;
    o->view_margin = 144.0;
    o->cull_margin = -1.0;
    o->x += 128.0;
    o->y += 64.0;
    if (variant == 0 || variant == 1) o->y += 32.0;
}

// An even variant falls when the player is 320-352 px to its right, an odd
// one when the player is as far to its left. The wreck stands in for a
// destroyed player.
static bool player_in_trigger_band(const ObjectRecord* o)
{
    double px = (player_death_timer != 0 ? player_wreck_x : player_x) + player_hit_dx[0];
    double circle_x = player_hit_circle_x(0);
    if ((o->phase & 1) == 0) return px - o->x > TRIGGER_NEAR && circle_x - o->x < TRIGGER_FAR;
    return o->x - px > TRIGGER_NEAR && o->x - circle_x < TRIGGER_FAR;
}

// A group of bouncing pieces thrown upward from points around the centre,
// each nearer than the one before when the distance shrinks.
static void throw_pieces(const ObjectRecord* o, int32_t kind, int32_t count, double* distance,
                         double shrink, int32_t base_speed)
{
    for (int32_t i = 0; i < count; i++) {
        *distance *= shrink;
        int32_t angle = 576 + game_rand() % 385;
        int32_t speed = base_speed + game_rand() % 3;
        int32_t rotation = game_rand() % 1024;
        int32_t variant = 2 + game_rand() % 2;
        double x = o->x + *distance * cos_at(angle);
        double y = o->y + *distance * sin_at(angle);
        spawn_effect_at_frame(kind, variant, x, y, speed, angle, rotation);
    }
}

static void collapse_building(ObjectRecord* o)
{
    burst_explosion_medium(1, o->x, o->y);
    burst_explosion_alt_large(1, o->x, o->y);
    double distance = o->frame == 0 ? DEBRIS_FROM_LARGE : DEBRIS_FROM_SMALL;
    throw_pieces(o, 23, 5, &distance, 1.0, 9);
    throw_pieces(o, 22, 4, &distance, 0.75, 7);
    throw_pieces(o, 24, 6, &distance, 0.75, 5);

    // The enemy jumps out of the ruins and does not walk until it lands.
    int32_t layer = o->counter_a == KIND_HEAVY ? 2 : 1;
    ObjectRecord* enemy = spawn_object(o->counter_a + SPAWN_CODES_PER_LAYER * layer, 0, -1, -1,
                                       0, 0, 0, 0, 0, 0, 0, 0, o->x, o->y);
    if (enemy) {
        enemy->airborne = 1;
        enemy->vy = RELEASE_VY;
        enemy->on_floor = 1;
    }
    o->frame += 2;
    o->state = STATE_RUIN;
    request_se(SE_ENEMY_DEATH1);
}

void enemy_area14_kind24(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW:
        set_up_building(record);
        break;
    case STATE_ACTIVE:
        if (player_in_trigger_band(record)) record->state = STATE_DYING;
        break;
    case STATE_DYING:
        collapse_building(record);
        break;
    }
}
