// Worst-case play frame: every pool busy (600 objects carrying 2048 parts,
// 256 enemy bullets, 640 effects, 193 shots, the items and indicators) over
// the backgrounds and both tile passes, with the player and the status
// panel, drawn through the game's own draw routines into the 640x480
// picture. As in play, the objects and effects are spread over the area
// around the view (two screens wide, so about half of them are culled) and
// most sprites are unrotated; bullets and shots are all on screen. Images are made in memory at the tile sizes of the game's image
// lists (common, standard set 0, area 6). Each frame is timed by the
// processor time it took. After the benchmarks it prints "worst-case play
// frame draw: X.XX ms" (the median of the frames timed) and that median as a
// fraction of the SDL yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/bench_report.h"
#include "core/angles.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/parts.h"
#include "front/draw_objects.h"
#include "front/draw_player.h"
#include "front/draw_world.h"
#include "front/hud.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"

namespace {

std::vector<double> frame_ms_samples;

// One in-memory image per tile size: a rounded plate, magenta around it.
int image_of_size(int w, int h)
{
    static std::map<std::pair<int, int>, int> made;
    auto found = made.find({w, h});
    if (found != made.end()) return found->second;
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            bool inside = (int64_t)dx * dx * h * h + (int64_t)dy * dy * w * w <= (int64_t)w * w * h * h;
            px[(size_t)y * w + x] = inside ? 0xff000000u | (uint32_t)(x * 255 / w) << 16 | 0x6080 : 0xffff00ffu;
        }
    int handle = KitCreateImageFromPixels(px.data(), w, h, w);
    made[{w, h}] = handle;
    return handle;
}

void fill_tables(const ImageList& list)
{
    for (int i = 0; i < list.count; i++) {
        const ImageStep& s = list.steps[i];
        int count = s.op == IMAGE_TILES ? s.columns * s.rows : 1;
        int w = s.op == IMAGE_TILES || s.op == IMAGE_CUT ? s.w : 64;
        int h = s.op == IMAGE_TILES || s.op == IMAGE_CUT ? s.h : 64;
        for (int k = 0; k < count; k++)
            if (int32_t* slot = image_table_slot(s.table, s.row, s.entry + k)) *slot = image_of_size(w, h);
    }
}

