// The walking speed a walker takes by its slot: one table of rows (slot,
// speed in px a frame) per family, checked by the x distance it covers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/objects.h"

struct WalkSpeedRow {
    int32_t slot;
    double speed;
};

// For each row: place(slot) puts a walker in that slot and returns it;
// step(o) runs one frame of it (run_object(o, 1) when not given). Over
// `frames` frames no frame may move it farther than the row's speed, and
// at least `held` frames must move it by exactly that speed (the walk eases
// into its speed, and a walker may stand on some frames: a stride's pause,
// a turn). Failures name the row's slot.
void expect_walk_speeds(const std::vector<WalkSpeedRow>& rows, int32_t frames, int32_t held,
                        const std::function<ObjectRecord*(int32_t slot)>& place,
                        const std::function<void(ObjectRecord*)>& step = nullptr);
