// Fuzz target: Ogg Vorbis tracks through the kit's stream and mixer.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_ogg)
