/*
 * Reads this process's read-byte count from the first line of /proc/self/io, or 0 when that cannot
 * be read.
 */
#include "support/process_io.h"

#include <cstdio>

uint64_t process_bytes_read()
{
    FILE* f = fopen("/proc/self/io", "r");
    if (!f) return 0;
    unsigned long long n = 0;
    if (fscanf(f, "rchar: %llu", &n) != 1) n = 0;
    fclose(f);
    return n;
}
