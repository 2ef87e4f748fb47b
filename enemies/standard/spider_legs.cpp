// Spider leg segments: each keeps its foot planted on the floor (or the
// ceiling) through plant_leg_part while the body walks, and breaks apart in
// its own way when the body dies.
//
// Fields used (leg segment, part):
//   aux_d4     feet: the foot's reach, how far along the foot (or below the
//              sole, for the jumping legs) the ground is looked for
//   The wreck's swing of the side legs' feet keeps its arc in aux_s1 and
//   aux_d1-aux_d4 (swing_part_on_arc).
#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/part_motion.h"
#include "core/random.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"

constexpr int16_t STATE_LEG_WRECK = 4;
constexpr int32_t EFFECT_BLAST_40 = 2;
constexpr int32_t EFFECT_BLAST_24 = 3;
constexpr int32_t CEILING_IMAGE_SHIFT = 6;   // heavy spider: ceiling legs use images 6-11
constexpr int32_t HEAVY_FIRST_CEILING_ENTRY = 6;

// How a leg breaks when its body dies.
enum LegWreck {
    LEG_WRECK_SAG,       // set 0 side legs: fold up, the feet swing down on an arc
    LEG_WRECK_STAMP,     // set 0 centre legs: fold slowly, the foot bursts
    LEG_WRECK_BLAST,     // vanish at once with a blast
    LEG_WRECK_FEET,      // heavy spider floor legs: only the feet stay lying
};

// Hit settings of the segments.
enum LegHits {
    LEG_HITS_DEFAULT,    // shots pass
    LEG_HITS_SIDE,       // set 0 side legs: every segment takes shots, the feet have circles
    LEG_HITS_CENTRE,     // set 0 centre legs: never hit
    LEG_HITS_HEAVY,      // heavy spider: the feet take shots
};

struct LegInfo {
    LegHits hits;
    double radius;
    double foot_depth;
    int32_t swing_a, swing_c, roll_radius;
    int32_t knee_limit, foot_limit, foot_base;
    int32_t shake;
    uint8_t ceiling;
    int32_t tolerance;
    LegWreck wreck;
};

static const LegInfo SET1_SIDE = {LEG_HITS_SIDE, 64, 54, 576, 704, 10, 64, 32, 288, 0, 0, 108, LEG_WRECK_SAG};
static const LegInfo SET1_CENTRE = {LEG_HITS_CENTRE, 64, 54, 0, 0, 10, 0, 0, 0, 0, 0, 108, LEG_WRECK_STAMP};
static const LegInfo SET2_LEG = {LEG_HITS_DEFAULT, 32, 32, 448, 320, 4, 128, 0, 320, -1, 0, 24, LEG_WRECK_BLAST};
static const LegInfo SET3_SMALL = {LEG_HITS_DEFAULT, 32, 28, 448, 320, 4, 128, 64, 256, -1, 0, 21, LEG_WRECK_BLAST};
static const LegInfo SET3_SMALL_CEILING = {LEG_HITS_DEFAULT, 32, 28, 448, 320, 4, 128, 64, 256, -1, 1, 21,
                                           LEG_WRECK_BLAST};
static const LegInfo SET3_MISSILE = {LEG_HITS_DEFAULT, 48, 48, 448, 320, 5, 128, 64, 256, -1, 0, 36,
                                     LEG_WRECK_BLAST};
static const LegInfo SET3_MISSILE_CEILING = {LEG_HITS_DEFAULT, 48, 48, 448, 320, 5, 128, 64, 256, -1, 1, 36,
                                             LEG_WRECK_BLAST};
static const LegInfo SET3_HEAVY_FLOOR = {LEG_HITS_HEAVY, 64, 32, 448, 320, 8, 128, 64, 256, 0, 0, 24,
                                         LEG_WRECK_FEET};
static const LegInfo SET3_HEAVY_CEILING = {LEG_HITS_HEAVY, 64, 32, 448, 320, 8, 128, 64, 256, 0, 1, 24,
                                           LEG_WRECK_BLAST};

static bool is_foot(const PartRecord* part, const LegInfo& info)
{
    if (info.wreck == LEG_WRECK_STAMP) return part->image == 2;
    return part->image == 4 || part->image == 5;
}

static bool listed_in_b(const PartRecord* part)
{
    const ObjectRecord* owner = part->owner;
    int32_t pos = part->list_pos;
    return owner && pos >= 0 && pos < OBJECT_LIST_B_SIZE &&
           owner->list_b[pos] == (int16_t)(part - part_pool);
}

static void set_circles(PartRecord* part, const int16_t (*circles)[3], int32_t count)
{
    for (int32_t i = 0; i < PART_HIT_CIRCLES; i++) part->hit_r[i] = -1;
    for (int32_t i = 0; i < count; i++) {
        part->hit_r[i] = circles[i][0];
        part->hit_dx[i] = circles[i][1];
        part->hit_dy[i] = circles[i][2];
    }
}

