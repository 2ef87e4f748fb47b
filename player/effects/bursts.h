// The nine ready-made explosions: fixed recipes of effects, burning
// fragments in the enemy-bullet pool and one sound. Fire and forget.
#pragma once

#include <cstdint>

// Debris is thrown only when the flag is exactly 1; a layer is an effect layer 0..2.
void burst_player_explosion(double x, double y);
void burst_explosion_large(int32_t layer, uint8_t debris, double x, double y);
void burst_explosion_medium(uint8_t debris, double x, double y);
void burst_explosion_heavy(double x, double y);
void burst_explosion(uint8_t debris, double x, double y);
void burst_explosion_tiny(double x, double y);
void burst_explosion_alt_large(uint8_t debris, double x, double y);
void burst_explosion_alt_medium(int32_t layer, uint8_t debris, double x, double y);
void burst_explosion_alt_small(int32_t layer, uint8_t debris, double x, double y);
