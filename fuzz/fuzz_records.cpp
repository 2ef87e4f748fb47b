// Fuzz target: the score, time and screenshot counter files.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_records)
