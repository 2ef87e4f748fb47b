// The scripted player of a whole run. It is called at the end of every frame
// (the frame hook, with the scene hook telling which scene the frame belongs
// to), reads the game's state and presses keys and mouse buttons only; what
// it presses takes effect from the next frame's input.
#pragma once

#include "play_run.h"

// Installs the player for a run at that difficulty, filling record. It
// plays areas first_area to last_area: from the title's NEW GAME when
// first_area is 1, else by loading the automatic slot on the title; after
// last_area it quits (unless it is the last area of the game, whose ending
// it plays to the title).
void bot_start(PlayRecord* record, int difficulty, int first_area, int last_area);
// Removes the hooks and lets go of every input.
void bot_stop();
