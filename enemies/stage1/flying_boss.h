// The flying boss body that areas 4 and 8 share (the parts are the area-4
// part routines in both): what differs between the two is held in a
// configuration. The body descends into view, hovers above and beside the
// player inside its band, launches three pairs of homing missiles every 480
// frames, and once destroyed falls to its floor and bursts.
//
// Fields (the parts read step and angle):
//   aux_d0  flight speed      angle_f  heading       aux_d1  home x (x at set-up)
//   step    0 arriving, 1 hovering, 2 missile volley  phase  frames in steps 1 and 2
//   angle   body tilt
#pragma once

#include <cstdint>

struct ObjectRecord;

struct FlyingBossConfig {
    double set_up_shift_x;   // added to x at set-up, before home x is taken
    bool band_from_home;     // the band's edges are offsets from home x, else map x
    double band_left, band_right;
    double hover_highest;    // the hover point's y is never smaller than this
    double brake_above;      // coming down closer than this above the player brakes
    bool falls_onto_lift;    // the wreck bursts on the elevator floor (lift_height) and
                             // orders the elevator to fall; else on the ground below
    double ground_y;
};

// One frame of the body under the configuration (states 1 to 5).
void run_flying_boss(ObjectRecord* o, const FlyingBossConfig& config);
