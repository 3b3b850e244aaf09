#include "datagen/Context.h"
namespace tb::datagen {
void GenerateStory(Context&) {}
}
