// The desktop icon in the hicolor theme's sizes.
#pragma once

#include <string>

namespace tb::datagen {

// Writes hicolorFolder/<n>x<n>/apps/<name>.png for n = 16, 24, 32, 48, 64, 128, 256 and 512.
void GenerateIcons(const std::string& hicolorFolder, const std::string& name);

} // namespace tb::datagen
