// Shared helpers of the area-28 scene: the burning ship and its wreck halves
// throw the same rising flames, and both carry the ship's hatch.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// Object kinds of area 28.
constexpr int32_t AREA28_SHIP = 24;
constexpr int32_t AREA28_BEAM_TURRET = 25;
constexpr int32_t AREA28_GROUND_GUN = 26;
constexpr int32_t AREA28_AIRCRAFT = 27;
constexpr int32_t AREA28_WRECK = 28;
constexpr int32_t AREA28_EXPLOSION = 29;
constexpr int32_t AREA28_FLYER = 30;

// Part kinds of area 28.
constexpr int32_t AREA28_PART_JET = 24;
constexpr int32_t AREA28_PART_BEAM_GUN = 25;
constexpr int32_t AREA28_PART_HATCH = 26;
constexpr int32_t AREA28_PART_FLYER_FLAME = 27;

// Bullet kind of the ground guns.
constexpr int32_t AREA28_BULLET_SHOT = 16;

// A rising flame of the effect kind on effect layer 1 at the point that lies
// (dx, dy) from the object, turned by its drawn angle, jittered by up to 8 px.
void area28_flame(const ObjectRecord* object, int32_t effect_kind, double dx, double dy);

// The four-image loop of a jet flame: set-up keeps the attach image as the
// first of the loop (in the part's bend, and the image it wraps at, 4 more,
// in its mirror_angle); afterwards the image steps on even frames and wraps.
void area28_jet_setup(PartRecord* part);
void area28_jet_step(PartRecord* part);
