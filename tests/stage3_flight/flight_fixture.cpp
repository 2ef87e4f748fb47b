/*
 * Builds the flight world each test starts from and gives tests helpers to place the player, spawn
 * and set up area objects, look up their parts, and count or run enemy bullets and missiles. SetUp
 * resets the hazard world and then sets the area, view, scroll limits, wave and flight mode before
 * placing the player. Seeding the random generator with 1 makes each test's random draws repeat
 * from run to run.
 */
#include "stage3_flight/flight_fixture.h"

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

void Flight::SetUp()
{
    reset_hazard_world(80, 16);
    area_number = 25;
    standard_set = 2;
    difficulty = 1;
    view_offset_x = -VIEW_LEFT;
    view_offset_y = 0.0;
    scroll_limit_top = 0;
    scroll_limit_bottom = 400;
    spawn_wave = 2;
    flight_mode = 1;
    area_scratch_a[0] = area_scratch_a[1] = 0.0;
    area_event_state = -1;
    player_vx = player_vy = 0.0;
    clear_missile_pool();
    put_player_circle(1300.0, 200.0);
    game_srand(1);
}

void Flight::TearDown()
{
    reset_hazard_world(40, 10);
    clear_missile_pool();
}

ObjectRecord* launch(int32_t kind, double x, double y, int16_t parameter, int32_t slot)
{
    // The object's first update runs at once, so callers get it already set up.
    ObjectRecord* o = spawn_at(slot, kind, x, y, parameter);
    update_object(o, slot);
    return o;
}

void put_player_circle(double x, double y)
{
    place_player(x, y);
    // Places once to learn where the circle lands, then places again offset by that miss. Placed
    // at 1300 with the circle at 1310, the player moves to 1290, so the circle lands on 1300 if
    // its offset stays fixed.
    place_player(2 * x - player_hit_circle_x(0), 2 * y - player_hit_circle_y(0));
}

static PartRecord* listed(const int16_t* list, int16_t count, int32_t position)
{
    // A position at or past the count, or a negative list entry, yields null.
    if (position >= count || list[position] < 0) return nullptr;
    return &part_pool[list[position]];
}

PartRecord* part_a(ObjectRecord* o, int32_t position)
{
    return listed(o->list_a, o->list_a_count, position);
}

PartRecord* part_b(ObjectRecord* o, int32_t position)
{
    return listed(o->list_b, o->list_b_count, position);
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    // A state of 0 marks a free pool entry.
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

EnemyBulletRecord* first_bullet(int32_t kind)
{
    for (EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) return &b;
    return nullptr;
}

int32_t count_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != 0) n++;
    return n;
}

void run_bullets() { update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE); }

std::vector<int32_t> every(int32_t first, int32_t step, int32_t end)
{
    std::vector<int32_t> frames;
    // The end is excluded: every(5, 5, 20) gives 5, 10, 15, and first >= end gives an empty list.
    for (int32_t f = first; f < end; f += step) frames.push_back(f);
    return frames;
}
