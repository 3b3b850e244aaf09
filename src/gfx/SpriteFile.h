// Plain in-memory description of sprite (.spr) and sprite-collection (.gan) files, and their writer.
//
// The data generator and the tests build sprites here and write them with WriteSpriteFile /
// WriteCollectionFile; the game reads the files back with Sprite / SpriteCollection. Every track's
// key list and time list must have the same length (the writer checks this and refuses otherwise).
//
// Layout (little-endian, no padding): int32 magic length + magic ("QUORVEX_SPRITE" or
// "QUORVEX_SPRITECOLLECTION"), int32 version 1, then the body. Strings are an int32 byte count and
// the bytes without a terminator.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "util/Color.h"
#include "util/String.h"
#include "util/Vec2.h"

namespace tb {

// One picture reference: an image path, its colour key and an optional part of the image.
struct PictureDef {
    string path;
    uint32_t colorKey = 0;   // 0x00RRGGBB
    int32_t useColorKey = 0; // non-zero: key pixels are transparent
    bool hasRect = false;
    Rect rect;               // inclusive edges, written only when hasRect is set

    PictureDef() = default;
    explicit PictureDef(const string& imagePath, uint32_t key = 0, int32_t useKey = 0)
        : path(imagePath), colorKey(key), useColorKey(useKey) {}
    PictureDef& WithRect(int left, int top, int right, int bottom) {
        hasRect = true;
        rect = Rect{left, top, right, bottom};
        return *this;
    }
};

// One animated part: three keyframe tracks (entries may be absent: a null key in the file).
struct LayerDef {
    string name;
    std::vector<std::optional<PictureDef>> pictures;
    std::vector<float> pictureTimes;
    std::vector<std::optional<Vec2>> positions;
    std::vector<float> positionTimes;
    std::vector<std::optional<float>> alphas;
    std::vector<float> alphaTimes;
    int32_t pictureLoop = 0;
    int32_t positionLoop = 0;
    int32_t positionInterpolate = 0;
    int32_t alphaLoop = 0;
    int32_t alphaInterpolate = 0;

    LayerDef() = default;
    explicit LayerDef(const string& layerName) : name(layerName) {}

    // Append a key at time t (times must be ascending within a track).
    LayerDef& AddPicture(float t, const PictureDef& picture) {
        pictures.emplace_back(picture);
        pictureTimes.push_back(t);
        return *this;
    }
    LayerDef& AddPosition(float t, Vec2 position) {
        positions.emplace_back(position);
        positionTimes.push_back(t);
        return *this;
    }
    LayerDef& AddAlpha(float t, float alpha) {
        alphas.emplace_back(alpha);
        alphaTimes.push_back(t);
        return *this;
    }
};

// A stack of layers; layer 0 is drawn on top.
struct ActionDef {
    string name;
    std::vector<std::optional<LayerDef>> layers;

    ActionDef() = default;
    explicit ActionDef(const string& actionName) : name(actionName) {}
    ActionDef& AddLayer(const LayerDef& layer) {
        layers.emplace_back(layer);
        return *this;
    }
};

// A sprite: its name and its actions in file order. Action names should be unique ignoring
// letter case (the loader keeps only the first of a clashing pair).
struct SpriteDef {
    string name;
    std::vector<ActionDef> actions;

    SpriteDef() = default;
    explicit SpriteDef(const string& spriteName) : name(spriteName) {}
    SpriteDef& AddAction(const ActionDef& action) {
        actions.push_back(action);
        return *this;
    }
};

// A collection: sprites in file order; an absent entry is written as a null entry.
struct CollectionDef {
    std::vector<std::optional<SpriteDef>> sprites;

    CollectionDef& AddSprite(const SpriteDef& sprite) {
        sprites.emplace_back(sprite);
        return *this;
    }
    CollectionDef& AddNull() {
        sprites.emplace_back(std::nullopt);
        return *this;
    }
};

namespace spritefile {
constexpr char kSpriteMagic[] = "QUORVEX_SPRITE";
constexpr char kCollectionMagic[] = "QUORVEX_SPRITECOLLECTION";
constexpr int32_t kVersion = 1;
} // namespace spritefile

// The file bytes; an empty vector when a track's key and time counts differ.
std::vector<uint8_t> EncodeSpriteFile(const SpriteDef& sprite);
std::vector<uint8_t> EncodeCollectionFile(const CollectionDef& collection);

// Writes the file (through the atomic file writer), packed when pack is set. 1 on success, 0 when
// the model is invalid or the file cannot be written.
int WriteSpriteFile(const char* path, const SpriteDef& sprite, bool pack = false);
int WriteCollectionFile(const char* path, const CollectionDef& collection, bool pack = false);

} // namespace tb