static void set_up_leg(PartRecord* part, const LegInfo& info)
{
    part->state = STATE_ACTIVE;
    part->view_margin = info.radius;
    part->roll_phase = (int16_t)part->angle;
    if (is_foot(part, info)) part->aux_d4 = info.foot_depth;
    part->show_turning = 1;
    if (info.hits == LEG_HITS_SIDE) {
        static const int16_t left_foot[3][3] = {{16, 0, 0}, {12, 29, -2}, {7, 47, -6}};
        static const int16_t right_foot[3][3] = {{16, 0, 0}, {12, 29, 2}, {7, 47, 6}};
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 0;
        if (part->image == 4) set_circles(part, left_foot, 3);
        if (part->image == 5) set_circles(part, right_foot, 3);
    } else if (info.hits == LEG_HITS_CENTRE) {
        part->hit_mode = HIT_NEITHER;
        if (listed_in_b(part)) part->contact = 0;
    } else if (info.hits == LEG_HITS_HEAVY) {
        static const int16_t foot[4][3] = {{12, 0, 0}, {12, 18, 0}, {12, 36, 0}, {12, 54, 0}};
        if (is_foot(part, info)) {
            part->hit_mode = HIT_TOUCH_AND_SHOT;
            part->contact = 0;
            set_circles(part, foot, 4);
        }
        if (part->list_pos >= HEAVY_FIRST_CEILING_ENTRY) part->image += CEILING_IMAGE_SHIFT;
    }
}

static void plant(PartRecord* part, const LegInfo& info, int32_t image_shift)
{
    part->image -= image_shift;
    plant_leg_part(part->owner, part, info.knee_limit, info.foot_limit, info.foot_base, info.shake,
                   info.ceiling, info.ceiling, info.tolerance, info.swing_a, info.swing_c,
                   info.roll_radius);
    part->image += image_shift;
}

static void blast_at(const PartRecord* part, int32_t kind)
{
    spawn_effect(kind, 1, part->x, part->y, 0.0, 0, game_rand() % 1024, 1.0);
}

static void leg_wreck_step(PartRecord* part, const LegInfo& info)
{
    switch (info.wreck) {
    case LEG_WRECK_SAG:
        if (part->image <= 1) {
            follow_owner_unmirrored(part);
            part->angle = turn_towards(part->image == 0 ? 704 : 832, part->angle, 4);
        } else if (part->image <= 3) {
            follow_owner_part_unmirrored(part);
            part->angle = turn_towards(part->image == 2 ? 384 : 128, part->angle, 4);
        } else {
            swing_part_on_arc(part, (int32_t)part->offset_x, 5, part->image == 4 ? 512 : 0, 0);
        }
        break;
    case LEG_WRECK_STAMP:
        if (part->image == 0) {
            follow_owner_unmirrored(part);
            part->angle = turn_towards(768, part->angle, 1);
        } else if (part->image == 1) {
            follow_owner_part_unmirrored(part);
            part->angle = turn_towards(256, part->angle, 1);
        } else {
            burst_explosion(0, part->x, part->y + 40);
            burst_explosion(0, part->x, part->y + 80);
            part->state = STATE_FREE;
        }
        break;
    case LEG_WRECK_FEET:
        if (part->wall_touch == 1) {
            if (is_foot(part, info)) blast_at(part, EFFECT_BLAST_24);
            part->state = STATE_FREE;
            return;
        }
        if (!is_foot(part, info)) part->image = -1;
        if (part->ticks == 1) blast_at(part, EFFECT_BLAST_24);
        break;
    case LEG_WRECK_BLAST:
        break;
    }
}

static void run_spider_leg(PartRecord* part, const LegInfo& info)
{
    if (part->state == STATE_NEW) set_up_leg(part, info);
    if (part->state == STATE_LEG_WRECK) {
        leg_wreck_step(part, info);
        return;
    }
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;

    if (info.wreck == LEG_WRECK_STAMP) {
        if (part->state == STATE_ACTIVE) animate_jump_leg_part(part, part->owner, 0.0);
    } else {
        plant(part, info, info.ceiling && info.hits == LEG_HITS_HEAVY ? CEILING_IMAGE_SHIFT : 0);
    }
    if (part->state != STATE_DYING) return;

    if (info.wreck == LEG_WRECK_BLAST) {
        blast_at(part, EFFECT_BLAST_40);
        part->state = STATE_FREE;
    } else {
        part->ticks = 0;
        part->state = STATE_LEG_WRECK;
    }
}

void part_set1_kind06(PartRecord* part) { run_spider_leg(part, SET1_SIDE); }
void part_set1_kind07(PartRecord* part) { run_spider_leg(part, SET1_CENTRE); }
void part_set2_kind04(PartRecord* part) { run_spider_leg(part, SET2_LEG); }
void part_set3_kind03(PartRecord* part) { run_spider_leg(part, SET3_SMALL); }
void part_set3_kind04(PartRecord* part) { run_spider_leg(part, SET3_SMALL_CEILING); }
void part_set3_kind06(PartRecord* part) { run_spider_leg(part, SET3_MISSILE); }
void part_set3_kind07(PartRecord* part) { run_spider_leg(part, SET3_MISSILE_CEILING); }

void part_set3_kind14(PartRecord* part)
{
    bool ceiling = part->list_pos >= HEAVY_FIRST_CEILING_ENTRY;
    run_spider_leg(part, ceiling ? SET3_HEAVY_CEILING : SET3_HEAVY_FLOOR);
}
