// The object dispatch table: standard kinds 0-23 by set, area kinds 24-34 by
// area, and the dispatcher's own cases for some area kinds.
#include "core/dispatch.h"

#include "core/game_state.h"
#include "core/progress.h"

// Areas 4 and 10: the lift riders walk as the set-0 walker or drone; their
// area routine runs after it only while a lift is up.
template <ObjectHandler* Walker, ObjectHandler* Rider>
static void walker_then_lift(ObjectRecord* record)
{
    Walker(record);
    if (lift_height > 0) Rider(record);
}

// Area 4 kind 29: the set-0 kind-0 walker, which the area's event destroys.
static void area04_kind29(ObjectRecord* record)
{
    enemy_set1_kind00(record);
    if (record->state == STATE_ACTIVE && area_event_flag == 3) record->state = STATE_DYING;
}

// A new record only becomes active; its routine runs from the next frame.
template <ObjectHandler* Routine>
static void from_second_frame(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        return;
    }
    Routine(record);
}

// Area 22 kind 28: a marker with no behaviour, drawn from far off.
static void area22_kind28(ObjectRecord* record)
{
    if (record->state != STATE_NEW) return;
    record->view_margin = 448.0;
    record->state = STATE_ACTIVE;
}

// Area 40 kind 26: the common gate, never culled.
static void area40_kind26(ObjectRecord* record)
{
    enemy_kind12(record);
    record->cull_margin = -1.0;
}

// Area 42 kind 32: starts untouchable; its routine runs from the next frame.
static void area42_kind32(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->hit_mode = HIT_NEITHER;
        return;
    }
    enemy_area42_kind32(record);
}

// Area 43 kinds 28 and 29 vanish while the area's event is in its first state.
template <ObjectHandler* Routine>
static void gone_during_event(ObjectRecord* record)
{
    if (area_event_state == 1) {
        record->state = STATE_FREE;
        return;
    }
    Routine(record);
}

