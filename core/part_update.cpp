// The part dispatcher: one part for one frame (its routine, its timers, the
// player's shots against it, and the life state it takes from its owner and
// parent), part damage and scoring, and the walk over an object's part lists.
#include "core/parts.h"

#include <cmath>

#include "core/dispatch.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/shot_hits.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shots.h"

// Clamps each list count into 0..its list size before adding them, so a negative count gives 0 and
// a count above the size gives the size.
int32_t object_part_count(const ObjectRecord* object)
{
    int32_t a = object->list_a_count < OBJECT_LIST_A_SIZE ? object->list_a_count
                                                          : OBJECT_LIST_A_SIZE;
    int32_t b = object->list_b_count < OBJECT_LIST_B_SIZE ? object->list_b_count
                                                          : OBJECT_LIST_B_SIZE;
    if (a < 0) a = 0;
    if (b < 0) b = 0;
    return a + b;
}

int32_t object_part_index(const ObjectRecord* object, int32_t position)
{
    int32_t a = object->list_a_count < OBJECT_LIST_A_SIZE ? object->list_a_count
                                                          : OBJECT_LIST_A_SIZE;
    if (a < 0) a = 0;
    // Positions run through list A first and then list B. For example, with a clamped list A count
    // of 3, position 5 reads list_b[2].
    int32_t index = position < a ? object->list_a[position] : object->list_b[position - a];
    if (index < 0 || index >= PART_POOL_SIZE) return -1;
    const PartRecord* part = &part_pool[index];
    // A part with a null owner passes this check, so it counts as this object's part.
    if (part->owner && part->owner->slot != object->slot) return -1;
    return index;
}

void set_part_score_from_hp(PartRecord* part, int32_t hp, uint8_t flag)
{
    if (!flag) return;
    // No HP (or less) is worth the least, 100.
    int32_t root = hp > 0 ? (int32_t)std::sqrt((double)hp) : 0;
    part->score = (root > 1 ? root : 1) * 100;
}

static int32_t add_capped(int32_t total, int32_t points)
{
    // The sum is taken in 64 bits so that it can't wrap before it is compared against SCORE_CAP.
    int64_t sum = (int64_t)total + points;
    if (sum > SCORE_CAP) return SCORE_CAP;
    return (int32_t)sum;
}

// Destroying these parts beats an area boss.
static void unlock_part_achievement(int32_t kind)
{
    // -1 means no achievement. Areas 7 and 9 unlock whatever the part's kind; the other areas need
    // a matching kind as well.
    int32_t achievement = -1;
    if (area_number == 7) achievement = ACH_KILLBOSS_1_4;
    else if (area_number == 9) achievement = ACH_KILLBOSS_1_6;
    else if (kind == 29 && area_number == 22) achievement = ACH_KILLBOSS_2_9;
    else if (kind == 29 && area_number == 32) achievement = ACH_KILLBOSS_2_C;
    else if (kind == 26 && area_number == 35) achievement = ACH_KILLBOSS_3_C;
    else if (kind == 30 && area_number == 39) achievement = ACH_KILLBOSS_4_4;
    if (achievement >= 0) unlock_achievement(achievement);
}

void damage_part(PartRecord* part, int32_t damage)
{
    // A part already destroyed (no HP left, dying or a wreck) is not
    // destroyed again: its score would count twice.
    if (part->hp <= 0 && part->state >= STATE_DYING) return;
    // Callers in this file skip parts with negative HP, so invulnerable parts never reach this
    // subtraction.
    part->hp -= damage;
    request_se(SE_HIT);
    if (part->hp > 0) {
        // A part that survives only flashes. Only a kill reaches the steps below.
        part->flash = 128;
        return;
    }
    // A kill sets the part to STATE_DYING, so the guard above stops a later hit from scoring it
    // again. The score goes to both the total and the stage score.
    landmine_blast = 0;
    unlock_part_achievement(part->kind);
    part->state = STATE_DYING;
    total_score = add_capped(total_score, part->score);
    stage_score = add_capped(stage_score, part->score);
}

static int32_t part_point_test(void* target, int32_t radius, double x, double y,
                               double* hit_x, double* hit_y, int32_t* hit_r)
{
    // Adapts circle_hits_part to the point-test callback shape that scan_shot_points takes,
    // turning the untyped target back into the part.
    return circle_hits_part(radius, x, y, (PartRecord*)target, hit_x, hit_y, hit_r);
}

static void tag_shot(int32_t slot, ObjectRecord* owner)
{
    // The same slot is written both to the shot's tag and to the owner's tag.
    shot_hit_tag[slot] = (int16_t)slot;
    owner->shot_tag = (int16_t)slot;
}

