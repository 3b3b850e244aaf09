// The fuzz targets linked into the replay driver: each fuzz/*.cpp is compiled with its libFuzzer
// entry point renamed, and the build writes the table that lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb::fuzzing {

struct Target {
    const char* name; // the source file's name without extension, e.g. "fuzz_spr"
    int (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& Targets();

} // namespace tb::fuzzing
