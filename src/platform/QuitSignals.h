// SIGTERM and SIGINT as a request to close the game: the handler only notes the signal, and the
// loop ends as it does when the window is closed (the scene is left, files are written, exit 0).
#pragma once

namespace tb {

class QuitSignals {
public:
    QuitSignals() = default;
    ~QuitSignals() { Restore(); }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Installs the handlers (clearing any earlier note), keeping the previous ones for Restore.
    // While several objects have them installed, the last Restore puts the previous ones back.
    void Install();
    void Restore();
    // True once SIGTERM or SIGINT arrived while the handlers were installed.
    static bool Signalled();

private:
    bool m_installed = false;
};

} // namespace tb
