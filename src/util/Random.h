// random(n): the gameplay's unseeded counter generator, the same sequence in every run.
#pragma once

#include <cstdint>

namespace tb {

// A value from 0 to n inclusive. The counter starts at 0 with the program and is never seeded.
uint32_t Random(uint32_t n);

// The mixed value for one counter state (what Random draws before taking it mod n + 1).
uint32_t RandomMix(uint32_t counter);

// Test hook: the counter the next draw uses.
uint32_t RandomCounter();
void SetRandomCounter(uint32_t counter);

} // namespace tb
