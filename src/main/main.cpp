// Tobble: starts the game on the SDL platform in the current folder (the game folder).
#include "main/GameHost.h"

int main() {
    std::unique_ptr<tb::Platform> platform = tb::CreateSdlPlatform();
    return tb::RunGame(*platform);
}
