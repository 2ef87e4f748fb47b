// The per-frame weapon routine: cooldowns, the weapon change by wheel,
// buttons and select keys with its popup, the blade slash and the trigger
// that puts each weapon's shots into the player's shot slots.
#include <cmath>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/random.h"
#include "front/draw_player.h"
#include "front/input.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

// Number of shots in a rifle burst. After each rifle shot the burst count rises, and while it
// stays below 12 the cooldown is reset to 0, so shots are spaced only by RIFLE_LOCKOUT. The 12th
// shot keeps the full cooldown, and the count returns to 0 when that cooldown runs out.
constexpr int16_t RIFLE_BURST = 12;
constexpr int16_t MISSILE_BURST = 8;
// Frames that fire_lockout blocks the trigger after each rifle shot; MISSILE_LOCKOUT does the same
// for missiles.
constexpr int16_t RIFLE_LOCKOUT = 4;
constexpr int16_t MISSILE_LOCKOUT = 8;
constexpr int16_t POPUP_SHOW_AT = 8;          // fire_lockout at which the new weapon shows
// Set on every shot and lowered by 0.5 per frame in fire_player_weapon, so the arm takes 12 frames
// to settle.
constexpr double ARM_RECOIL_SHOT = 6.0;

static int16_t clamp_weapon(int16_t weapon)
{
    // Any number outside 0..WEAPON_COUNT-1 becomes the handgun, so it can safely index the
    // per-weapon tables.
    return weapon >= 0 && weapon < WEAPON_COUNT ? weapon : WEAPON_HANDGUN;
}

static int16_t clamp_level(int16_t level)
{
    return level < 0 ? 0 : (level >= WEAPON_LEVELS ? WEAPON_LEVELS - 1 : level);
}

int16_t weapon_level_index(int16_t weapon)
{
    weapon = clamp_weapon(weapon);
    // Packs weapon and level as weapon + WEAPON_COUNT * level. For example, weapon 3 at level 1
    // becomes 3 + WEAPON_COUNT, and fire_current_weapon recovers the level as index /
    // WEAPON_COUNT.
    return (int16_t)(weapon + WEAPON_COUNT * clamp_level(weapon_level[weapon]));
}

int16_t weapon_cooldown_frames(int16_t wl)
{
    // Indices outside the table get WEAPON_COOLDOWN_OTHER instead of being read out of bounds.
    if (wl < 0 || wl >= WEAPON_LEVEL_SLOTS) return WEAPON_COOLDOWN_OTHER;
    return weapon_cooldown_table[wl];
}

void update_muzzle_offset()
{
    int16_t weapon = clamp_weapon(current_weapon);
    // Called only when the popup shows the new weapon, so the muzzle moves when the weapon appears
    // on screen, not at the moment it is chosen.
    muzzle_offset[0] = muzzle_x_offsets[clamp_level(weapon_level[weapon])][weapon];
    muzzle_offset[1] = MUZZLE_Y_OFFSET;
}

void begin_weapon_change(int16_t old_weapon)
{
    fire_request = 0;
    fire_lockout = FIRE_LOCKOUT_CHANGE;
    // Only the first change of a series records previous_weapon; further changes while the popup
    // is up keep the weapon from before the first one.
    if (weapon_popup_state == 0) previous_weapon = weapon_level_index(old_weapon);
    // State 2 waits for fire_lockout to count down to POPUP_SHOW_AT, state 1 shows the new weapon,
    // and 0 ends the popup once the lockout reaches 0.
    weapon_popup_state = 2;
    // fire_hold_delay counts down only while the popup is idle, so a held trigger waits for the
    // popup and then for this delay.
    fire_hold_delay = FIRE_LOCKOUT_CHANGE;
}

// True when the aim points into the left half (257..768): offsets across the
// gun are mirrored there.
static bool aiming_left(int16_t angle)
{
    return angle >= 257 && angle <= 768;
}

