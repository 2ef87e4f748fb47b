// Pieces shared by the gun parts of the standard enemies.
#include "enemies/standard/gun_parts.h"

#include "core/angles.h"
#include "front/screen.h"
#include "player/player.h"

void gun_set_up(PartRecord* part, double radius)
{
    part->state = STATE_ACTIVE;
    part->view_margin = radius;
    part->aux_i4 = part->image;
}

void gun_hide_while_turning(PartRecord* part)
{
    int16_t facing = part->owner ? part->owner->facing_row : 0;
    part->image = (facing == 1 || facing == 2) ? -1 : part->aux_i4;
}

double gun_straight_ahead(int16_t facing) { return facing > 1 ? 0.0 : 512.0; }

int16_t gun_angle_to_player(const PartRecord* part, double x, double y)
{
    return angle_to(x, y + part->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
}

bool gun_on_screen(const PartRecord* part, double margin)
{
    return !is_off_screen(1, part->x, part->y, margin);
}

void gun_point(const PartRecord* part, double along, double across, double angle, double* x,
               double* y)
{
    *x = rotate_x(part->x, along, across, angle);
    *y = rotate_y(part->y + part->body_dy, along, across, angle);
}

EnemyBulletRecord* fire_gun_shot(PartRecord* part, int32_t kind, double along,
                                 double muzzle_angle, double direction, double base_speed,
                                 uint8_t on_screen_only)
{
    double x, y;
    gun_point(part, along, 0.0, muzzle_angle, &x, &y);
    return spawn_bullet(kind, part->owner_slot, 0, 0, on_screen_only, 0, x, y, base_speed,
                        direction, 16.0);
}
