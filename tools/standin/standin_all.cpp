// The whole stand-in data set, family after family.
#include <cstdio>

#include "tools/standin/standin.h"

// Makes the folder first and stops at once if it cannot, since every family writes into it.
bool standin_write_all(const char *data_dir)
{
    if (!standin_make_folder(data_dir)) {
        fprintf(stderr, "make_standin_data: cannot make the folder %s\n", data_dir);
        return false;
    }
    bool ok = true;
    // Each writer is called before the `&&`, so one family's failure never skips the families
    // after it.
    ok = standin_write_maps(data_dir) && ok;
    ok = standin_write_images(data_dir) && ok;
    ok = standin_write_sounds(data_dir) && ok;
    ok = standin_write_texts(data_dir) && ok;
    ok = standin_write_balance(data_dir) && ok;
    if (!ok) fprintf(stderr, "make_standin_data: some files could not be written\n");
    return ok;
}
