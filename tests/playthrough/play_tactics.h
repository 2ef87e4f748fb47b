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
// The run prints one line per area played, "area NN: ended by WORD (REASON)
// after F frames; score S, damage D, kills K", where REASON is what the
// game's own state says cleared the area (see PlayRecord), and fails when an
// area whose tactic names an end rule ended at a goal zone that nothing
// barred.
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
// A jump whose key stays held for the given frames (a short hop, or a leap
// on the booster), whatever the tactic does meanwhile. False, and nothing
// pressed, while the mech cannot jump (in the air, just landed, or leaping).
bool bot_leap(int32_t frames);
void bot_walk(int direction);          // -1 left, 1 right, 0 stand; jumps when stuck
void bot_walk_to(double x);            // toward a map x, standing once within a few px
void bot_aim_at(double x, double y);   // a map position, with the trigger pulled
void bot_crouch();
// Fights what stands at a map position from the ground: walks up to it
// without jumping, aims at it with the trigger pulled and slashes with the
// blade once it is within reach across (for tactics that time their own
// leaps).
void bot_close_in(double x, double y);
// Presses the weapon's select key when the mech owns it with ammunition and
// holds another (0 HANDGUN .. 7 RAILGUN); true when it is owned with ammo.
bool bot_pick_weapon(int weapon);
// For a boss the weapon that hurts it most (bot_pick_best_weapon), else the
// guns that spare the heavy ammunition for it.
void bot_use_best_weapon(bool boss);

// Fights a target point at close quarters: walks (jumping what stops the
// walk) until the target is within a blade's length across, keeps the
// trigger pulled at it, leaps on the booster when it stands high above the
// mech, and slashes with the blade whenever it is within the blade's reach.
void bot_fight_close(double x, double y);
// The centre of an object's hit circle k, where shots and the blade hurt it.
void bot_circle_of(const ObjectRecord* o, int k, double* x, double* y);
// Selects, by its number key, the first weapon of the list (weapon numbers
// 0-7, best first) that the mech owns with ammunition left.
void bot_prefer_weapons(const int16_t* weapons, int count);

// The usual play of one frame: fight what is near and walk right.
void bot_usual_step();
// The usual play and bot_fight_nearest never aim at objects of the kind in
// the current area (scenery that shots can break, such as bridge spans).
void bot_ignore_kind(int16_t kind);
// Aims at the nearest enemy that shots can hit and fires; true when there
// is one on screen.
bool bot_fight_nearest();
// Takes the weapon that hurts one tough target most among those the mech
// has ammunition for, by the select keys.
void bot_pick_best_weapon();
// Fires as the mech goes: at the nearest enemy on screen, or ahead of it.
void bot_fire_on_the_move();
// The same for the enemies ahead of the mech (right of it) only.
bool bot_fight_nearest_ahead();

// What the tactic may read: a live object of the kind (the first in the
// pool) or null, and a live part of the kind on it, or null.
const ObjectRecord* bot_find_object(int16_t kind);
const PartRecord* bot_find_part(const ObjectRecord* owner, int16_t kind);
// The object of the kind that the mech stands on, or null.
const ObjectRecord* bot_platform(int16_t kind);
// True once an object of the kind has been seen in this area's play and is
// now gone or dying: a boss beaten.
bool bot_beaten(int16_t kind);
// Frames of play in the current area so far.
int32_t bot_area_frames();
