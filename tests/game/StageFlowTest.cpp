// The game's flow between stages, for each mode, by itself.
#include <gtest/gtest.h>

#include "game/Gameplay.h"
#include "game/StageFlow.h"

namespace tb {
namespace {

// AfterClear gets the stage after the one cleared: Story shows a picture at 6, 26 and 31 but plays
// 2, 5 and 30, Time Attack goes to the credits only at 31, and Survival always plays on.
TEST(StageFlowTest, AfterTheClearBanner) {
    struct Case {
        int mode, stage; // stage: the one after the cleared stage
        NextStep expected;
    };
    const Case cases[] = {
        // Story: a picture opens each world (stages 6, 11, ... 26) and the ending (31).
        {kModeStory, 2, NextStep::PlayStage},
        {kModeStory, 5, NextStep::PlayStage},
        {kModeStory, 6, NextStep::StoryPicture},
        {kModeStory, 26, NextStep::StoryPicture},
        {kModeStory, 30, NextStep::PlayStage},
        {kModeStory, 31, NextStep::StoryPicture},
        // Time Attack: no pictures; the credits after stage 30.
        {kModeTimeAttack, 6, NextStep::PlayStage},
        {kModeTimeAttack, 30, NextStep::PlayStage},
        {kModeTimeAttack, 31, NextStep::Credits},
        // Survival goes on (its stages are never cleared in play, but a console "D" clears one).
        {kModeSurvival, 6, NextStep::PlayStage},
        {kModeSurvival, 31, NextStep::PlayStage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageflow::AfterClear(c.mode, c.stage), c.expected) << "mode " << c.mode << " stage " << c.stage;
}

TEST(StageFlowTest, AfterALostLife) {
    // Lives of 0 still play; only below zero does the flow go to the high scores.
    EXPECT_EQ(stageflow::AfterLostLife(2), NextStep::PlayStage);
    EXPECT_EQ(stageflow::AfterLostLife(0), NextStep::PlayStage) << "the last life still plays";
    EXPECT_EQ(stageflow::AfterLostLife(-1), NextStep::HighScores);
}

// DuringStory decides each frame of a picture from whether it ran out, a click and the help state.
// The opening waits in Story until a click or the end, then goes to Help; Time Attack goes
// straight to Help. Finished help begins the stage, and help left another way waits for a click.
// World pictures play on a click or the end, while the ending ignores clicks and goes to the
// credits only once it runs out.
TEST(StageFlowTest, WhileAStoryPictureRuns) {
    struct Case {
        const char* name;
        int mode, stage;
        bool ran, click, helpShown, helpFinished;
        NextStep expected;
    };
    const Case cases[] = {
        {"opening, first look", kModeStory, 1, false, false, false, false, NextStep::Stay},
        {"opening, clicked", kModeStory, 1, false, true, false, false, NextStep::Help},
        {"opening, ran out", kModeStory, 1, true, false, false, false, NextStep::Help},
        {"opening in Time Attack", kModeTimeAttack, 1, false, false, false, false, NextStep::Help},
        {"back from the help", kModeStory, 1, false, false, true, true, NextStep::BeginStage},
        {"help left another way", kModeStory, 1, false, false, true, false, NextStep::Stay},
        {"help left another way, clicked", kModeStory, 1, false, true, true, false, NextStep::BeginStage},
        {"world picture", kModeStory, 6, false, false, true, true, NextStep::Stay},
        {"world picture, clicked", kModeStory, 6, false, true, true, true, NextStep::PlayStage},
        {"world picture, ran out", kModeStory, 11, true, false, false, false, NextStep::PlayStage},
        {"ending, clicked", kModeStory, 31, false, true, true, true, NextStep::Stay},
        {"ending, ran out", kModeStory, 31, true, false, true, true, NextStep::Credits},
    };
    for (const Case& c : cases) {
        // Each case's fields are copied into a fresh StoryMoment.
        StoryMoment m;
        m.mode = c.mode;
        m.stage = c.stage;
        m.ran = c.ran;
        m.click = c.click;
        m.helpShown = c.helpShown;
        m.helpFinished = c.helpFinished;
        EXPECT_EQ(stageflow::DuringStory(m), c.expected) << c.name;
    }
}

} // namespace
} // namespace tb
