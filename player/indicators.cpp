// Info indicators: the boss cursor and go sign pinned to the screen edge
// toward their anchor, the danger strip with its warning, and the target
// sign over a weak point. Each runs and draws itself once per frame.
#include "player/indicators.h"

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/view.h"
#include "front/draw_player.h"
#include "player/player.h"

// The pool that spawn_info_indicator fills and run_info_indicator steps by slot; a state of 0
// marks a free record.
InfoIndicatorRecord info_indicators[INFO_INDICATOR_COUNT];

constexpr int32_t SIGN_LIFE = 60;             // danger and warning signs go at an age above it
// A target sign's follow_x counts up from 1 once it is first seen on screen, and above this count
// the sign goes, so it lasts about 280 steps after it appears.
constexpr int32_t TARGET_SHOW_COUNTS = 280;
// Edge signs go once the player's position is within this distance of their anchor; the test
// compares squared distances.
constexpr double CURSOR_VANISH_DISTANCE = 128;

void spawn_info_indicator(int32_t kind, double x, double y, int16_t angle, ObjectRecord* owner,
                          PartRecord* part, int16_t follow_x, int16_t follow_y)
{
    for (int slot = 0; slot < INFO_INDICATOR_COUNT; slot++) {
        InfoIndicatorRecord* r = &info_indicators[slot];
        if (r->state != 0) continue;
        *r = InfoIndicatorRecord{};
        r->owner = owner;
        r->part = part;
        r->kind = kind;
        r->x = x;
        r->y = y;
        r->angle = angle;
        r->follow_x = follow_x;
        r->follow_y = follow_y;
        // Keeps the owner's kind and frame count as seen now, so still_same can later tell whether
        // the slot still holds this same object.
        if (owner) {
            r->owner_kind = owner->kind;
            r->owner_ticks = owner->ticks;
        }
        if (part) {
            r->part_kind = part->kind;
            r->part_ticks = part->ticks;
            r->part_owner = part->owner;
        }
        r->state = 1;
        return;
    }
}

// ---------------------------------------------------------------- owner checks

// True while a record is still the one seen before: not freed, the same
// kind, and its frame count not started afresh (a reused slot counts from 0).
static bool still_same(int32_t state, int32_t kind, int32_t ticks, int32_t seen_kind,
                       int32_t* seen_ticks)
{
    if (state == STATE_FREE || kind != seen_kind) return false;
    // A count that just wrapped from RECORD_COUNTER_WRAP - 1 to 0 still counts as the same record;
    // any other drop means the slot began counting afresh. Seen 5, now 3: false. Seen WRAP - 1,
    // now 0: true.
    bool wrapped = *seen_ticks == RECORD_COUNTER_WRAP - 1 && ticks == 0;
    if (ticks < *seen_ticks && !wrapped) return false;
    *seen_ticks = ticks;
    return true;
}

static bool owner_still_there(InfoIndicatorRecord* r)
{
    ObjectRecord* o = r->owner;
    return o && still_same(o->state, o->kind, o->ticks, r->owner_kind, &r->owner_ticks);
}

static bool part_still_there(InfoIndicatorRecord* r)
{
    PartRecord* p = r->part;
    // A part must also still belong to the owner it had at spawn.
    return p && p->owner == r->part_owner &&
           still_same(p->state, p->kind, p->ticks, r->part_kind, &r->part_ticks);
}

// ---------------------------------------------------------------- screen edge

void clamp_indicator_to_screen(int32_t slot)
{
    // Starts at the anchor and, when the anchor is outside the visible field, slides the point
    // along the line from the player's hit circle to the anchor until it meets the edge it
    // crossed. Player (100, 100), anchor (500, 300), right edge 400: y = 100 + 200 * 300 / 400 =
    // 250, x = 400.
    InfoIndicatorRecord* r = &info_indicators[slot];
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    double left = -view_offset_x, right = FIELD_WIDTH - view_offset_x;
    double top = -view_offset_y, bottom = FIELD_HEIGHT - view_offset_y;
    double ax = r->anchor_x, ay = r->anchor_y;
    r->x = ax;
    r->y = ay;
    if (r->x < left || r->x > right) {
        double edge = r->x < left ? left : right;
        // When the anchor shares the player's x, the line is vertical, so y keeps the anchor's
        // value and nothing is divided by zero.
        if (ax != px) r->y = py + (ay - py) * (edge - px) / (ax - px);
        r->x = edge;
    }
    // Tests the point already moved onto a side edge, so a point past a corner is moved along the
    // same line a second time.
    if (r->y < top || r->y > bottom) {
        double edge = r->y < top ? top : bottom;
        if (ay != py) r->x = px + (ax - px) * (edge - py) / (ay - py);
        r->y = edge;
    }
}

// ---------------------------------------------------------------- kinds

static void step_frame4(InfoIndicatorRecord* r)
{
    // Moves through frames 0 to 3, each held for 4 steps of age.
    if (r->age % 4 == 0) r->frame = (int16_t)((r->frame + 1) % 4);
}

// Boss cursor (pull 32) and go sign (pull 64, its own angle).
static void run_edge_sign(int32_t slot, double pull, bool turn)
{
    InfoIndicatorRecord* r = &info_indicators[slot];
    // On the first run the spawn position becomes the fixed anchor and the state moves to 2.
    if (r->state == 1) {
        r->anchor_x = r->x;
        r->anchor_y = r->y;
        r->size = 35;
        r->frame = 0;
        r->state = 2;
    }
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    // Taken from the player to the anchor before clamping; a + 512 points the other way, so the
    // sign is pulled inward from the edge, toward the player.
    int16_t a = angle_to(px, py, r->anchor_x, r->anchor_y);
    clamp_indicator_to_screen(slot);
    r->x += pull * cos_at(a + 512);
    r->y += pull * sin_at(a + 512);
    step_frame4(r);
    if (turn) r->angle = a;
    double dx = player_x - r->anchor_x, dy = player_y - r->anchor_y;
    // Measured from player_x and player_y, not from the hit circle used for the direction.
    if (dx * dx + dy * dy < CURSOR_VANISH_DISTANCE * CURSOR_VANISH_DISTANCE) r->state = 0;
}

