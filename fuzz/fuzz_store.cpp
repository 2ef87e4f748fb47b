// Fuzz target: the store file "option/store.dat".
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_store)
