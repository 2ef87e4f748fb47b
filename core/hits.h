// Hit tests between bodies (circles and beam segments), the player contact
// test with its push-back, and damage_object.
//
// Circles touch when (r1 + r2)^2 > distance^2, strictly. An owner's circle
// offsets are mirrored in x when it faces right (row or facing 2 and up),
// then rotated by its angle around (x, y + body_dy). Tests that report a
// target's HP give it whole (a hit is a result of -1 or more; NO_HIT none).
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

struct EnemyBulletRecord;
struct EnemyMissileRecord;

constexpr int32_t NO_HIT = -99;

// Mode flags of circle_hits_object (0 = plain).
constexpr int32_t HIT_MODE_CONTACT = 1;
constexpr int32_t HIT_MODE_SHOT = 2;
constexpr int32_t HIT_MODE_SPECIAL = 4;

bool circles_overlap(double x1, double y1, double x2, double y2, int32_t r1, int32_t r2);
// The hit circle's centre and radius are written to the outputs when given.
bool circle_hits_object_circles(int32_t radius, double x, double y, ObjectRecord* object,
                                double* hit_x, double* hit_y, int32_t* hit_r);
int32_t circle_hits_part(int32_t radius, double x, double y, PartRecord* part,
                         double* hit_x, double* hit_y, int32_t* hit_r);
int32_t circle_hits_missile(int32_t radius, double x, double y, EnemyMissileRecord* missile,
                            double* hit_x, double* hit_y, int32_t* hit_r);
bool circle_hits_bullet(int32_t radius, double x, double y, EnemyBulletRecord* bullet);
// mode: HIT_MODE_* flags. Gives the object's hp (shot mode) or the contact
// value of what was hit (the object's contact_damage, a part's
// contact_value), or NO_HIT; part_index is the part hit, -1 the body.
int32_t circle_hits_object(int32_t mode, int32_t radius, double x, double y,
                           ObjectRecord* object, int32_t* part_index, double* hit_x,
                           double* hit_y, int32_t* hit_r);
// Beam segments run from (x1, y1) to (x2, y2); on a hit the first point is
// moved to the point of the segment nearest the circle that was met.
int32_t segment_hits_object(double* x1, double* y1, double x2, double y2,
                            int32_t beam_radius, ObjectRecord* object);
int32_t segment_hits_part(double* x1, double* y1, double x2, double y2,
                          int32_t beam_radius, PartRecord* part);
int32_t segment_hits_missile(double* x1, double* y1, double x2, double y2,
                             int32_t beam_radius, EnemyMissileRecord* missile);
bool object_circles_hit_object(ObjectRecord* a, ObjectRecord* b);
int32_t player_circles_hit_object(ObjectRecord* object, double px, double py,
                                  int32_t* part_index);
bool missile_hits_player(EnemyMissileRecord* missile);
int32_t part_hits_player(PartRecord* part);
int32_t object_touches_player(double px, double py, ObjectRecord* object);
void push_player_from_object(PartRecord* part, ObjectRecord* object, int32_t contact_value,
                             double px, double py);
// Centre of an object's or a part's hit circle k.
void object_circle_centre(const ObjectRecord* object, int32_t k, double* x, double* y);
void part_circle_centre(const PartRecord* part, int32_t k, double* x, double* y);
// weapon and detail are the shot's kind and level; -1, -1 for other damage.
// True when this damage destroyed the object.
bool damage_object(ObjectRecord* object, int32_t damage, int32_t weapon, int32_t weapon_detail);
