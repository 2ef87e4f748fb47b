// What the lifts, elevators, trains and ships share: the boxes of a
// platform-like object, making an object a solid platform, and the
// elevators' gear sound (start, loop, stop) played on the area's sound
// slots 49-51.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Body box, ground probe and contact box of a platform-like object, all the
// same size.
void set_platform_boxes(ObjectRecord* o, int16_t half_width, int16_t up, int16_t down);

// State 2, the body box (also the contact box, the ledge probe as wide as the
// box), class 2, and an entry in the solid-object list (the record is freed
// when the list is full).
void set_up_platform(ObjectRecord* o, int16_t half_width, int16_t up, int16_t down);

// Starts the gear loop once the start sound is over, when sound effects are
// on and the loop is loaded and silent.
void keep_gear_loop_running();
// The same for any pair of sound slots: the loop starts once the start
// sound is over.
void keep_loop_running_after(int32_t start_slot, int32_t loop_slot);
// Stops the gear loop if it plays (only with sound effects on).
void stop_gear_loop();
// The ride's end: the loop stopped and the stop sound, with sound effects on.
void stop_gear_with_sound();