// The danger strip and the warning sign follow their owner (or stay fixed on
// the screen) by the follow flags; false when the owner they follow is gone.
static bool follow_owner_or_screen(InfoIndicatorRecord* r)
{
    // A follow flag with an owner whose record is gone ends the sign; without an owner it follows
    // the view instead.
    if ((r->follow_x == 1 || r->follow_y == 1) && r->owner && !owner_still_there(r)) return false;
    // Without an owner, the anchor is an offset from -view_offset_x, which keeps the sign at one
    // place on the screen as the view moves.
    if (r->follow_x == 1) r->x = r->anchor_x + (r->owner ? r->owner->x : -view_offset_x);
    if (r->follow_y == 1) r->y = r->anchor_y + (r->owner ? r->owner->y : -view_offset_y);
    return true;
}

static void put_warning_beside(const InfoIndicatorRecord* r)
{
    double dx, dy;
    // Puts the warning 28 to the left or right, or 4 above or below, by the strip's angle; any
    // other angle gets no warning.
    switch (r->angle) {
    case 0: dx = -28; dy = 0; break;
    case 512: dx = 28; dy = 0; break;
    case 256: dx = 0; dy = -4; break;
    case 768: dx = 0; dy = 4; break;
    default: return;
    }
    // The warning gets angle 0 and the strip's owner and follow flags, so it moves with the strip.
    spawn_info_indicator(INFO_WARNING, r->x + dx, r->y + dy, 0, r->owner, nullptr, r->follow_x,
                         r->follow_y);
}

static void run_timed_sign(int32_t slot, int16_t size)
{
    InfoIndicatorRecord* r = &info_indicators[slot];
    if (r->state == 1) {
        r->anchor_x = r->x;
        r->anchor_y = r->y;
        r->size = size;
        r->frame = 0;
        r->state = 2;
        // Only the danger strip spawns a warning, and only once, on its first run.
        if (r->kind == INFO_DANGER) put_warning_beside(r);
    }
    if (!follow_owner_or_screen(r)) {
        r->state = 0;
        return;
    }
    step_frame4(r);
    // The age is 1 on the first run, since it is advanced before the kind runs, so the sign is
    // drawn for ages 1 to 60 and goes at 61.
    if (r->age > SIGN_LIFE) r->state = 0;
}

static void run_target_sign(int32_t slot)
{
    InfoIndicatorRecord* r = &info_indicators[slot];
    if (r->state == 1) {
        r->anchor_x = r->x;
        r->anchor_y = r->y;
        r->size = 128;
        // A frame of -1 hides the target sign until it first comes within the screen test.
        r->frame = -1;
        r->state = 2;
    }
    // Ends when the owner is gone or dying, or when a part was given and that part is gone.
    if (!owner_still_there(r) || r->owner->state >= STATE_DYING ||
        (r->part && !part_still_there(r))) {
        r->state = 0;
        return;
    }
    double rx, ry;
    int32_t ticks;
    if (r->part) {
        rx = r->part->x;
        ry = r->part->y + r->part->body_dy;
        ticks = r->part->ticks;
    } else {
        rx = r->owner->x;
        ry = r->owner->y + r->owner->body_dy;
        ticks = r->owner->ticks;
    }
    // The anchor is an offset from the body point of the part, or of the owner when there is no
    // part.
    r->x = r->anchor_x + rx;
    r->y = r->anchor_y + ry;
    // During the target's first two frames the sign only tracks its position.
    if (ticks <= 2) return;
    // follow_x 0 means not yet seen; once the point lies within the screen box (margins 64 and 16)
    // it becomes 1 and serves as a counter from then on.
    if (r->follow_x == 0 && !is_off_screen_box(r->x, r->y, 64, 16)) {
        r->follow_x = 1;
        r->frame = 0;
    }
    if (r->follow_x == 0) return;
    r->follow_x++;
    // follow_y steps through 0 to 3 every 4 counts and picks the frame.
    if (r->follow_x % 4 == 0) r->follow_y = (int16_t)((r->follow_y + 1) % 4);
    if (r->follow_x > TARGET_SHOW_COUNTS) {
        r->state = 0;
        return;
    }
    // Frames 4 to 7 when the sign is at or left of screen x 320, frames 0 to 3 otherwise.
    r->frame = (int16_t)(screen_x_of(1, r->x) <= 320 ? r->follow_y + 4 : r->follow_y);
}

void run_info_indicator(int32_t slot)
{
    // Out-of-range slots and free records are skipped.
    if (slot < 0 || slot >= INFO_INDICATOR_COUNT) return;
    InfoIndicatorRecord* r = &info_indicators[slot];
    if (r->state == 0) return;
    r->age = (r->age + 1) % INFO_AGE_WRAP;
    switch (r->kind) {
    case INFO_BOSS_CURSOR: run_edge_sign(slot, 32, true); break;
    case INFO_GO: run_edge_sign(slot, 64, false); break;
    case INFO_DANGER: run_timed_sign(slot, 32); break;
    case INFO_TARGET: run_target_sign(slot); break;
    case INFO_WARNING: run_timed_sign(slot, 28); break;
    // An unknown kind frees the record without drawing it.
    default: r->state = 0; return;
    }
    // Drawn only when the kind's step kept the record.
    if (r->state != 0) draw_info_indicator(slot);
}
