/*
 * Shared set-up for the press tests. Each test gets a fresh hazard world set to area 31, standard
 * set 2, cleared indicators, no trapped message and a random seed of 1, with the difficulty put
 * back to 1 at both ends. The helpers count live indicators and bullets by kind and fetch parts
 * through an object's index lists.
 */
#include "stage3_press/press_fixture.h"

#include <cstring>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "support/hazards_world.h"

void reset_press_world()
{
    // Leaves the difficulty untouched so a test can set it before resetting mid-test.
    reset_hazard_world(40, 20);
    area_number = 31;
    standard_set = 2;
    memset(info_indicators, 0, sizeof info_indicators);
    trapped_text_progress = -64;   // no trapped message shown
    // A fixed seed makes any random-driven behaviour repeat from run to run.
    game_srand(1);
}

void PressWorks::SetUp()
{
    reset_press_world();
    // Set after the reset, since reset_press_world keeps whatever difficulty it finds.
    difficulty = 1;
}

void PressWorks::TearDown()
{
    reset_hazard_world(40, 10);
    memset(info_indicators, 0, sizeof info_indicators);
    // Restored so a test that changed the difficulty cannot leak it into the next one.
    difficulty = 1;
}

void clear_sounds()
{
    // Zeroing the cooldowns as well lets an immediate repeat request be counted.
    for (int i = 0; i < SE_SLOT_COUNT; i++) se_requests[i] = se_cooldowns[i] = 0;
}

int32_t count_indicators(int32_t kind)
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == kind) n++;
    return n;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

static PartRecord* listed(const int16_t* list, int16_t count, int32_t position)
{
    // A position past the count, or a negative entry in the list, gives null instead of a part.
    if (position >= count || list[position] < 0) return nullptr;
    return &part_pool[list[position]];
}

PartRecord* list_a_part(const ObjectRecord* o, int32_t position)
{
    return listed(o->list_a, o->list_a_count, position);
}

PartRecord* list_b_part(const ObjectRecord* o, int32_t position)
{
    return listed(o->list_b, o->list_b_count, position);
}

std::vector<int32_t> every(int32_t first, int32_t step, int32_t end)
{
    std::vector<int32_t> frames;
    // The end is exclusive: every(1, 4, 30) gives 1, 5, ..., 29.
    for (int32_t f = first; f < end; f += step) frames.push_back(f);
    return frames;
}
