// Which table of group routines the exported entry points use: the widest
// the processor supports, chosen when the library is loaded.
#include <cstring>

#include "blendlib/routines.h"

namespace blendlib {

namespace {

bool ProcessorHasAvx2() {
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const RoutineSet* DefaultRoutines() {
#if defined(__SSE2__)
    return ProcessorHasAvx2() ? &kAvx2Routines : &kSse2Routines;
#else
    return &kGenericRoutines;
#endif
}

const RoutineSet* active = DefaultRoutines();

}  // namespace

const RoutineSet& ActiveRoutines() { return *active; }

}  // namespace blendlib

// Test hook, not one of the library's routines: lets the tests run every
// table the processor supports ("generic", "sse2", "avx2") against the
// formulas. A null or unknown name, or a table the processor cannot run,
// changes nothing. Answers the name of the table in use.
extern "C" __attribute__((visibility("default"))) const char* TestSelectRoutinePath(const char* name) {
    using namespace blendlib;
    if (name) {
        if (std::strcmp(name, kGenericRoutines.name) == 0) active = &kGenericRoutines;
#if defined(__SSE2__)
        if (std::strcmp(name, kSse2Routines.name) == 0) active = &kSse2Routines;
        if (std::strcmp(name, kAvx2Routines.name) == 0 && ProcessorHasAvx2()) active = &kAvx2Routines;
#endif
    }
    return active->name;
}
