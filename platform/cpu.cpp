/*
 * Asks the processor for optional instruction sets on x86 and answers false on every other
 * architecture.
 */
#include "platform/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

bool CpuHasMmx() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // __get_cpuid fails when leaf 1 is beyond what the processor reports, and that counts as
    // absent.
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (d & (1u << 23)) != 0;
#else
    return false;
#endif
}

bool CpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace platform
