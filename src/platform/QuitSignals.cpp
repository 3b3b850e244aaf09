#include "platform/QuitSignals.h"

#include <csignal>

namespace tb {
namespace {

volatile std::sig_atomic_t g_signalled = 0;
struct sigaction g_previous[2];
int g_users = 0; // objects that have the handlers installed
constexpr int kSignals[2] = {SIGTERM, SIGINT};

extern "C" void NoteQuitSignal(int) { g_signalled = 1; }

} // namespace

void QuitSignals::Install() {
    if (m_installed) return;
    m_installed = true;
    if (g_users++ > 0) return;
    g_signalled = 0;
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for events is cut short so the loop sees the note at once.
    action.sa_flags = 0;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

void QuitSignals::Restore() {
    if (!m_installed) return;
    m_installed = false;
    if (--g_users > 0) return;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

bool QuitSignals::Signalled() { return g_signalled != 0; }

} // namespace tb
