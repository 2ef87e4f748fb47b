// The lines the benchmark program prints after the benchmarks. The frame
// figures are also given as fractions of the yardstick: the median time SDL's
// software renderer took to draw the render benchmark's sprite list in the
// same run, so that they compare across machines.
#pragma once

// The processor time a frame's work took on this thread, in milliseconds.
double bench_thread_cpu_ms();

// yardstick_ms: SDL's median in milliseconds, 0 when it did not run.
void print_play_report(double yardstick_ms);
void print_worst_case_draw_report(double yardstick_ms);
