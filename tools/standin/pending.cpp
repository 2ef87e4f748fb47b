// Asset families whose stand-in writers are not written yet: nothing to write.
#include "tools/standin/standin.h"

