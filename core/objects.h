// The object pool: ObjectRecord, its 600 slots in four draw layers, the
// high-water levels, the solid-object list, and the object dispatcher.
#pragma once

#include <cstdint>

struct PartRecord;

// Pool geometry. Layer l owns slots [OBJECT_LAYER_FIRST[l], OBJECT_LAYER_FIRST[l + 1]).
constexpr int OBJECT_POOL_SIZE = 600;
constexpr int OBJECT_LAYER_COUNT = 4;
constexpr int OBJECT_LAYER_FIRST[OBJECT_LAYER_COUNT + 1] = {0, 188, 288, 388, 600};
// The split of each layer at an area's start: slots from here up to the next
// layer are the reserved top, taken only by reserved spawns (layers 0 and 3
// have none until an area moves their split down).
constexpr int OBJECT_LAYER_RESERVE_FIRST[OBJECT_LAYER_COUNT] = {188, 272, 372, 600};
constexpr int SPAWN_CODES_PER_LAYER = 64;  // spawn code = kind + 64 x layer
constexpr int OBJECT_KIND_COUNT = 35;      // kinds 0-23 standard, 24-34 per area
constexpr int OBJECT_STANDARD_KINDS = 24;
constexpr int OBJECT_HIT_CIRCLES = 16;
constexpr int OBJECT_LIST_A_SIZE = 29;     // parts drawn behind the body
constexpr int OBJECT_LIST_B_SIZE = 40;     // parts drawn in front of the body
constexpr int SOLID_OBJECT_LIST_SIZE = 64;
constexpr int32_t RECORD_COUNTER_WRAP = 268435455;  // ticks and fire timers wrap here
constexpr int16_t SOLID_OBJECT_HP = -99;

// Life states shared by every pool.
constexpr int16_t STATE_FREE = 0;
constexpr int16_t STATE_NEW = 1;
constexpr int16_t STATE_ACTIVE = 2;
constexpr int16_t STATE_DYING = 3;

// Awareness of the player.
constexpr int16_t AWARE_ALERTED = 0;
constexpr int16_t AWARE_AWARE = 1;
constexpr int16_t AWARE_UNAWARE = 2;

// Hit modes (hit_mode) shared by objects, parts and enemy missiles: whether
// the record touches the player (contact damage and the push) and whether it
// can be hit (by the player's shots, beams and blade, and by what else hurts
// objects: rams, the enemy bullets and missiles that hit them).
constexpr int16_t HIT_NEITHER = 0;         // passes through the player, cannot be hit
constexpr int16_t HIT_TOUCH_ONLY = 1;      // touches the player, cannot be hit
constexpr int16_t HIT_TOUCH_AND_SHOT = 2;  // touches the player, can be hit
constexpr int16_t HIT_SHOT_ONLY = 3;       // passes through the player, can be hit
inline bool hit_mode_touches(int16_t mode)
{
    return mode == HIT_TOUCH_ONLY || mode == HIT_TOUCH_AND_SHOT;
}
inline bool hit_mode_shootable(int16_t mode) { return mode >= HIT_TOUCH_AND_SHOT; }

// Object classes.
constexpr int16_t CLASS_ORDINARY = 0;
constexpr int16_t CLASS_CRUSHABLE = 1;
constexpr int16_t CLASS_SOLID = 2;

