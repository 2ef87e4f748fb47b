// Fuzz target: the save slot files and the slot list.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_save_slot)
