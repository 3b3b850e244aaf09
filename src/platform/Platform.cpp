#include "platform/Platform.h"

namespace tb {
namespace {
Platform* g_current = nullptr;
}

Platform* Platform::Current() { return g_current; }
void Platform::SetCurrent(Platform* platform) { g_current = platform; }

} // namespace tb
