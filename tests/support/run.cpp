/*
 * Runs single objects or whole world frames for tests and tallies the sound requests each frame
 * raises. se_counts holds the tally: count_sound_requests adds to it at the end of every
 * run_world_frame, se_request_count reads it, and reset_sound_counts zeros it.
 */
#include "support/run.h"

#include "core/bullets.h"
#include "front/sound.h"
#include "player/player.h"

static int32_t se_counts[SE_SLOT_COUNT];

void run_object(ObjectRecord* o, int32_t frames)
{
    // Passes the object's own slot, so that slot must have been set when the object was made.
    for (int32_t i = 0; i < frames; i++) update_object(o, o->slot);
}

void run_world_frame()
{
    // Layer 0 is walked slot by slot up to its high-water level; only layers 1 and up go through
    // update_objects with the player position.
    for (int32_t s = 0; s < layer_high[0]; s++) update_object(&object_pool[s], s);
    for (int32_t l = 1; l < OBJECT_LAYER_COUNT; l++)
        update_objects(OBJECT_LAYER_FIRST[l], layer_high[l], player_x, player_y);
    update_enemy_bullets(0, ENEMY_BULLET_HALF);
    update_enemy_bullets(ENEMY_BULLET_HALF, ENEMY_BULLET_POOL_SIZE);
    count_sound_requests();
}

void run_world_frames(int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) run_world_frame();
}

void count_sound_requests()
{
    for (int32_t i = 0; i < SE_SLOT_COUNT; i++) {
        // A request is a flag cleared here, so a slot asked for several times in one frame counts
        // once.
        if (se_requests[i]) se_counts[i]++;
        se_requests[i] = 0;
        if (se_cooldowns[i] > 0) se_cooldowns[i]--;
    }
}

int32_t se_request_count(int32_t slot) { return se_counts[slot]; }

void reset_sound_counts()
{
    for (int32_t& n : se_counts) n = 0;
}

::testing::AssertionResult wait_until(int32_t limit, const char* never,
                                      const std::function<bool()>& done,
                                      const std::function<void()>& step, int32_t* steps)
{
    int32_t n = 0;
    // done() is checked before every step, so at most limit steps run, and a wait that is already
    // done reports 0 steps.
    while (!done()) {
        if (n == limit)
            return ::testing::AssertionFailure() << never << " within " << limit << " frames";
        step();
        n++;
        if (::testing::Test::HasFatalFailure())
            return ::testing::AssertionFailure()
                   << "a failed assertion stopped the wait after " << n << " frames";
    }
    if (steps) *steps = n;
    return ::testing::AssertionSuccess();
}
