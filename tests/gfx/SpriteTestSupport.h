// Shared fixture of the sprite tests: a temporary game folder with a "Log" folder, and a picture
// cache whose images come from memory (name -> size, fill colour, optional alpha map).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gfx/PictureCache.h"
#include "gfx/Surface.h"
#include "util/String.h"

namespace tb::testing {

struct FakeImage {
    int width = 1;
    int height = 1;
    Color fill;
    std::vector<uint8_t> alpha; // empty: no map
    std::vector<std::pair<std::pair<int, int>, Color>> pixels; // single pixels over the fill
};

class SpriteFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything the error log got since SetUp.
    std::string LogText() const;
    // Installs the in-memory loader on cache: upper-cased names from images, others fail.
    void UseFakeImages(PictureCache& cache);

    std::map<std::string, FakeImage> images; // keys upper case
    std::vector<std::string> loads;           // every load the cache asked for
    std::string folder;
    std::string previousDir;
};

} // namespace tb::testing
