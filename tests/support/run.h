// Frame runners of the game tests: one object through the real dispatcher,
// or the whole world as the frame driver walks it, with the sound requests
// of every frame counted the way the sound service would play them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/objects.h"

// Runs the object (then its parts) through update_object for n frames.
void run_object(ObjectRecord* o, int32_t frames = 1);
// One frame of the world: layer 0 slot by slot up to its high-water level,
// layers 1-3 through update_objects (with the player contact test), then
// both halves of the enemy bullets; last, count_sound_requests.
void run_world_frame();
void run_world_frames(int32_t frames);
// The end of a frame for the sound service, counting instead of playing:
// each request of the frame is counted and cleared, the cooldowns run down.
void count_sound_requests();
// Requests of the sound slot counted since the last reset_sound_counts
// (reset_area_world resets them).
int32_t se_request_count(int32_t slot);
void reset_sound_counts();

// A wait with a limit: runs step() until done() holds, asking done() first
// (so a thing already done takes no step), at most `limit` steps. When done()
// still does not hold, or a step fails an assertion, it fails saying what
// never happened ("the head never settled within 300 frames": `never` is the
// first part). *steps, when given, gets the number of steps run. Asserted,
// ASSERT_TRUE(wait_until(...)), it stops a test that would otherwise hang.
::testing::AssertionResult wait_until(int32_t limit, const char* never,
                                      const std::function<bool()>& done,
                                      const std::function<void()>& step, int32_t* steps = nullptr);
