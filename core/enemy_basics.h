// The skeleton every enemy routine shares, standard and stage kinds alike:
// HP, score, boxes and hit circles at set-up, the ways a small enemy dies,
// the falling wreck, placing a child object straight into a layer's normal
// range, the parts of an object's lists, and a boss's end.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// hp = max_hp = the kind's fixed value; score = max(1, int(sqrt(hp))) x 100.
void set_enemy_hp(ObjectRecord* object, int32_t hp);
int32_t enemy_score_for_hp(int32_t hp);

// The body box against the tile map and the box that touches the player.
void set_object_boxes(ObjectRecord* object, int16_t half_width, int16_t up, int16_t down,
                      int16_t contact_half_width, int16_t contact_up, int16_t contact_down);
// A hit circle: radius and offset from the record's position.
struct HitCircle {
    int16_t r, dx, dy;
};
// Hit circles from a table of (radius, dx, dy); the list ends after them.
void set_object_circles(ObjectRecord* object, const int16_t (*circles)[3], int32_t count);
void set_part_circles(PartRecord* part, const int16_t (*circles)[3], int32_t count);
void set_hit_circles(ObjectRecord* object, const HitCircle* circles, int32_t count);
void set_part_hit_circles(PartRecord* part, const HitCircle* circles, int32_t count);
// One circle of radius 8 on the position: mines and sensors.
constexpr HitCircle SMALL_ROUND_BODY = {8, 0, 0};

// Small burst: a burst on effect layer 1 when on screen (margin view_margin),
// the record freed, death sound SE_ENEMY_DEATH1.
void enemy_die_small(ObjectRecord* object);
// Explosion of bombs, mines and suicide drones: shake of the given length, a
// blast of shot kind 3 of the given size at (x, y + blast_dy), the small burst
// when on screen, the record freed, death sound SE_ENEMY_DEATH2.
void enemy_die_explosive(ObjectRecord* object, int32_t shake_length, double blast_dy,
                         double blast_size);

// A body shot down becomes a wreck that falls from where it is: no speed,
// no map box below its position, airborne, its frame count restarted, in
// the given wreck state.
void start_falling_wreck(ObjectRecord* object, int16_t wreck_state);

// A walker shot down bursts where it is and falls from there as a wreck
// (the given state); while falling it smokes every 8 frames, and where it
// lands it bursts again and is freed. fall_walker_wreck returns true while
// the wreck still falls.
void start_walker_wreck(ObjectRecord* object, int16_t wreck_state);
bool fall_walker_wreck(ObjectRecord* object);
// start_walker_wreck after its burst (the walking bosses burst larger): the
// death sound, and the wreck falls from 4 px lower, its sprite rows set by
// its facing.
void drop_walker_wreck(ObjectRecord* object, int16_t wreck_state);

// A solid object (platform) keeps its position of the previous frame, so that
// what stands on it is carried by the difference.
void remember_platform_position(ObjectRecord* object);

// Puts a child object of the kind into the first free slot of the layer's
// normal range (state 1, id = slot, angle 0, map cell 0, view margin 32,
// frame 0) with the flags the caller gives; a counted child raises
// children_alive. Unlike spawning from the map it is not refused once the
// area is cleared. Returns null, placing nothing, when the range is full.
ObjectRecord* place_child_object(int32_t layer, int32_t kind, double x, double y,
                                 uint8_t map_flag, uint8_t waiting, int16_t walk_dir,
                                 int16_t axis_dir, uint8_t counted);

// The start of a carried part's frame: a dying part is freed, a new one
// becomes active with its shot radius. True when the part runs this frame
// (active, with an owner); *first, when given, tells the set-up frame.
bool carried_part_runs(PartRecord* part, double radius, bool* first = nullptr);

// Attaches into list A or B (the attach operations of core/parts.h). Null
// when nothing was attached; a full pool has then freed the object.
PartRecord* attach_part_to_list(ObjectRecord* object, bool list_b, int32_t position, int32_t kind,
                                double dx, double dy, double angle, PartRecord* parent,
                                int32_t image);

// A boss's end: once no counted object is left the way opens on the given
// side (0 right, 256 down, 512 left, 768 up; -1 clears the area), and the
// objects of layers 1 and 2 are cleaned away.
void raise_boss_end(int16_t unlock_direction);

// Gives up a set-up whose part could not be attached: the parts the object
// already took are freed with it, so that none of them runs its own set-up
// and nothing of the object stays behind.
void abandon_set_up(ObjectRecord* object);

// The part at a position of the object's list A or B, or null when the
// position is past the list's count or holds no pool index. With owned, a
// part now carried by another object counts as none; a freed part keeps its
// owner, so it still counts.
PartRecord* part_in_list(const ObjectRecord* object, bool list_b, int32_t position,
                        bool owned = false);
// The same owned part when it is also live: null when freed too.
PartRecord* live_part_in_list(const ObjectRecord* object, bool list_b, int32_t position);

// A wreck that no longer runs the parts of one list empties it: the parts
// the list held for the object are freed with it, so that they do not stay
// allocated until the area reloads.
void empty_part_list(ObjectRecord* object, bool list_b);
