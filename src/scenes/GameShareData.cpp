/*
 * Loads the current profile name on construction and saves it back when destroyed.
 */
#include "scenes/GameShareData.h"

#include "scenes/Profiles.h"

namespace tb {

GameShareData::GameShareData() : profileName(ReadCurrentProfile()) {}

GameShareData::~GameShareData() {
    WriteCurrentProfile(profileName);
    Clear();
}

} // namespace tb
