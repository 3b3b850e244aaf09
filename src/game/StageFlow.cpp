/*
 * Pure decisions that map a mode, a stage number and a story picture's state to the play scene's
 * next step; they keep no state, so they can be called in any order.
 */
#include "game/StageFlow.h"

#include "game/Gameplay.h"

namespace tb::stageflow {

NextStep AfterClear(int mode, int stage) {
    // Example: clearing stage 10 passes 11, and 11 % 5 == 1 gives the picture; clearing stage 30
    // passes 31, which reaches the ending picture.
    if (mode == kModeStory) return stage % 5 == 1 || stage >= kLastStage ? NextStep::StoryPicture : NextStep::PlayStage;
    if (mode == kModeTimeAttack && stage >= kLastStage) return NextStep::Credits;
    return NextStep::PlayStage;
}

NextStep AfterLostLife(int livesLeft) { return livesLeft < 0 ? NextStep::HighScores : NextStep::PlayStage; }

NextStep DuringStory(const StoryMoment& m) {
    if (m.stage == 1) {
        if (m.helpFinished) return NextStep::BeginStage;
        // Time Attack hands over to the help at once, without waiting for a click or the picture's
        // time.
        if (!m.helpShown && (m.mode == kModeTimeAttack || m.ran || m.click)) return NextStep::Help;
        // Should the help have been left another way, the story still ends like the others.
        if (m.helpShown && (m.ran || m.click)) return NextStep::BeginStage;
        return NextStep::Stay;
    }
    // Only the picture's time ends the ending picture; a click is ignored here.
    if (m.stage >= kLastStage) return m.ran ? NextStep::Credits : NextStep::Stay;
    return m.ran || m.click ? NextStep::PlayStage : NextStep::Stay;
}

} // namespace tb::stageflow
