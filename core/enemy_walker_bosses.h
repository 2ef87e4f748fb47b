// What the walking bosses share: the body's set-up (areas 11, 15, 17 and
// 21) and the fall of the body shot down (areas 11, 15 and 21), the way
// the bosses of areas 15 and 17 choose their walking direction from the
// player's position.
#pragma once

#include <cstdint>

#include "core/objects.h"

// A walking boss's body at set-up: state 2, its HP and score, its hit
// circles, its view margin (culled at twice that), a map box of half_width,
// up and down with a contact box 8 px wide of the same height, the stance
// width, no push, frame 0, aux_d0 0 (the shared walk's move factor: no
// step on its first frame), its feet on its spawn tile (y moved by
// 16 - down), and facing the player.
void set_up_walking_boss_body(ObjectRecord* body, int32_t hp, const int16_t (*circles)[3],
                              int32_t circle_count, double view_margin, int16_t half_width,
                              int16_t up, int16_t down, int16_t stance_width);
// The body shot down: a medium burst, then the death sound and a wreck in
// wreck_state that falls from 4 px lower (drop_walker_wreck).
void break_walking_boss(ObjectRecord* body, int16_t wreck_state);

// Sets the body's dir_x toward the x it wants to keep, by its alert timer:
// freshly alerted it remembers the player and heads for target_x; later it
// heads for the remembered x; with the timer run out it keeps its direction.
// It stops within 16 px of where it heads. Returns the direction it had.
int16_t boss_walk_direction(ObjectRecord* body, double target_x);
