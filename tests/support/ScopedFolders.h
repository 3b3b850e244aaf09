// Test support: points the file layer at a game folder and a player folder for one test, and back
// at the working directory afterwards.
#pragma once

#include "platform/FileSystem.h"

namespace tb::test {

class ScopedFolders {
public:
    explicit ScopedFolders(const fs::Folders& folders) : m_previous(fs::CurrentFolders()) { fs::SetFolders(folders); }
    ~ScopedFolders() { fs::SetFolders(m_previous); }
    ScopedFolders(const ScopedFolders&) = delete;
    ScopedFolders& operator=(const ScopedFolders&) = delete;

private:
    fs::Folders m_previous;
};

} // namespace tb::test
