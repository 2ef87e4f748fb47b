// What the scripted player of the whole runs does in one area beyond its
// usual play (walk right, jump over what stops the walk, fire at the nearest
// enemy on screen): the rule that ends the area, and its own play there.
//
// An area's tactic lives in a file of its own (tactics_areaNN.cpp) and
// registers itself with a static TacticRegistration:
//
//   static const AreaTactic tactic = {38, "wall", wall_burst, enter, step, 0};
//   static TacticRegistration registration(tactic);
//
// The run prints one line per area played, "area NN: ended by WORD after F
// frames", and fails when an area whose tactic names an end rule ended at a
// goal zone that nothing barred.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

struct AreaTactic {
    int area;
    // The word for the rule that ends the area ("boss", "scene", "ride",
    // "carriers", ...), or null when the walk to the goal zone ends it.
    const char* end_word;
    // True once the area's rule has fired; asked every frame of the area's
    // play until it is cleared. May be null: the rule is then seen from how
    // the area cleared (the goal zone opened to the whole map, or a clear
    // away from the map's goal zone).
    bool (*rule_fired)();
    // Called when the area's play begins (also on a retry). May be null.
    void (*enter)();
    // One frame of play: choose the inputs with the bot_ actions below and
    // return true, or return false to play the frame as usual. May be null.
    bool (*step)();
    // Frames of play the area may take before the run gives up (0: the
    // usual limit).
    int32_t frame_limit;
};

struct TacticRegistration {
    explicit TacticRegistration(const AreaTactic& tactic);
};

// Inputs for bot_hold and bot_tap: a key's scan code, or one of these.
constexpr int BOT_MOUSE_RIGHT = 0x100;
constexpr int BOT_MOUSE_LEFT = 0x101;

// Actions for a tactic's step. They take effect from the next frame.
void bot_hold(int input);
void bot_tap(int input);
void bot_jump();                       // the jump key, held while a jump lasts
void bot_walk(int direction);          // -1 left, 1 right, 0 stand; jumps when stuck
bool bot_walk_to(double x);            // walks toward a map x; true (standing) once near it
void bot_aim_at(double x, double y);   // a map position, with the trigger pulled
void bot_crouch();
// Presses the weapon's select key when the mech owns it with ammunition and
// holds another (0 HANDGUN .. 7 RAILGUN); true when it is owned with ammo.
bool bot_pick_weapon(int weapon);
// Takes in hand the best weapon owned that has ammunition: for a boss the
// heaviest single shots, else the guns that spare the heavy ammunition.
void bot_use_best_weapon(bool boss);

// The usual play of one frame: fight what is near and walk right.
void bot_usual_step();
// The usual play and bot_fight_nearest never aim at objects of the kind in
// the current area (scenery that shots can break, such as bridge spans).
void bot_ignore_kind(int16_t kind);
// Aims at the nearest enemy that shots can hit and fires; true when there
// is one on screen.
bool bot_fight_nearest();

// What the tactic may read: a live object of the kind (the first in the
// pool) or null, and a live part of the kind on it, or null.
const ObjectRecord* bot_find_object(int16_t kind);
const PartRecord* bot_find_part(const ObjectRecord* owner, int16_t kind);
// Frames of play in the current area so far.
int32_t bot_area_frames();
