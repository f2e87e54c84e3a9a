#pragma once

namespace platform {

// Whether the processor reports the 64-bit packed-integer extension
// (identification leaf 1, EDX bit 23). False on processors without it and on
// other architectures.
bool CpuHasMmx();

// Whether the processor and the operating system support AVX2.
bool CpuHasAvx2();

}  // namespace platform
