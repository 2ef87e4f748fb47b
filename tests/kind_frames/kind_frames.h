// The kind frames: the standard sets' objects with their parts, bullets,
// missiles and effects (standard_frames.cpp), each area's own kinds
// (area_frames.cpp), the kinds drawn only in a moment of play that a frame
// brings about (moment_frames.cpp), and the one list of kinds with a
// picture row that no frame shows, each with its reason (not_shown.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "kind_frames/kind_world.h"

extern const std::vector<KindFrame> standard_kind_frames;
extern const std::vector<KindFrame> area_kind_frames;
extern const std::vector<KindFrame> moment_kind_frames;
std::vector<KindFrame> all_kind_frames();

struct KindNotShown {
    int16_t table;     // IT_ENEMY, IT_PART, IT_BULLET, IT_MISSILE or IT_EFFECT
    int16_t selector;  // the set or area whose rows hold it, -1 for the common effects
    int16_t kind;
    const char* reason;
};
extern const std::vector<KindNotShown> kinds_not_shown;
