// The world's backdrop: background grids, smoke layer, both tile passes, the
// chasing wall, and the map images they draw.
#pragma once

#include <cstdint>

#include "front/images.h"

constexpr int MAP_TILE_IMAGES = 512;          // 32 x 32; front entry 511 is the spotlight
constexpr int MAP_SPOTLIGHT_CHIP = 511;
constexpr int BACKGROUND_IMAGES = 256;        // 64 x 64

extern int32_t map_back_tile_images[MAP_TILE_IMAGES];
extern int32_t map_front_tile_images[MAP_TILE_IMAGES];
extern int32_t far_background_images[BACKGROUND_IMAGES];
extern int32_t near_background_images[BACKGROUND_IMAGES];
extern int32_t smoke_image;
extern uint8_t map_images_loaded;
extern int16_t map_stage;                     // 1, 13, 25, 37; -1 none or a special (looping) set

void draw_far_background(int16_t divisor);
void draw_near_background(int16_t divisor);
void draw_smoke_layer();
void draw_map_back_tiles();
// Pass 1: the terrain in front of the objects; pass 0: chips from the split to 510.
void draw_map_front_tiles(int32_t pass);
void draw_chasing_wall();
void release_map_images();
void load_map_images(int32_t map_stage_number);
void load_special_map_images(int32_t area);

// The map image lists: "%02d" in their paths takes the map stage.
extern const ImageList map_stage_image_list;
// The special set of an area (19, 25, 29, 37, 42) with the stage it names,
// or an empty list.
ImageList special_map_image_list(int32_t area, int32_t* stage);