void put_player_shot_spread(int32_t slot, int32_t kind, int16_t level, double muzzle_dx,
                            double muzzle_dy, int32_t angle_offset)
{
    if (slot < 0 || slot >= SHOT_SLOT_COUNT) return;
    // The offset across the gun is mirrored when aiming left. Both offsets are then rotated by the
    // aim angle around gun_x/gun_y.
    double dy = aiming_left(aim_angle) ? -muzzle_dy : muzzle_dy;
    double c = cos_at(aim_angle), s = sin_at(aim_angle);
    double x = gun_x + muzzle_dx * c - dy * s;
    double y = gun_y + muzzle_dx * s + dy * c;
    put_player_shot(slot, kind, level, x, y, 0, 0, wrap_angle(aim_angle + angle_offset), -1);
    // The raw offset, the mirrored offset and the spread are kept per slot beside the shot.
    shot_flash_dx[slot] = muzzle_dx;
    shot_flash_dy_raw[slot] = muzzle_dy;
    shot_flash_dy[slot] = dy;
    shot_flash_spin[slot] = (int16_t)angle_offset;
    shot_muzzle_clear[slot] = muzzle_clear;
}

// ---------------------------------------------------------------- helpers

static void cool_lightning(int16_t step)
{
    // Moves the heat toward 0 from either sign without passing it. For example, heat 3 with step 5
    // becomes 0, and heat -7 with step 5 becomes -2.
    if (lightning_heat > 0) lightning_heat = (int16_t)(lightning_heat > step ? lightning_heat - step : 0);
    else if (lightning_heat < 0) lightning_heat = (int16_t)(-lightning_heat > step ? lightning_heat + step : 0);
}

static bool fresh_press(int32_t binding)
{
    // A hold count of exactly 1 is the first frame the binding is held, so keeping it held does
    // not repeat the action.
    return pad_hold_count(pad_bindings[binding]) == 1;
}

static bool has_ammo(int16_t weapon)
{
    return weapon_ammo[weapon] > 0;
}

// The next weapon with ammunition in the given direction; the current one
// when no other has any (the search looks at each weapon once).
static int16_t cycle_weapon(int16_t from, int16_t direction)
{
    int16_t w = clamp_weapon(from);
    for (int tries = 0; tries < WEAPON_COUNT; tries++) {
        // Adding WEAPON_COUNT keeps the step non-negative, so from 0 in direction -1 the search
        // goes to WEAPON_COUNT-1.
        w = (int16_t)((w + direction + WEAPON_COUNT) % WEAPON_COUNT);
        if (has_ammo(w)) return w;
    }
    return from;
}

// The first select key pressed this frame, -1 none.
static int16_t pressed_select_key()
{
    for (int16_t w = 0; w < WEAPON_COUNT; w++) {
        // Select keys follow weapon order. Unbound or out-of-range keys are skipped, and the
        // lowest weapon number wins when several keys are pressed.
        int32_t key = key_bindings[KEY_SELECT_HANDGUN + w];
        if (key >= 0 && key < KEY_COUNT && key_hold_counts[key] == 1) return w;
    }
    return -1;
}

static int32_t first_free_slot(int32_t first, int32_t end)
{
    for (int32_t slot = first; slot < end; slot++)
        if (shot_state[slot] == SHOT_FREE) return slot;
    return -1;
}

// The first of the blocks 0..9, 10..19, .., 40..49 whose ten slots are free.
static int32_t free_shotgun_block()
{
    for (int32_t first = 0; first <= 40; first += SHOTGUN_PELLETS) {
        bool free = true;
        // A block qualifies only when every one of its SHOTGUN_PELLETS slots is free, even if the
        // level fires fewer pellets.
        for (int32_t i = 0; i < SHOTGUN_PELLETS && free; i++)
            free = shot_state[first + i] == SHOT_FREE;
        if (free) return first;
    }
    return -1;
}

static void eject_casing()
{
    double x = player_facing == 0 ? player_x + 8 : player_x - 8;
    // The casing direction is 704 or 832, depending on facing, with a spread of -8..+8 from
    // game_rand() % 17. For example, facing 3 gives 696..712.
    int32_t direction = (player_facing == 3 ? 704 : 832) - 8 + game_rand() % 17;
    spawn_effect(8, 0, x, player_y, 3.6, direction, 0, 1.0);
}

static void clear_only_flags(int16_t weapon)
{
    // Firing a gun clears the blade-only flag every time; the rifle-only and handgun-only flags
    // survive only when that same weapon fires.
    if (weapon != WEAPON_AS_RIFLE) area_rifle_only = 0;
    if (weapon != WEAPON_HANDGUN) area_handgun_only = 0;
    area_blade_only = 0;
}

