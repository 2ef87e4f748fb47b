// Land mines (object kind 15 in every set) and the lamp part (kind 21) that
// blinks on a mine or a suicide drone and glows on other owners.
//
// A mine lies invulnerable on the ground. It goes off when the player or an
// active enemy of draw layers 1-2 touches it (the dispatcher's ram test sets
// it dying): a screen shake, a blast in the shot slots that hurts the player
// and flags the next damage as mine damage, and the burst. While it lies it
// marks the cells beside and below it so that walkers keep away.
//
// Fields used:
//   mine (object)
//     step       0 from set-up (not read)
//   lamp (part)
//     aux_i4     the image it was attached with: 12 blinks, any other glows
//     aux_s1     a glow's command: fades in while set, out while 0
#include <cstdint>

#include "core/collision.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "player/player.h"

constexpr int16_t MINE_MARK = 71;          // navigation code of a cell beside a mine
constexpr int16_t MINE_MARK_TRODDEN = 45;  // the same mark once a walker has met it
constexpr int32_t MINE_MARK_ROWS = 5;
constexpr double MINE_NUDGE = 11.0;        // spawn parameter 1 / 2 moves it left / right
constexpr int32_t MINE_SHAKE = 8;
constexpr double MINE_BLAST_SIZE = 0.8;
constexpr int32_t LAMP_KIND = 21;
constexpr int32_t LAMP_BLINK_FIRST = 12;   // images 12-15: the blinking lamp
constexpr int32_t LAMP_BLINK_LAST = 15;
constexpr int32_t LAMP_BLINK_PERIOD = 5;

// The cells of the five rows below the mine's spawn cell, one column to each
// side. Marks go only into empty cells and are taken back only where they
// still stand, so codes placed by the map survive the mine.
static void mark_mine_cells(const ObjectRecord* mine, bool mark)
{
    for (int32_t row = mine->row + 1; row <= mine->row + MINE_MARK_ROWS; row++) {
        for (int32_t side = -1; side <= 1; side += 2) {
            int32_t column = mine->column + side;
            if (!map_cell_on_map(column, row)) continue;
            int16_t* cell = &map_attribute[row][column];
            if (mark) {
                if (*cell == 0) *cell = MINE_MARK;
            } else if (*cell == MINE_MARK || *cell == MINE_MARK_TRODDEN) {
                *cell = 0;
            }
        }
    }
}

static void set_up_mine(ObjectRecord* o)
{
    if (o->frame == 1) o->x -= MINE_NUDGE;
    else if (o->frame == 2) o->x += MINE_NUDGE;
    o->step = 0;
    o->hp = o->max_hp = -1;
    o->state = STATE_ACTIVE;
    set_hit_circles(o, &SMALL_ROUND_BODY, 1);
    o->view_margin = 8.0;
    o->map_down = 4;
    o->push_speed = 0.0;
    o->contact_damage = 1;
    o->hit_mode = HIT_TOUCH_ONLY;
    o->frame = 0;
    o->angle = 0;

    // Rest on the ground below, tilted with its slope.
    int16_t slope = 0;
    o->y = find_ground_below_raw(&slope, false, o->x, o->y + 12.0, o->map_half_w, 4);
    o->angle = slope;

    if (attach_part_to_list_b(0, LAMP_KIND, o, 0.0, 0.0, 0.0, nullptr, LAMP_BLINK_FIRST) < 0) {
        o->state = STATE_FREE;
        return;
    }
    mark_mine_cells(o, true);
    o->rams = 1;
}

void enemy_kind15(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_mine(o);
    } else if (o->state == STATE_ACTIVE) {
        o->frame = (int16_t)((o->ticks / 4) % 4);
    } else if (o->state == STATE_DYING) {
        landmine_blast = 1;
        enemy_die_explosive(o, MINE_SHAKE, 0.0, MINE_BLAST_SIZE);
        mark_mine_cells(o, false);
    }
}

// The lamp: with base image 12 it blinks through images 12-15; with another
// base image it is a glow that fades in while its command word is set and
// out otherwise. The second variant hangs glows on the parent part.
static void run_lamp(PartRecord* p, double radius, bool glow_on_parent)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = radius;
        p->blend = 1;
        p->blend_param = 0;
        p->aux_i4 = p->image;
        if (p->aux_i4 == LAMP_BLINK_FIRST) p->blend_param = 255;
    }
    if (p->state == STATE_ACTIVE) {
        bool blinking = p->aux_i4 == LAMP_BLINK_FIRST;
        if (glow_on_parent && !blinking) {
            follow_owner_part(p);
            if (p->parent) p->angle = p->parent->angle;
        } else if (p->owner) {
            follow_owner(p);
        }
        if (blinking) {
            if (p->blend_param > 0) p->blend_param = approach_short(5, p->blend_param, 255);
            if (p->ticks % LAMP_BLINK_PERIOD == 0 && ++p->image > LAMP_BLINK_LAST)
                p->image = LAMP_BLINK_FIRST;
        } else if (p->aux_s1 != 0) {
            p->blend_param = approach_short(8, p->blend_param, 255);
        } else {
            p->blend_param = approach_short(4, p->blend_param, 0);
        }
    } else if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
    }
}

void part_set1_kind21(PartRecord* p) { run_lamp(p, 16.0, false); }

void part_set3_kind21(PartRecord* p) { run_lamp(p, 64.0, true); }
