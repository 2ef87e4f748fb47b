// Area 37: the breakable sections of the carriers and the beams that strike
// them. A section's trigger runs 0 idle, 1 struck (its beam is coming), 2 hit
// (the beam is in place; the section bursts), 3 burning. The same beam part
// without a parent is the visible beam of the beam emitters.
//
// Fields used:
// Hull section (part kind 25, images 0-3):
//   aux_s1     the trigger (0-3 above)
//   aux_i3     the damage picture it shows once hit (its image at attachment)
//   aux_d1     the speed handed to its fire blasts (4.8, eased to 1.6 as the carrier halts)
//   bend, mirror_angle  the fire's beat: a blast when ticks % bend is 0 or mirror_angle
// Trailer (images 4-5):
//   aux_s1     the trigger
//   aux_i3     frames since it burst, while still on the carrier (it slides after 60)
//   aux_d1     its slide speed, then its x speed as it drops away
//   aux_d2     its fall speed (above 0 once falling: the wheel breaks up)
// Beam (part kind 31):
//   aux_s1     0 waiting for its section's trigger, 1 sliding in, 2 withdrawing
//   bend, mirror_angle  first and last image; aux_i3 the image it holds while sliding
//   aux_i4     frames per image
//   aux_d1, aux_d2  slide speed (x, y) per frame
//   aux_d3, aux_d4  its resting offset on the section (x, y)
// Owner: step the carrier's CARRIER_* step (area37.h).
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_stage4.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage4/area37.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int32_t CLOUD_LARGE = 14, CLOUD_MEDIUM = 16, CLOUD_SMALL = 17;
constexpr int16_t DISTANT_SMOKE = 1;
constexpr int32_t NEAR_HULL_IMAGE = 0;
constexpr int32_t TRAILER_DAMAGED_IMAGE = 5, HEAVY_TRAILER_IMAGE = 6, WHEEL_LAST_IMAGE = 13;
constexpr double BEAM_ANGLE = 704.0;

static int32_t smoke_angle()
{
    return 448 + game_rand() % 129;
}

static void put_smoke(int32_t kind, double x, double y, int32_t angle)
{
    area37_place_in_layer0(kind, x, y, DISTANT_SMOKE, angle);
}

// Seventeen clouds around the point; the last eight draw their randoms in
// the order of the part that bursts.
static void smoke_burst(double x, double y, bool trailer)
{
    static const int32_t ring[9][3] = {
        {CLOUD_LARGE, 0, 0},      {CLOUD_MEDIUM, -32, 0},   {CLOUD_MEDIUM, 32, 0},
        {CLOUD_MEDIUM, 0, -32},   {CLOUD_MEDIUM, 0, 32},    {CLOUD_SMALL, -24, -24},
        {CLOUD_SMALL, 24, -24},   {CLOUD_SMALL, -24, 24},   {CLOUD_SMALL, 24, 24},
    };
    for (const auto& c : ring) put_smoke(c[0], x + c[1], y + c[2], smoke_angle());
    for (int32_t i = 0; i < 8; i++) {
        int32_t angle = 0;
        double dx, dy;
        if (trailer) {
            angle = smoke_angle();
            dx = game_rand() % 101 - 50;
            dy = game_rand() % 65 - 32;
        } else {
            dy = game_rand() % 65 - 32;
            dx = game_rand() % 101 - 50;
            angle = smoke_angle();
        }
        put_smoke(CLOUD_MEDIUM, x + dx, y + dy, angle);
    }
}

// A burning distant section or trailer trails small and medium clouds.
static void smoke_trail(PartRecord* part)
{
    int32_t beat = part->ticks % 8;
    if (beat != 0 && beat != 4) return;
    double dy = game_rand() % 9;
    double dx = game_rand() % 9;
    int32_t angle = smoke_angle();
    put_smoke(beat == 0 ? CLOUD_SMALL : CLOUD_MEDIUM, part->x - 4.0 + dx, part->y - 4.0 + dy, angle);
}

static void fire_blast(PartRecord* part, int32_t kind)
{
    int32_t angle = 504 + game_rand() % 17;
    int32_t rotation = game_rand() & 1023;
    double dy = game_rand() % 9;
    double dx = game_rand() % 9;
    spawn_effect(kind, 1, part->x - 4.0 + dx, part->y - 4.0 + dy, part->aux_d1, angle, rotation,
                 1.0);
}

// Hull section: hidden until struck, then its damage picture and its fire.
static void hull_section(PartRecord* part)
{
    follow_owner(part);
    if (part->aux_s1 == 2) {
        part->image = part->aux_i3;
        part->aux_s1 = 3;
        if (part->image == NEAR_HULL_IMAGE) {
            burst_explosion_large(1, 1, part->x, part->y);
            start_screen_shake(64);
        } else {
            smoke_burst(part->x, part->y, false);
        }
    } else if (part->aux_s1 == 3) {
        if (part->image != NEAR_HULL_IMAGE) {
            smoke_trail(part);
            return;
        }
        if (part->ticks % part->bend == 0) fire_blast(part, 2);
        if (part->ticks % part->bend == part->mirror_angle) fire_blast(part, 1);
        if (part->owner && part->owner->step >= CARRIER_HALTING) {
            part->bend = 16;
            part->mirror_angle = 8;
            part->aux_d1 = approach(part->aux_d1, 0.05, 1.6);
        }
    }
}