static constexpr DispatchRow<ObjectHandler, BY_SET> object_set_rows[] = {
    SET_ROW(0, 0, enemy_set1_kind00),  // stage 1 walker with a lance
    SET_ROW(2, 0, enemy_set3_kind00),  // stage 3 thunderstorm
    SET_ROW(3, 0, enemy_set4_kind00),  // stage 4 dashing walker with a lance
    SET_ROW(0, 1, enemy_set1_kind01),  // stage 1 walker with an aimed gun
    SET_ROW(1, 1, enemy_set2_kind01),  // stage 2 walker with an aimed gun
    SET_ROW(2, 1, enemy_set3_kind01),  // stage 3 small walker firing with its body
    SET_ROW(3, 1, enemy_set4_kind01),  // stage 4 dashing walker with an aimed gun
    SET_ROW(0, 2, enemy_set1_kind02),  // stage 1 large walker
    SET_ROW(1, 2, enemy_set2_kind02),  // stage 2 large walker
    SET_ROW(2, 2, enemy_set3_kind02),  // stage 3 large walker
    SET_ROW(3, 2, enemy_set4_kind02),  // stage 4 large walker
    SET_ROW(0, 3, enemy_set1_kind03),  // stage 1 big walker with a heavy gun
    SET_ROW(1, 3, enemy_set2_kind03),  // stage 2 spider walker
    SET_ROW(2, 3, enemy_set3_kind03),  // stage 3 spider walker
    SET_ROW(3, 3, enemy_set4_kind03),  // stage 4 heavy walker with a missile pod
    SET_ROW(0, 4, enemy_set1_kind04),  // stage 1 six-legged spider with a mortar
    SET_ROW(2, 4, enemy_set3_kind04),  // stage 3 ceiling spider walker
    SET_ROW(3, 4, enemy_set4_kind04),  // stage 4 heavy walker with a shield arm
    SET_ROW(0, 5, enemy_set1_kind05),  // stage 1 running bomb
    SET_ROW(1, 5, enemy_set2_kind05),  // stage 2 running bomb
    SET_ROW(2, 5, enemy_set3_kind05),  // stage 3 spider bomb
    SET_ROW(3, 5, enemy_set4_kind05),  // stage 4 small emplacement
    SET_ROW(0, 6, enemy_set1_kind06),  // stage 1 emplacement
    SET_ROW(1, 6, enemy_set2_kind06),  // stage 2 emplacement
    SET_ROW(2, 6, enemy_set3_kind06),  // stage 3 ceiling spider bomb
    SET_ROW(3, 6, enemy_set4_kind06),  // stage 4 emplacement with a sweeping cannon
    SET_ROW(0, 7, enemy_set1_kind07),  // stage 1 drone
    SET_ROW(1, 7, enemy_set2_kind07),  // stage 2 drone
    SET_ROW(2, 7, enemy_set3_kind07),  // stage 3 winged ramming drone
    SET_ROW(3, 7, enemy_set4_kind07),  // stage 4 gunship
    SET_ROW(0, 8, enemy_set1_kind08),  // stage 1 grenadier
    SET_ROW(1, 8, enemy_set1_kind08),  // stage 2 grenadier
    SET_ROW(2, 8, enemy_set1_kind08),  // stage 3 grenadier
    SET_ROW(3, 8, enemy_set4_kind08),  // stage 4 grenadier
    SET_ROW(1, 9, enemy_set2_kind09),  // stage 2 pouncer
    SET_ROW(2, 9, enemy_set3_kind09),  // stage 3 launcher spider
    SET_ROW(3, 9, enemy_set4_kind09),  // stage 4 evasive drone
    SET_ROW(0, 10, enemy_set1_kind10),  // stage 1 suicide drone
    SET_ROW(1, 10, enemy_set2_kind10),  // stage 2 twin-gun drone
    SET_ROW(2, 10, enemy_set3_kind10),  // stage 3 ceiling launcher spider
    SET_ROW(3, 10, enemy_set4_kind10),  // stage 4 claw gunship
    SET_ROW(0, 11, enemy_set1_kind11),  // stage 1 missile carrier
    SET_ROW(2, 11, enemy_set3_kind11),  // stage 3 bomb carrier
    SET_ROW(3, 11, enemy_set4_kind11),  // stage 4 heavy walker with a twin beam cannon
    SET_ROW(EVERY_SET, 12, enemy_kind12),  // every stage: gate
    SET_ROW(EVERY_SET, 13, enemy_kind13),  // every stage: destructible wall
    SET_ROW(1, 14, enemy_set2_kind14),  // stage 2 heavy walker with a shield arm
    SET_ROW(2, 14, enemy_set3_kind14),  // stage 3 heavy spider
    SET_ROW(3, 14, enemy_set4_kind14),  // stage 4 smoke cloud
    SET_ROW(EVERY_SET, 15, enemy_kind15),  // every stage: land mine
    SET_ROW(0, 16, enemy_set1_kind16),  // stage 1 turret
    SET_ROW(1, 16, enemy_set2_kind16),  // stage 2 turret
    SET_ROW(2, 16, enemy_set3_kind16),  // stage 3 lightning flash
    SET_ROW(3, 16, enemy_set4_kind14),  // stage 4 smoke cloud
    SET_ROW(1, 17, enemy_set2_kind17),  // stage 2 wall sensor
    SET_ROW(3, 17, enemy_set4_kind14),  // stage 4 smoke cloud
    SET_ROW(1, 18, enemy_set2_kind18),  // stage 2 wall gun
    SET_ROW(3, 18, enemy_set4_kind14),  // stage 4 smoke cloud
    SET_ROW(1, 19, enemy_set2_kind19),  // stage 2 sensor car
    SET_ROW(EVERY_SET, 22, enemy_kind22),  // every stage: message trigger
    SET_ROW(EVERY_SET, 23, enemy_kind23),  // every stage: supply point
};

