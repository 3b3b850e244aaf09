#include "datagen/Context.h"
namespace tb::datagen {
void GenerateFrontEnd(Context&) {}
void GenerateStory(Context&) {}
}
