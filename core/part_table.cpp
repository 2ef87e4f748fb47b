// The part dispatch table: part kinds 0-21 by set, 22 and 23 the same in
// every set, area kinds 24-34 by area, and the dispatcher's own cases for
// the lifts and the plain mounted parts of some areas.
#include "core/dispatch.h"

#include "core/game_state.h"
#include "core/part_motion.h"

// The lift platform of areas 12, 13, 24 and 36 runs the area-1 lift routine;
// it is freed once the lift's sequence is over (lift_height above 9000), and
// rises by Rise px every frame.
template <PartHandler* Routine, int Rise>
static void lift_part(PartRecord* part)
{
    Routine(part);
    if (lift_height > 9000) part->state = STATE_FREE;
    part->y -= Rise;
}

// A part with no behaviour of its own: active at once, then carried by its owner.
template <int ViewMargin>
static void mounted_part(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = ViewMargin;
    } else if (part->state == STATE_ACTIVE) {
        follow_owner(part);
    }
}

static constexpr DispatchRow<PartHandler, BY_SET> part_set_rows[] = {
    SET_ROW(0, 0, part_set1_kind00),  // stage 1 walker leg
    SET_ROW(1, 0, part_set1_kind00),  // stage 2 walker leg
    SET_ROW(2, 0, part_set3_kind00),  // stage 3 walker leg
    SET_ROW(3, 0, part_set4_kind00),  // stage 4 grenadier leg
    SET_ROW(0, 1, part_set1_kind01),  // stage 1 walker's aimed gun
    SET_ROW(1, 1, part_set2_kind01),  // stage 2 walker gun
    SET_ROW(2, 1, part_set3_kind01),  // stage 3 small walker's barrel
    SET_ROW(3, 1, part_set4_kind01),  // stage 4 walker gun
    SET_ROW(0, 2, part_set1_kind02),  // stage 1 large walker leg
    SET_ROW(1, 2, part_set2_kind02),  // stage 2 large walker leg
    SET_ROW(2, 2, part_set3_kind02),  // stage 3 large walker leg and guns
    SET_ROW(3, 2, part_set4_kind02),  // stage 4 large walker leg
    SET_ROW(0, 3, part_set1_kind03),  // stage 1 large walker beam cannon
    SET_ROW(1, 3, part_set2_kind03),  // stage 2 large walker weapon
    SET_ROW(2, 3, part_set3_kind03),  // stage 3 spider leg
    SET_ROW(3, 3, part_set4_kind03),  // stage 4 large walker weapon
    SET_ROW(0, 4, part_set1_kind00),  // stage 1 big walker leg
    SET_ROW(1, 4, part_set2_kind04),  // stage 2 spider leg
    SET_ROW(2, 4, part_set3_kind04),  // stage 3 ceiling spider leg
    SET_ROW(3, 4, part_set4_kind04),  // stage 4 heavy walker leg
    SET_ROW(0, 5, part_set1_kind05),  // stage 1 big walker's heavy gun
    SET_ROW(1, 5, part_set2_kind05),  // stage 2 spider neck and gun
    SET_ROW(2, 5, part_set3_kind05),  // stage 3 spider neck and gun
    SET_ROW(3, 5, part_set4_kind05),  // stage 4 missile pod
    SET_ROW(0, 6, part_set1_kind06),  // stage 1 spider side leg
    SET_ROW(2, 6, part_set3_kind06),  // stage 3 launcher spider leg
    SET_ROW(3, 6, part_set4_kind06),  // stage 4 small emplacement's gun
    SET_ROW(0, 7, part_set1_kind07),  // stage 1 spider centre leg
    SET_ROW(2, 7, part_set3_kind07),  // stage 3 ceiling launcher spider leg
    SET_ROW(3, 7, part_set4_kind07),  // stage 4 sweeping cannon
    SET_ROW(0, 8, part_set1_kind08),  // stage 1 spider mortar
    SET_ROW(2, 8, part_set3_kind08),  // stage 3 spider missile launcher
    SET_ROW(3, 8, part_set4_kind08),  // stage 4 evasive drone gun
    SET_ROW(0, 9, part_set1_kind09),  // stage 1 lance
    SET_ROW(2, 9, part_set3_kind09),  // stage 3 ramming drone wing
    SET_ROW(3, 9, part_set4_kind09),  // stage 4 dashing walker's lance
    SET_ROW(0, 10, part_set1_kind10),  // stage 1 emplacement gun
    SET_ROW(1, 10, part_set2_kind10),  // stage 2 emplacement gun
    SET_ROW(2, 10, part_set3_kind10),  // stage 3 bomb carrier hatch
    SET_ROW(0, 11, part_set1_kind11),  // stage 1 drone gun
    SET_ROW(1, 11, part_set2_kind11),  // stage 2 drone gun
    SET_ROW(3, 11, part_set4_kind11),  // stage 4 gunship arm, jet and gun
    SET_ROW(0, 12, part_set1_kind12),  // stage 1 running bomb leg
    SET_ROW(1, 12, part_set2_kind12),  // stage 2 running bomb leg
    SET_ROW(3, 12, part_set4_kind12),  // stage 4 dashing walker leg
    SET_ROW(0, 13, part_set1_kind13),  // stage 1 grenade launcher
    SET_ROW(1, 13, part_set2_kind13),  // stage 2 grenade launcher
    SET_ROW(2, 13, part_set1_kind13),  // stage 3 grenade launcher
    SET_ROW(3, 13, part_set4_kind13),  // stage 4 grenade launcher
    SET_ROW(1, 14, part_set2_kind14),  // stage 2 pouncer leg
    SET_ROW(2, 14, part_set3_kind14),  // stage 3 heavy spider leg
    SET_ROW(3, 14, part_set4_kind12),  // stage 4 dashing walker leg
    SET_ROW(0, 15, part_set1_kind15),  // stage 1 suicide drone's trail
    SET_ROW(2, 15, part_set3_kind15),  // stage 3 heavy spider gun
    SET_ROW(3, 15, part_set4_kind15),  // stage 4 claw gunship arm, jet and claw
    SET_ROW(1, 16, part_set2_kind16),  // stage 2 heavy walker leg and shield arm
    SET_ROW(3, 16, part_set4_kind16),  // stage 4 heavy walker leg and shield arm
    SET_ROW(0, 17, part_set1_kind02),  // stage 1 large walker leg
    SET_ROW(1, 17, part_set2_kind17),  // stage 2 wall sensor head
    SET_ROW(3, 17, part_set4_kind04),  // stage 4 heavy walker leg
    SET_ROW(0, 18, part_set1_kind00),  // stage 1 walker leg
    SET_ROW(1, 18, part_set1_kind00),  // stage 2 walker leg
    SET_ROW(2, 18, part_set3_kind00),  // stage 3 walker leg
    SET_ROW(3, 18, part_set4_kind18),  // stage 4 twin beam cannon
    SET_ROW(1, 19, part_set2_kind19),  // stage 2 sensor car head
    SET_ROW(2, 19, part_set3_kind19),  // stage 3 spider bomb leg
    SET_ROW(0, 20, part_set1_kind20),  // stage 1 turret gun
    SET_ROW(1, 20, part_set2_kind20),  // stage 2 turret and wall gun
    SET_ROW(2, 20, part_set3_kind20),  // stage 3 ceiling spider bomb leg
    SET_ROW(0, 21, part_set1_kind21),  // stage 1 lamp
    SET_ROW(1, 21, part_set1_kind21),  // stage 2 lamp
    SET_ROW(2, 21, part_set3_kind21),  // stage 3 lamp
    SET_ROW(3, 21, part_set1_kind21),  // stage 4 lamp
    SET_ROW(EVERY_SET, 22, part_kind22),  // every stage: jet flame
    SET_ROW(EVERY_SET, 23, part_kind23),  // every stage: dash flame
};

