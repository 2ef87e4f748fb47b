// The largest single allocation some code makes, measured through the
// sanitizers' allocation hooks: a reader must refuse a file that claims a
// huge size without allocating for what it claims.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

// The measuring around a piece of code; the end gives the largest single
// allocation since the start, nothing without the hooks (a build without
// the sanitizers).
void start_allocation_measure();
std::optional<size_t> end_allocation_measure();

// Runs run() and gives the largest single allocation it made; nothing
// without the hooks, where run() still runs.
template <class Run>
std::optional<size_t> largest_allocation_while(Run run)
{
    start_allocation_measure();
    run();
    return end_allocation_measure();
}

// No single allocation reached a megabyte. The one check that needs the
// sanitizers: a build without them has nothing to measure with and leaves
// it out; a sanitizer build whose hooks are missing fails it.
::testing::AssertionResult no_large_allocation(const std::optional<size_t>& largest);

// True where allocations can be measured (the sanitizer builds); a test whose
// allocation check was left out ends as skipped, saying so, with this reason.
bool allocations_measured();
extern const char* const allocations_unmeasured;
