// Area 26's crane: a carriage that cannot be hurt, guarded by three armour
// blocks. Once the blocks are gone it runs to its stop, shakes, and its arm
// swings down, drops the load through the floor hatch and folds back. The
// load falling 128 px sets area_event_state 1, which the hatch and the gate
// answer. The beam port that the closing blast uses lives here too.
//
// Fields used:
// Carriage (object kind 24):
//   step       CranePhase: -1 guarded, 0 running, 1 stopping, 2-7 the arm's
//              script (swing down, reach, release, pull in, hold, fold), which
//              the arm segments advance
//   phase      shake frames left
//   aux_d1, aux_d2  base position (without the shake)
//   aux_d3     the stopping x
// Arm segments (part kind 24):
//   bend       the gripper's frame counter while it releases and holds
// Load (part kind 25):
//   bend       1 once falling (offset_y then holds its fall speed)
//   aux_d1     the y at which the drop counts as done
// Beam port (part kind 26):
//   aux_s1     1 fires it (set by the closing blast); 255 once fired, the
//              beam's strength, which it reads (8 x aux_s1, at most 255)
//   aux_i4     1 once fired (the beam reads it only as an aiming line's end)
// Its beam (bullet kind 9):
//   work_a     beam width
//   work_j, work_k  muzzle offset from the port, along and across its angle
// Armour blocks (part kind 27):
//   bend       1 once its target sign exists
//   mirror_angle  base image
//   aux_i3     blink counter 0-3 (added to the base image)
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"

constexpr double RUN_DISTANCE = 544.0;
constexpr double RUN_SPEED = 4.8;
constexpr double RUN_ACCEL = 0.05;
constexpr int32_t STOP_SHAKE = 24;
constexpr int32_t BLOCK_HP = 1200;
constexpr int32_t BEAM_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t BEAM_WIDTH = 64;
constexpr double LOAD_DROP = 128.0;

enum CranePhase : int16_t {
    CRANE_GUARDED = -1,
    CRANE_RUNNING = 0,
    CRANE_STOPPING = 1,
    CRANE_SWING_DOWN = 2,
    CRANE_REACH = 3,
    CRANE_RELEASE = 4,
    CRANE_PULL_IN = 5,
    CRANE_HOLD = 6,
    CRANE_FOLD = 7,
};

// Roles of the carriage's list A entries.
enum CraneEntry : int32_t {
    ENTRY_LOAD = 0,
    ENTRY_SHOULDER = 1,
    ENTRY_ELBOW = 2,
    ENTRY_GRIPPER = 3,
    ENTRY_WRIST = 4,
    ENTRY_UPPER_ARM = 5,
    ENTRY_FOREARM = 6,
    ENTRY_BLOCK_FIRST = 7,
    ENTRY_BLOCK_LAST = 9,
};

struct CranePartPlan {
    int32_t entry;
    int32_t kind;
    int32_t parent_entry;  // -1: hangs on the carriage
    double dx, dy;
    double angle;
    int32_t image;
};

// In attach order: every parent comes before its children.
static const CranePartPlan CRANE_PARTS[] = {
    {ENTRY_SHOULDER, 24, -1, 0.0, 0.0, 0.0, 0},
    {ENTRY_UPPER_ARM, 24, ENTRY_SHOULDER, 44.0, 0.0, 0.0, 1},
    {ENTRY_ELBOW, 24, ENTRY_UPPER_ARM, 0.0, 23.0, 512.0, 0},
    {ENTRY_FOREARM, 24, ENTRY_ELBOW, 44.0, 0.0, 0.0, 2},
    {ENTRY_WRIST, 24, ENTRY_FOREARM, 0.0, 53.0, 0.0, 3},
    {ENTRY_LOAD, 25, ENTRY_WRIST, 101.0, 36.0, 0.0, 0},
    {ENTRY_GRIPPER, 24, ENTRY_WRIST, 0.0, 30.0, 0.0, 4},
    {7, 27, -1, 65.0, 19.0, 640.0, 0},
    {8, 27, -1, -41.0, 41.0, 0.0, 4},
    {9, 27, -1, -21.0, 124.0, 960.0, 4},
};

