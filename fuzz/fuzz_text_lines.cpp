// Fuzz target: the kit's line reader at any buffer size, and the story,
// staff roll, pause help and trapped texts read through it.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_text_lines)
