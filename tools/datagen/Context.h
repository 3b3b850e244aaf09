// Shared state of one generator run: the output folder, the picture registry, and every sprite
// file, collection and stage written (kept for the gallery and the summary).
#pragma once

#include <string>
#include <vector>

#include "datagen/Images.h"
#include "datagen/Output.h"
#include "datagen/SpriteModel.h"
#include "datagen/Track.h"

namespace tb::datagen {

struct StagePath {
    std::vector<Pt> given;
    std::vector<std::pair<float, int>> layers;  // written in this order (sentinel last)
    std::vector<std::pair<float, int>> enables; // written in this order
    std::vector<std::pair<float, float>> tunnels; // [from, to] distances passing under scenery, unhittable
    std::vector<std::pair<float, float>> bridges; // [from, to] distances raised over a crossing
    TrackSamples track;
};

struct Stage {
    int number = 0;
    std::vector<StagePath> paths;
    std::vector<Pt> shooters;
    int numColor = 4, percentGen = 50, scoreOfBall = 10;
    float startRate = 0.5f, speedMax = 40, accelerate = 40;
    std::string script;
};

struct Context {
    Output& out;
    Pictures& pics;
    std::vector<Collection> collections;
    std::vector<std::pair<std::string, Sprite>> spriteFiles;
    std::vector<Stage> stages;

    Context(Output& o, Pictures& p) : out(o), pics(p) {}
    void Write(Collection c) {
        out.Write(c.gamePath, EncodeCollection(c, pics));
        collections.push_back(std::move(c));
    }
    void Write(const std::string& gamePath, Sprite s) {
        out.Write(gamePath, EncodeSpriteFile(s, gamePath, pics));
        spriteFiles.push_back({gamePath, std::move(s)});
    }
};

// The generator's parts, in the order Main runs them.
void GenerateUik(Context& ctx);
void GenerateFonts(Context& ctx);
void GenerateStages(Context& ctx);       // STAGE*.CS and data\ZaveroBG.gan
void GeneratePlayArt(Context& ctx);      // Data\Zerora.gan
void GenerateFrontEnd(Context& ctx);     // loading, title, menus, profile, scores, help, credits, select, cursor
void GenerateStory(Context& ctx);        // data\Story.gan
void GenerateTexts(Context& ctx);        // start-up scripts, font definitions, credits text
void GenerateSounds(Context& ctx);
void RenderGallery(const Context& ctx, const std::string& folder);

} // namespace tb::datagen
