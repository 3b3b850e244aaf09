// Tobble: finds the game data and the player folder, then starts the game on the SDL platform. The
// platform is wrapped so that the console's REPLAY command can record what it hands the game.
#include "main/GameHost.h"
#include "main/ReplayRecorder.h"
#include "platform/GameFolders.h"

int main() {
    tb::SetUpGameFolders();
    std::unique_ptr<tb::Platform> platform = tb::CreateSdlPlatform();
    tb::RecordingPlatform recording(*platform);
    tb::ReplayRecorder recorder(recording);
    return tb::RunGame(recording, [&](tb::GameHost& host) { recorder.Attach(host); });
}