static constexpr DispatchRow<PartHandler, BY_AREA> part_area_rows[] = {
    AREA_ROW(1, 24, part_area01_kind24),  // area 1 lift platform
    AREA_ROW(1, 25, part_area01_kind25),  // area 1 carrier leg
    AREA_ROW(1, 26, part_area02_kind24),  // area 1 vehicle wheel
    AREA_ROW(2, 24, part_area02_kind24),  // area 2 vehicle wheel
    AREA_ROW(4, 24, part_area04_kind24),  // area 4 flying boss's glowing arm
    AREA_ROW(4, 25, part_area04_kind25),  // area 4 flying boss's core
    AREA_ROW(4, 26, part_area04_kind26),  // area 4 flying boss's missile hatch
    AREA_ROW(4, 27, part_area04_kind27),  // area 4 flying boss's gun
    AREA_ROW(5, 24, part_area05_kind24),  // area 5 wall cannon barrel
    AREA_ROW(6, 24, part_area06_kind24),  // area 6 ship's laser
    AREA_ROW(6, 25, part_area06_kind25),  // area 6 ship's lift-off jet
    AREA_ROW(6, 26, part_area06_kind26),  // area 6 ship's weak point
    AREA_ROW(6, 27, part_area06_kind27),  // area 6 ship's second plate
    AREA_ROW(6, 31, part_area06_kind31),  // area 6 bridge pillar
    AREA_ROW(6, 32, part_area06_kind32),  // area 6 bridge end piece
    AREA_ROW(6, 33, part_area06_kind33),  // area 6 allied fighter's jet flame
    AREA_ROW(7, 24, part_area07_kind24),  // area 7 walking boss's leg
    AREA_ROW(7, 25, part_area07_kind25),  // area 7 walking boss's arm
    AREA_ROW(7, 26, part_area07_kind26),  // area 7 walking boss's body
    AREA_ROW(7, 27, part_area07_kind27),  // area 7 walking boss's fist
    AREA_ROW(7, 28, part_area07_kind28),  // area 7 walking boss's weak point
    AREA_ROW(7, 29, part_area07_kind29),  // area 7 walking boss's beam emitter
    AREA_ROW(7, 30, part_area07_kind30),  // area 7 walking boss's mortar
    AREA_ROW(7, 31, part_area06_kind31),  // area 7 bridge pillar
    AREA_ROW(7, 32, part_area06_kind32),  // area 7 bridge end piece
    AREA_ROW(8, 24, part_area04_kind24),  // area 8 flying boss's glowing arm
    AREA_ROW(8, 25, part_area04_kind25),  // area 8 flying boss's core
    AREA_ROW(8, 26, part_area04_kind26),  // area 8 flying boss's missile hatch
    AREA_ROW(8, 27, part_area04_kind27),  // area 8 flying boss's gun
    AREA_ROW(8, 31, part_area06_kind31),  // area 8 bridge pillar
    AREA_ROW(8, 32, part_area06_kind32),  // area 8 bridge end piece
    AREA_ROW(8, 33, part_area06_kind33),  // area 8 allied bomber's jet flame
    AREA_ROW(8, 34, part_area08_kind34),  // area 8 cliff's damaged piece
    AREA_ROW(9, 24, part_area09_kind24),  // area 9 spider boss's leg
    AREA_ROW(9, 25, part_area09_kind25),  // area 9 spider boss's side leg
    AREA_ROW(9, 26, part_area09_kind26),  // area 9 spider boss's head
    AREA_ROW(9, 27, part_area09_kind27),  // area 9 spider boss's cannon
    AREA_ROW(9, 28, part_area09_kind28),  // area 9 spider boss's hatch
    AREA_ROW(11, 24, part_area11_kind24),  // area 11 boss mech's leg
    AREA_ROW(11, 25, part_area11_kind25),  // area 11 boss mech's gun arm
    AREA_ROW(11, 26, part_area11_kind26),  // area 11 boss mech's shield arm
    AREA_ROW(11, 27, part_area11_kind27),  // area 11 boss mech's missile pod
    AREA_ROW(11, 28, part_area11_kind28),  // area 11 boss mech's small follower
    AREA_ROW(11, 29, part_area11_kind29),  // area 11 boss mech's shoulder
    AREA_ROW(12, 24, lift_part<part_area01_kind24, 5>),  // area 12 lift platform
    AREA_ROW(12, 25, mounted_part<64>),  // area 12 carrier leg
    AREA_ROW(13, 24, lift_part<part_area01_kind24, 3>),  // area 13 lift platform
    AREA_ROW(13, 25, mounted_part<64>),  // area 13 carrier leg
    AREA_ROW(15, 24, part_area15_kind24),  // area 15 boss's leg
    AREA_ROW(15, 25, part_area15_kind25),  // area 15 boss's grappling arm
    AREA_ROW(15, 26, part_area15_kind26),  // area 15 boss's gun battery
    AREA_ROW(15, 27, part_area15_kind27),  // area 15 boss's shield
    AREA_ROW(15, 28, part_area15_kind28),  // area 15 boss's wire
    AREA_ROW(17, 24, part_area17_kind24),  // area 17 boss's hind leg
    AREA_ROW(17, 25, part_area17_kind25),  // area 17 boss's fore leg
    AREA_ROW(17, 26, part_area17_kind26),  // area 17 boss's burst gun
    AREA_ROW(17, 27, part_area17_kind27),  // area 17 boss's beam cannon
    AREA_ROW(17, 28, part_area17_kind28),  // area 17 boss's shell launcher
    AREA_ROW(17, 29, part_area17_kind29),  // area 17 bridge half
    AREA_ROW(18, 24, part_area18_kind24),  // area 18 train wheel
    AREA_ROW(18, 25, part_area18_kind25),  // area 18 saw-wheel boss's core
    AREA_ROW(18, 26, part_area18_kind26),  // area 18 saw-wheel boss's saw piece
    AREA_ROW(18, 27, part_area18_kind27),  // area 18 platform chain
    AREA_ROW(19, 24, part_area18_kind24),  // area 19 train wheel
    AREA_ROW(19, 25, part_area18_kind25),  // area 19 saw-wheel boss's core
    AREA_ROW(19, 26, part_area18_kind26),  // area 19 saw-wheel boss's saw piece
    AREA_ROW(19, 27, part_area19_kind27),  // area 19 walking train boss's leg
    AREA_ROW(19, 28, part_area19_kind28),  // area 19 walking train boss's launcher
    AREA_ROW(19, 29, part_area19_kind29),  // area 19 walking train boss's second launcher
    AREA_ROW(19, 30, part_area19_kind30),  // area 19 walking train boss's gun
    AREA_ROW(20, 24, part_area18_kind24),  // area 20 train wheel
    AREA_ROW(21, 24, part_area21_kind24),  // area 21 boss's leg
    AREA_ROW(21, 25, part_area21_kind25),  // area 21 boss's gun arm
    AREA_ROW(21, 26, part_area21_kind26),  // area 21 boss's shield
    AREA_ROW(21, 27, part_area21_kind27),  // area 21 boss's cannon
    AREA_ROW(21, 28, part_area21_kind28),  // area 21 boss's mortar hatch
    AREA_ROW(22, 24, part_area22_kind24),  // area 22 tentacle segment
    AREA_ROW(22, 25, part_area22_kind25),  // area 22 tentacle side gun
    AREA_ROW(22, 26, part_area22_kind26),  // area 22 tentacle joint
    AREA_ROW(22, 27, part_area22_kind27),  // area 22 tentacle tip
    AREA_ROW(22, 28, part_area22_kind28),  // area 22 tentacle claw
    AREA_ROW(22, 29, part_area22_kind29),  // area 22 boss core
    AREA_ROW(22, 30, part_area22_kind30),  // area 22 boss core's glow
    AREA_ROW(22, 31, part_area22_kind31),  // area 22 boss's dying image
    AREA_ROW(24, 24, lift_part<part_area01_kind24, 5>),  // area 24 lift platform
    AREA_ROW(24, 25, mounted_part<64>),  // area 24 carrier leg
    AREA_ROW(25, 24, part_area25_kind24),  // area 25 flyer's jet flame
    AREA_ROW(25, 25, part_area25_kind25),  // area 25 missile flyer's missile
    AREA_ROW(25, 26, part_area25_kind26),  // area 25 grenade gunship's engine pod
    AREA_ROW(25, 27, part_area25_kind27),  // area 25 grenade gunship's hatch
    AREA_ROW(26, 24, part_area26_kind24),  // area 26 crane arm segment
    AREA_ROW(26, 25, part_area26_kind25),  // area 26 crane's load
    AREA_ROW(26, 26, part_area26_kind26),  // area 26 beam port
    AREA_ROW(26, 27, part_area26_kind27),  // area 26 crane's armour block
    AREA_ROW(27, 24, part_area27_kind24),  // area 27 aircraft engine and flame
    AREA_ROW(28, 24, part_area28_kind24),  // area 28 jet flame
    AREA_ROW(28, 25, part_area28_kind25),  // area 28 beam gun
    AREA_ROW(28, 26, part_area28_kind26),  // area 28 ship's hatch
    AREA_ROW(28, 27, part_area28_kind27),  // area 28 escaping flyer's jet flame
    AREA_ROW(29, 24, part_area29_kind24),  // area 29 engine and jet flame
    AREA_ROW(29, 25, part_area29_kind25),  // area 29 fortress body
    AREA_ROW(29, 26, part_area29_kind26),  // area 29 fortress missile hatch
    AREA_ROW(29, 27, part_area29_kind27),  // area 29 fortress armour plate
    AREA_ROW(29, 28, part_area29_kind28),  // area 29 fortress turret
    AREA_ROW(29, 29, part_area29_kind29),  // area 29 fortress jet
    AREA_ROW(29, 30, part_area29_kind30),  // area 29 fortress big cannon
    AREA_ROW(29, 31, part_area29_kind31),  // area 29 fortress small cannon
    AREA_ROW(29, 32, part_area29_kind32),  // area 29 fortress weak point
    AREA_ROW(30, 24, part_area30_kind24),  // area 30 aircraft engine and flame
    AREA_ROW(30, 25, part_area30_kind25),  // area 30 rising shell
    AREA_ROW(31, 24, part_area31_kind24),  // area 31 belt segment
    AREA_ROW(31, 25, mounted_part<48>),  // area 31 belt stand
    AREA_ROW(31, 26, part_area31_kind26),  // area 31 hidden gunner's gun
    AREA_ROW(32, 24, part_area32_kind24),  // area 32 boss's link
    AREA_ROW(32, 25, part_area32_kind25),  // area 32 boss's side frame
    AREA_ROW(32, 26, part_area32_kind26),  // area 32 boss's cover
    AREA_ROW(32, 27, part_area32_kind27),  // area 32 boss's turret gun
    AREA_ROW(32, 28, part_area32_kind28),  // area 32 boss's side gun
    AREA_ROW(32, 29, part_area32_kind29),  // area 32 boss's blade arm
    AREA_ROW(32, 30, part_area32_kind30),  // area 32 boss's ring emitter
    AREA_ROW(33, 24, part_area31_kind24),  // area 33 belt segment
    AREA_ROW(33, 25, mounted_part<48>),  // area 33 belt stand
    AREA_ROW(33, 26, part_area31_kind26),  // area 33 hidden gunner's gun
    AREA_ROW(35, 24, part_area35_kind24),  // area 35 boss's leg
    AREA_ROW(35, 25, part_area35_kind25),  // area 35 boss's armour
    AREA_ROW(35, 26, part_area35_kind26),  // area 35 boss's weak point
    AREA_ROW(35, 27, part_area35_kind27),  // area 35 boss's laser emitter
    AREA_ROW(35, 28, part_area35_kind28),  // area 35 boss's cannon
    AREA_ROW(35, 29, part_area35_kind29),  // area 35 boss's bomb launcher
    AREA_ROW(35, 30, part_area35_kind30),  // area 35 boss's gun
    AREA_ROW(36, 24, lift_part<part_area01_kind24, 5>),  // area 36 lift platform
    AREA_ROW(36, 25, mounted_part<64>),  // area 36 carrier leg
    AREA_ROW(37, 24, part_area37_kind24),  // area 37 carrier's jet flame
    AREA_ROW(37, 25, part_area37_kind25),  // area 37 carrier's breakable section
    AREA_ROW(37, 26, part_area37_kind26),  // area 37 boss's leg and exhaust
    AREA_ROW(37, 27, part_area37_kind27),  // area 37 boss's arm
    AREA_ROW(37, 28, part_area37_kind28),  // area 37 boss's blade
    AREA_ROW(37, 29, part_area37_kind29),  // area 37 boss's head piece
    AREA_ROW(37, 30, part_area37_kind30),  // area 37 boss's booster
    AREA_ROW(37, 31, part_area37_kind31),  // area 37 beam striking a carrier
    AREA_ROW(37, 32, part_area37_kind32),  // area 37 troop ship's gun and jet
    AREA_ROW(37, 33, part_area37_kind33),  // area 37 allied mech's gun arm
    AREA_ROW(37, 34, part_area37_kind34),  // area 37 distant jet flame
    AREA_ROW(38, 24, part_area38_kind24),  // area 38 air strike's jet flame
    AREA_ROW(38, 25, part_area38_kind25),  // area 38 air strike's bomb
    AREA_ROW(38, 26, part_area38_kind26),  // area 38 wall cannon
    AREA_ROW(38, 27, part_area38_kind27),  // area 38 trooper's jet flame
    AREA_ROW(39, 24, part_area39_kind24),  // area 39 boss's leg
    AREA_ROW(39, 25, part_area39_kind25),  // area 39 boss's toe
    AREA_ROW(39, 26, part_area39_kind26),  // area 39 boss's arm
    AREA_ROW(39, 27, part_area39_kind27),  // area 39 boss's bomb launcher
    AREA_ROW(39, 28, part_area39_kind28),  // area 39 boss's mortar
    AREA_ROW(39, 29, part_area39_kind29),  // area 39 boss's shoulder gun
    AREA_ROW(39, 30, part_area39_kind30),  // area 39 boss's weak point
    AREA_ROW(39, 31, part_area39_kind31),  // area 39 boss's warning light
    AREA_ROW(40, 24, part_area11_kind24),  // area 40 stage 1 boss mech's leg
    AREA_ROW(40, 25, part_area11_kind25),  // area 40 stage 1 boss mech's gun arm
    AREA_ROW(40, 26, part_area11_kind26),  // area 40 stage 1 boss mech's shield arm
    AREA_ROW(40, 27, part_area11_kind27),  // area 40 stage 1 boss mech's missile pod
    AREA_ROW(40, 28, part_area11_kind28),  // area 40 stage 1 boss mech's small follower
    AREA_ROW(40, 29, part_area11_kind29),  // area 40 stage 1 boss mech's shoulder
    AREA_ROW(40, 30, part_set1_kind15),  // area 40 diving drone's thrust trail
    AREA_ROW(40, 31, part_area40_kind31),  // area 40 gun platform's gun
    AREA_ROW(42, 24, part_area42_kind24),  // area 42 final boss's leg
    AREA_ROW(42, 25, part_area42_kind25),  // area 42 final boss's arm
    AREA_ROW(42, 26, part_area42_kind26),  // area 42 final boss's body and flames
    AREA_ROW(42, 27, part_area42_kind27),  // area 42 final boss's rifle
    AREA_ROW(42, 28, part_area42_kind28),  // area 42 final boss's weak point
    AREA_ROW(42, 29, part_area42_kind29),  // area 42 final boss's chest laser
    AREA_ROW(42, 30, part_area42_kind30),  // area 42 final boss's shoulder and closing blast
    AREA_ROW(42, 31, part_area42_kind31),  // area 42 final boss's beam-cannon frame
    AREA_ROW(42, 32, part_area42_kind32),  // area 42 escort machine's piece
    AREA_ROW(42, 33, part_area42_kind33),  // area 42 final boss's hand weapon
    AREA_ROW(42, 34, part_area42_kind34),  // area 42 beam-cannon frame's pod
    AREA_ROW(43, 24, part_area43_kind24),  // area 43 flying mech's jet flame
    AREA_ROW(43, 25, part_area43_kind25),  // area 43 backdrop flash
    AREA_ROW(43, 26, part_area43_kind26),  // area 43 blast cloud
    AREA_ROW(43, 27, part_area43_kind27),  // area 43 growing cloud
    AREA_ROW(43, 28, part_area43_kind28),  // area 43 white flash
    AREA_ROW(43, 29, part_area43_kind29),  // area 43 collapsing city
    AREA_ROW(43, 30, part_area43_kind30),  // area 43 slow smoke
    AREA_ROW(43, 31, part_area43_kind31),  // area 43 fast smoke
    AREA_ROW(43, 32, part_area43_kind32),  // area 43 screen noise tile
};

constexpr PartDispatchTable part_dispatch =
    build_dispatch_table<PartHandler, part_set_rows, part_area_rows>();

PartHandler* part_handler(int32_t kind)
{
    PartDispatchTable::Marks* marks = dispatch_trace ? &dispatch_trace->parts : nullptr;
    return dispatch_lookup(part_dispatch, marks, kind, standard_set, area_number);
}
