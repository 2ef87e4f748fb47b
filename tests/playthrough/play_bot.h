// The scripted player of a whole run. It is called at the end of every frame
// (the frame hook, with the scene hook telling which scene the frame belongs
// to), reads the game's state and presses keys and mouse buttons only; what
// it presses takes effect from the next frame's input.
#pragma once

#include "play_run.h"

// Installs the player for a run at that difficulty, filling record.
void bot_start(PlayRecord* record, int difficulty);
// Removes the hooks and lets go of every input.
void bot_stop();