static constexpr DispatchRow<ObjectHandler, BY_AREA> object_area_rows[] = {
    AREA_ROW(1, 24, enemy_area01_kind24),  // area 1 first carrier, bringing the lift
    AREA_ROW(1, 25, enemy_area01_kind25),  // area 1 second carrier, on two legs
    AREA_ROW(1, 26, enemy_area01_kind26),  // area 1 vehicle riding the lift
    AREA_ROW(1, 27, enemy_area01_kind27),  // area 1 lift controller
    AREA_ROW(2, 26, enemy_area02_kind26),  // area 2 vehicle the mech rides
    AREA_ROW(2, 27, enemy_area02_kind27),  // area 2 wall the vehicle rams
    AREA_ROW(3, 24, enemy_area03_kind24),  // area 3 enemy dispenser, from the side
    AREA_ROW(3, 25, enemy_area03_kind25),  // area 3 enemy dispenser, from above or below
    AREA_ROW(4, 24, enemy_area04_kind24),  // area 4 rising elevator
    AREA_ROW(4, 25, enemy_area04_kind25),  // area 4 flying boss
    AREA_ROW(4, 26, enemy_area04_kind26),  // area 4 rider spawner
    // area 4 drone held above the lift
    AREA_ROW(4, 27, walker_then_lift<enemy_set1_kind07, enemy_area04_kind27>),
    // area 4 suicide drone held above the lift
    AREA_ROW(4, 28, walker_then_lift<enemy_set1_kind10, enemy_area04_kind28>),
    AREA_ROW(4, 29, area04_kind29),  // area 4 lance walker the event destroys
    AREA_ROW(5, 24, enemy_area05_kind24),  // area 5 small lift
    AREA_ROW(5, 25, enemy_area05_kind25),  // area 5 two-way wall cannon
    AREA_ROW(5, 26, enemy_area05_kind26),  // area 5 hidden missile launcher
    AREA_ROW(5, 27, enemy_area05_kind27),  // area 5 falling ceiling block
    AREA_ROW(5, 28, enemy_area05_kind28),  // area 5 enemy dispenser, from the side
    AREA_ROW(5, 29, enemy_area05_kind29),  // area 5 enemy dispenser, from above or below
    AREA_ROW(5, 30, enemy_area05_kind30),  // area 5 broken ceiling puffing steam
    AREA_ROW(6, 24, enemy_area06_kind24),  // area 6 bridge span
    AREA_ROW(6, 25, enemy_area06_kind25),  // area 6 director of the distant battle
    AREA_ROW(6, 26, enemy_area06_kind26),  // area 6 distant enemy ship
    AREA_ROW(6, 27, enemy_area06_kind27),  // area 6 allied fighter
    AREA_ROW(6, 28, enemy_area06_kind28),  // area 6 allied fighter's shot
    AREA_ROW(6, 29, enemy_area06_kind29),  // area 6 large fighter explosion
    AREA_ROW(6, 30, enemy_area06_kind29),  // area 6 medium fighter explosion
    AREA_ROW(6, 31, enemy_area06_kind29),  // area 6 small fighter explosion
    AREA_ROW(6, 32, enemy_area06_kind32),  // area 6 ship's exhaust puff
    AREA_ROW(6, 33, enemy_area06_kind33),  // area 6 timed drone spawner
    AREA_ROW(7, 24, enemy_area06_kind24),  // area 7 bridge span
    AREA_ROW(7, 25, enemy_area07_kind25),  // area 7 walking boss
    AREA_ROW(8, 24, enemy_area06_kind24),  // area 8 bridge span
    AREA_ROW(8, 25, enemy_area08_kind25),  // area 8 flying boss met again
    // area 8 hidden missile-carrier dispenser
    AREA_ROW(8, 26, from_second_frame<enemy_area08_kind26>),
    AREA_ROW(8, 27, enemy_area08_kind27),  // area 8 scaffold that gives way
    AREA_ROW(8, 28, enemy_area08_kind28),  // area 8 distant cliffs' spawner
    AREA_ROW(8, 29, enemy_area08_kind29),  // area 8 distant cliff
    AREA_ROW(8, 30, enemy_area08_kind30),  // area 8 big explosion
    AREA_ROW(8, 31, enemy_area08_kind31),  // area 8 allied bomber
    AREA_ROW(8, 32, enemy_area08_kind32),  // area 8 bomb
    AREA_ROW(8, 33, enemy_area08_kind33),  // area 8 bomb blast
    AREA_ROW(9, 24, enemy_area09_kind24),  // area 9 sinking elevator
    AREA_ROW(9, 25, enemy_area09_kind25),  // area 9 spider boss
    AREA_ROW(10, 24, enemy_area10_kind24),  // area 10 moving lift
    AREA_ROW(10, 25, enemy_area10_kind25),  // area 10 end-of-area elevator
    AREA_ROW(10, 26, from_second_frame<enemy_area10_kind26>),  // area 10 lift spawner
    // area 10 drone held above the lift
    AREA_ROW(10, 27, walker_then_lift<enemy_set1_kind07, enemy_area10_kind27>),
    // area 10 suicide drone held above the lift
    AREA_ROW(10, 28, walker_then_lift<enemy_set1_kind10, enemy_area10_kind28>),
    AREA_ROW(11, 24, enemy_area11_kind24),  // area 11 boss mech
    AREA_ROW(12, 24, enemy_area12_kind24),  // area 12 first carrier, bringing the lift
    AREA_ROW(12, 25, enemy_area12_kind25),  // area 12 second carrier, on two legs
    AREA_ROW(12, 26, enemy_area12_kind26),  // area 12 lift controller
    AREA_ROW(13, 24, enemy_area13_kind24),  // area 13 first carrier, bringing the lift
    AREA_ROW(13, 25, enemy_area13_kind25),  // area 13 second carrier
    AREA_ROW(13, 26, enemy_area13_kind26),  // area 13 lift controller
    AREA_ROW(14, 24, enemy_area14_kind24),  // area 14 collapsing building
    AREA_ROW(15, 24, enemy_area15_kind24),  // area 15 grappling boss
    AREA_ROW(16, 24, enemy_area16_kind24),  // area 16 enemy dispenser
    AREA_ROW(16, 25, enemy_area16_kind25),  // area 16 enemy dispenser
    AREA_ROW(16, 26, enemy_area16_kind26),  // area 16 two-stage enemy dispenser
    AREA_ROW(17, 24, enemy_area17_kind24),  // area 17 four-legged boss
    AREA_ROW(17, 25, enemy_area17_kind25),  // area 17 bridge that gives way
    AREA_ROW(18, 24, enemy_area18_kind24),  // area 18 platform on two chains
    AREA_ROW(18, 25, enemy_area18_kind25),  // area 18 train car
    AREA_ROW(18, 26, enemy_area18_kind26),  // area 18 saw-wheel boss racing off
    AREA_ROW(19, 24, enemy_area19_kind24),  // area 19 train car
    AREA_ROW(19, 25, enemy_area19_kind25),  // area 19 saw-wheel boss crushing the cars
    AREA_ROW(19, 26, enemy_area19_kind26),  // area 19 train boss's walking form
    AREA_ROW(19, 27, enemy_area19_kind27),  // area 19 saw-wheel boss debris
    AREA_ROW(19, 28, enemy_area19_kind28),  // area 19 saw piece fragment
    AREA_ROW(20, 24, enemy_area20_kind24),  // area 20 shuttle platform
    AREA_ROW(20, 25, enemy_area20_kind25),  // area 20 shuttle platform spawner
    AREA_ROW(20, 26, enemy_area20_kind26),  // area 20 wall sensor
    AREA_ROW(20, 27, enemy_area20_kind27),  // area 20 eight-wheeled car
    AREA_ROW(21, 24, enemy_area21_kind24),  // area 21 hopping boss
    AREA_ROW(22, 24, enemy_area22_kind24),  // area 22 floor section over the pit
    AREA_ROW(22, 25, enemy_area22_kind25),  // area 22 tentacle boss's controller
    AREA_ROW(22, 26, enemy_area22_kind26),  // area 22 tentacle arm
    AREA_ROW(22, 27, enemy_area22_kind27),  // area 22 rising explosion front
    AREA_ROW(22, 28, area22_kind28),  // area 22 tentacle boss's body, drawn from far off
    AREA_ROW(23, 24, enemy_area23_kind24),  // area 23 rising fire
    AREA_ROW(23, 25, enemy_area23_kind25),  // area 23 flame nozzle
    AREA_ROW(24, 24, enemy_area24_kind24),  // area 24 first carrier, bringing the lift
    AREA_ROW(24, 25, enemy_area24_kind25),  // area 24 second carrier
    AREA_ROW(24, 26, enemy_area24_kind26),  // area 24 lift controller
    AREA_ROW(24, 27, enemy_area24_kind27),  // area 24 explosions under the fortress
    AREA_ROW(24, 28, enemy_area24_kind28),  // area 24 collapsing fortress
    AREA_ROW(24, 29, enemy_area24_kind29),  // area 24 large debris
    AREA_ROW(24, 30, enemy_area24_kind30),  // area 24 small debris
    AREA_ROW(25, 24, enemy_area25_kind24),  // area 25 booster dropped after the flight
    AREA_ROW(25, 25, enemy_area25_kind25),  // area 25 launching carrier
    AREA_ROW(25, 26, enemy_area25_kind26),  // area 25 ship in the scenery
    AREA_ROW(25, 27, enemy_area25_kind27),  // area 25 hovering gunship
    AREA_ROW(25, 28, enemy_area25_kind28),  // area 25 missile flyer
    AREA_ROW(25, 29, enemy_area25_kind29),  // area 25 crossing fighter
    AREA_ROW(25, 30, enemy_area25_kind30),  // area 25 grenade gunship
    AREA_ROW(26, 24, enemy_area26_kind24),  // area 26 crane
    AREA_ROW(26, 25, enemy_area26_kind25),  // area 26 sliding floor hatch
    AREA_ROW(26, 26, enemy_area26_kind26),  // area 26 closing blast and ceiling debris
    AREA_ROW(26, 27, enemy_area26_kind27),  // area 26 gate
    AREA_ROW(26, 28, enemy_area26_kind28),  // area 26 bursting wall piece
    AREA_ROW(26, 29, enemy_area26_kind29),  // area 26 bursting wall piece
    AREA_ROW(27, 24, enemy_area27_kind24),  // area 27 aircraft the mech boards
    AREA_ROW(27, 25, enemy_area27_kind25),  // area 27 wall of fire
    AREA_ROW(27, 26, enemy_area27_kind26),  // area 27 escort aircraft
    AREA_ROW(27, 28, enemy_area27_kind28),  // area 27 enemy spawner
    AREA_ROW(27, 29, enemy_area27_kind29),  // area 27 heavy spider spawner
    AREA_ROW(27, 30, enemy_area27_kind30),  // area 27 wall debris
    AREA_ROW(28, 24, enemy_area28_kind24),  // area 28 burning ship
    AREA_ROW(28, 25, enemy_area28_kind25),  // area 28 beam turret
    AREA_ROW(28, 26, enemy_area28_kind26),  // area 28 ground gun
    AREA_ROW(28, 27, enemy_area28_kind27),  // area 28 small aircraft
    AREA_ROW(28, 28, enemy_area28_kind28),  // area 28 wreck half of the ship
    AREA_ROW(28, 29, enemy_area28_kind29),  // area 28 large explosion
    AREA_ROW(28, 30, enemy_area28_kind30),  // area 28 escaping flyer
    AREA_ROW(29, 24, enemy_area29_kind24),  // area 29 aircraft the mech hops along
    AREA_ROW(29, 25, enemy_area29_kind25),  // area 29 flying fortress
    AREA_ROW(30, 24, enemy_area30_kind24),  // area 30 aircraft that crashes
    AREA_ROW(30, 25, enemy_area30_kind25),  // area 30 arrow spawner
    AREA_ROW(31, 24, enemy_area31_kind24),  // area 31 conveyor belt running right
    AREA_ROW(31, 25, enemy_area31_kind24),  // area 31 conveyor belt running left
    AREA_ROW(31, 26, enemy_area31_kind24),  // area 31 fast conveyor belt running right
    AREA_ROW(31, 27, enemy_area31_kind24),  // area 31 fast conveyor belt running left
    AREA_ROW(31, 28, enemy_area31_kind28),  // area 31 press
    AREA_ROW(31, 29, enemy_area31_kind29),  // area 31 hidden gunner
    AREA_ROW(31, 30, enemy_area31_kind30),  // area 31 flame nozzle
    AREA_ROW(31, 31, enemy_area31_kind31),  // area 31 arrow spawner
    AREA_ROW(32, 24, enemy_area32_kind24),  // area 32 sinking platform
    AREA_ROW(32, 25, enemy_area32_kind25),  // area 32 spinning boss
    AREA_ROW(33, 24, enemy_area31_kind24),  // area 33 conveyor belt running right
    AREA_ROW(33, 25, enemy_area31_kind24),  // area 33 conveyor belt running left
    AREA_ROW(33, 26, enemy_area31_kind24),  // area 33 fast conveyor belt running right
    AREA_ROW(33, 27, enemy_area31_kind24),  // area 33 fast conveyor belt running left
    AREA_ROW(33, 28, enemy_area31_kind28),  // area 33 press
    AREA_ROW(33, 29, enemy_area31_kind29),  // area 33 hidden gunner
    AREA_ROW(33, 30, enemy_area31_kind30),  // area 33 flame nozzle
    AREA_ROW(33, 31, enemy_area31_kind31),  // area 33 arrow spawner
    AREA_ROW(34, 24, enemy_area34_kind24),  // area 34 drone and carrier spawner
    AREA_ROW(34, 25, enemy_area34_kind25),  // area 34 drone and carrier spawner
    AREA_ROW(34, 26, enemy_area34_kind26),  // area 34 arrow spawner
    AREA_ROW(34, 27, enemy_area34_kind27),  // area 34 falling scaffold
    AREA_ROW(35, 24, enemy_area35_kind24),  // area 35 walking boss
    AREA_ROW(35, 25, enemy_area35_kind25),  // area 35 thrown-up ground piece
    AREA_ROW(35, 26, enemy_area35_kind26),  // area 35 large blast
    AREA_ROW(35, 27, enemy_area35_kind27),  // area 35 sinking building
    AREA_ROW(36, 24, enemy_area12_kind24),  // area 36 first carrier, bringing the lift
    AREA_ROW(36, 25, enemy_area12_kind25),  // area 36 second carrier, on two legs
    AREA_ROW(36, 26, enemy_area12_kind26),  // area 36 lift controller
    AREA_ROW(37, 24, enemy_area37_kind24),  // area 37 convoy carrier
    AREA_ROW(37, 25, enemy_area37_kind25),  // area 37 blade mech boss
    AREA_ROW(37, 26, enemy_area37_kind26),  // area 37 boss's bit
    AREA_ROW(37, 27, enemy_area37_kind27),  // area 37 cargo spawner
    AREA_ROW(37, 28, enemy_area37_kind28),  // area 37 beam emitter
    AREA_ROW(37, 29, enemy_area37_kind29),  // area 37 troop ship
    AREA_ROW(37, 30, enemy_area37_kind30),  // area 37 attack timetable
    AREA_ROW(37, 31, enemy_area37_kind31),  // area 37 trooper
    AREA_ROW(37, 32, enemy_area37_kind32),  // area 37 distant allied mech
    AREA_ROW(37, 33, enemy_area37_kind33),  // area 37 distant shot
    AREA_ROW(37, 34, enemy_area37_kind34),  // area 37 distant enemy flyer
    AREA_ROW(38, 24, enemy_area38_kind24),  // area 38 distant battle's controller
    AREA_ROW(38, 25, enemy_area38_kind25),  // area 38 distant enemy trooper
    AREA_ROW(38, 26, enemy_area38_kind26),  // area 38 allied trooper and air strike
    AREA_ROW(38, 27, enemy_area38_kind27),  // area 38 distant enemy shot
    AREA_ROW(38, 28, enemy_area38_kind28),  // area 38 distant allied shot
    AREA_ROW(38, 29, enemy_area38_kind29),  // area 38 air strike explosion
    AREA_ROW(38, 30, enemy_area38_kind30),  // area 38 distant artillery shell
    AREA_ROW(38, 31, enemy_area38_kind31),  // area 38 distant blast
    AREA_ROW(38, 32, enemy_area38_kind32),  // area 38 fortified wall
    AREA_ROW(38, 33, enemy_area38_kind33),  // area 38 wall grenadier
    AREA_ROW(39, 24, enemy_area39_kind24),  // area 39 walking war machine
    AREA_ROW(39, 25, enemy_area39_kind25),  // area 39 breakable floor block
    AREA_ROW(40, 24, enemy_area40_kind24),  // area 40 inclined elevator
    AREA_ROW(40, 25, enemy_area40_kind25),  // area 40 evasive drone
    AREA_ROW(40, 26, area40_kind26),  // area 40 gate
    AREA_ROW(40, 27, enemy_area40_kind27),  // area 40 diving drone
    AREA_ROW(40, 28, enemy_area11_kind24),  // area 40 stage 1 boss mech again
    AREA_ROW(40, 29, enemy_area40_kind29),  // area 40 sinking terrain block
    AREA_ROW(40, 30, enemy_area40_kind30),  // area 40 gun platform boss
    AREA_ROW(40, 31, enemy_area40_kind31),  // area 40 enemy timetable
    AREA_ROW(41, 24, enemy_area41_kind24),  // area 41 elevator
    AREA_ROW(41, 25, enemy_area41_kind25),  // area 41 drone spawner
    AREA_ROW(41, 26, enemy_area41_kind26),  // area 41 walker spawner
    AREA_ROW(41, 27, enemy_area41_kind27),  // area 41 heavy walker spawner
    AREA_ROW(42, 24, enemy_area42_kind24),  // area 42 final boss, walking
    AREA_ROW(42, 25, enemy_area42_kind25),  // area 42 final boss, flying
    AREA_ROW(42, 26, enemy_area42_kind26),  // area 42 escort machine
    AREA_ROW(42, 27, enemy_area42_kind27),  // area 42 booster
    AREA_ROW(42, 28, enemy_area42_kind28),  // area 42 gate
    AREA_ROW(42, 29, enemy_area42_kind29),  // area 42 climb timetable
    AREA_ROW(42, 30, enemy_area42_kind30),  // area 42 falling terrain
    AREA_ROW(42, 31, enemy_area42_kind31),  // area 42 town backdrop
    AREA_ROW(42, 32, area42_kind32),  // area 42 closing flash holder
    AREA_ROW(42, 33, enemy_area42_kind33),  // area 42 bit
    AREA_ROW(42, 34, enemy_area42_kind34),  // area 42 lift and its doors
    AREA_ROW(43, 24, enemy_area43_kind24),  // area 43 closing scene script
    AREA_ROW(43, 25, enemy_area43_kind25),  // area 43 mech flying away
    AREA_ROW(43, 26, enemy_area43_kind26),  // area 43 blast cloud holder
    AREA_ROW(43, 27, enemy_area43_kind27),  // area 43 flash and city holder
    AREA_ROW(43, 28, gone_during_event<enemy_area43_kind28>),  // area 43 rising explosion
    AREA_ROW(43, 29, gone_during_event<enemy_area43_kind29>),  // area 43 rising explosion
    AREA_ROW(43, 30, enemy_area43_kind30),  // area 43 screen noise grid
    AREA_ROW(43, 31, enemy_area43_kind31),  // area 43 smoke plume
    AREA_ROW(43, 32, enemy_area43_kind32),  // area 43 burning spot
};

constexpr ObjectDispatchTable object_dispatch =
    build_dispatch_table<ObjectHandler, object_set_rows, object_area_rows>();

DispatchTrace* dispatch_trace;

ObjectHandler* object_handler(int32_t kind)
{
    ObjectDispatchTable::Marks* marks = dispatch_trace ? &dispatch_trace->objects : nullptr;
    return dispatch_lookup(object_dispatch, marks, kind, standard_set, area_number);
}
