// Fuzz target: WAV effects through the kit's loader and mixer.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_wav)
