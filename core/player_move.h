// The player's movement: the frame start (trails, knockback decay, death
// count) and the control, position, collision and gravity step. The player's
// own state (position, trails, posture, health) is in player/player.h.
#pragma once

#include <cstdint>

constexpr double PLAYER_WALK_SPEED = 3.0;
constexpr int16_t PLAYER_BOOST_FRAMES_MAX = 48;

extern double knockback_speed;
extern int16_t knockback_angle;
extern double knockback_vx;
extern double player_ground_speed;
extern int16_t player_boost_frames;  // booster frames used in this airtime, 0..48
extern int16_t player_jump_anim;
// Set by area objects: while 1 and the ride mode is 1 the mech crouches.
extern uint8_t event_mode_option;

// Step 1 of the frame driver, before anything is drawn.
void player_frame_start();
// The movement step of the frame driver: control, position, collision,
// gravity and the weapons, then the pose and camera step.
void move_player();
// Its collision step, from the proposed position (nx, ny): solid objects,
// then the map; landing, walls, squeezing, gravity and the booster. Gives
// the slope under the mech and whether an object carried it.
void collide_player_and_fall(int32_t jump_count, double nx, double ny, int16_t *slope,
                             int32_t *carried);
