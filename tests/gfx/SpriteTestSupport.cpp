/*
 * Runs each sprite test inside a fresh temporary folder that becomes the working directory and
 * holds a "Log" subfolder. TearDown returns to the previous directory and deletes the whole tree.
 * LogText joins the contents of every file in Log. UseFakeImages gives the cache a loader that
 * records each requested path and builds surfaces from the in-memory images.
 */
#include "gfx/SpriteTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"

namespace tb::testing {

void SpriteFolderTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir = cwd;
    char pattern[] = "/tmp/tobble_sprite_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // Entering the folder makes the relative "Log" paths resolve inside it.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_TRUE(fs::MakeDirectory("Log"));
}

void SpriteFolderTest::TearDown() {
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
    fs::RemoveTree(folder.c_str());
}

std::string SpriteFolderTest::LogText() const {
    std::vector<fs::DirEntry> entries;
    std::string text;
    // An unlistable Log gives an empty string.
    if (!fs::ListDirectory("Log", entries)) return text;
    for (const fs::DirEntry& e : entries) {
        std::ifstream in(folder + "/Log/" + e.name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text += ss.str();
    }
    return text;
}

void SpriteFolderTest::UseFakeImages(PictureCache& cache) {
    cache.SetLoader([this](Surface& surface, const char* path) {
        // Recorded before the lookup, so failed loads appear in loads too.
        loads.push_back(path);
        auto found = images.find(path);
        // Lookup is by the exact path, so a name missing from images fails with 0.
        if (found == images.end()) return 0;
        const FakeImage& image = found->second;
        if (!surface.Create(image.width, image.height)) return 0;
        surface.image.Clear(image.fill);
        for (const auto& p : image.pixels) surface.image.SetPixel(p.first.first, p.first.second, p.second);
        if (!image.alpha.empty()) surface.image.SetAlphaMap(image.alpha);
        return 1;
    });
}

} // namespace tb::testing