// Puts the current weapon's shots; false when no slot was free.
static bool put_weapon_shots(int16_t weapon, int16_t shot_level)
{
    int32_t kind = weapon_shot_kinds[weapon];
    if (weapon == WEAPON_SHOTGUN) {
        int32_t block = free_shotgun_block();
        if (block < 0) return false;
        for (int p = 0; p < SHOTGUN_PELLETS; p++) {
            const ShotgunPellet& pellet = shotgun_pellets[p];
            // Pellets above the shot level are skipped, which leaves their slots in the block
            // free.
            if (shot_level < pellet.from_level) continue;
            // The spread lies in base..base+range-1 for each pellet.
            int32_t offset = game_rand() % pellet.range + pellet.base;
            put_player_shot_spread(block + p, kind, shot_level, muzzle_offset[0], muzzle_offset[1],
                                   offset);
        }
        return true;
    }
    // Grenades and rockets take slots from the heavy range; all other weapons use the gun range.
    bool heavy = weapon == WEAPON_GRENADE || weapon == WEAPON_ROCKET;
    int32_t slot = heavy ? first_free_slot(SHOT_HEAVY_FIRST, SHOT_HEAVY_END)
                         : first_free_slot(SHOT_GUN_FIRST, SHOT_GUN_END);
    if (slot < 0) return false;
    put_player_shot_spread(slot, kind, shot_level, muzzle_offset[0], muzzle_offset[1], 0);
    return true;
}

static void fire_current_weapon()
{
    int16_t weapon = clamp_weapon(current_weapon);
    int16_t wl = weapon_level_index(weapon);
    if (!has_ammo(weapon)) return;
    if (weapon == WEAPON_LIGHTNING && lightning_heat > 0) return;
    clear_only_flags(weapon);
    // When no slot is free, the function returns before any ammunition, cooldown or recoil is
    // spent. fire_request is not cleared here, so the shot is tried again on the next frame.
    if (!put_weapon_shots(weapon, (int16_t)(wl / WEAPON_COUNT + 1))) return;

    bool burst = weapon == WEAPON_AS_RIFLE || weapon == WEAPON_MISSILE;
    weapon_burst_count[wl] = burst ? (int16_t)(weapon_burst_count[wl] + 1) : 0;
    if (weapon <= WEAPON_SHOTGUN) eject_casing();
    arm_recoil = ARM_RECOIL_SHOT;
    // The full cooldown is set first; the burst weapons below reset it to 0 until their burst is
    // complete.
    weapon_cooldown[wl] = weapon_cooldown_frames(wl);
    if (weapon == WEAPON_AS_RIFLE) {
        fire_lockout = RIFLE_LOCKOUT;
        if (weapon_burst_count[wl] < RIFLE_BURST) weapon_cooldown[wl] = 0;
    } else if (weapon == WEAPON_MISSILE) {
        fire_lockout = MISSILE_LOCKOUT;
        if (weapon_burst_count[wl] < MISSILE_BURST) weapon_cooldown[wl] = 0;
    }
    // The handgun is the only weapon this routine never takes ammunition from, which is why
    // change_weapon can always fall back to it.
    if (weapon != WEAPON_HANDGUN) weapon_ammo[weapon]--;
    if (weapon == WEAPON_LIGHTNING) lightning_heat = LIGHTNING_HEAT_SHOT;
}

// Wheel, NEXT/PREVIOUS, select keys and the fallback to the HANDGUN.
static void change_weapon()
{
    int16_t old = current_weapon;
    // A weapon number outside 0..7 (a damaged save) falls back like an empty weapon.
    bool fallback = clamp_weapon(current_weapon) != current_weapon ||
                    (current_weapon != WEAPON_HANDGUN && weapon_ammo[current_weapon] <= 0 &&
                     !(current_weapon == WEAPON_LIGHTNING && lightning_heat > 0));
    int wheel = take_mouse_wheel();
    bool next = fresh_press(PADB_NEXT_WEAPON);
    bool previous = fresh_press(PADB_PREVIOUS_WEAPON);
    // Manual cycling waits while clear_timer runs, but a fallback applies regardless. A positive
    // wheel value or PREVIOUS steps -1; anything else steps +1.
    if (((next || previous || wheel != 0) && clear_timer == 0) || fallback) {
        if (fallback) current_weapon = WEAPON_HANDGUN;
        else current_weapon = cycle_weapon(current_weapon, (wheel > 0 || previous) ? -1 : 1);
    }
    int16_t key = pressed_select_key();
    // Select keys are not blocked by clear_timer. A key for the current weapon or for an empty
    // weapon is ignored.
    if (key >= 0) {
        if (fallback) current_weapon = WEAPON_HANDGUN;
        else if (key != current_weapon && has_ammo(key)) current_weapon = key;
    }
    // The lockout, popup and sound happen only when the number actually changed.
    if (current_weapon != old) {
        begin_weapon_change(old);
        request_se(SE_WEAPON_CHANGE);
    }
}

