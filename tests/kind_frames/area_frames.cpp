#include "kind_frames/kind_frames.h"

// Each area's own kinds: its objects as the map (or the area's script)
// places them, in the draw layer and with the parameter the stand-in maps
// give them, with the parts they carry; then the area's bullets and ambient
// effects. Areas 3 and 16 have no pictures of their own. A frame that runs
// many frames shows a scene its kinds play out by themselves; one that moves
// the view shows kinds that live at a fixed place of their area's map.
const std::vector<KindFrame> area_kind_frames = {
    // The opening scene: the carriers fly down from above the field and land,
    // the second drops the lift controller and the vehicle.
    {"area01", 1, 2, 1, 260, {
        {KIND_OBJECT, 24, "first carrier, bringing the lift", 0, STAND, 0},
        {KIND_OBJECT, 25, "second carrier, on two legs", 0, STAND, 0},
    }},
    {"area02", 2, 2, 1, 4, {
        {KIND_OBJECT, 26, "vehicle the mech rides"},
        {KIND_OBJECT, 27, "wall the vehicle rams"},
    }},
    {"area04", 4, 4, 2, 4, {
        {KIND_OBJECT, 25, "flying boss", 0, FLOAT, 2, 4},
        {KIND_OBJECT, 24, "rising elevator", 0, STAND, 3},
        {KIND_OBJECT, 27, "drone held above the lift", 0, FLOAT},
        {KIND_OBJECT, 28, "suicide drone held above the lift", 0, FLOAT},
        {KIND_OBJECT, 29, "lance walker the event destroys"},
    }},
    {"area05", 5, 4, 1, 4, {
        // The lift waits 352 px below its cell, the block hangs 224 px above.
        {KIND_OBJECT, 24, "small lift", 0, HANG, 3, 1, -32},
        {KIND_OBJECT, 25, "two-way wall cannon"},
        {KIND_OBJECT, 27, "falling ceiling block (a variant that stays up)", 3},
        {KIND_OBJECT, 30, "broken ceiling puffing steam", 0, HANG},
    }},
    // The distant battle's pieces as its director places them (layer 0, drawn
    // far in the background)...
    {"area06", 6, 5, 2, 4, {
        // A span at the map's left edge holds there, and shows its right end
        // piece over the gap beside it.
        {KIND_OBJECT, 24, "bridge span", 0, STAND, 1, 1, -32},
        {KIND_OBJECT, 24, "bridge span with a pillar", 1, STAND, 1, 1, 0, 32},
        {KIND_OBJECT, 27, "allied fighter", 0, FLOAT, 0},
        {KIND_OBJECT, 27, "allied fighter, second model", 2, FLOAT, 0},
        {KIND_OBJECT, 28, "allied fighter's shot", 0, FLOAT, 0},
        {KIND_OBJECT, 29, "large fighter explosion", 0, FLOAT, 0},
        {KIND_OBJECT, 30, "medium fighter explosion", 0, FLOAT, 0},
        {KIND_OBJECT, 31, "small fighter explosion", 0, FLOAT, 0},
        {KIND_OBJECT, 32, "ship's exhaust puff", 0, FLOAT, 0},
        {KIND_EFFECT, 30, "falling bridge rubble"},
    }},
    // ... and the battle itself as the director runs it: the ship lifts off
    // with its lasers still fading, over the last explosions.
    {"area06_battle", 6, 1, 1, 560, {
        {KIND_OBJECT, 25, "director of the distant battle", 0, STAND, 0},
    }},
    // Two rows of cells: the pillar under its span stands in the upper row.
    {"area07", 7, 3, 2, 4, {
        {KIND_OBJECT, 24, "bridge span", 0, STAND, 1, 1, -64},
        {KIND_OBJECT, 24, "bridge span with a pillar", 1, STAND, 1, 1, 0, 32},
        {KIND_EFFECT, 30, "falling bridge rubble"},
    }},
    // The walking boss is taller than the field: its legs (its body is on
    // area07_boss_body).
    {"area07_boss", 7, 1, 1, 4, {
        {KIND_OBJECT, 25, "walking boss", 0, STAND, 2},
    }},
    {"area08", 8, 5, 3, 4, {
        {KIND_OBJECT, 25, "flying boss met again", 0, FLOAT, 2, 5},
        {KIND_OBJECT, 24, "bridge span", 0, STAND, 1, 1, -32},
        {KIND_OBJECT, 24, "bridge span with a pillar", 1, STAND, 1, 1, 0, 32},
        {KIND_OBJECT, 27, "scaffold that gives way", 0, STAND, 3},
        {KIND_OBJECT, 31, "allied bomber", 0, FLOAT, 0},
        // A bomb bursts at the height of the near cliff (below it); the
        // bombs falling in the bombing are on area08_bombing.
        {KIND_OBJECT, 32, "bomb", 0, HANG, 0},
        {KIND_OBJECT, 29, "distant cliff", 0, FLOAT, 0, 1, 0, 40},
        {KIND_OBJECT, 29, "distant cliff, the far one", 1, FLOAT, 0, 1, 0, 40},
        {KIND_OBJECT, 30, "big explosion", 0, FLOAT, 0},
        {KIND_OBJECT, 33, "bomb blast", 0, FLOAT, 0},
        {KIND_EFFECT, 30, "falling bridge rubble"},
    }},
    {"area09", 9, 3, 1, 4, {
        {KIND_OBJECT, 25, "spider boss", 0, STAND, 2, 2, 0, -128},
        {KIND_OBJECT, 24, "sinking elevator", 0, STAND, 3},
    }},
    {"area10", 10, 4, 1, 4, {
        {KIND_OBJECT, 24, "moving lift", 0, STAND, 3},
        {KIND_OBJECT, 25, "end-of-area elevator", 0, STAND, 3},
        {KIND_OBJECT, 27, "drone held above the lift", 0, FLOAT},
        {KIND_OBJECT, 28, "suicide drone held above the lift", 0, FLOAT},
    }},
    {"area11", 11, 1, 1, 4, {
        {KIND_OBJECT, 24, "boss mech", 0, STAND, 2},
    }},
    // Closing stage 1: the carriers land, the controller lowers the lift.
    {"area12", 12, 2, 1, 260, {
        {KIND_OBJECT, 24, "first carrier, bringing the lift", 0, STAND, 0},
        {KIND_OBJECT, 25, "second carrier, on two legs", 0, STAND, 0},
    }},
    {"area13", 13, 3, 1, 260, {
        {KIND_OBJECT, 24, "first carrier, bringing the lift", 0, STAND, 0},
        {KIND_OBJECT, 25, "second carrier", 0, STAND, 0},
        {KIND_OBJECT, 26, "lift controller", 0, STAND, 3},
    }},
    {"area14", 14, 3, 2, 4, {
        {KIND_OBJECT, 24, "collapsing building, large", 0, STAND, 0},
        {KIND_OBJECT, 24, "collapsing building", 1, STAND, 0},
        {KIND_OBJECT, 24, "collapsing building", 2, STAND, 0},
        {KIND_OBJECT, 24, "collapsing building", 3, STAND, 0},
        {KIND_OBJECT, 24, "collapsing building", 4, STAND, 0},
        {KIND_OBJECT, 24, "collapsing building", 5, STAND, 0},
    }},
    {"area15", 15, 1, 1, 4, {
        {KIND_OBJECT, 24, "grappling boss", 0, STAND, 2},
    }},
    {"area17", 17, 3, 1, 4, {
        {KIND_OBJECT, 24, "four-legged boss", 0, STAND, 2, 2},
        {KIND_OBJECT, 25, "bridge that gives way", 0, STAND, 3},
    }},
    {"area18", 18, 2, 1, 4, {
        {KIND_OBJECT, 24, "platform on two chains", 0, STAND, 3},
        {KIND_OBJECT, 25, "train car", 0, STAND, 3},
    }},
    // The saw-wheel drops at x 4608 onto the track at y 992.
    {"area18_boss", 18, 1, 1, 100, {
        {KIND_OBJECT, 26, "saw-wheel boss racing off", 0, FLOAT},
    }, 320, 15, 4288, 640},
    {"area19", 19, 3, 2, 4, {
        {KIND_OBJECT, 24, "train car, flat", 0, STAND, 3},
        {KIND_OBJECT, 24, "train car, tall", 1, STAND, 3},
        {KIND_OBJECT, 24, "locomotive", 2, STAND, 3},
        {KIND_OBJECT, 25, "saw-wheel boss crushing the cars", 0, STAND, 3},
        {KIND_OBJECT, 27, "saw-wheel boss debris", 0, FLOAT},
        {KIND_OBJECT, 28, "saw piece fragment", 0, FLOAT},
    }},
    {"area19_boss", 19, 1, 1, 4, {
        {KIND_OBJECT, 26, "train boss's walking form", 0, STAND, 2},
    }},
    // The shuttles run between x 3088 and 5008 of the map.
    {"area20", 20, 4, 1, 4, {
        {KIND_OBJECT, 24, "shuttle platform", 0, STAND, 3},
        {KIND_OBJECT, 26, "wall sensor", 1},
        {KIND_OBJECT, 27, "eight-wheeled car", 0, STAND, 3, 2},
    }, 320, 15, 3200},
    {"area21", 21, 1, 1, 4, {
        {KIND_OBJECT, 24, "hopping boss", 0, STAND, 2},
    }},
    {"area22", 22, 3, 2, 12, {
        {KIND_OBJECT, 24, "floor section over the pit", 0, STAND, 3},
        {KIND_OBJECT, 27, "rising explosion front", 0, STAND, 3},
        {KIND_OBJECT, 28, "tentacle boss's body, drawn from far off", 0, STAND, 3},
        {KIND_OBJECT, 26, "tentacle arm", 0, STAND, 2},
        {KIND_OBJECT, 26, "tentacle arm", 3, STAND, 2},
        {KIND_OBJECT, 25, "tentacle boss's controller", 0, STAND, 3},
    }, 320, 15, 0, 640},
    {"area23", 23, 3, 1, 120, {
        {KIND_OBJECT, 24, "rising fire", 0, STAND, 3},
        {KIND_OBJECT, 25, "flame nozzle", 2},
        {KIND_OBJECT, 25, "flame nozzle", 1},
    }},
    {"area24", 24, 4, 2, 4, {
        {KIND_OBJECT, 28, "collapsing fortress", 0, STAND, 0, 2},
        {KIND_OBJECT, 29, "large debris", 0, FLOAT, 0},
        {KIND_OBJECT, 30, "small debris", 0, FLOAT, 0},
        {KIND_OBJECT, 27, "explosions under the fortress", 0, STAND, 0},
    }},
    // Closing stage 2: the carriers come down for the mech.
    {"area24_carriers", 24, 3, 1, 260, {
        {KIND_OBJECT, 24, "first carrier, bringing the lift", 0, STAND, 0},
        {KIND_OBJECT, 25, "second carrier", 0, STAND, 0},
        {KIND_OBJECT, 26, "lift controller", 0, STAND, 3},
    }},
    // The flight's scenery; its flyers are on the flight's frames
    // (moment_frames.cpp).
    {"area25", 25, 3, 1, 4, {
        {KIND_OBJECT, 24, "booster dropped after the flight", 0, FLOAT},
        {KIND_OBJECT, 25, "launching carrier", 0, STAND, 0},
        {KIND_OBJECT, 26, "ship in the scenery", 0, STAND, 0, 1, -320, -100},
    }},
    {"area26", 26, 3, 2, 60, {
        {KIND_OBJECT, 24, "crane", 0, HANG},
        {KIND_OBJECT, 25, "sliding floor hatch"},
        {KIND_OBJECT, 25, "sliding floor hatch, right half", 1},
        {KIND_OBJECT, 27, "gate"},
        {KIND_OBJECT, 28, "bursting wall piece", 9, STAND, 3},
        {KIND_OBJECT, 29, "bursting wall piece, wide", 9, STAND, 3},
    }},
    {"area27", 27, 4, 1, 8, {
        {KIND_OBJECT, 24, "aircraft the mech boards", 0, FLOAT},
        {KIND_OBJECT, 26, "escort aircraft", 0, FLOAT},
        {KIND_OBJECT, 30, "wall debris", 0, STAND, 0},
        {KIND_OBJECT, 25, "wall of fire", 0, STAND, 3},
    }},
    {"area28", 28, 4, 2, 12, {
        {KIND_OBJECT, 24, "burning ship", 0, FLOAT, 2, 2},
        {KIND_OBJECT, 25, "beam turret"},
        {KIND_OBJECT, 26, "ground gun"},
        {KIND_OBJECT, 27, "small aircraft", 0, FLOAT},
        {KIND_OBJECT, 28, "wreck half of the ship", 0, FLOAT},
        {KIND_OBJECT, 29, "large explosion", 0, FLOAT},
        {KIND_OBJECT, 30, "escaping flyer (it climbs in from y 416)", 0, FLOAT},
    }},
    {"area29", 29, 2, 1, 4, {
        {KIND_OBJECT, 24, "aircraft the mech hops along", 0, FLOAT, 3},
        {KIND_OBJECT, 25, "flying fortress", 0, FLOAT, 1, 1, -150},
    }},
    // The shells wait 365-465 px right of and 265 px below the aircraft.
    {"area30", 30, 1, 1, 4, {
        {KIND_OBJECT, 24, "aircraft that crashes", 0, FLOAT, 1, 1, -220, -150},
    }},
    {"area31", 31, 4, 2, 4, {
        {KIND_OBJECT, 24, "conveyor belt running right"},
        {KIND_OBJECT, 25, "conveyor belt running left"},
        {KIND_OBJECT, 26, "fast conveyor belt running right"},
        {KIND_OBJECT, 27, "fast conveyor belt running left"},
        {KIND_OBJECT, 28, "press", 0, STAND, 3},
        {KIND_OBJECT, 29, "hidden gunner", 2},
        {KIND_OBJECT, 30, "flame nozzle", 1, STAND, 3},
    }},
    {"area32", 32, 3, 1, 4, {
        {KIND_OBJECT, 25, "spinning boss", 0, STAND, 2, 2, 0, -100},
        {KIND_OBJECT, 24, "sinking platform", 0, STAND, 3},
    }},
    {"area33", 33, 4, 2, 4, {
        {KIND_OBJECT, 24, "conveyor belt running right"},
        {KIND_OBJECT, 25, "conveyor belt running left"},
        {KIND_OBJECT, 26, "fast conveyor belt running right"},
        {KIND_OBJECT, 27, "fast conveyor belt running left"},
        {KIND_OBJECT, 28, "press", 0, STAND, 3},
        {KIND_OBJECT, 29, "hidden gunner", 1},
        {KIND_OBJECT, 30, "flame nozzle", 0, STAND, 3},
    }},
    // A scaffold stands 64 px below its cell.
    {"area34", 34, 2, 1, 4, {
        {KIND_OBJECT, 27, "falling scaffold", 0, STAND, 1, 1, 0, -96},
        {KIND_OBJECT, 27, "falling scaffold without its side pieces", 1, STAND, 1, 1, 0, -96},
    }},
    {"area35", 35, 4, 1, 80, {
        {KIND_OBJECT, 24, "walking boss", 0, STAND, 1, 2},
        {KIND_OBJECT, 25, "thrown-up ground piece"},
        {KIND_OBJECT, 27, "sinking building"},
    }, 480, 12},
    {"area36", 36, 2, 1, 260, {
        {KIND_OBJECT, 24, "first carrier, bringing the lift", 0, STAND, 0},
        {KIND_OBJECT, 25, "second carrier, on two legs", 0, STAND, 0},
    }},
    {"area37", 37, 5, 2, 3, {
        {KIND_OBJECT, 24, "convoy carrier, the deck", 0, STAND, 0, 2, 200},
        {KIND_OBJECT, 24, "distant convoy carrier", 2, FLOAT, 0},
        {KIND_OBJECT, 24, "distant convoy carrier", 5, FLOAT, 0},
        {KIND_OBJECT, 24, "distant explosion flash", 8, FLOAT, 0},
        {KIND_OBJECT, 31, "trooper"},
        {KIND_OBJECT, 32, "distant allied mech", 0, FLOAT, 0},
        {KIND_OBJECT, 33, "distant shot", 0, FLOAT, 0},
        {KIND_OBJECT, 34, "distant enemy flyer", 0, FLOAT, 0},
        {KIND_OBJECT, 26, "boss's bit", 0, FLOAT},
    }},
    // The troop ship flies in from the left over the deck.
    {"area37_troop_ship", 37, 2, 1, 65, {
        {KIND_OBJECT, 29, "troop ship", 0, FLOAT, 1, 2},
    }},
    // The boss comes in from the right, and its bit with it.
    {"area37_boss", 37, 1, 1, 260, {
        {KIND_OBJECT, 25, "blade mech boss", 0, STAND, 2},
    }, 160, 12},
    {"area38", 38, 5, 2, 4, {
        {KIND_OBJECT, 32, "fortified wall", 0, STAND, 1, 2},
        {KIND_OBJECT, 33, "wall grenadier"},
        {KIND_OBJECT, 25, "distant enemy trooper", 0, STAND, 0},
        {KIND_OBJECT, 26, "allied trooper", 0, STAND, 0},
        {KIND_OBJECT, 27, "distant enemy shot", 0, FLOAT, 0},
        {KIND_OBJECT, 28, "distant allied shot", 0, FLOAT, 0},
        {KIND_OBJECT, 29, "air strike explosion", 0, FLOAT, 0},
        {KIND_OBJECT, 30, "distant artillery shell", 0, FLOAT, 0},
        {KIND_OBJECT, 31, "distant blast", 0, FLOAT, 0, 1, 0, -150},
    }},
    {"area39", 39, 3, 1, 4, {
        {KIND_OBJECT, 24, "walking war machine", 0, STAND, 2, 2},
        {KIND_OBJECT, 25, "breakable floor block", 0, STAND, 3},
    }},
    // The war machine's feet, below its body.
    {"area39_feet", 39, 1, 1, 4, {
        {KIND_OBJECT, 24, "walking war machine", 0, STAND, 2, 1, 0, -192},
    }},
    {"area40", 40, 3, 2, 4, {
        {KIND_OBJECT, 24, "inclined elevator", 0, STAND, 0},
        {KIND_OBJECT, 25, "evasive drone", 0, FLOAT, 2},
        {KIND_OBJECT, 26, "gate", 0, STAND, 3},
        {KIND_OBJECT, 27, "diving drone", 0, FLOAT},
        {KIND_OBJECT, 29, "sinking terrain block", 0, STAND, 3, 1, 0, -64},
    }},
    // The gun platform enters at x 7744, y 2784 of the map.
    {"area40_platform", 40, 1, 1, 30, {
        {KIND_OBJECT, 30, "gun platform boss", 0, FLOAT, 2},
    }, 320, 15, 7104, 2560},
    {"area40_boss", 40, 1, 1, 4, {
        {KIND_OBJECT, 28, "stage 1 boss mech again", 0, STAND, 2},
    }},
    // The elevator waits 13 rows above its cell.
    {"area41", 41, 1, 1, 4, {
        {KIND_OBJECT, 24, "elevator", 0, HANG, 0, 1, 0, 416},
    }},
    // The lift rises 600 px to its cell: the view is moved down to it.
    {"area42", 42, 4, 2, 4, {
        {KIND_OBJECT, 26, "escort machine", 0, FLOAT, 2},
        {KIND_OBJECT, 27, "booster", 0, FLOAT},
        {KIND_OBJECT, 28, "gate", 1},
        {KIND_OBJECT, 30, "falling terrain"},
        {KIND_OBJECT, 31, "town backdrop", 0, STAND, 0, 1, 0, 200},
        {KIND_OBJECT, 33, "bit", 0, FLOAT},
        {KIND_OBJECT, 34, "lift and its doors", 0, HANG, 1, 2, 0, -600},
    }, 320, 15, 0, 640},
    // The walking form stands 584 px below its map cell and is taller than
    // the field: its body and arms, then its legs.
    {"area42_boss", 42, 1, 1, 4, {
        {KIND_OBJECT, 24, "final boss, walking", 0, FLOAT, 2, 1, 0, -584},
    }, 320, 15, 0, 384},
    {"area42_boss_legs", 42, 1, 1, 4, {
        {KIND_OBJECT, 24, "final boss, walking", 0, FLOAT, 2, 1, 0, -584},
    }, 320, 15, 0, 736},
    {"area42_flying_boss", 42, 1, 1, 4, {
        {KIND_OBJECT, 25, "final boss, flying", 0, FLOAT, 2},
    }},
    // The closing scene as its script runs it: the mech flies off...
    {"area43", 43, 2, 1, 82, {
        {KIND_OBJECT, 24, "closing scene script", 0, STAND, 0},
        {KIND_OBJECT, 25, "mech flying away", 0, STAND, 0},
    }},
    // ... the explosions rise ...
    {"area43_blasts", 43, 2, 1, 319, {
        {KIND_OBJECT, 24, "closing scene script", 0, STAND, 0},
        {KIND_OBJECT, 25, "mech flying away", 0, STAND, 0},
    }},
    // ... and the city burns, with the smoke and fires the script places.
    {"area43_end", 43, 4, 1, 360, {
        {KIND_OBJECT, 24, "closing scene script", 0, STAND, 0},
        {KIND_OBJECT, 25, "mech flying away", 0, STAND, 0},
        {KIND_OBJECT, 31, "smoke plume"},
        {KIND_OBJECT, 32, "burning spot"},
    }},
    {"area07_shots", 7, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
    }},
    {"area09_shots", 9, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 19, "bullet"},
    }},
    {"area17_shots", 17, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
    }},
    {"area18_shots", 18, 4, 2, 6, {
        {KIND_EFFECT, 30, "effect"},
    }},
    {"area21_shots", 21, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
    }},
    {"area22_shots", 22, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
    }},
    {"area25_shots", 25, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
    }},
    {"area28_shots", 28, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
    }},
    {"area29_shots", 29, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
    }},
    {"area32_shots", 32, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_EFFECT, 30, "effect"},
    }},
    {"area35_shots", 35, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
        {KIND_BULLET, 19, "bullet"},
        {KIND_EFFECT, 30, "effect"},
        {KIND_EFFECT, 31, "effect"},
        {KIND_EFFECT, 32, "effect"},
    }},
    {"area39_shots", 39, 4, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
        {KIND_BULLET, 19, "bullet"},
        {KIND_BULLET, 20, "bullet"},
    }},
    {"area42_shots", 42, 5, 2, 6, {
        {KIND_BULLET, 16, "bullet"},
        {KIND_BULLET, 17, "bullet"},
        {KIND_BULLET, 18, "bullet"},
        {KIND_BULLET, 19, "bullet"},
        {KIND_BULLET, 20, "bullet"},
        {KIND_BULLET, 21, "bullet"},
        {KIND_BULLET, 22, "bullet"},
        {KIND_EFFECT, 31, "effect"},
        {KIND_EFFECT, 32, "effect"},
    }},
};
