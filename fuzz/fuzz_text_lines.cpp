// Fuzz target: the kit's line reader and the story, staff, pause help and trapped texts.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_text_lines)
