/*
 * Program entry: runs game_main and returns its result as the exit status.
 */
#include "core/game_state.h"
int main() { return game_main(); }
