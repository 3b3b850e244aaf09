// The frame-budget ratios in one run. Each pair is measured interleaved (A B B A, A B B A, ...) so
// that the rest of the machine's load falls on both sides alike; a sample is the thread CPU time
// of a small batch of work. The table gives, per side, the median and the fastest sample, and the
// ratio of each; bench/README.md has the aims and the figures.
//
//   build/bench/bench_ratios [--samples=N] [--simd=plain|sse2|avx2]
//
// The play rows need the generated game folder (TOBBLE_GAME_DIR, default ../game).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchScenes.h"
#include "gfx/SimdLevel.h"

namespace {

using namespace tb;
using namespace tb::bench;

double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

std::string FirstLine(const char* path, const char* prefix = nullptr) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!prefix || line.rfind(prefix, 0) == 0) return line;
    return "?";
}

struct Side {
    std::vector<double> samples; // microseconds per unit of work
    double Median() const {
        std::vector<double> s(samples);
        std::sort(s.begin(), s.end());
        return s.empty() ? 0.0 : s[s.size() / 2];
    }
    double Fastest() const { return samples.empty() ? 0.0 : *std::min_element(samples.begin(), samples.end()); }
};

// Runs a and b `samples` times each, interleaved, `units` units of work per sample.
void Interleave(int samples, int units, const std::function<void()>& a, const std::function<void()>& b, Side& sa,
                Side& sb) {
    auto time = [&](const std::function<void()>& f, Side& side) {
        const double t0 = ThreadMicros();
        for (int i = 0; i < units; ++i) f();
        side.samples.push_back((ThreadMicros() - t0) / units);
    };
    for (int n = 0; n < samples; ++n) {
        if (n % 2 == 0) {
            time(a, sa);
            time(b, sb);
        } else {
            time(b, sb);
            time(a, sa);
        }
    }
}

void Row(const char* name, const char* a, const char* b, const Side& sa, const Side& sb, const char* aim) {
    std::printf("| %-6s | %-34s | %8.1f | %8.1f | %-34s | %8.1f | %8.1f | **%.2f** | %.2f | %s |\n", name, a, sa.Median(),
                sa.Fastest(), b, sb.Median(), sb.Fastest(), sa.Median() / sb.Median(), sa.Fastest() / sb.Fastest(), aim);
}

} // namespace

int main(int argc, char** argv) {
    int samples = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--samples=", 10) == 0) samples = std::max(5, std::atoi(argv[i] + 10));
        if (std::strncmp(argv[i], "--simd=", 7) == 0) {
            const std::string s = argv[i] + 7;
            SetSimdLevel(s == "plain" ? SimdLevel::Plain : s == "sse2" ? SimdLevel::Sse2 : SimdLevel::Avx2);
        }
    }
    std::printf("cpu: %s\n", FirstLine("/proc/cpuinfo", "model name").c_str());
    std::printf("simd: %s, samples: %d per side\n", SimdLevelName(ActiveSimdLevel()), samples);
    std::printf("load average at start: %s\n\n", FirstLine("/proc/loadavg").c_str());
    std::printf("| ratio  | A                                  | median µs | fastest µs | B                                  | median µs | fastest µs | A/B median | A/B fastest | aim |\n");
    std::printf("|---|---|---:|---:|---|---:|---:|---:|---:|---|\n");

    PlayBench play;
    if (play.Start(1)) {
        GameShareData* share = play.Share();
        Side on, off;
        Interleave(samples, 5, [&] { share->bumpOn = 1; play.host->Run(1); },
                   [&] { share->bumpOn = 0; play.host->Run(1); }, on, off);
        share->bumpOn = 1;
        Row("BUMP", "play frame, ripple on", "play frame, ripple off", on, off, "<= 1.20");
    } else {
        std::printf("| BUMP | no generated game folder (set TOBBLE_GAME_DIR) | | | | | | | | |\n");
    }

    BlitScene scene;
    Side smooth, plain;
    Interleave(samples, 3, [&] { scene.Compose(true); }, [&] { scene.Compose(false); }, smooth, plain);
    Row("FLOAT", "bench frame, smooth balls", "bench frame, whole pixels", smooth, plain, "<= 1.50");

    PixmanSprites pixman(scene);
    scene.backBuffer.Blt(scene.background, 0, 0, kWidth, kHeight, 0, 0, false, 0);
    Side ours, theirs;
    Interleave(samples, 10, [&] { scene.AlphaSprites(); }, [&] { pixman.Draw(scene); }, ours, theirs);
    Row("PIXMAN", "150 alpha balls, our plain blit", "the same by pixman (OVER)", ours, theirs, "<= 0.40");

    std::printf("\nload average at end: %s\n", FirstLine("/proc/loadavg").c_str());
    return 0;
}
