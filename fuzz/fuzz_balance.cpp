// Fuzz target: the balance table "data/balance.txt".
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_balance)
