// What the walker guns share: the start of a gun's frame on its owner, the
// aim within the sector in front of the owner, and the gun clusters of the
// heavy walkers that the set-1 and set-3 gun kinds run for their other images.
#pragma once

#include <cstdint>

#include "core/parts.h"

struct GunAim {
    double muzzle_x, muzzle_y;  // the barrel's end
    double clamped;             // the player's direction, kept within +-128 of ahead
};

// The owner's facing, placed on the owner, bobbed and recoiled, and the
// angles kept on the side the owner faces.
void start_gun_frame(PartRecord* part, double bob);
// 0 when the part faces right, 512 when it faces left.
double straight_ahead(const PartRecord* part);
// An unaware owner's gun turns back to straight ahead; then the aim from the
// barrel's base (side px across it) to the player, clamped to +-128 around
// ahead of the owner's body, and the muzzle length px along the barrel.
// Clears the fire timer while the owner does not see the player.
void aim_walker_gun(PartRecord* part, double length, double side, GunAim* aim);
bool point_on_screen(double x, double y, double margin);
// The drawn angle: the working angle, turned half round while facing left.
void draw_walker_gun(PartRecord* part);

// The heavy walkers' gun clusters (images other than 0).
void run_set2_heavy_gun(PartRecord* part);
void run_set4_heavy_gun(PartRecord* part);
