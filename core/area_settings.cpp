// Per-area view settings: parallax divisors, drift, chip split, background
// flags and draw modes, and the object layers' reserved tops of some maps.
#include "core/map.h"
#include "core/objects.h"
#include "front/sound.h"

// The map stage whose tile images an area uses; -1 for the areas whose
// images are a special set.
static int16_t map_stage_of_area(int16_t area)
{
    // load_area releases the map images for the -1 areas.
    switch (area) {
    case 19: case 25: case 29: case 37: case 42:
        return -1;
    default:
        break;
    }
    // The stage is the number of its first area, as in stage_first_area.
    if (area < 13) return 1;
    if (area < 25) return 13;
    if (area < 37) return 25;
    return 37;
}

// The reserve and its high value are always set equal.
static void set_layer3_reserve(int16_t split) { layer3_reserve = layer3_reserve_high = split; }
static void set_layer0_reserve(int16_t split) { layer0_reserve = layer0_reserve_high = split; }

int16_t set_area_view_settings(int16_t area)
{
    // These defaults are set on every call, so none of these fields carries over from the previous
    // area.
    map_overlay_a = map_overlay_b = 0;
    parallax_divisors[0] = 8;
    parallax_divisors[1] = 6;
    parallax_divisors[2] = 4;
    map_draw_mode = 0;
    map_type = 0;
    final_scene_flag = 0;
    map_chip_split = 512;

    int16_t stage = map_stage_of_area(area);
    // The stage values come first, and the per-area switch below overrides them. The special -1
    // areas scroll left at 24.0.
    switch (stage) {
    case 1:
        scroll_direction = 512, scroll_speed = 4.8, map_chip_split = 384;
        break;
    case 13:
        parallax_divisors[1] = 4, parallax_divisors[2] = 3;
        scroll_direction = 768, scroll_speed = 2.0, map_chip_split = 384;
        break;
    case 25:
        parallax_divisors[1] = 4, parallax_divisors[2] = 3;
        scroll_direction = 512, scroll_speed = 2.6, map_chip_split = 384;
        break;
    case 37:
        scroll_direction = 512, scroll_speed = 1.6, map_chip_split = 384;
        break;
    default:
        scroll_direction = 512, scroll_speed = 24.0;
        break;
    }

    // Fields that a case does not name keep the stage values set above.
    switch (area) {
    case 3: case 41:
        parallax_divisors[0] = 2;
        map_layer_flag_a = 0;
        map_fg_visible = 0;
        break;
    case 4: case 9:
        parallax_divisors[0] = 3, parallax_divisors[1] = 2, parallax_divisors[2] = 2;
        map_overlay_a = 40, map_overlay_b = 30;
        scroll_speed = 0, scroll_direction = 768;
        break;
    case 5:
        parallax_divisors[0] = 3, parallax_divisors[1] = 2;
        set_layer3_reserve(568);
        map_fg_visible = 0;
        break;
    case 8:
        map_type = 1;
        set_layer0_reserve(150);
        set_layer3_reserve(568);
        break;
    case 10:
        scroll_speed = 1.6, scroll_direction = 768;
        break;
    case 14:
        map_type = 14;
        break;
    case 18: case 20: case 21: case 22: case 23:
        map_type = 1;
        parallax_divisors[1] = 2;
        map_layer_flag_c = 0;
        map_fg_visible = 0;
        if (area == 23) set_layer3_reserve(568);
        break;
    case 26: case 27:
        parallax_divisors[1] = 2;
        map_layer_flag_c = 0;
        map_fg_visible = 0;
        set_layer3_reserve(568);
        break;
    case 28:
        map_draw_mode = 1;
        break;
    case 31: case 32: case 33:
        map_layer_flag_a = 0;
        scroll_speed = 0.8;
        parallax_divisors[0] = 2, parallax_divisors[2] = 2;
        scroll_direction = 768;
        break;
    case 34:
        set_layer3_reserve(568);
        break;
    case 38: case 39:
        set_layer0_reserve(150);
        break;
    case 40:
        parallax_divisors[0] = 2, parallax_divisors[1] = 2;
        map_layer_flag_c = 0;
        map_fg_visible = 0;
        break;
    case 42:
        scroll_speed = 0;
        parallax_divisors[0] = 4, parallax_divisors[1] = 2, parallax_divisors[2] = 3;
        scroll_direction = 256;
        map_chip_split = 384;
        // Area 42 is the only area given draw mode -1.
        map_draw_mode = -1;
        map_fg_visible = 0;
        break;
    case 43:
        map_draw_mode = 2;
        break;
    default:
        break;
    }
    return stage;
}

int16_t area_music_track(int16_t area)
{
    // A track of -1 means no music, and load_area then stops the music. Tracks 1 to 10 also set
    // request 0. The areas on tracks 11 to 13 keep request -1: the old music is stopped when
    // loading, and run_area_frame never calls play_music_layer for them.
    int16_t track = -1;
    int16_t request = -1;
    switch (area) {
    case 2: case 6: case 8: track = 1, request = 0; break;
    case 3: case 4: case 5: case 10: track = 2, request = 0; break;
    case 14: case 16: track = 3, request = 0; break;
    case 18: case 20: track = 4, request = 0; break;
    case 26: case 27: track = 5, request = 0; break;
    case 30: case 34: track = 6, request = 0; break;
    case 31: case 33: track = 7, request = 0; break;
    case 38: track = 8, request = 0; break;
    case 40: case 41: track = 9, request = 0; break;
    case 19: case 23: case 25: case 29: case 37: track = 10, request = 0; break;
    case 7: case 9: case 15: case 17: case 21: case 32: case 39: track = 11; break;
    case 11: case 22: case 35: track = 12; break;
    case 42: track = 13; break;
    default: break;
    }
    // Stored as a side effect, and read by load_area's stop_sounds_for_load.
    music_request = request;
    return track;
}
