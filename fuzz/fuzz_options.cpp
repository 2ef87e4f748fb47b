// Fuzz target: the settings files under "option/".
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_options)
