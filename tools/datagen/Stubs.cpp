#include "datagen/Context.h"
namespace tb::datagen {
void GenerateUik(Context&) {}
void GenerateFonts(Context&) {}
void GeneratePlayArt(Context&) {}
void GenerateFrontEnd(Context&) {}
void GenerateStory(Context&) {}
void GenerateTexts(Context&) {}
void GenerateSounds(Context&) {}
}
