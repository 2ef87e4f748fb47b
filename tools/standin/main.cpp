// make_standin_data <data-folder>: writes the stand-in data set.
#include <cstdio>

#include "tools/standin/standin.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_standin_data <data-folder>\n");
        return 2;
    }
    const char *data_dir = argv[1];
    if (!standin_make_folder(data_dir)) {
        fprintf(stderr, "make_standin_data: cannot make the folder %s\n", data_dir);
        return 1;
    }
    bool ok = true;
    ok = standin_write_maps(data_dir) && ok;
    // The other asset families:
    ok = standin_write_images(data_dir) && ok;
    ok = standin_write_sounds(data_dir) && ok;
    ok = standin_write_texts(data_dir) && ok;
    ok = standin_write_balance(data_dir) && ok;
    if (!ok) fprintf(stderr, "make_standin_data: some files could not be written\n");
    return ok ? 0 : 1;
}