// Trailer of a distant carrier: bursts, slides back along the carrier
// putting out flashes, then drops away turning and parks below the map.
static void trailer(PartRecord* part)
{
    if (part->aux_s1 < 2) {
        follow_owner(part);
        return;
    }
    if (part->aux_s1 == 2) {
        follow_owner(part);
        part->image = TRAILER_DAMAGED_IMAGE;
        part->aux_s1 = 3;
        smoke_burst(part->x, part->y, true);
        return;
    }
    if (part->aux_s1 != 3) return;
    ObjectRecord* carrier = part->owner;
    if (carrier && carrier->x + 196.0 > part->x) {
        part->aux_i3++;
        if (part->aux_i3 > 60) {
            part->offset_x += part->aux_d1;
            part->aux_d1 = approach(part->aux_d1, 0.16, 6.4);
        }
        follow_owner(part);
        if (part->aux_d1 > 0.0 && part->ticks % 4 == 0)
            spawn_object_simple(AREA37_CARRIER, 0, 0, 0, 0, CARRIER_FLASH_PARAMETER, 0, 0, 0, 0,
                                part->x + 32.0, part->y + 22.0);
    } else {
        part->x += part->aux_d1;
        part->y += part->aux_d2;
        part->aux_d2 += (double)0.02f;
        part->angle = wrap_angle_f(part->angle - 1.0);
    }
    smoke_trail(part);
    if (part->y > map_height_tiles * 32.0 + part->view_margin) {
        part->state = 4;
        part->image = HEAVY_TRAILER_IMAGE;
    }
}

// Wheel: invisible until its trailer falls, then breaks through six frames.
static void wheel(PartRecord* part)
{
    PartRecord* trailer_part = part->parent;
    if (!trailer_part) return;
    follow_owner_part(part);
    part->angle = trailer_part->angle;
    if (trailer_part->aux_d2 > 0.0 && part->image < WHEEL_LAST_IMAGE && part->ticks % 3 == 0)
        part->image++;
}

void part_area37_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        int32_t image = part->image;
        if (image <= 3) {
            part->view_margin = image == 2 ? 30.0 : 60.0;
            part->aux_i3 = image;
            part->aux_d1 = 4.8;
            part->image = -1;
            part->bend = 8;
            part->mirror_angle = 4;
        } else if (image <= TRAILER_DAMAGED_IMAGE) {
            part->view_margin = 96.0;
            part->bend = 8;
            part->mirror_angle = 4;
            part->aux_d1 = part->aux_d2 = 0.0;
            part->aux_i3 = 0;
        } else if (image == HEAVY_TRAILER_IMAGE) {
            part->view_margin = 128.0;
        } else {
            part->view_margin = 64.0;
        }
        return;
    }
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;
    // A hidden hull section shows -1; the role follows the current picture.
    if (part->image <= 3) hull_section(part);
    else if (part->image <= TRAILER_DAMAGED_IMAGE) {
        if (part->state == STATE_ACTIVE) trailer(part);
        else follow_owner(part);
    } else if (part->image == HEAVY_TRAILER_IMAGE) follow_owner(part);
    else wheel(part);
}

// Steps the beam's picture; false once it has passed its last frame.
static bool step_beam_image(PartRecord* part, bool stop_at_hold)
{
    if (part->image < 0) part->image = part->bend;
    if (part->aux_i4 > 0 && part->ticks % part->aux_i4 == 0 &&
        (!stop_at_hold || part->image < part->aux_i3))
        part->image++;
    if (part->image == part->aux_i3) part->aux_i4 = 4;
    return part->image <= part->mirror_angle;
}

static void beam_setup(PartRecord* part)
{
    bool narrow = part->image == 0;
    bool child = part->parent != nullptr;
    part->state = STATE_ACTIVE;
    part->view_margin = 320.0;
    part->aux_i4 = 2;
    part->blend = 1;
    part->blend_param = 255;
    part->angle = BEAM_ANGLE;
    part->bend = narrow ? 0 : 8;
    part->aux_i3 = (narrow ? 0 : 8) + (child ? 3 : 4);
    part->mirror_angle = narrow ? 7 : 15;
    if (child) {
        part->aux_i4 = 4;
        part->aux_d3 = std::fabs(320.0 * cos_at(BEAM_ANGLE));
        part->aux_d4 = std::fabs(320.0 * sin_at(BEAM_ANGLE));
        part->offset_x = 96.0 + part->aux_d3;
        part->offset_y = 48.0 + part->aux_d4;
        part->aux_d1 = narrow ? 8.0 : 12.0;
        part->aux_d2 = narrow ? 4.0 : 6.0;
    }
    part->image = -1;
}

// The beam: with a parent section it waits, slides onto the section, hands
// it the hit and withdraws; without one it plays its frames once.
void part_area37_kind31(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        beam_setup(part);
        return;
    }
    if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    if (part->state != STATE_ACTIVE) return;
    PartRecord* section = part->parent;
    if (!section) {
        follow_owner(part);
        if (!step_beam_image(part, false)) part->state = STATE_FREE;
        return;
    }
    if (part->aux_s1 == 0) {
        follow_owner_part(part);
        if (section->aux_s1 == 1) part->aux_s1 = 1;
    } else if (part->aux_s1 == 1) {
        follow_owner_part(part);
        step_beam_image(part, true);
        part->offset_x = approach(part->offset_x, part->aux_d1, part->aux_d3);
        part->offset_y = approach(part->offset_y, part->aux_d2, part->aux_d4);
        if (part->offset_x == part->aux_d3 && part->offset_y == part->aux_d4 &&
            part->image == part->aux_i3) {
            part->aux_s1 = 2;
            section->aux_s1 = 2;
        }
    } else if (part->aux_s1 == 2) {
        part->x -= part->aux_d1;
        part->y -= part->aux_d2;
        if (!step_beam_image(part, false)) part->state = STATE_FREE;
    }
}
