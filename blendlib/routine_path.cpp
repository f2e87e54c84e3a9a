// Which table of group routines the exported entry points use: the widest
// the processor supports, chosen when the library is loaded.
#include "blendlib/routines.h"

namespace blendlib {

namespace {

const RoutineSet* DefaultRoutines() {
#if defined(__SSE2__)
    if (ProcessorHasAvx512()) return &kAvx512Routines;
    return ProcessorHasAvx2() ? &kAvx2Routines : &kSse2Routines;
#else
    return &kGenericRoutines;
#endif
}

const RoutineSet* active = DefaultRoutines();

}  // namespace

bool ProcessorHasAvx2() {
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool ProcessorHasAvx512() {
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

const RoutineSet& ActiveRoutines() { return *active; }

void UseRoutines(const RoutineSet& routines) { active = &routines; }

}  // namespace blendlib
