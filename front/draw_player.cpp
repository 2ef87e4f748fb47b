// Drawing of the player's mech (legs, body, head, jets, gun, blade arm and
// aiming line) and the aiming line's state.
#include "front/draw_player.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/draw_common.h"
#include "front/images.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/weapons.h"

// Each traced frame resets both to the gun point shifted sideways by the muzzle offset, and
// trace_aim_line then moves them; the aiming band ends here, and when the trace is skipped the
// previous values stay.
double aim_x, aim_y;
// Starts at 1, so the band can show before any trace has run; each trace recomputes it from the
// trace result and the two distances below.
uint8_t muzzle_clear = 1;

// Half a turn while facing fully left: the arm sprites are drawn the other way round.
static int16_t facing_turn() { return player_facing == 0 ? 512 : 0; }
// Only player_facing 3 mirrors the arm, leg and gun sprites; every other facing draws them
// unmirrored.
static int32_t facing_mirror() { return player_facing == 3; }

// The foot's lift over a walking cycle: 0 to 3 px while moving.
static int32_t leg_lift(int16_t w)
{
    if (player_vx == 0) return 0;
    // Each true comparison adds a pixel: w = 700 gives 1 + 1 + 1 = 3, w = 600 gives 2, w = 520
    // gives 1, and w of 512 or less gives 0.
    return (w > 512) + (w >= 577 && w <= 959) + (w >= 641 && w <= 895);
}

// The foot swings 3 * cos_at(w) px around player_x; y adds the arm offset, subtracts the lift and
// drops 5 px while player_air_pose is positive.
static void draw_leg(int16_t frame, int16_t w, int16_t arm_offset)
{
    int32_t air = player_air_pose > 0 ? 5 : 0;
    draw_world_sprite(player_x + 3 * cos_at(w),
                      player_y + 8 + arm_offset - leg_lift(w) + air, 1.0, 0,
                      image_at(IT_PLAYER_LEG, 0, frame), facing_mirror());
}

void draw_player()
{
    // Nothing is drawn once clear_timer passes 160, the threshold at which the HUD blacks the
    // screen; odd player_invulnerable values skip the frame, so the mech blinks.
    if (clear_timer > 160 || player_facing > 99 || ride_mode == 2 || player_invulnerable % 2 != 0 ||
        is_off_screen(1, player_x, player_y, player_bounds))
        return;
    int16_t f = player_facing;
    bool alive = player_death_timer == 0;
    bool side_view = f == 0 || f == 3;
    double b = player_body_offset();
    int16_t p = player_weapon_pose;

    // Draw order makes depth: the far leg (darkened to 192) goes before the body and the near leg
    // after, and the aim indicator and arm swap places with facing, so for facing 0 the aiming gun
    // lies behind the body and the arm in front.
    if (alive && side_view) {
        if (f == 0) draw_player_aim_indicator();
        else draw_player_arm();
        KitSetDrawBright(192, 192, 192);
        draw_leg(player_leg_frames[1], player_wheel_angle, player_arm_offset[1]);
        // Brightness is reset, otherwise every later sprite would stay darkened.
        KitSetDrawBright(255, 255, 255);
    }
    if (f == 1) draw_player_held_item();

    if (flight_mode == 1) {
        // Weapon poses above 768 are drawn as 0 on the booster; area 42 moves the flame 2 px right
        // and 8 px up and turns it by 320 instead of 512.
        int16_t pose = p > 768 ? 0 : p;
        bool area42 = area_number == 42;
        if (player_boost_flame >= 0) {
            KitSetBlendMode(KIT_BLEND_ADD, 255);
            draw_world_sprite(player_x - (area42 ? 12 : 14), player_y + b - (area42 ? 9 : 1), 1.0,
                              (int16_t)((area42 ? 320 : 512) + pose),
                              image_at(IT_BOOSTER_JET, 0, player_boost_flame / 2), 0);
            blend_off();
        }
        draw_world_sprite(player_x, player_y + b, 1.0, pose, booster_image, 0);
    } else {
        bool lifting = pad_hold_count(pad_bindings[PADB_JUMP]) > 0 || pad_hold_counts[PAD_UP] > 0;
        // A boost flame of 1..7 shows only in side view while jump or up is held, giving frames
        // 0..3; otherwise jump animation values 1..12 map to frames 0..2, e.g. 9 gives (9 - 1) / 4
        // = 2.
        if (player_boost_flame >= 1 && player_boost_flame <= 7 && side_view && lifting)
            draw_player_jet(player_boost_flame / 2);
        else if (player_jump_anim > 0 && (player_jump_anim - 1) / 4 <= 2)
            draw_player_jet((player_jump_anim - 1) / 4);
    }

    if (alive) {
        // The head stays unrotated while the blade is out (blade_state >= 0); otherwise it turns
        // with the weapon pose about a point 19 px above the body, and f / 3 picks frame 1 only
        // for facing 3.
        int16_t h = blade_state >= 0 ? 0 : p;
        draw_world_sprite(rotate_x(player_x, 0, -19, h), rotate_y(player_y + b, 0, -19, h), 1.0, h,
                          image_at(IT_PLAYER_HEAD, 0, f / 3), 0);
    }
    // The body is drawn while dying as well; only head, legs and arms depend on alive.
    draw_world_sprite(player_x, player_y + b, 1.0, p, image_at(IT_PLAYER_BODY, 0, f), 0);

    if (alive && side_view) {
        draw_leg(player_leg_frames[0], player_leg_angle, player_arm_offset[0]);
        if (f == 0) draw_player_arm();
        else draw_player_aim_indicator();
    }
    if (f == 2) draw_player_held_item();
}

