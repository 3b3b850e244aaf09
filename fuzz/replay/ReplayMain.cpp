// Replays fuzz inputs through the fuzz targets without libFuzzer, so every corpus and every input that
// once crashed or hung runs on each test run, with the normal compiler (and under AddressSanitizer and
// UBSan when the build has them).
//
// Usage: fuzz_replay TARGET PATH...   (each PATH a file or a folder, read recursively; a missing
// folder is skipped). Inputs run in name order. Exit code 0 when at least one input ran and none
// crashed; a target's own checks stop the process (trap or abort), which fails the test as well.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace sfs = std::filesystem;

bool ReadFile(const sfs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void CollectInputs(const sfs::path& path, std::vector<sfs::path>& inputs) {
    std::error_code ec;
    if (sfs::is_regular_file(path, ec)) {
        // Absolute: a target may change the working folder.
        inputs.push_back(sfs::absolute(path, ec));
        return;
    }
    if (!sfs::is_directory(path, ec)) return;
    for (auto it = sfs::recursive_directory_iterator(path, ec); !ec && it != sfs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) inputs.push_back(sfs::absolute(it->path(), ec));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET PATH...\ntargets:", argv[0]);
        for (const tb::fuzzing::Target& t : tb::fuzzing::Targets()) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const tb::fuzzing::Target* target = nullptr;
    for (const tb::fuzzing::Target& t : tb::fuzzing::Targets())
        if (std::strcmp(t.name, argv[1]) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "unknown fuzz target %s\n", argv[1]);
        return 2;
    }
    std::vector<sfs::path> inputs;
    for (int i = 2; i < argc; ++i) CollectInputs(argv[i], inputs);
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no inputs found\n", target->name);
        return 1;
    }

    double slowest = 0;
    std::string slowestName;
    std::vector<uint8_t> bytes;
    for (const sfs::path& input : inputs) {
        if (!ReadFile(input, bytes)) {
            std::fprintf(stderr, "%s: cannot read %s\n", target->name, input.c_str());
            return 1;
        }
        // A name on stderr first, so a crash report says which input caused it.
        std::fprintf(stderr, "%s\n", input.c_str());
        const auto start = std::chrono::steady_clock::now();
        // Handed over in a heap buffer of exactly its size (never null, even when empty), as libFuzzer
        // does, so a read past the end shows up under AddressSanitizer.
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        target->run(exact.get(), bytes.size());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest) {
            slowest = seconds;
            slowestName = input.filename().string();
        }
    }
    std::printf("%s: %zu inputs replayed, slowest %.3f s (%s)\n", target->name, inputs.size(), slowest,
                slowestName.c_str());
    return 0;
}