// ---------------------------------------------------------------- per frame

void fire_player_weapon()
{
    if (ride_mode != 0 || player_death_timer != 0) {
        // While riding or dying, the wheel is drained so the scrolling is not applied later, the
        // heat cools at the fast rate, and cooldowns and the lockout stay frozen.
        take_mouse_wheel();
        cool_lightning(5);
        fire_request = 0;
        return;
    }

    int16_t wl = weapon_level_index(current_weapon);
    // Only the current weapon-level's cooldown ticks, and it pauses during a slash; reaching 0
    // resets the burst so the next burst starts from the beginning.
    if (weapon_cooldown[wl] > 0 && blade_timer == 0) {
        weapon_cooldown[wl]--;
        if (weapon_cooldown[wl] == 0) weapon_burst_count[wl] = 0;
    }
    if (fire_lockout > 0) {
        fire_lockout--;
        if (weapon_popup_state == 2 && fire_lockout == POPUP_SHOW_AT) {
            weapon_popup_state = 1;
            update_muzzle_offset();
            weapon_popup_alpha = 255;
        }
    }
    if (weapon_popup_state == 1 && fire_lockout == 0) weapon_popup_state = 0;
    // Lightning cools 2 per frame while it is the current weapon and no slash runs, and 5 per
    // frame otherwise.
    cool_lightning(current_weapon == WEAPON_LIGHTNING && blade_timer == 0 ? 2 : 5);
    if (arm_recoil > 0) arm_recoil -= 0.5;

    // Until frame_counter reaches 30, only the timers above run: no change, no slash and no shot.
    if (frame_counter < 30) return;
    // A request expires after FIRE_REQUEST_HOLD frames unless a held trigger refreshes it below.
    if (fire_request > 0) fire_request--;

    // A change here sets fire_lockout, which blocks the trigger on this same frame.
    change_weapon();

    if (fresh_press(PADB_BLADE) && clear_timer == 0 && blade_timer == 0) {
        area_rifle_only = 0;
        area_handgun_only = 0;
        put_player_shot(SHOT_BLADE_SLOT, player_facing > 1 ? SHOT_BLADE_RIGHT : SHOT_BLADE_LEFT, 1,
                        blade_x, blade_y, 0, 0, blade_start_angle, -1);
        blade_state = 0;
        blade_timer = BLADE_SLASH_FRAMES;
    }
    // No shot is fired while the slash runs. On its last frame the lockout is set and the request
    // cleared, so the gun cannot fire the moment the slash ends.
    if (blade_timer > 0) {
        blade_timer--;
        if (blade_timer == 0) {
            fire_lockout = FIRE_LOCKOUT_CHANGE;
            fire_request = 0;
        }
        return;
    }

    bool shot_held = pad_hold_count(pad_bindings[PADB_SHOT]) > 0;
    // While shot_input_armed is 1, a held trigger requests nothing; releasing the trigger clears
    // it.
    if (shot_input_armed == 1 && !shot_held) shot_input_armed = 0;
    if (fire_hold_delay > 0 && weapon_popup_state == 0) fire_hold_delay--;
    if (fire_hold_delay == 0 && shot_input_armed == 0 && shot_held && clear_timer == 0)
        fire_request = FIRE_REQUEST_HOLD;
    // Recomputed because change_weapon may have switched the weapon since the first lookup.
    wl = weapon_level_index(current_weapon);
    if (fire_request <= 0 || fire_lockout > 0 || weapon_cooldown[wl] > 0) return;
    fire_current_weapon();
}
