// The second train boss: what its parts read of the body.
#pragma once

#include <cstdint>

struct ObjectRecord;

// The body's pattern step: -1 before landing, then 0 walk left, 1 stand,
// 2 walk right, 3 stand.
int32_t train_boss2_pattern_step(const ObjectRecord* body);
