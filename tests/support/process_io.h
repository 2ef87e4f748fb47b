// What this process has read, for tests that judge work by bytes read
// rather than by time (a loaded machine slows the one, not the other).
#pragma once

#include <cstdint>

// The bytes this process has read from files so far ("rchar" of
// /proc/self/io); 0 where the system does not tell it.
uint64_t process_bytes_read();
