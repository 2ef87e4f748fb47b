// Drawing of the player's mech with its weapon, blade arm, jets and aiming
// line, of the shots, items and info indicators, and of the weapon name.
#pragma once

#include <cstdint>

extern double aim_x, aim_y;                   // where the aiming line meets the first obstacle
extern uint8_t muzzle_clear;                  // 0 while the muzzle is inside a wall

void draw_player();
void draw_player_aim_indicator();
void draw_player_held_item();
void draw_player_arm();
void draw_player_jet(int16_t frame);
void draw_shot(int32_t slot);
void draw_item(int32_t slot);
void draw_item_labels();
void draw_info_indicator(int32_t slot);
void draw_weapon_name();
