// A quiet world for the weapon tests: a fresh run with the HANDGUN, the
// player alive at (320, 200) on an empty map with the view at the origin,
// no input held and every shot slot, item and indicator free.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

class WeaponWorld : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Virtual pad buttons by binding (PADB_SHOT ...), 1 a fresh press.
    static void hold(int32_t binding, int32_t count);
    // The weapon as the current one with this ammunition and level 0..2.
    static void arm(int16_t weapon, int16_t ammo, int16_t level);
    // One frame of the weapon routine; the frame counter advances.
    static void frame();
    static int used_shot_slots(int32_t first, int32_t end);
    // A solid 32-px tile at a map cell of the test map.
    static void put_wall(int column, int row);
};
