// The scripted events of particular areas, run by the area progress each
// frame: intro hops, vehicle rides, kill lines and chasing walls, the
// scrolling flight of area 25 and the final climb of area 42.
#pragma once
#include <cstdint>

constexpr double RIDE_SPEED = 12.8;
constexpr int32_t AREA14_WALL_FIRST_COLUMN = 147, AREA14_WALL_LAST_COLUMN = 157;
constexpr int32_t AREA14_WALL_FIRST_ROW = 6, AREA14_WALL_LAST_ROW = 10;

void run_area_event(int16_t area);
// Kills the living player unless already dying or invulnerable.
void kill_player_if_possible();
