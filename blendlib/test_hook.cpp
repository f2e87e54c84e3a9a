// Test hook, not one of the library's routines: lets the tests run every
// routine table the processor supports ("generic", "sse2", "avx2",
// "avx512") against the formulas. A null or unknown name, or a table the processor cannot run,
// changes nothing. Answers the name of the table in use.
#include <cstring>

#include "blendlib/routines.h"

extern "C" __attribute__((visibility("default"))) const char* TestSelectRoutinePath(const char* name) {
    using namespace blendlib;
    if (name) {
        if (std::strcmp(name, kGenericRoutines.name) == 0) UseRoutines(kGenericRoutines);
#if defined(__SSE2__)
        if (std::strcmp(name, kSse2Routines.name) == 0) UseRoutines(kSse2Routines);
        if (std::strcmp(name, kAvx2Routines.name) == 0 && ProcessorHasAvx2()) UseRoutines(kAvx2Routines);
        if (std::strcmp(name, kAvx512Routines.name) == 0 && ProcessorHasAvx512()) UseRoutines(kAvx512Routines);
#endif
    }
    return ActiveRoutines().name;
}
