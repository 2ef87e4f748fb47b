/*
 * Fixture set-up and helpers for the flyer tests: each test starts from a reset hazard world with
 * the player placed and missiles cleared. Flyers are spawned under a chosen set and run through
 * the real update path, with helpers to find parts and count bullets.
 */
#include "standard_flyers/flyers_fixture.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/aim.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

void Flyers::SetUp()
{
    reset_hazard_world(40, 10);
    place_player(PLAYER_AT_X, PLAYER_AT_Y);
    clear_missile_pool();
    aim_angle = 0;
}

void Flyers::TearDown() { reset_hazard_world(40, 10); }

// The set is written to standard_set before spawning, so the spawn and its first frame take that
// set's behaviour.
ObjectRecord* launch_flyer(int32_t set, int32_t kind, int32_t slot, double x, double y,
                           int16_t parameter)
{
    standard_set = (int16_t)set;
    ObjectRecord* o = spawn_at(slot, kind, x, y, parameter);
    run_object(o, 1);
    return o;
}

PartRecord* part_a(ObjectRecord* o, int32_t position) { return part_in_list(o, false, position); }

PartRecord* part_b(ObjectRecord* o, int32_t position) { return part_in_list(o, true, position); }

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

// Alerting is skipped once the object is no longer active, so a dying flyer keeps dying.
void run_alerted(ObjectRecord* o, int32_t frames)
{
    for (int32_t i = 0; i < frames; i++) {
        if (o->state == STATE_ACTIVE) alert_to_player(o);
        update_object(o, o->slot);
    }
}

int16_t angle_from_player(const ObjectRecord* o)
{
    return angle_to(player_hit_circle_x(0), player_hit_circle_y(0), o->x, o->y);
}

// Unaware means the player sits at (1200, 100), out of the flyer's sight.
ObjectRecord* dashing_flyer(int32_t set, int32_t kind, bool alerted, double speed)
{
    reset_hazard_world(40, 10);
    place_player(alerted ? PLAYER_AT_X : 1200, alerted ? PLAYER_AT_Y : 100);
    ObjectRecord* d = launch_flyer(set, kind, 201, 330, 80);
    d->push_out = 0;
    d->step = 2;
    d->phase = 0;
    d->aux_d0 = speed;
    if (alerted) run_alerted(d, 1);
    else run_object(d, 1);
    return d;
}

// Reseeding after the draw makes the flyer's set-up repeat that same draw.
double seeded_formation_speed(uint32_t seed)
{
    game_srand(seed);
    double drawn = game_rand() % 3 + 5;
    game_srand(seed);
    return drawn;
}
