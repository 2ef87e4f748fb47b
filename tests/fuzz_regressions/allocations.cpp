// The allocation measure: see allocations.h.
#include "allocations.h"

// The sanitizers' allocation hooks, present in the sanitizer builds only.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

#if defined(__SANITIZE_ADDRESS__)
// Decides whether missing hooks count as a failure. GCC defines __SANITIZE_ADDRESS__ under
// AddressSanitizer, while Clang reports it through __has_feature.
constexpr bool SANITIZER_BUILD = true;
#elif defined(__has_feature)
constexpr bool SANITIZER_BUILD = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZER_BUILD = false;
#endif

// installed records whether the hooks were registered. measuring gates note_allocation, so
// allocations outside a measure are ignored.
static bool installed;
static bool measuring;
static size_t largest_allocation;

static void note_allocation(const volatile void*, size_t size)
{
    if (measuring && size > largest_allocation) largest_allocation = size;
}
static void note_free(const volatile void*) {}

void start_allocation_measure()
{
    // Installation is tried once per process, and later calls reuse the result. The weak
    // declaration leaves the function's address null when no sanitizer runtime supplies it, so the
    // && skips the call.
    static bool tried = false;
    if (!tried) {
        tried = true;
        installed = __sanitizer_install_malloc_and_free_hooks &&
                    __sanitizer_install_malloc_and_free_hooks(note_allocation, note_free);
    }
    // Reset before measuring turns on, so each measure reports only its own allocations.
    largest_allocation = 0;
    measuring = installed;
}

std::optional<size_t> end_allocation_measure()
{
    // Stopping first keeps later allocations from changing the value being returned.
    measuring = false;
    if (!installed) return std::nullopt;
    return largest_allocation;
}

::testing::AssertionResult no_large_allocation(const std::optional<size_t>& largest)
{
    if (!largest) {
        if (SANITIZER_BUILD)
            return ::testing::AssertionFailure() << "the sanitizer build measured no allocation";
        return ::testing::AssertionSuccess();
    }
    // The limit is 1 << 20 bytes, so an allocation of exactly 1048576 bytes fails.
    if (*largest < (size_t)1 << 20) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "an allocation of " << *largest << " bytes";
}

bool allocations_measured()
{
    // An empty measure has a value exactly when the hooks were installed.
    start_allocation_measure();
    return end_allocation_measure().has_value();
}

const char* const allocations_unmeasured =
    "this build has no allocation hooks: the largest allocation went unchecked";
