// The enemy bullet pool: EnemyBulletRecord, its 256 slots in two halves, the
// bullet dispatcher with the detection alarm, and the generic bullet kinds.
#pragma once

#include <cstdint>

#include "core/parts.h"

constexpr int ENEMY_BULLET_POOL_SIZE = 256;
constexpr int ENEMY_BULLET_HALF = 128;       // the pool runs as 0-127 and 128-255
constexpr int BULLET_HIT_CIRCLES = 8;
constexpr int BULLET_KIND_COUNT = 23;        // kinds 0-15 generic, 16-22 per area
// Owners from draw layer 2 on search the upper half first.
constexpr int16_t BULLET_OWNER_SLOT_SPLIT = OBJECT_LAYER_FIRST[2];
constexpr double NO_BEAM = -9999.0;

// map_mode values.
constexpr int16_t BULLET_MAP_PASS = 0;
constexpr int16_t BULLET_MAP_VANISH = 1;
constexpr int16_t BULLET_MAP_BOUNCE = 2;

// The work fields (work_a .. work_m) hold whatever the kind's routine keeps
// there; each routine file says what in the "Fields used" table of its top
// comment. Shared uses: a bouncing bullet (map mode 2) counts the frames since
// its last bounce in work_a and its bounces in work_b (the dispatcher); a
// beam keeps its length in work_g and its muzzle's offset along and across
// the owner part's angle in work_j and work_k. work_m starts at -1.
struct EnemyBulletRecord {
    int16_t slot;               // own index in enemy_bullet_pool
    int16_t owner_slot;         // object slot of the shooter
    PartRecord* owner;          // the owning part, or null
    EnemyBulletRecord* parent;  // the bullet this one follows (beam pieces)
    double x, y;
    double vx, vy;
    int16_t hit_radius[BULLET_HIT_CIRCLES];  // -1 ends the list
    int16_t hit_dx[BULLET_HIT_CIRCLES];
    int16_t hit_dy[BULLET_HIT_CIRCLES];
    int16_t state;              // 0 free, 1 created, 2 flying, 3 vanishing
    int32_t tick;
    int32_t kind;
    int16_t angle;              // direction of travel
    int16_t draw_angle;         // sprite and hit-circle rotation
    int32_t frame;              // image in the kind's row; negative not drawn
    double speed;               // after difficulty scaling
    double base_speed;          // as requested
    int32_t work_a, work_b, work_c;
    double work_d, work_e, work_f;
    int16_t blend;
    int16_t alpha;
    double scale;
    int16_t damage;             // -1: one point without the hit reaction
    int16_t map_mode;           // 0 passes walls, 1 vanishes, 2 bounces
    uint8_t hits;               // tested against the player and objects
    uint8_t cull_armed;         // may be culled off screen
    double cull_margin;         // negative: never culled off screen
    double view_margin;
    uint8_t owner_bound;        // exists only while its owner lives
    double work_g, work_h, work_i, work_j, work_k;
    double beam_x, beam_y;      // drawn beam start, NO_BEAM when none
    int16_t beam_image;
    int16_t beam_width;
    int16_t work_l;
    double work_m, heading;     // heading: floating direction of homing kinds
    double muzzle_x, muzzle_y;
    int16_t muzzle_angle;
    int16_t age;                // muzzle flash frame while below 4
};

extern EnemyBulletRecord enemy_bullet_pool[ENEMY_BULLET_POOL_SIZE];
extern int16_t live_bullet_count;    // bullets alive in this frame's passes
extern int16_t alarm_timer;          // the detection alarm is on while above 0
extern int16_t alarm_counter;        // frames the alarm has been on
extern double player_known_x, player_known_y;  // where the alarm was raised
// Set by area objects: bullets may hit the player during a ride.
extern uint8_t event_player_hittable;

// spawn_bullet's flags. keep_speed:
constexpr uint8_t BULLET_SCALED_SPEED = 0;  // speed scaled by the difficulty
constexpr uint8_t BULLET_GIVEN_SPEED = 1;   // speed in px per frame as given
// force:
constexpr uint8_t BULLET_NOT_WHEN_CLEARED = 0;   // none once the area is cleared
constexpr uint8_t BULLET_EVEN_WHEN_CLEARED = 1;  // spawned after the clear too
// armed (the record's cull_armed):
constexpr uint8_t BULLET_UNARMED = 0;  // may start off screen
constexpr uint8_t BULLET_ARMED = 1;    // culled off screen from the start

// Pool and dispatcher.
EnemyBulletRecord* alloc_bullet_slot(int32_t first, int32_t end, int32_t* out_index);
void init_bullet(EnemyBulletRecord* record);
void clear_bullet_pool();
// A new enemy bullet (state 1), or null when none is spawned: the pool is
// full, the area is cleared, or an armed bullet would start too far off
// screen.
//   kind         bullet kind 0-22 (its row of the bullet table)
//   owner_slot   object slot of the shooter: shooters from draw layer 2 on
//                (BULLET_OWNER_SLOT_SPLIT) take a record of the pool's upper
//                half first, the others of the lower half
//   keep_speed   BULLET_SCALED_SPEED: the bullet flies at
//                2 x scale_speed_by_difficulty(speed, speed_entry) px per
//                frame (core/balance.h); BULLET_GIVEN_SPEED: at speed px per
//                frame
//   force        BULLET_NOT_WHEN_CLEARED: no bullet once the area is cleared
//                (kind 15 comes all the same); BULLET_EVEN_WHEN_CLEARED: one
//                then too
//   armed        BULLET_ARMED: freed once it is off screen by more than its
//                cull margin (64 px unless its kind sets another), and refused
//                at a start more than `margin` px off screen; BULLET_UNARMED:
//                may start off screen, and is armed only once it has been in
//                view or is far off screen (outside the map it is freed either
//                way)
//   speed_entry  which of the difficulty's speed factors scales it (0-2,
//                balance entries 3-5); unused with BULLET_GIVEN_SPEED
//   x, y         start point, world px
//   speed        see keep_speed; base_speed keeps it as requested
//   angle        direction of travel: 1024 steps per turn, 0 right, 256 down
//   margin       for an armed bullet, how far off screen (px) its start may
//                lie; negative: anywhere
EnemyBulletRecord* spawn_bullet(int32_t kind, int16_t owner_slot, uint8_t keep_speed,
                                uint8_t force, uint8_t armed, int32_t speed_entry, double x,
                                double y, double speed, double angle, double margin);
void update_enemy_bullets(int32_t first, int32_t end);
void bullet_cycle_frame(EnemyBulletRecord* record);
void bullet_vanish_step(EnemyBulletRecord* record);

// The generic bullet kinds 0-15 are declared in core/bullet_kinds.h.