static PartRecord* listed_part(ObjectRecord* o, int32_t entry)
{
    int32_t index = object_part_index(o, entry);
    return index < 0 ? nullptr : &part_pool[index];
}

// False when the pool ran out: the carriage has then been freed.
static bool attach_crane_parts(ObjectRecord* o)
{
    for (const CranePartPlan& p : CRANE_PARTS) {
        PartRecord* parent = p.parent_entry < 0 ? nullptr : listed_part(o, p.parent_entry);
        if (!attach_part_to_list_a(p.entry, p.kind, o, p.dx, p.dy, p.angle, parent, p.image))
            return false;
    }
    return true;
}

// A block counts as gone once destroyed; one no longer carried at all counts
// as gone too, or the crane would wait for it forever.
static bool blocks_destroyed(ObjectRecord* o)
{
    for (int32_t e = ENTRY_BLOCK_FIRST; e <= ENTRY_BLOCK_LAST; e++) {
        PartRecord* block = listed_part(o, e);
        if (block && block->state <= 2) return false;
    }
    return true;
}

static void set_up_carriage(ObjectRecord* o)
{
    o->view_margin = 48.0;
    o->frame = 0;
    o->hit_mode = HIT_NEITHER;
    o->hp = o->max_hp = -1;
    if (!attach_crane_parts(o)) return;
    o->step = CRANE_GUARDED;
    o->y += 8.0;
    o->aux_d1 = o->x;
    o->aux_d2 = o->y;
    o->aux_d3 = o->x + RUN_DISTANCE;
    o->state = STATE_ACTIVE;
}

// Moves the base and puts the body on it, jolted while the shake lasts.
static void move_carriage(ObjectRecord* o)
{
    if (o->phase > 0) o->phase--;
    o->aux_d1 += o->vx;
    o->aux_d2 += o->vy;
    bool shaking = o->phase > 0;
    o->x = o->aux_d1 + (shaking ? game_rand() % 5 - 2 : 0);
    o->y = o->aux_d2 - ((shaking && game_rand() % 2 == 1) ? 1 : 0);
}

void enemy_area26_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_carriage(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    move_carriage(o);
    switch (o->step) {
    case CRANE_GUARDED:
        if (blocks_destroyed(o)) {
            o->step = CRANE_RUNNING;
            request_se(SE_CRANE_MOVE);
        }
        break;
    case CRANE_RUNNING:
        o->vx = approach(o->vx, RUN_ACCEL, RUN_SPEED);
        area_event_state = 0;
        if (o->x >= o->aux_d3) {
            o->x = o->aux_d3;
            o->step = CRANE_STOPPING;
            request_se(SE_CRANE_STOP);
            request_se(SE_CRANE_ARM);
        }
        break;
    case CRANE_STOPPING:
        o->vx = 0.0;
        if (o->phase == 0) o->phase = STOP_SHAKE;
        else if (o->phase == 1) o->step = CRANE_SWING_DOWN;
        break;
    default:
        break;  // the arm segments run the script
    }
}

// ---- Arm segments ------------------------------------------------------------

static void step_elbow(PartRecord* part, ObjectRecord* owner)
{
    if (owner->step == CRANE_SWING_DOWN) {
        part->angle = turn_towards(256.0, part->angle, 2.0);
        if (part->angle == 256.0) {
            owner->step = CRANE_REACH;
            request_se(SE_CRANE_ARM);
        }
    } else if (owner->step == CRANE_FOLD) {
        part->angle = turn_towards(512.0, part->angle, 2.0);
    }
}

static void step_gripper(PartRecord* part, ObjectRecord* owner)
{
    switch (owner->step) {
    case CRANE_REACH:
        part->offset_y = approach(part->offset_y, 1.0, 44.0);
        if (part->offset_y == 44.0) {
            owner->step = CRANE_RELEASE;
            part->bend = 0;
        }
        break;
    case CRANE_RELEASE:
        if (++part->bend > 16) owner->step = CRANE_PULL_IN;
        break;
    case CRANE_PULL_IN:
        part->offset_y = approach(part->offset_y, 1.0, 0.0);
        if (part->offset_y == 0.0) {
            owner->step = CRANE_HOLD;
            part->bend = 0;
        }
        break;
    case CRANE_HOLD:
        if (++part->bend > 32) owner->step = CRANE_FOLD;
        break;
    default:
        break;
    }
}

