#include "gfx/SimdLevel.h"

namespace tb {
namespace {

SimdLevel Detect() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    // The compiler's check also looks at the OS's saved register state (XGETBV), not only CPUID.
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    return SimdLevel::Sse2;
#else
    return SimdLevel::Plain;
#endif
}

SimdLevel& Active() {
    static SimdLevel level = CpuSimdLevel();
    return level;
}

} // namespace

SimdLevel CpuSimdLevel() {
    static const SimdLevel level = Detect();
    return level;
}

SimdLevel ActiveSimdLevel() { return Active(); }

SimdLevel SetSimdLevel(SimdLevel level) {
    Active() = int(level) > int(CpuSimdLevel()) ? CpuSimdLevel() : level;
    return Active();
}

const char* SimdLevelName(SimdLevel level) {
    switch (level) {
    case SimdLevel::Avx2: return "avx2";
    case SimdLevel::Sse2: return "sse2";
    default: return "plain";
    }
}

} // namespace tb
