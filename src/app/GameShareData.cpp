/*
 * Loads the current profile name when built, and writes it back before clearing when destroyed.
 */
#include "app/GameShareData.h"

#include "app/Profiles.h"

namespace tb {

GameShareData::GameShareData() : profileName(ReadCurrentProfile()) {}

GameShareData::~GameShareData() {
    WriteCurrentProfile(profileName);
    Clear();
}

} // namespace tb
