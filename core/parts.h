// The part pool: PartRecord, its 2048 slots, the attach operations, and the
// part dispatcher with the follow family and the firing gates.
#pragma once

#include <cstdint>

#include "core/objects.h"

constexpr int PART_POOL_SIZE = 2048;
constexpr int PART_HIT_CIRCLES = 6;
constexpr int PART_KIND_COUNT = 35;       // kinds 0-21 standard, 22-23 shared, 24-34 per area
constexpr int16_t PART_BRIGHT_LIST_A = 192;  // list-A parts are drawn darker

// The fields marked "handler" hold whatever the kind's routine keeps there;
// each routine file says what in the "Fields used" table of its top comment.
// The leg and arm helpers and swing_part_on_arc write some of them, as noted
// beside them; a non-zero aux_i4 ends the aiming line of a kind-9 beam.
struct PartRecord {
    ObjectRecord* owner;        // the object that carries the part
    PartRecord* parent;         // the part this one hangs on, or null
    double prev_x, prev_y;      // position at the start of the frame
    double x, y;
    double offset_x, offset_y;  // mount point at scale 100, unmirrored, unrotated
    int16_t body_dy;
    double recoil;              // eased toward 0 by 0.5 per frame
    int16_t hit_r[PART_HIT_CIRCLES];   // first negative radius ends the list
    int16_t hit_dx[PART_HIT_CIRCLES];
    int16_t hit_dy[PART_HIT_CIRCLES];
    int16_t state;
    uint8_t placed;             // 1 once a follow operation gave it a position
    int16_t list_pos;           // index in the owner's list
    int16_t owner_slot;         // the owner's slot when attached
    int32_t ticks;
    int32_t fire_timer;
    int16_t cooldown;
    int32_t hp;                 // negative: invulnerable
    int32_t max_hp;             // below 1 counts as 10
    int32_t score;
    int32_t kind;
    double base_angle;          // working angle: aim, fire, recoil
    double angle;               // drawn angle of the sprite and hit circles
    int16_t roll_phase;         // wheel or walking-leg phase 0-1023
    uint8_t wall_touch;
    uint8_t lifting;
    uint8_t was_lifting;
    int16_t lift;               // current foot lift in pixels
    int16_t blend;
    int16_t blend_param;
    double scale;               // percent, multiplied with the owner's scale
    int32_t image;              // frame in part_image_table[kind]; negative hidden
    int16_t facing;             // 0 left, 3 right, 1 and 2 turning
    uint8_t show_turning;
    uint8_t side_a;
    uint8_t side_b;
    int32_t bright;
    int32_t bright_fixed;       // negative: use the list's default
    double aux_d0;              // handler
    int16_t aux_s1;             // handler (hip countdown, arc turn rate, a beam's strength)
    int32_t bend;               // knee or arm bend
    int32_t mirror_angle;
    int32_t aux_i3, aux_i4;     // handler
    double aux_d1, aux_d2, aux_d3, aux_d4;  // handler (leg reach in aux_d4, the arc swing's start)
    int16_t hit_mode;                       // HIT_* of core/objects.h
    uint8_t aux_b1;             // handler (1: counts as the owner's body when it crushes)
    int16_t contact;            // <= 0 aim point only, 1 hit, 2 guard
    int16_t contact_value;
    double view_margin;
    int16_t flash;
};

extern PartRecord part_pool[PART_POOL_SIZE];

// Pool and attach operations.
void clear_part_pool();
void init_part(PartRecord* part);
// Lowest free part, set up for the owner but not entered in a list.
// Returns its index, or -1 when every part is in use.
int32_t attach_part(int32_t list_pos, int32_t kind, double offset_x, double offset_y,
                    double angle, PartRecord* parent, int32_t image, ObjectRecord* owner);
// Attach into the owner's list A. Returns the part, or null when nothing was
// attached (position out of range, or the pool was full: then the owner is freed).
PartRecord* attach_part_to_list_a(int32_t position, int32_t kind, ObjectRecord* owner,
                                  double offset_x, double offset_y, double angle,
                                  PartRecord* parent, int32_t image);
// Attach into the owner's list B. Returns the part index, or -1 when nothing
// was attached (as for list A).
int32_t attach_part_to_list_b(int32_t position, int32_t kind, ObjectRecord* owner,
                              double offset_x, double offset_y, double angle,
                              PartRecord* parent, int32_t image);
// Frees every part still listed by the owner and carried by it.
void free_owned_parts(ObjectRecord* owner);

// The parts an object carries, list A then list B as one run of positions
// 0 .. object_part_count - 1: the pool index at a position, or -1 for an
// empty position, an index outside the pool, or a part carried by another
// object (a part with no owner counts as the object's).
int32_t object_part_count(const ObjectRecord* object);
int32_t object_part_index(const ObjectRecord* object, int32_t position);

// Part dispatcher.
void update_part(PartRecord* part);
void set_part_score_from_hp(PartRecord* part, int32_t hp, uint8_t flag);
void damage_part(PartRecord* part, int32_t damage);

// Follow family: place the part on its owner or parent; each sets `placed`.
void follow_owner(PartRecord* part);
void follow_owner_unmirrored(PartRecord* part);
void follow_owner_eased(PartRecord* part, int32_t n);
void follow_owner_part(PartRecord* part);
void follow_owner_part_unmirrored(PartRecord* part);
void follow_owner_part_eased(PartRecord* part);

// Firing gates.
bool part_ready_to_fire(int32_t value, int32_t entry, PartRecord* part);
bool part_ready_to_fire_fixed(PartRecord* part, int32_t value);
