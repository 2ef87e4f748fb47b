// Fuzz target: a save slot loaded and its area played and cleared.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_save_slot_play)
