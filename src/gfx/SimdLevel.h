// Which vector instructions the pixel passes (ripple, blits) use.
//
// Every pass has a plain C++ version that states the arithmetic; the SSE2 and AVX2 versions give
// the same pixels bit for bit, faster. The level is chosen once from what the processor runs; tests
// and benchmarks set it to compare the versions.
#pragma once

namespace tb {

enum class SimdLevel { Plain = 0, Sse2 = 1, Avx2 = 2 };

// The widest level this processor runs: Avx2 where it has AVX2 (and the OS saves its registers),
// Sse2 on any other x86-64, Plain elsewhere.
SimdLevel CpuSimdLevel();
// The level the passes use now: CpuSimdLevel() unless changed by SetSimdLevel.
SimdLevel ActiveSimdLevel();
// Makes the passes use `level`, lowered to what the processor runs; returns the level now in use.
SimdLevel SetSimdLevel(SimdLevel level);
// "plain", "sse2" or "avx2".
const char* SimdLevelName(SimdLevel level);

} // namespace tb