void build_world()
{
    build_trig_tables();
    KitSetHeadless(1);
    KitInit();
    fill_tables(common_image_list);
    fill_tables(standard_shared_image_list);
    fill_tables(standard_set_image_lists[0]);
    fill_tables(area_image_list(6));
    fill_tables(map_stage_image_list);
    standard_set = 0;
    map_stage = 1;
    area_number = 6;
    frame_counter = 100;
    map_width_tiles = 200, map_height_tiles = 30;
    for (int r = 0; r < 30; r++)
        for (int c = 0; c < 200; c++) {
            map_bg_layer[r][c] = (r + c) % 3 == 0 ? 1 + c % 30 : -1;
            map_main_layer[r][c] = r >= 20 ? 48 : (r * 7 + c) % 11 == 0 ? 1 + c % 15 : -1;
        }
    map_chip_split = 384;
    map_bg_width = 16, map_bg_height = 6;
    for (int r = 0; r < BG_GRID_ROWS; r++)
        for (int c = 0; c < BG_GRID_COLUMNS; c++)
            map_bg_grid_a[r][c] = map_bg_grid_b[r][c] = r < 6 && c < 16 ? r * 16 + c : -1;
    map_layer_flag_a = map_layer_flag_c = 1;
    parallax_divisors[0] = 8, parallax_divisors[1] = 4;
    view_offset_x = -800, view_offset_y = -300;

    clear_object_pool();
    clear_part_pool();
    int parts = 0;
    for (int i = 0; i < OBJECT_POOL_SIZE; i++) {
        ObjectRecord* o = &object_pool[i];
        o->state = STATE_ACTIVE;
        o->kind = i % 17;
        o->frame = (int16_t)(i % 4);
        o->x = 480 + (i * 37) % 1280, o->y = 300 + (i * 53) % 400;
        o->angle = (int16_t)(i % 4 == 0 ? i * 13 % 1024 : 0);
        o->view_margin = 64;
        o->facing_row = 3;
        o->flash = i % 5 == 0 ? 64 : 0;
        for (int k = 0; k < 4 && parts < PART_POOL_SIZE; k++, parts++) {
            int32_t index = attach_part_to_list_b(k, k * 3 % 16, o, 10.0 * k, -8, 0, nullptr, k);
            if (index < 0) break;
            PartRecord* p = &part_pool[index];
            p->state = STATE_ACTIVE, p->placed = 1, p->x = o->x + 12 * k, p->y = o->y - 6, p->angle = k == 3 ? 40.0 * k : 0;
        }
    }
    clear_bullet_pool();
    for (int i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
        EnemyBulletRecord* b = &enemy_bullet_pool[i];
        b->state = STATE_ACTIVE, b->kind = 1 + i % 11, b->frame = 4 + i % 4;
        b->x = 800 + (i * 29) % 640, b->y = 300 + (i * 31) % 400, b->draw_angle = (int16_t)(i * 7);
        b->blend = (int16_t)(i % 3), b->alpha = 255;
        if (i % 32 == 0) b->beam_x = b->x - 200, b->beam_y = b->y, b->beam_image = 0, b->beam_width = 12;
    }
    for (int i = 0; i < EFFECT_POOL_SIZE; i++) {
        EffectRecord& e = effect_pool[i];
        e = EffectRecord{};
        e.state = 2, e.kind = i % 16, e.frame = (int16_t)(i % 12), e.x = 480 + (i * 41) % 1280;
        e.y = 300 + (i * 23) % 400, e.blend = (int16_t)(i % 3), e.alpha = 200, e.scale = 1.0, e.size = 64;
    }
    clear_shots();
    for (int i = 0; i < SHOT_SLOT_COUNT; i++) {
        shot_state[i] = SHOT_ACTIVE, shot_kind[i] = i % 15, shot_frame[i] = 4;
        shot_x[i] = 800 + (i * 43) % 640, shot_y[i] = 300 + (i * 19) % 400;
        shot_view_radius[i] = 64, shot_blend_mode[i] = (int16_t)(i % 3), shot_alpha[i] = 255;
    }
    for (int i = 0; i < ITEM_POOL_SIZE; i++)
        item_pool[i] = ItemRecord{2, 0, i, 800.0 + 40 * i, 640, 630, 0, (int16_t)(i % 24), -8, 16, 64, 16, 0};
    for (int i = 0; i < INFO_INDICATOR_COUNT; i++) {
        InfoIndicatorRecord& r = info_indicators[i];
        r = InfoIndicatorRecord{};
        r.state = 2, r.kind = i % 4, r.x = 820 + 25 * i, r.y = 320, r.size = 35;
    }
    player_x = 1100, player_y = 600, player_facing = 3, player_bounds = 32, player_hp = 120;
    current_weapon = 1;
    for (int w = 0; w < WEAPON_COUNT; w++) weapon_ammo[w] = 100, weapon_max_ammo[w] = 600;
    area_time_left = 9000;
}

void draw_frame()
{
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitClearDrawScreen();
    draw_far_background(parallax_divisors[0]);
    draw_near_background(parallax_divisors[1]);
    draw_map_back_tiles();
    for (int i = 0; i < OBJECT_POOL_SIZE; i++) draw_object(&object_pool[i]);
    for (int i = 0; i < 256; i++) draw_effect(i);
    draw_player();
    for (int i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) draw_enemy_bullet(&enemy_bullet_pool[i]);
    for (int i = 0; i < SHOT_SLOT_COUNT; i++) draw_shot(i);
    for (int i = 256; i < 600; i++) draw_effect(i);
    for (int i = 0; i < ITEM_POOL_SIZE; i++) draw_item(i);
    draw_item_labels();
    draw_map_front_tiles(1);
    for (int i = 600; i < EFFECT_POOL_SIZE; i++) draw_effect(i);
    draw_weapon_name();
    for (int i = 0; i < INFO_INDICATOR_COUNT; i++) draw_info_indicator(i);
    draw_hud();
}

void BM_WorstCasePlayFrameDraw(benchmark::State& state)
{
    static bool built = false;
    if (!built) build_world(), built = true;
    for (auto _ : state) {
        double t0 = bench_thread_cpu_ms();
        draw_frame();
        frame_ms_samples.push_back(bench_thread_cpu_ms() - t0);
    }
}
BENCHMARK(BM_WorstCasePlayFrameDraw)->Unit(benchmark::kMillisecond);

} // namespace

void print_worst_case_draw_report(double yardstick_ms)
{
    if (frame_ms_samples.empty()) return;
    std::sort(frame_ms_samples.begin(), frame_ms_samples.end());
    double median = frame_ms_samples[frame_ms_samples.size() / 2];
    printf("worst-case play frame draw: %.2f ms\n", median);
    if (yardstick_ms > 0) printf("worst-case draw vs SDL yardstick: %.3f\n", median / yardstick_ms);
}
