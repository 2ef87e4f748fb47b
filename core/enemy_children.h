// What enemy routines of several areas share (the bridges, area 16, the
// flying boss): placing a child object into a chosen part of a layer (from
// a start slot, in the normal range or the reserved top), and reaching a
// part by its list entry.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// Puts a child object of the kind into the first free slot of the layer,
// searching from the layer's base + start in its normal range (reserved 0)
// or from its split + start in its reserved top (reserved 1): state 1,
// angle 0, heading 0, map cell 0, view margin 32, the given frame, no
// flags, not counted. Returns null, placing nothing, when no slot is free.
ObjectRecord* place_area_child(int32_t layer, int32_t kind, double x, double y, int16_t frame,
                               uint8_t reserved, int32_t start);

// The part at the entry of the object's list A (or B), or null when the
// entry is empty or the part there is free or carried by another object.
PartRecord* list_a_entry(ObjectRecord* o, int32_t entry);
PartRecord* list_b_entry(ObjectRecord* o, int32_t entry);
