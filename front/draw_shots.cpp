// Drawing of the shots in the shot slots, the items with their labels, the
// info indicators, and the weapon name above the status panel.
#include <cstdio>
#include <cstdlib>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/view.h"
#include "front/draw_common.h"
#include "front/draw_player.h"
#include "front/hud.h"
#include "front/images.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

// Each public draw routine checks the slot here before indexing its arrays, so a bad slot draws
// nothing.
static bool slot_in_range(int32_t slot, int32_t count) { return slot >= 0 && slot < count; }

void draw_shot(int32_t slot)
{
    if (!slot_in_range(slot, SHOT_SLOT_COUNT) || clear_timer > 160 ||
        shot_state[slot] < SHOT_ACTIVE)
        return;
    int32_t kind = shot_kind[slot];
    double x = shot_x[slot], y = shot_y[slot];
    // The trail runs from the shot's origin, so it is drawn before the off-screen test, because
    // the head can be off screen while the trail crosses the view.
    if (shot_trail_on[slot] && shot_trail_alpha[slot] > 0) {
        KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(shot_trail_alpha[slot]));
        draw_world_band(rail_trail_image, shot_origin_x[slot], shot_origin_y[slot], x, y,
                        shot_angle[slot], 16);
        blend_off();
    }
    if (is_off_screen(1, x, y, shot_view_radius[slot])) return;
    int32_t alpha = shot_alpha[slot];
    // The slot's own blend mode and alpha apply to the head, the origin sprite and the muzzle
    // flash; a negative frame hides the sprites but not the beam.
    set_record_blend(shot_blend_mode[slot], alpha);
    if (shot_frame[slot] >= 0)
        draw_world_sprite(x, y, shot_scale[slot] / 100, shot_angle[slot],
                          image_at(IT_SHOT, kind, shot_frame[slot]), 0);
    int32_t width = shot_beam_width[slot];
    if (width > 0) {
        // The beam shows only when |alpha| exceeds 127: alpha 200 gives 146, and alpha 127 gives
        // 0, which is skipped.
        int32_t strength = 2 * std::abs(alpha) - 254;
        if (strength > 0) {
            KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(strength));
            draw_world_band(laser_beam_image, shot_origin_x[slot], shot_origin_y[slot], x, y,
                            shot_angle[slot], width);
            blend_off();
            // The additive beam replaced the slot's blend, so it is restored before the origin
            // sprite.
            set_record_blend(shot_blend_mode[slot], alpha);
        }
        // The origin sprite cycles frames 8..11, changing every 2 frames, and scales by width /
        // 24, e.g. width 48 draws at 2.0.
        if (shot_frame[slot] >= 0)
            draw_world_sprite(shot_origin_x[slot], shot_origin_y[slot], width / 24.0,
                              shot_angle[slot],
                              image_at(IT_SHOT, kind, 8 + (frame_counter / 2) % 4), 0);
    }
    if (shot_flash_scale[slot] != 0 && shot_flash_frame[slot] < 4) {
        // The flash follows the current gun position and aim angle, not the shot, and shows for
        // flash frames 0..3 while its scale is nonzero.
        double fx = rotate_x(gun_x, shot_flash_dx[slot], shot_flash_dy[slot], aim_angle);
        double fy = rotate_y(gun_y, shot_flash_dx[slot], shot_flash_dy[slot], aim_angle);
        draw_world_sprite(fx, fy, shot_flash_scale[slot] / 100,
                          (int16_t)(aim_angle + shot_flash_spin[slot]),
                          image_at(IT_SHOT, kind, shot_flash_frame[slot]), 0);
    }
    // Resets the slot's blend, which stays set even when nothing after the trail was drawn.
    blend_off();
}

// An item's box (w x h around the point) lies on the field.
static bool box_on_screen(double x, double y, int32_t w, int32_t h)
{
    return !is_off_screen_box(x, y, w / 2, h / 2);
}

void draw_item(int32_t slot)
{
    if (!slot_in_range(slot, ITEM_POOL_SIZE) || clear_timer > 160) return;
    ItemRecord& item = item_pool[slot];
    // Only items in state 2 are drawn; labels use the same test.
    if (item.state != 2) return;
    // In area 19 the stand is drawn 4 px lower than the item's y.
    double stand_y = item.y + (area_number == 19 ? 4 : 0);
    // The stand shows only while the item is not moving down, and it uses a fixed 32 x 32 box; the
    // item itself uses its own box at draw_y.
    if (item.vy <= 0 && box_on_screen(item.x, item.y, 32, 32))
        draw_world_sprite(item.x, stand_y, 1.0, 0, image_at(IT_ENEMY, 23, 0), 0);
    if (box_on_screen(item.x, item.draw_y, item.box_w, item.box_h))
        draw_world_sprite(item.x, item.draw_y, 1.0, 0, image_at(IT_ITEM_WEAPON, 0, item.kind), 0);
}

void draw_item_labels()
{
    if (clear_timer > 160) return;
    for (ItemRecord& item : item_pool) {
        // Labels are a separate pass over the whole pool, so they can be drawn above everything
        // else; a negative label means none.
        if (item.state != 2 || item.label < 0) continue;
        if (!box_on_screen(item.x, item.draw_y, item.box_w, item.box_h)) continue;
        draw_world_sprite(item.x, item.draw_y + item.label_dy, 1.0, 0,
                          image_at(IT_WEAPON_LABEL, 0, item.label), 0);
    }
}

void draw_info_indicator(int32_t slot)
{
    if (!slot_in_range(slot, INFO_INDICATOR_COUNT) || clear_timer > 160) return;
    InfoIndicatorRecord& r = info_indicators[slot];
    // An indicator needs state 2 and a frame of 0 or more, and it is culled by its own size.
    if (r.state != 2 || r.frame < 0 || is_off_screen(1, r.x, r.y, r.size)) return;
    draw_world_sprite(r.x, r.y, 1.0, r.angle, image_at(IT_INFO, r.kind, r.frame), 0);
}

void draw_weapon_name()
{
    // The name is hidden during a ride, while dying, while the letterbox is fading and while the
    // popup is in state 2.
    if (ride_mode != 0 || player_death_timer != 0 || title_fade > 0 || weapon_popup_state == 2)
        return;
    if (current_weapon < 0 || current_weapon >= WEAPON_COUNT) return;
    int16_t ammo = weapon_ammo[current_weapon];
    if (ammo <= 0) return;
    int16_t level = weapon_level[current_weapon];
    // The level is clamped to 0..WEAPON_LEVELS - 1 and shown 1-based, so level 0 prints as LEVEL1.
    if (level < 0) level = 0;
    if (level >= WEAPON_LEVELS) level = WEAPON_LEVELS - 1;
    char text[64];
    snprintf(text, sizeof text, "%s LEVEL%d", weapon_names[current_weapon], level + 1);
    // The handgun shows only its name, on the lower line; every other weapon shows its name at y
    // 360 and ammo / max in the large font below it.
    if (current_weapon == WEAPON_HANDGUN) {
        draw_small_text(8, 376, text);
        return;
    }
    draw_small_text(8, 360, text);
    snprintf(text, sizeof text, "%d/%d", ammo, weapon_max_ammo[current_weapon]);
    draw_text(8, 376, text, 1);
}