void part_area26_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = part->image == 1 ? 48.0 : part->image == 2 ? 32.0 : 64.0;
        part->state = STATE_ACTIVE;
        return;
    }
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (!part->parent) {
        if (owner->step == CRANE_SWING_DOWN) part->angle = turn_towards(256.0, part->angle, 2.0);
        else if (owner->step == CRANE_FOLD) part->angle = turn_towards(0.0, part->angle, 2.0);
        follow_owner(part);
        return;
    }
    switch (part->list_pos) {
    case ENTRY_ELBOW:
        step_elbow(part, owner);
        break;
    case ENTRY_GRIPPER:
        step_gripper(part, owner);
        break;
    case ENTRY_WRIST:
        if (owner->step >= CRANE_REACH) {
            part->offset_x = approach(part->offset_x, 0.2, -15.0);
            part->offset_y = approach(part->offset_y, 0.2, 38.0);
        }
        break;
    default:
        break;
    }
    follow_owner_part(part);
}

// ---- The load ----------------------------------------------------------------

void part_area26_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 128.0;
        part->state = STATE_ACTIVE;
        return;
    }
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (owner->step < CRANE_REACH) {
        follow_owner_part(part);
        part->aux_d1 = part->y + LOAD_DROP;
        return;
    }
    if (owner->step == CRANE_REACH) return;  // held still while the gripper reaches
    if (part->bend == 0) {
        part->bend = 1;
        part->offset_y = 0.0;
        return;
    }
    part->y += part->offset_y;
    part->offset_y = approach(part->offset_y, 0.02, 1.6);
    if (is_outside_map(part->x, part->y, part->view_margin)) {
        part->state = STATE_FREE;
        area_event_state = 1;
    }
    if (part->y > part->aux_d1) area_event_state = 1;
}

// ---- Beam port (the closing blast's gun) -------------------------------------

void part_area26_kind26(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->image = -1;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    follow_owner(part);
    if (part->aux_s1 != 1) return;
    // Fired once; the strength stays at full, so the beam never fades.
    part->aux_i4 = 1;
    request_se(SE_ENEMY_BEAM0);
    part->aux_s1 = 255;
    int16_t owner_slot = part->owner ? part->owner->slot : 0;
    EnemyBulletRecord* beam = spawn_bullet(BEAM_KIND, owner_slot, BULLET_GIVEN_SPEED,
                                           BULLET_EVEN_WHEN_CLEARED, BULLET_ARMED, 0, 0.0, 0.0,
                                           BEAM_SPEED, part->angle, -1.0);
    if (!beam) return;
    beam->owner = part;
    beam->work_j = 0.0;
    beam->work_k = 0.0;
    beam->work_a = BEAM_WIDTH;
}

// ---- Armour blocks -----------------------------------------------------------

static void set_up_block(PartRecord* part)
{
    part->state = STATE_ACTIVE;
    part->image = 0;
    part->hp = part->max_hp = BLOCK_HP;
    set_part_score_from_hp(part, BLOCK_HP, 1);
    part->hit_r[0] = 13;
    part->hit_dx[0] = 0;
    part->hit_dy[0] = 0;
    part->hit_r[1] = -1;
    part->view_margin = 56.0;
    part->hit_mode = HIT_SHOT_ONLY;
    part->contact = 1;
    part->bright = 255;
    part->mirror_angle = 0;
    part->aux_i3 = 0;
}

void part_area26_kind27(PartRecord* part)
{
    switch (part->state) {
    case STATE_NEW:
        set_up_block(part);
        break;
    case STATE_ACTIVE:
        if (part->bend == 0 && !is_off_screen(1, part->x, part->y, 56.0)) {
            spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, part->owner, part, 0, 0);
            part->bend = 1;
        }
        if (part->parent) follow_owner_part(part);
        else follow_owner(part);
        if (part->ticks % 6 == 0) part->aux_i3 = (part->aux_i3 + 1) % 4;
        part->image = part->mirror_angle + part->aux_i3;
        break;
    case STATE_DYING:
        burst_explosion(1, part->x, part->y);
        part->state = 4;
        part->image = -1;
        break;
    default:
        break;  // the wreck is not drawn and does nothing
    }
}
