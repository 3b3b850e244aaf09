// tobble_datagen OUTPUT_FOLDER [--gallery SHEET_FOLDER]
// Writes the complete game folder: art, fonts, sounds, scripts and the thirty stages.
// tobble_datagen --icons HICOLOR_FOLDER NAME
// Writes the desktop icon in every hicolor size.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "datagen/Context.h"
#include "datagen/Icons.h"

using namespace tb::datagen;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tobble_datagen OUTPUT_FOLDER [--gallery SHEET_FOLDER]\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--icons") == 0 && argc == 4) {
        GenerateIcons(argv[2], argv[3]);
        return 0;
    }
    std::string root = argv[1];
    std::string gallery;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--gallery") == 0) gallery = argv[i + 1];

    auto start = std::chrono::steady_clock::now();
    // Start from an empty folder so nothing stale survives, but keep what the game itself wrote
    // (logs, profiles, scores, settings, editor stages).
    std::error_code ec;
    std::filesystem::remove_all(root + "/Data/Art", ec);
    std::filesystem::remove_all(root + "/UIK", ec);

    Output out(root);
    Pictures pics(out);
    Context ctx(out, pics);
    out.MakeFolder("Data"); // first, so that "data\\..." paths land in the same folder
    out.MakeFolder("Log");
    out.MakeFolder("profile");
    out.MakeFolder("Stage");

    GenerateUik(ctx);
    GenerateFonts(ctx);
    GenerateStages(ctx);
    GeneratePlayArt(ctx);
    GenerateFrontEnd(ctx);
    GenerateStory(ctx);
    GenerateTexts(ctx);
    GenerateSounds(ctx);

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tobble_datagen: %zu files, %.1f MiB in %s (%.1f s)\n", out.FileCount(),
                double(out.TotalBytes()) / (1024.0 * 1024.0), root.c_str(), secs);
    if (!gallery.empty()) RenderGallery(ctx, gallery);
    return 0;
}
