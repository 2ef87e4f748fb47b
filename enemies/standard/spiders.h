// Spider walkers: a body on legs of three chained segments, with one head
// gun or launcher. The seven bodies share one routine driven by a table of
// their differences; this header joins the body, wreck and leg files.
#pragma once

#include <cstdint>

#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"

enum SpiderBody {
    SPIDER_SET1_KIND04,   // set 0: the big mortar spider
    SPIDER_SET2_KIND03,   // set 1: the gun spider
    SPIDER_SET3_KIND03,   // set 2: the small gun spider
    SPIDER_SET3_KIND04,   // set 2: its twin on the ceiling
    SPIDER_SET3_KIND09,   // set 2: the missile spider
    SPIDER_SET3_KIND10,   // set 2: its twin on the ceiling
    SPIDER_SET3_KIND14,   // set 2: the heavy spider braced against the ceiling
    SPIDER_BODY_COUNT
};

// Which death burst a body makes.
enum SpiderBurst { SPIDER_BURST_HEAVY, SPIDER_BURST_SMALL, SPIDER_BURST_TINY };

struct SpiderBodyInfo {
    int32_t hp;
    double view_margin, cull_margin;
    HitCircle circles[5];
    int32_t circle_count;
    double push_factor;
    int16_t half_w, up, down;     // map box; the contact box is the same
    uint8_t ceiling;              // hangs from the ceiling
    int32_t spread_unit;          // K of the slot spread (0: no slot spread)
    int32_t alert_bonus;          // B, added while freshly alerted
    int32_t cone;                 // view cone of notice_player (0: never looks)
    double speed_aware, speed_unaware;
    double jump, jump_busy;       // jump strength, and while the gun fires
    int32_t walk_group, tilt_rate;
    uint8_t walk_flags[4];        // forced, search mode, ceiling, no turn
    int32_t bob;                  // amplitude A of the body bob
    SpiderBurst burst;
    uint8_t list_b_gun;           // the watched gun is in list B (else A)
    int32_t gun_entry;            // its list position
};

extern const SpiderBodyInfo spider_bodies[SPIDER_BODY_COUNT];

// The gun part that the body watches, or null when it is gone.
PartRecord* spider_watched_gun(ObjectRecord* object, SpiderBody body);

// The body routine shared by the seven kinds.
void run_spider_body(ObjectRecord* object, SpiderBody body);
// States 3 (dying) and 4 (falling wreck) of a body.
void spider_body_dies(ObjectRecord* object, SpiderBody body);
void spider_wreck_falls(ObjectRecord* object, SpiderBody body);

// The launcher's own fire gate on HARD and INSANE: fire timer at least 50,
// no cooldown and the body not turning; it then starts a cooldown of 50.
bool part_set3_kind08_ready(PartRecord* part);