// The player's shot in one slot against an active, placed part with an owner.
static void test_shot_on_part(PartRecord* part, int32_t slot)
{
    ObjectRecord* owner = part->owner;
    bool body = part->contact >= 1;
    // A part with contact at or below 0 only offers an aim point, so only seeking shots are tested
    // against it.
    if (!body && shot_seek_state[slot] == 0) return;
    if (shot_state[slot] != SHOT_ACTIVE) return;

    if (shot_is_beam[slot]) {
        if (!body) return;
        double x = shot_origin_x[slot], y = shot_origin_y[slot];
        // The beam is tested as a segment from its origin to its current position. The call may
        // move x and y.
        int32_t r = segment_hits_part(&x, &y, shot_x[slot], shot_y[slot],
                                      shot_point_radius[slot][0], part);
        // A result below -1 is a miss, and the beam passes through.
        if (r < -1 || shot_hits_enabled[slot] != 1) return;
        if (part->hp >= 0) damage_part(part, shot_damage[slot]);
        // A result of -1, or one above the beam's damage, stops the beam at the x and y returned
        // by the segment test.
        if (r == -1 || r > shot_damage[slot]) stop_beam(slot, x, y);
        return;
    }
    if (shot_hits_enabled[slot] != 1) return;

    ShotPointScan scan;
    // Without a point test, an aim-only part can only be offered as an aim point; it can't be hit.
    scan_shot_points(slot, body ? part_point_test : nullptr, part, &scan);
    // An aim-only part is offered only while its owner still has HP.
    if (scan.offer && (body || owner->hp > 0))
        offer_aim_point(slot, part->x, part->y, part->view_margin, part->hp, part->x, part->y,
                        part->x, part->y + part->body_dy);
    if (!body || scan.point < 0) return;

    // The shot's damage is scaled by the factor of the shot point that hit.
    int32_t damage = (int32_t)(shot_damage[slot] * shot_point_damage_scale[slot][scan.point]);
    bool guard = part->contact == 2;
    if (shot_ends_on_hit[slot]) {
        // The owner skips a shot that its part has taken this frame.
        if (strike_with_shot(slot, &scan, part->hp, damage)) tag_shot(slot, owner);
    } else if (shot_is_blade[slot]) {
        strike_with_shot(slot, &scan, part->hp, damage);
        // A guard struck from the side its owner faces parries the slash.
        bool faced = (shot_kind[slot] == SHOT_BLADE_RIGHT && owner->facing_row == 0) ||
                     (shot_kind[slot] == SHOT_BLADE_LEFT && owner->facing_row == 3);
        if (guard && faced) {
            tag_shot(slot, owner);
            push_player_from_object(part, owner, part->contact_value, player_x, player_y);
        }
    } else if (guard) {
        // Other shots that hit a guard copy their tag to the owner but don't end.
        owner->shot_tag = shot_hit_tag[slot];
    }
    // Parts with negative HP take no damage.
    if (part->hp >= 0) damage_part(part, damage);
}

static bool is_gone(const ObjectRecord* owner, const PartRecord* parent)
{
    // A null owner or parent is ignored here. Only a freed owner or parent counts.
    return (owner && owner->state == STATE_FREE) || (parent && parent->state == STATE_FREE);
}

static bool is_dying(const ObjectRecord* owner, const PartRecord* parent)
{
    // Any state at or past STATE_DYING counts, so a wrecked owner or parent passes dying on to the
    // part.
    return (owner && owner->state >= STATE_DYING) || (parent && parent->state >= STATE_DYING);
}

void update_part(PartRecord* part)
{
    // A free slot is reset every frame it stays free.
    if (part->state == STATE_FREE) {
        init_part(part);
        return;
    }
    ObjectRecord* owner = part->owner;
    // A part waits while its owner is being set up.
    if (owner && owner->state == STATE_NEW && part->state == STATE_ACTIVE) return;
    // The position is saved before the routine moves the part.
    part->prev_x = part->x;
    part->prev_y = part->y;

    PartHandler* routine = part_handler(part->kind);
    // A kind with no handler still runs the timers and the shot tests below.
    if (routine) routine(part);

    part->ticks = (part->ticks + 1) % RECORD_COUNTER_WRAP;
    if (part->recoil > 0) part->recoil = part->recoil > 0.5 ? part->recoil - 0.5 : 0.0;
    // A negative fire_timer is a delay that counts up to 0. From 0 on, the timer counts up and
    // wraps.
    if (part->fire_timer < 0) part->fire_timer++;
    else part->fire_timer = (part->fire_timer + 1) % RECORD_COUNTER_WRAP;
    if (part->cooldown > 0) part->cooldown--;
    // The timer is held at 0 while the owner is unaware or the player is dying, so timer-based
    // firing can't build up.
    if ((owner && owner->awareness == AWARE_UNAWARE) || player_death_timer != 0)
        part->fire_timer = 0;

    PartRecord* parent = part->parent;
    if (parent) {
        // The side flags are copied from the parent after the part's own routine has run.
        part->side_a = parent->side_a;
        part->side_b = parent->side_b;
    }

    // Shots are tested only when the owner is at full scale and the part is shootable and has been
    // placed by a follow operation.
    if (part->state == STATE_ACTIVE && owner && owner->scale == 100.0 &&
        hit_mode_shootable(part->hit_mode) && part->placed == 1) {
        for (int32_t slot = 0; slot < SHOT_SLOT_COUNT; slot++) test_shot_on_part(part, slot);
    }

    // The freed check comes first, so a part whose owner or parent is freed becomes free at once.
    // The next frame, the STATE_FREE branch at the top resets it.
    if (part->state != STATE_FREE && is_gone(owner, parent)) part->state = STATE_FREE;
    // Only new or active parts are moved to dying, so a part already dying or wrecked keeps its
    // state.
    if ((part->state == STATE_NEW || part->state == STATE_ACTIVE) && is_dying(owner, parent))
        part->state = STATE_DYING;
}
