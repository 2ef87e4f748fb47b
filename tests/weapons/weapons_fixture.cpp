/*
 * Builds a fresh, repeatable world before each weapon test and runs the weapon routine one frame
 * at a time. SetUp starts the headless kit once per process, rebuilds the trig tables, seeds the
 * random generator, empties the shot, object, part, item, indicator and effect pools, gives
 * ammunition to the HANDGUN alone, and places the player, gun and an empty 40 x 20 map. TearDown
 * empties the pools and map again. Tests drive input through hold or the key and wheel arrays,
 * then call frame, which runs fire_player_weapon and advances frame_counter.
 */
#include "weapons/weapons_fixture.h"

#include <cstring>

#include "core/angles.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/draw_player.h"
#include "front/hud.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "support/input_state.h"

void WeaponWorld::SetUp()
{
    // The kit runs headless so that scripted wheel input reaches it.
    static const bool kit_started = [] {
        KitSetHeadless(1);
        return KitInit() == 0;
    }();
    ASSERT_TRUE(kit_started);
    build_trig_tables();
    // Seed 1 makes random draws repeat from run to run, so the frame counts the tests expect stay
    // fixed.
    game_srand(1);
    clear_shots();
    clear_object_pool();
    clear_part_pool();
    std::memset(item_pool, 0, sizeof item_pool);
    std::memset(info_indicators, 0, sizeof info_indicators);
    std::memset(effect_pool, 0, sizeof effect_pool);

    current_weapon = WEAPON_HANDGUN;
    // Every weapon starts not owned at level 0 with its default maximum ammunition; only the
    // HANDGUN then gets 10 rounds.
    for (int w = 0; w < WEAPON_COUNT; w++) {
        weapon_ammo[w] = WEAPON_NOT_OWNED;
        weapon_level[w] = 0;
        weapon_max_ammo[w] = weapon_default_max_ammo[w];
    }
    weapon_ammo[WEAPON_HANDGUN] = 10;
    for (int i = 0; i < WEAPON_LEVEL_SLOTS; i++) weapon_cooldown[i] = weapon_burst_count[i] = 0;
    fire_lockout = fire_request = fire_hold_delay = 0;
    weapon_popup_state = weapon_popup_alpha = 0;
    // -1 is no weapon index, so a test can tell whether a change wrote previous_weapon.
    previous_weapon = -1;
    muzzle_offset[0] = 32;
    muzzle_offset[1] = MUZZLE_Y_OFFSET;
    lightning_heat = missile_salvo_index = 0;
    blade_timer = 0;
    blade_state = -1;
    blade_direction = 0;
    blade_x = 320;
    blade_y = 190;
    blade_start_angle = 64;
    shot_input_armed = 0;
    area_blade_only = area_rifle_only = area_handgun_only = 1;
    crate_message_timer = 0;
    crate_hint_pending = 1;

    player_x = 320;
    player_y = 200;
    player_vx = player_vy = 0;
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    player_facing = 3;
    player_pose_frame = 16;
    player_crouch = 0;
    player_land_timer = 0;
    player_bob = 0;
    ride_mode = 0;
    flight_mode = 0;
    arm_recoil = 0;
    aim_angle = 0;
    gun_x = 300;
    gun_y = 200;
    muzzle_clear = 1;
    view_offset_x = view_offset_y = 0;
    shake_dx = shake_dy = 0;
    area_number = 5;
    frame_counter = 100;
    clear_timer = 0;
    area_cleared = 0;
    cull_wave_all = 0;

    map_width_tiles = 40;
    map_height_tiles = 20;
    std::memset(map_collision, 0, sizeof map_collision);
    solid_object_count = 0;

    reset_input();
    KitGetMouseWheel(1);
}

void WeaponWorld::TearDown()
{
    clear_shots();
    clear_object_pool();
    clear_part_pool();
    std::memset(map_collision, 0, sizeof map_collision);
}

void WeaponWorld::hold(int32_t binding, int32_t count)
{
    // The binding is mapped through pad_bindings to the pad button whose hold count is set; 1 is a
    // fresh press, higher counts a held button.
    pad_hold_counts[pad_bindings[binding]] = count;
}

void WeaponWorld::arm(int16_t weapon, int16_t ammo, int16_t level)
{
    current_weapon = weapon;
    weapon_ammo[weapon] = ammo;
    weapon_level[weapon] = level;
    // Recomputes the muzzle offset for the weapon and level just set.
    update_muzzle_offset();
}

void WeaponWorld::frame()
{
    fire_player_weapon();
    // The counter advances after the weapon routine, so the routine sees the count of the frame it
    // runs in.
    frame_counter++;
}

int WeaponWorld::used_shot_slots(int32_t first, int32_t end)
{
    int n = 0;
    // Counts the slots in the half-open range [first, end) whose state is not SHOT_FREE.
    for (int32_t s = first; s < end; s++) n += shot_state[s] != SHOT_FREE;
    return n;
}

void WeaponWorld::put_wall(int column, int row)
{
    // map_collision is indexed by row first, then by column; 1 marks the cell solid.
    map_collision[row][column] = 1;
}
