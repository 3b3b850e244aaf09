/*
 * Keeps the current platform in one file-local pointer, null until SetCurrent; audio defaults to
 * the silent backend.
 */
#include "platform/Platform.h"

#include "platform/Audio.h"

namespace tb {
namespace {
Platform* g_current = nullptr;
}

Platform* Platform::Current() { return g_current; }
void Platform::SetCurrent(Platform* platform) { g_current = platform; }

std::unique_ptr<Audio> Platform::CreateAudio() { return CreateNullAudio(); }

} // namespace tb