// The fields marked "handler" hold whatever the kind's routine keeps there;
// each routine file says what in the "Fields used" table of its top comment.
// Some are also written by the shared helpers, as noted beside them: a routine
// that calls those helpers must leave those fields to them.
struct ObjectRecord {
    int32_t aux_tag;            // handler
    int16_t wave;               // spawn wave current at reset
    int16_t parallax;           // divisor of the camera offset (1 moves with the map)
    double prev_x, prev_y;      // position at the start of this frame
    double x, y;
    double vx, vy;
    int16_t aim_dx, aim_dy;     // aim point offset for locking shots
    int16_t body_dy;            // vertical offset of the drawn / tested body
    int16_t leg_dy;             // vertical offset handed to leg parts
    uint8_t airborne;
    int16_t walk_mode;          // non-zero: light gravity in the shared walk
    uint8_t was_airborne;       // airborne of the previous frame
    int16_t timer;              // general countdown (landing sink of legs)
    // Two bytes of one 16-bit word: [0] knocked back, [1] braking on a
    // navigation tile. Read the whole word with walk_flag_word().
    uint8_t walk_flag[2];
    int16_t aux_s1;             // handler
    int16_t parent_id;          // slot of the object that made this one, -1 none
    int16_t hit_r[OBJECT_HIT_CIRCLES];   // first negative radius ends the list
    int16_t hit_dx[OBJECT_HIT_CIRCLES];
    int16_t hit_dy[OBJECT_HIT_CIRCLES];
    int16_t map_half_w, map_up, map_down;  // box against the tile map
    int16_t stance_width;       // ground-probe distance written by planted feet
    int16_t body_half_w, body_up, body_down;  // player contact box
    int16_t obj_class;          // the class (a C++ keyword): 0 ordinary, 1 crushable, 2 solid
    uint8_t rams;               // dies when touching another active object
    int16_t state;
    uint8_t die_flag;           // active -> dying at the end of the update
    uint8_t map_flag;
    uint8_t waiting;            // asleep until on screen or an event area is hit
    int32_t ticks;              // frames lived
    int32_t fire_timer;         // frames since the last shot
    int16_t cooldown;           // frames before the next shot
    int32_t hp;                 // negative: invulnerable
    int32_t max_hp;
    int32_t column, row;        // map cell spawned from, -1 when not from the map
    int32_t score;
    int32_t kind;
    double angle_f;             // heading in 1024ths, as a double
    int16_t angle;              // rotation for drawing and hit circles
    int16_t bob_phase;          // walking bob phase
    int16_t aux_s4;             // handler (ground angle of the walk, a wreck's tilt target)
    int16_t frame;              // image frame; negative hides the body
    int16_t facing_row;         // 0 left, 3 right, 1 and 2 (4 and 5) turning
    int16_t anim_row;
    int16_t aux_s5;             // facing stepper's target row
    uint8_t swap_parts;
    int16_t aux_s6;             // facing stepper's turn delay
    int32_t bright;
    double aux_d0;              // handler (move factor of the shared walk)
    int16_t step;               // handler sub-phase
    uint8_t aux_b0;             // handler
    int16_t dir_x;              // -1 left, 1 right, 0 not yet set
    int16_t push_out;           // push-out of an object spawned inside walls
    int16_t aux_s7;             // handler (the shared walk's last walking direction)
    int16_t aux_s8;             // handler (the walk's blocked side -1 / 1), cleared by an alert
    int16_t aux_s9;             // handler (frames the walk has kept the blocked side)
    uint8_t no_push;
    uint8_t on_floor;
    uint8_t wall_left, wall_right;
    uint8_t wall_left_now, wall_right_now;
    uint8_t no_push_b;
    int32_t phase;              // handler phase
    int32_t counter_a, counter_b, counter_c;  // handler
    double aux_d1, aux_d2, aux_d3, aux_d4;    // handler (the wall sensor's rest and hidden points)
    int16_t hit_mode;                         // HIT_NEITHER .. HIT_SHOT_ONLY
    int16_t contact_damage;
    double view_margin;         // on-screen margin of drawing and aim points
    double cull_margin;         // negative: never culled
    int16_t flash;              // damage flash 0-128
    int16_t blend;              // 0 opaque, 1 additive, 2 alpha
    int16_t blend_param;
    double scale;               // percent; shots hit only at exactly 100
    double known_x, known_y;    // player position remembered at the last alert
    int16_t awareness;          // 2 unaware, 0 alerted, 1 aware
    int16_t alert_timer;
    uint8_t counted;            // counts in children_alive while it lives
    uint8_t own_count;          // a spawner counting itself in children_alive while it runs
    double push_speed;          // push given to the player on contact
    double push_factor;         // scale of the object's own push-back
    double push_extra;          // second push component, cleared every frame
    double recoil_speed;        // own push-back speed
    int16_t recoil_dir;
    int16_t push_dir_mode;      // -2 away in x, -1 away in y, >= 0 fixed angle
    int16_t list_a_count, list_b_count;  // one past the highest position used
    int16_t list_a[OBJECT_LIST_A_SIZE];  // part_pool indices, -1 empty
    int16_t list_b[OBJECT_LIST_B_SIZE];
    int16_t slot;               // own index in object_pool
    int16_t solid_index;        // entry in solid_object_list, -1 none
    int16_t shot_tag;           // hit tag of a shot that struck one of its parts
};

