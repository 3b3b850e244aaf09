/*
 * Generators with empty bodies: each takes the context and writes nothing.
 */
#include "datagen/Context.h"
namespace tb::datagen {
void GenerateUik(Context&) {}
void GeneratePlayArt(Context&) {}
void GenerateFrontEnd(Context&) {}
void GenerateStory(Context&) {}
}
