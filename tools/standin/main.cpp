// make_standin_data <data-folder>: writes the stand-in data set.
#include <cstdio>

#include "tools/standin/standin.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_standin_data <data-folder>\n");
        return 2;
    }
    return standin_write_all(argv[1]) ? 0 : 1;
}