// walk_flag read as one 16-bit word (byte 0 low, byte 1 high).
inline int16_t walk_flag_word(const ObjectRecord* o)
{
    return (int16_t)(o->walk_flag[0] | (o->walk_flag[1] << 8));
}
inline void set_walk_flag_word(ObjectRecord* o, int16_t value)
{
    o->walk_flag[0] = (uint8_t)(value & 0xff);
    o->walk_flag[1] = (uint8_t)((value >> 8) & 0xff);
}

extern ObjectRecord object_pool[OBJECT_POOL_SIZE];

// Splits between each layer's normal range and its reserved top.
extern int16_t layer0_reserve, layer1_reserve, layer2_reserve, layer3_reserve;
// High-water levels: one past the highest slot ever taken.
extern int16_t layer_high[OBJECT_LAYER_COUNT];
extern int16_t layer0_high, layer1_high, layer2_high, layer3_high;
extern int16_t layer0_reserve_high, layer1_reserve_high, layer2_reserve_high,
    layer3_reserve_high;

extern int16_t children_alive;  // living objects spawned with the counted flag
extern uint8_t child_died;      // a counted object died this area
extern int16_t solid_object_list[SOLID_OBJECT_LIST_SIZE];  // slots, -1 free
extern int16_t solid_object_count;  // one past the highest entry used

// Set by bosses and lifts, read by the dispatchers.
extern uint8_t boss_cleanup;    // a dying boss makes the layer 1-2 objects die
extern double lift_height;      // the current lift's floor; above 9000 its sequence is over

// Pool operations.
void clear_object_pool();
// The splits and high-water levels of an area's start: each split at
// OBJECT_LAYER_RESERVE_FIRST, no slot of any layer taken.
void reset_object_layers();
ObjectRecord* init_object(ObjectRecord* record);
ObjectRecord* alloc_object_slot(int32_t code, uint8_t reserved, int16_t parameter,
                                int32_t start);
// The parameter for a spawn of area objects that names a fixed slot (a
// negative parameter) but must not overwrite a live record there: the
// request itself while its slot is free, else 0, so that the first free
// slot of the layer's normal range is searched instead.
int16_t free_fixed_slot_parameter(int32_t code, int16_t parameter);
ObjectRecord* spawn_object(int32_t code, int32_t angle, int32_t column, int32_t row,
                           int16_t dir_x, int16_t push_out, uint8_t counted,
                           int16_t parameter, uint8_t map_flag, uint8_t waiting,
                           uint8_t reserved, int32_t start, double x, double y);
ObjectRecord* spawn_object_simple(int32_t code, int32_t angle, int32_t column, int32_t row,
                                  uint8_t counted, int16_t parameter, uint8_t map_flag,
                                  uint8_t waiting, uint8_t reserved, int32_t start,
                                  double x, double y);

// Layer of a slot (0-3), or -1 outside the pool.
int object_layer_of_slot(int slot);
// Raises the layer's whole and normal (or reserved) high-water levels to
// slot + 1; for code that places objects into slots directly.
void raise_object_high_water(int slot, uint8_t reserved);

// Object dispatcher.
// The slot at or after the given one that a walk over the layers visits: the
// unused gap of layers 1-3 between the normal high-water level and the
// split is jumped, and so is the unused top of layer 1.
int32_t skip_object_slot_gap(int32_t slot);
void update_objects(int32_t first, int32_t end, double px, double py);
void update_object(ObjectRecord* record, int32_t slot);
int16_t face_player_axis(ObjectRecord* record);
int16_t face_player(ObjectRecord* record);
void register_solid_object(ObjectRecord* record);
bool object_ready_to_fire(int32_t value, int32_t entry, ObjectRecord* record);
