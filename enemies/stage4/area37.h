// Area 37, the convoy: what the area's routines share across their files.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Near carrier sub-phases (its `step` word): waiting, settling after the
// player was walked to its middle, break-up, fall, scenery halt, done.
constexpr int16_t CARRIER_WAITING = 0;
constexpr int16_t CARRIER_BREAKING = 32;
constexpr int16_t CARRIER_FALLING = 33;
constexpr int16_t CARRIER_HALTING = 34;
constexpr int16_t CARRIER_DONE = 35;

// Object kinds of the area.
constexpr int32_t AREA37_CARRIER = 24;
constexpr int32_t AREA37_CARGO_SPAWNER = 27;
constexpr int32_t AREA37_BEAM_EMITTER = 28;
// Spawn parameter of a carrier record that shows a distant explosion flash.
constexpr int16_t CARRIER_FLASH_PARAMETER = 8;

// Puts an object straight into the first free slot of draw layer 0's normal
// range, not counted, with its spawn parameter in `frame` and the angle.
// Null, placing nothing, when the range is full.
ObjectRecord* area37_place_in_layer0(int32_t kind, double x, double y, int16_t parameter,
                                     int32_t angle);
