// The gameplay's sound effects played from the share data's effect table, when sound is on.
#pragma once

#include "game/GameHooks.h"

namespace tb {

class GameShareData;

class EffectTableSounds : public GameSounds {
public:
    explicit EffectTableSounds(GameShareData& share) : m_share(share) {}
    // Nothing when sound is off or the index is outside the table; a restart stops the effect's
    // playing instances first.
    void PlayEffect(int index, bool restart) override;

private:
    GameShareData& m_share;
};

} // namespace tb
