// load_area: prepares the current area before its first frame: resets, map
// files, the loading screen, view settings, music, images and sounds.
#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/draw_world.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/items.h"
#include "player/player.h"

static void show_loading_screen()
{
    set_mouse_point(320, 240);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
    draw_text(231, 233, "NOW LOADING", 1);
    end_frame();
}

// The area-start values of the state other subsystems keep for the area.
static void reset_area_shared_state()
{
    player_known_x = player_known_y = -1.0;
    screen_tint_level = screen_tint_step = 0;
    screen_tint_alarm = -1;
    live_bullet_count = 0;
    boss_cleanup = 0;
    crate_message_timer = 0;
    crate_hint_pending = 1;
    boss_bar_length = 0;
    boss_bar_visible = 0;
    alarm_timer = alarm_counter = 0;
    lift_height = 0;
    boss_defeated = 0;
    fade_alpha = 0;
}

// Stops the music when the new area wants none, and every playing effect.
static void stop_sounds_for_load(int16_t track)
{
    if (music_request < 0 || track < 0) stop_music();
    stop_all_se();
}

bool load_area()
{
    int16_t area = area_number;
    reset_area_state(area);
    if (!load_area_map_files(area, show_loading_screen)) return false;
    reset_area_shared_state();

    int16_t stage = set_area_view_settings(area);
    area_track = area_music_track(area);
    stop_sounds_for_load(area_track);
    trapped_text_progress = -64;

    if (!same_area_restart) {
        if (stage == -1 || stage != map_stage) release_map_images();
        load_map_images(stage);
        load_special_map_images(area);
        load_standard_images(area);
        load_area_images(area);
        if (area_track >= 0) load_music_track(area_track);
        load_area_sounds(area);
    }
    if (music_track != area_track) load_music_track(area_track);

    player_aim_angle_b = aim_angle;
    bg_scroll_vx = cos_at(scroll_direction) * scroll_speed;
    bg_scroll_vy = sin_at(scroll_direction) * scroll_speed;
    area_assets_loaded = 1;
    same_area_restart = area_restart = stage_restart = 0;
    final_music_fade = -1;
    for (int i = 0; i < MUSIC_LAYERS; i++) music_layer_volume[i] = 255;
    caption_text[0] = '\0';
    return true;
}
