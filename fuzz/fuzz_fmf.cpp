// Fuzz target: the FMF reader and the decoding of an area's two map files.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_fmf)
