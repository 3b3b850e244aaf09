/*
 * Draws pseudo-random numbers by mixing a global counter that advances by one per draw, so each
 * result depends only on how many draws came before; the counter can be read and set to replay a
 * sequence.
 */
#include "util/Random.h"

namespace tb {
namespace {

uint32_t g_counter = 0;

// A rotation by 0 is special-cased because shifting a 32-bit value by 32 is undefined.
uint32_t Rotr(uint32_t x, uint32_t n) { return n == 0 ? x : (x >> n) | (x << (32 - n)); }
uint32_t Rotl(uint32_t x, uint32_t n) { return n == 0 ? x : (x << n) | (x >> (32 - n)); }

} // namespace

uint32_t RandomMix(uint32_t counter) {
    uint32_t x = counter ^ 0x18EF5804u;
    x = Rotr(x, x % 31) ^ 0xAB975C31u;
    x = Rotr(x, x % 30) ^ 0x780AFE8Fu;
    x = Rotr(x, x % 29) ^ 0x18EF5804u;
    x = Rotl(x, x % 7) ^ 0xAB975C31u;
    x = Rotl(x, x % 6) ^ 0x780AFE8Fu;
    x = Rotl(x, x % 5) ^ 0x18EF5804u;
    x = Rotr(x, x % 23) ^ 0xAB975C31u;
    x = Rotr(x, x % 22) ^ 0x780AFE8Fu;
    return Rotr(x, x % 21);
}

uint32_t Random(uint32_t n) {
    // Post-increment: this draw mixes the current counter, and the next draw uses the one after
    // it.
    const uint32_t x = RandomMix(g_counter++);
    // n + 1 overflows to 0 for n = 0xFFFFFFFF: every value is then possible.
    return n == 0xFFFFFFFFu ? x : x % (n + 1);
}

uint32_t RandomCounter() { return g_counter; }
void SetRandomCounter(uint32_t counter) { g_counter = counter; }

} // namespace tb
