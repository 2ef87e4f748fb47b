// What the large walker's body, leg and weapon files share: where the body
// keeps its legs and weapons in its part lists, and the aim-point spread.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// List positions: each leg is root, middle, foot at positions 0-2 of its
// list; the weapons follow from position 3.
constexpr int32_t WALKER_LEG_ROOT = 0;
constexpr int32_t WALKER_LEG_MIDDLE = 1;
constexpr int32_t WALKER_LEG_FOOT = 2;
constexpr int32_t WALKER_WEAPON_FIRST = 3;

// The part the walker carries at a position of list A or B, or null when the
// position is empty or the part is gone.
PartRecord* large_walker_part(ObjectRecord* walker, bool list_b, int32_t position);

// How far beyond the player's trail point a walker in this slot aims to
// stand: a spread by slot, plus 360 in the first 80 frames of an alert.
int32_t large_walker_aim_spread(int32_t slot, int16_t alert_timer);

// The set-2 walker's weapon parts (images 6 and 7 of its part kind).
void large_walker_set2_weapon(PartRecord* part);
