// The player's pose (turning, tilt, legs, lean, blade anchor), pad aiming,
// and the camera with the parallax scroll offsets. The posture values that
// the player's drawing shares (air pose, arm shift, blade) are in player/.
#pragma once

#include <cstdint>

constexpr int SCROLL_LAYERS = 3;   // far background, near background, tile layers

extern int16_t player_pose_frame;     // turn counter 0..16
extern int16_t player_leg_angle;
extern int16_t player_leg_frames[2];
extern int16_t player_arm_offset[2];  // the body's lean on a slope
extern double view_offset_x, view_offset_y;  // screen = world + offset
extern double layer_scroll_x[SCROLL_LAYERS], layer_scroll_y[SCROLL_LAYERS];
extern double smoke_scroll_x, smoke_scroll_y;

// A view offset held within the scroll limits, the left (top) limit tested
// first, so it wins when the map is narrower (lower) than the view.
double clamp_view_x(double offset);
double clamp_view_y(double offset);

// The last step of the movement while the player lives. slope_angle comes
// from the map collision; the stick from the pad (-1000..1000); the motion
// and position are those at the start of the frame.
void update_pose_and_camera(int32_t slope_angle, int32_t stick_x, int32_t stick_y,
                            int16_t motion_at_start, double x_at_start, double y_at_start);
