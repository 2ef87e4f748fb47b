// The object dispatcher skips the exact hit tests of shots that cannot reach
// an object or its parts. Around the edge of a circle of the object and of a
// part that counts as its body, turned and mirrored, a shot (its hit point
// set off from it along its own angle) must strike exactly where the exact
// circle test says it touches, and nowhere else. At quarter turns, with the
// offsets along one axis, the skipped region comes right up to the edge
// where a ray along that axis crosses it.
#include <cmath>

#include "core/hits.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/shot_hits.h"
#include "player/shots.h"
#include "weapons/weapons_fixture.h"

namespace {

struct ReachCase {
    int16_t object_angle, object_dx, object_dy;
    double part_angle;
    int16_t part_dx, part_dy;
    int16_t shot_angle;
    double point_dx;
    int16_t point_dy;
};

const ReachCase reach_cases[] = {
    {200, 5, -9, -300.7, 8, 3, 300, 12, -7},  // turned every way
    {256, 0, -9, 0.0, 8, 0, 0, 0, 0},         // object circle off to the right, part's to the left
    {0, 6, 0, 512.9, 0, 5, 0, 12, 0},         // point ahead of its shot; circles left and up
    {0, 0, 9, 0.0, 0, 0, 0, 0, -7},           // point beside its shot; object circle down
    {512, 0, 0, 512.9, 0, 15, 100, 0, 0},     // part's circle up, above the object
};

class ShotReach : public WeaponWorld {
public:
    ObjectRecord* target = nullptr;
    PartRecord* part = nullptr;

    void SetUp() override
    {
        WeaponWorld::SetUp();
        target = spawn_object_simple(64 + 20, 0, -1, -1, 0, 0, 0, 0, 0, 0, 450, 200);
        ASSERT_NE(target, nullptr);
        target->state = STATE_ACTIVE;
        target->hp = target->max_hp = 1000;
        target->facing_row = 3;
        target->body_dy = 4;
        target->hit_r[0] = 16;
        target->hit_r[1] = -1;
        // A part hit as the body (contact below 1).
        part = attach_part_to_list_a(0, 6, target, -40, 0, 0, nullptr, 0);
        ASSERT_NE(part, nullptr);
        part->state = STATE_ACTIVE;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 0;
        part->placed = 1;
        part->facing = 3;
        part->body_dy = -2;
        part->hit_r[0] = 10;
        part->hit_r[1] = -1;
        part->x = target->x + 40;
        part->y = target->y + 6;
    }

    void turn(const ReachCase& c)
    {
        target->angle = c.object_angle;
        target->hit_dx[0] = c.object_dx, target->hit_dy[0] = c.object_dy;
        part->angle = c.part_angle;
        part->hit_dx[0] = c.part_dx, part->hit_dy[0] = c.part_dy;
    }

    // A one-point shot of radius 5 whose point lies at (x, y).
    static void place_shot(const ReachCase& c, double x, double y)
    {
        put_player_shot(0, SHOT_HANDGUN, 1, 0, 0, 0, 0, c.shot_angle, -1);
        shot_state[0] = SHOT_ACTIVE;
        shot_hits_enabled[0] = 1;
        shot_ends_on_hit[0] = 1;
        shot_damage[0] = 1;
        shot_point_radius[0][0] = 5;
        shot_point_dx[0][0] = c.point_dx, shot_point_dy[0][0] = c.point_dy;
        shot_point_damage_scale[0][0] = 1.0;
        shot_point_radius[0][1] = 0;
        double px, py;
        shot_x[0] = shot_y[0] = 0;
        shot_point_centre(0, 0, &px, &py);
        shot_x[0] = x - px;
        shot_y[0] = y - py;
    }
};

TEST_F(ShotReach, ShotsStrikeExactlyWhereTheCircleTestTouches)
{
    for (const ReachCase& c : reach_cases) {
        turn(c);
        int hits = 0, misses = 0;
        for (int k = 0; k < 2; k++) {
            double cx, cy;
            if (k == 0) object_circle_centre(target, 0, &cx, &cy);
            else part_circle_centre(part, 0, &cx, &cy);
            int32_t r = k == 0 ? target->hit_r[0] : part->hit_r[0];
            // Along rays out of the circle (every fourth along an axis), in
            // 1/64 px steps across the edge at the sum of the radii.
            for (int ray = 0; ray < 16; ray++) {
                double a = ray * (2 * M_PI / 16);
                for (int step = -40; step <= 40; step++) {
                    double d = r + 5 + step / 64.0;
                    place_shot(c, cx + d * std::cos(a), cy + d * std::sin(a));
                    double px, py;
                    shot_point_centre(0, 0, &px, &py);
                    bool touches = circle_hits_object(HIT_MODE_SHOT, 5, px, py, target, nullptr,
                                                      nullptr, nullptr, nullptr) >= -1;
                    target->hp = 1000;
                    test_shots_on_object(target, target->slot);
                    EXPECT_EQ(target->hp == 999, touches) << "object angle " << c.object_angle
                        << " circle " << k << " ray " << ray << " step " << step;
                    (touches ? hits : misses)++;
                }
            }
        }
        // both sides of every edge were tried
        EXPECT_GT(hits, 600);
        EXPECT_GT(misses, 600);
    }
}

}  // namespace
