/*
 * Checks each row of walker speeds frame by frame. The x distance covered on any frame must not
 * exceed the row's speed, and at least held frames must match that speed to within a millionth of
 * a pixel.
 */
#include "support/walk_speed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/run.h"

void expect_walk_speeds(const std::vector<WalkSpeedRow>& rows, int32_t frames, int32_t held,
                        const std::function<ObjectRecord*(int32_t slot)>& place,
                        const std::function<void(ObjectRecord*)>& step)
{
    // Far narrower than the 0.4 px a frame that tells two slots apart.
    constexpr double TOLERANCE = 1e-6;
    for (const WalkSpeedRow& row : rows) {
        // Failures raised while this row runs carry its slot and speed.
        SCOPED_TRACE(::testing::Message() << "slot " << row.slot << ", speed " << row.speed);
        ObjectRecord* o = place(row.slot);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        int32_t at_speed = 0;
        for (int32_t f = 0; f < frames; f++) {
            double x = o->x;
            if (step) {
                step(o);
            } else {
                run_object(o, 1);
            }
            double dx = std::fabs(o->x - x);
            // The first frame that is too fast fails the row and ends its loop, so a runaway
            // walker is reported once rather than on every frame.
            if (dx > row.speed + TOLERANCE) {
                ADD_FAILURE() << "frame " << f << " moved it " << dx << " px";
                break;
            }
            // A frame counts when its distance lies within TOLERANCE below the speed; slower
            // frames, such as pauses, just don't count.
            if (dx > row.speed - TOLERANCE) at_speed++;
        }
        EXPECT_GE(at_speed, held) << "frames on which it walked at the row's speed";
    }
}
