// Items left by supply crates: weapons by weapon and level, and life packs,
// waiting on their stands until the player touches them.
#pragma once

#include <cstdint>

constexpr int ITEM_POOL_SIZE = 16;
// Kinds 0..23 are weapon items: weapon = kind % 8, level = kind / 8.
constexpr int32_t ITEM_LIFE_50 = 24;
constexpr int32_t ITEM_LIFE_100 = 25;
constexpr int32_t ITEM_LIFE_25 = 26;          // any higher kind gives +25 as well
constexpr int32_t ITEM_AGE_WRAP = 65535;
constexpr int16_t CRATE_MESSAGE_FRAMES = 160;

struct ItemRecord {
    int32_t state;                            // 0 free, 1 new, 2 waiting
    int32_t age;                              // frames since it appeared, wraps at 65535
    int32_t kind;
    double x, y;                              // the stand's world position
    double draw_y;                            // where the item image is drawn
    double vy;                                // falling speed (area 19 only)
    int16_t label;                            // weapon label image, -1 for life packs
    int16_t label_dy;                         // -8
    int16_t pick_radius;                      // 16
    int32_t box_w, box_h;                     // on-screen test box: 64 x 16 weapons, 16 x 16 life
    int32_t section;                          // spawn wave of the crate that left it, 0 none
};

extern ItemRecord item_pool[ITEM_POOL_SIZE];
extern uint8_t crate_hint_pending;            // 1: the next item message is the new-weapon text

// The item messages of the status overlay.
extern const char item_message_new_weapon[];
extern const char item_message_upgraded[];

// Takes the first free record; false, placing nothing, when all 16 are
// taken (or the kind is negative).
bool spawn_item(int32_t kind, double x, double y, int32_t section);
void run_item(int32_t slot);
