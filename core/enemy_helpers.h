// Common enemy helpers: awareness of the player, facing and turning, value
// stepping, standoff positions, crushing, boss life gauge, wall sensors,
// random target offsets and the fifth-slot test.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t ALERT_FRAMES = 1600;
constexpr int16_t BOSS_BAR_MAX = 150;

extern uint8_t boss_bar_visible;
extern int16_t boss_bar_length;    // 0..150

double approach(double current, double step, double target);
int16_t approach_short(int16_t step, int16_t current, int16_t target);
int32_t approach_int(int32_t step, int32_t current, int32_t target);

void forget_player(ObjectRecord* object);
void alert_to_player(ObjectRecord* object);
void notice_player(ObjectRecord* object, int32_t cone, int32_t facing_angle);
int32_t notice_timer_state(ObjectRecord* object);
bool object_faces_player(ObjectRecord* object, uint8_t strict);
bool angle_within_facing(ObjectRecord* object, int32_t angle);
bool walk_blocked(ObjectRecord* object);
bool has_child_object(ObjectRecord* object);
void destroy_touching_objects(ObjectRecord* object, int32_t object_class);
void part_destroys_touching_objects(PartRecord* part, int32_t damage);
double clamp_x_to_screen(double margin, uint8_t near, double x, double standoff);
// A mech that has left the view is carried (hidden and held) from then on,
// and counts as standing even if it left in mid-air: what waits for it to
// stand (cars that leave, a wreck that bursts) still comes.
void carry_player_out_of_view();
// A timed spawner's beat waits while a trapped message is typed: on such a
// frame this takes back the tick the dispatcher adds after the routine and
// says the frame is held, and the spawner then tests nothing on it (a tick
// taken back but still tested would repeat one beat on every held frame).
bool beat_held_for_message(ObjectRecord* object);

// Turning of the sprite rows; mode 1 decides and turns, any other finishes a turn.
void step_anim_direction(ObjectRecord* object, uint8_t forced, int32_t mode);
void step_anim_direction6(ObjectRecord* object, uint8_t forced, int32_t mode,
                          int32_t interval);
void set_anim_rows_by_facing(ObjectRecord* object);
int16_t face_x(double x, ObjectRecord* object);

void show_boss_hp_bar(ObjectRecord* object);
void show_part_hp_bar(PartRecord* part);

// Wall sensors.
void sensor_set_beam(ObjectRecord* object, uint8_t straight);
void sensor_move_beam(ObjectRecord* object, uint8_t reset);
void sensor_trigger_alarm(ObjectRecord* object);

double random_target_offset(int32_t pattern, double threshold, double base, double unit);
double random_target_offset_area37(int32_t pattern, double threshold, double unit,
                                   double base);
bool is_fifth_slot_object(ObjectRecord* object);
bool owner_is_fifth_slot(PartRecord* part);

// Walking the top layer's objects (slots 388 up to layer_high[3]) jumps the
// gap between its normal and reserved ranges: the slot to visit at or after
// slot, or OBJECT_POOL_SIZE when the walk is over.
int32_t top_layer_slot_at(int32_t slot);
