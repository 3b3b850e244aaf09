// Tobble: finds the game data and the player folder, then starts the game on the SDL platform.
#include "main/GameHost.h"
#include "platform/GameFolders.h"

int main() {
    tb::SetUpGameFolders();
    std::unique_ptr<tb::Platform> platform = tb::CreateSdlPlatform();
    return tb::RunGame(*platform);
}
