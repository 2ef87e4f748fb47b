// Info indicators: the boss cursor at the screen edge, the go sign, the
// danger strip, the target sign on a weak point and the warning sign.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int INFO_INDICATOR_COUNT = 24;
constexpr int32_t INFO_KIND_COUNT = 5;
constexpr int32_t INFO_BOSS_CURSOR = 0;
constexpr int32_t INFO_GO = 1;
constexpr int32_t INFO_DANGER = 2;
constexpr int32_t INFO_TARGET = 3;
constexpr int32_t INFO_WARNING = 4;
constexpr int32_t INFO_AGE_WRAP = 65535;

struct InfoIndicatorRecord {
    ObjectRecord* owner;                      // or null
    PartRecord* part;                         // or null
    int32_t state;                            // 0 free, 1 new, 2 shown
    int32_t age;                              // wraps at 65535, advanced before the kind runs
    int32_t kind;                             // 0..4
    double x, y;                              // where it is drawn
    int16_t angle;                            // rotation of the image
    int16_t follow_x, follow_y;               // kinds 2, 4: follow flags; kind 3: counter, step
    double anchor_x, anchor_y;                // start position (offset from the owner when following)
    int16_t size;                             // margin of the drawing's off-screen test
    int16_t frame;                            // negative hides it
    // What the owner and part were when last seen, so that a record freed or
    // reused by something else is noticed instead of followed.
    int32_t owner_kind, owner_ticks;
    int32_t part_kind, part_ticks;
    ObjectRecord* part_owner;
};

extern InfoIndicatorRecord info_indicators[INFO_INDICATOR_COUNT];

// Takes the first free record; nothing when all 24 are shown.
void spawn_info_indicator(int32_t kind, double x, double y, int16_t angle, ObjectRecord* owner,
                          PartRecord* part, int16_t follow_x, int16_t follow_y);
void run_info_indicator(int32_t slot);
void clamp_indicator_to_screen(int32_t slot);
