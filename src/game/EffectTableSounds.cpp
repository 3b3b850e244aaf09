/*
 * Plays one effect from the share data's sound table, stopping it first on request, when sound is
 * on.
 */
#include "game/EffectTableSounds.h"

#include "scenes/GameShareData.h"

namespace tb {

void EffectTableSounds::PlayEffect(int index, bool restart) {
    if (!m_share.soundOn || index < 0 || index >= Sfx::Count) return;
    if (restart) m_share.sfx[index].Stop();
    m_share.sfx[index].Play(0);
}

} // namespace tb
