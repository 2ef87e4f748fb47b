// Fuzz target: PNG images through the kit.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_png)
