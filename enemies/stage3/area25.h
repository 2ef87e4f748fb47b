// The rules the enemy flyers of the area-25 flight share (the small flyers
// and the two larger ones): their body, waking, hit mode, the contact push,
// steering toward a station beside the player, and their death.
//
// Fields used by the area-25 flyers (ObjectRecord; the crossing fighter
// keeps only step, and uses aux_d1 for its own: area25_small_flyers.cpp):
//   step       flight phase (negative: entering)
//   aux_d0     speed along angle_f, the heading
//   aux_d1     speed factor 0.70-1.30
// and by the station flyers (the hovering gunship and the missile flyer),
// set by area25_start_station_flyer:
//   aux_d3     entry x offset, 48 px a variant
//   counter_a  station x offset x 16 (24 a variant; read as counter_a / 16)
//   aux_d2, aux_d4  cleared at the start; not read
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// From this spawn wave on the flyers leave and no longer hurt on contact.
constexpr int16_t AREA25_WAVE_FLYERS_LEAVE = 4;

// The flyers' edges and lines in world coordinates: the view's left and
// right edges, and the middle line between the top and bottom scroll limits.
double area25_left_edge();
double area25_right_edge();
int32_t area25_middle_line();
// The player's circle (the wreck's once the player is destroyed).
double area25_circle_x();
double area25_circle_y();

// Hit points and score, and every box word 16, airborne.
void area25_flyer_body(ObjectRecord* o, int32_t hp);
// A random speed factor of 0.70-1.30 (one rand()).
double area25_speed_factor();

// The end of a station flyer's set-up (the hovering gunship and the missile
// flyer), by the variant its spawn gave: a speed factor (aux_d1), an entry x
// offset of 48 px a variant (aux_d3), a station x offset of 24 / 16 px a
// variant (counter_a), aux_d2 and aux_d4 0, frame 0, and state 2 with the
// entry (step -1) next.
void area25_start_station_flyer(ObjectRecord* o, int16_t variant);
// The station flyer enters 40 px and its entry offset right of the left
// edge, entry_dy beyond the scroll limit on the side its spawn point lies.
void area25_place_station_flyer(ObjectRecord* o, double entry_dy);
// It heads for (aim_x, the player's circle y) at the speed, in step 0 with
// its frame counter and fire timer restarted.
void area25_head_in(ObjectRecord* o, double aim_x, double speed);

// The start of every active frame: a waiting flyer holds its frame counter
// at 0 and cannot be hit (false: nothing more this frame); an awake one is
// alerted (its fire timer runs) and hit with contact damage, without it once
// the area is cleared or the fourth wave has come.
bool area25_flyer_awake(ObjectRecord* o);

// The contact push the flyer received, split into x and y.
void area25_flyer_push(const ObjectRecord* o, double* px, double* py);
// Whether that push works against the given motion.
bool area25_push_opposes(double push, double motion);

// The station beside the player that the small and missile flyers steer for:
// behind the player by 128 px (less the x offset), or straight above or below
// the player while the player flies left fast; never further left than
// left_margin past the left edge; shifted by dodge px (toward the middle line
// side) while the player is close in front of the flyer.
void area25_station_behind(const ObjectRecord* o, double x_offset, double dodge,
                           double left_margin, double* tx, double* ty);
// The cruising speed toward the target angle a: base plus k for every step
// of heading that already points at it, halved within 80 px of (tx, ty),
// times the flyer's speed factor.
double area25_cruise_speed(const ObjectRecord* o, double a, double tx, double ty, double base,
                           double k);
// Turns the heading toward (tx, ty) by at most turn (straight at it while
// the flyer is stopped), then eases the speed toward the cruising speed by
// a divisor-th of it. Returns the angle to the target.
double area25_steer(ObjectRecord* o, double tx, double ty, double base, double k,
                    double divisor);

// A small burst with debris at the flyer, and the record freed.
void area25_flyer_die(ObjectRecord* o);
// The start of a small flyer's frame after its set-up: one no longer active
// dies (area25_flyer_die), one still waiting holds (area25_flyer_awake).
// True when it flies this frame.
bool area25_flyer_flies(ObjectRecord* o);

// The part at a position of list A (or B) that the object still carries, or null.
PartRecord* area25_carried_part(ObjectRecord* o, bool list_b, int32_t position);
