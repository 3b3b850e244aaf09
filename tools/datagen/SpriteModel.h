// In-memory sprites for the generator and their writer in the sprite / collection file layout,
// with the checks that keep the files loadable (unique action names, existing pictures, no magenta key).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datagen/Images.h"

namespace tb::datagen {

struct Pic {
    std::string path;
    uint32_t colorKey = 0;
    int useColorKey = 0;
};

struct Layer {
    std::string name;
    std::vector<std::pair<float, Pic>> pics;
    std::vector<std::pair<float, std::pair<float, float>>> pos;
    std::vector<std::pair<float, float>> alpha;
    int pictureLoop = 0, positionLoop = 0, positionInterpolate = 0, alphaLoop = 0, alphaInterpolate = 0;

    Layer& Picture(float t, const std::string& path) { pics.push_back({t, Pic{path}}); return *this; }
    Layer& At(float t, float x, float y) { pos.push_back({t, {x, y}}); return *this; }
    Layer& Alpha(float t, float a) { alpha.push_back({t, a}); return *this; }
    float Duration() const;
};

struct Action {
    std::string name;
    std::vector<Layer> layers;
    Layer& Add(const std::string& layerName = "") { layers.push_back(Layer{}); layers.back().name = layerName; return layers.back(); }
    float Duration() const;
};

struct Sprite {
    std::string name;
    bool present = true;
    std::vector<Action> actions;
    Action& Add(const std::string& actionName) { actions.push_back(Action{actionName, {}}); return actions.back(); }
};

struct Collection {
    std::string gamePath;
    std::vector<Sprite> sprites;
    Sprite& Add(const std::string& name) { sprites.push_back(Sprite{name, true, {}}); return sprites.back(); }
    Sprite* Find(const std::string& name);
};

// One action with one layer showing `path` at (x, y) from t = 0.
Action& StillAction(Sprite& s, const std::string& actionName, const std::string& path, float x = 0, float y = 0);
// A sprite whose a0 shows one picture at (x, y).
Sprite& StillSprite(Collection& c, const std::string& name, const std::string& path, float x = 0, float y = 0);

// Validates and serialises; the picture paths must be in `pictures`.
std::vector<uint8_t> EncodeCollection(const Collection& c, const Pictures& pictures);
std::vector<uint8_t> EncodeSpriteFile(const Sprite& s, const std::string& gamePath, const Pictures& pictures);

} // namespace tb::datagen