// The gun (arm weapon or, while turning, the item picture) with the change
// popup's glow over it.
static void draw_gun(int32_t table, int16_t angle)
{
    int16_t wl = weapon_level_index(current_weapon);
    // While the popup state is 2 the previous weapon's frame is shown, and the additive layer
    // fades in the current level's frame over it at weapon_popup_alpha.
    int16_t shown = weapon_popup_state == 2 ? previous_weapon : wl;
    draw_world_sprite(gun_x, gun_y, 1.0, angle, image_at(table, 0, shown), facing_mirror());
    if (weapon_popup_alpha > 0) {
        KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(weapon_popup_alpha));
        draw_world_sprite(gun_x, gun_y, 1.0, angle, image_at(table, 0, wl), facing_mirror());
        blend_off();
    }
}

void draw_player_aim_indicator()
{
    int16_t aim = aim_angle;
    // Aim angles 257..768 flip the muzzle's sideways offset so the muzzle stays on the same side
    // of the rotated gun.
    double dy = aim >= 257 && aim <= 768 ? -muzzle_offset[1] : muzzle_offset[1];
    double qx = rotate_x(gun_x, muzzle_offset[0], dy, aim);
    double qy = rotate_y(gun_y, muzzle_offset[0], dy, aim);
    // The trace runs only while alive or on the first death frame, before the area is cleared and
    // outside a ride; otherwise aim_x, aim_y and muzzle_clear keep their last values.
    if (player_death_timer <= 1 && !area_cleared && ride_mode == 0) {
        double gx = rotate_x(gun_x, 0, dy, aim), gy = rotate_y(gun_y, 0, dy, aim);
        aim_x = gx;
        aim_y = gy;
        int32_t result = trace_aim_line(1, 1, aim, &aim_x, &aim_y);
        // Squared distances from the same base point: a trace that stops before reaching the
        // muzzle means the muzzle is inside a wall, so muzzle_clear becomes 0 unless the trace
        // returned 1000 or more.
        double traced = (aim_x - gx) * (aim_x - gx) + (aim_y - gy) * (aim_y - gy);
        double muzzle = (qx - gx) * (qx - gx) + (qy - gy) * (qy - gy);
        muzzle_clear = result >= 1000 || traced > muzzle;
    }
    // The 4 px band needs ground state 3, a clear muzzle, the blade put away and no popup in state
    // 2.
    if (player_ground_state[0] == 3 && muzzle_clear == 1 && blade_state < 0 &&
        weapon_popup_state != 2)
        draw_world_band(direct_image, qx, qy, aim_x, aim_y, aim, 4);
    draw_gun(IT_ARM_WEAPON, (int16_t)(aim + facing_turn()));
}

void draw_player_held_item()
{
    // The held item turns by half a turn only for facing 1, unlike the arm weapon, which turns for
    // facing 0.
    draw_gun(IT_ITEM_WEAPON, (int16_t)(aim_angle + (player_facing == 1 ? 512 : 0)));
}

void draw_player_arm()
{
    // arm_images[0] is drawn at the arm pivot while the blade is away; arm_images[1] is drawn at
    // the blade's position while blade_state is 0 or more.
    int16_t angle = (int16_t)(blade_angle + facing_turn());
    if (blade_state < 0) draw_world_sprite(arm_x, arm_y, 1.0, angle, arm_images[0], facing_mirror());
    else draw_world_sprite(blade_x, blade_y, 1.0, angle, arm_images[1], facing_mirror());
}

void draw_player_jet(int16_t frame)
{
    bool left = player_facing == 0;
    KitSetBlendMode(KIT_BLEND_ADD, 255);
    // The jet sits 10 px behind the body and 12 px up, angled 192 facing left and 320 otherwise,
    // and is blended additively.
    draw_world_sprite(player_x + (left ? 10 : -10), player_y + player_body_offset() - 12, 1.0,
                      left ? 192 : 320, image_at(IT_PLAYER_JET, 0, frame), 0);
    blend_off();
}
