// What comes next in a game of each mode: after the clear banner, after the game-over banner, and
// while a story picture is shown. The play scene carries the steps out; the decisions live here
// alone, so the flow of Story, Time Attack and Survival reads (and is tested) in one place.
#pragma once

namespace tb {

// Stages are numbered from 1; the Story mode's ending follows stage 30 as stage 31.
constexpr int kLastStage = 31;

enum class NextStep : int {
    Stay,         // nothing yet: the story picture goes on
    PlayStage,    // a stage starts: the next one after a clear, the same one after a lost life
    StoryPicture, // the story picture (between worlds, and the ending)
    Help,         // the opening story hands over to the help scene (once a run)
    BeginStage,   // the opening story ends: its stage, set up already, begins with READY
    Credits,      // the last stage is behind: the credits, then the high scores
    HighScores,   // the last life is lost: the high scores
};

// One update of a story picture.
struct StoryMoment {
    int mode = 0;
    int stage = 1;
    bool ran = false;          // the picture has run its time
    bool click = false;        // the left button went down
    bool helpShown = false;    // the opening story has handed over to the help already this run
    bool helpFinished = false; // the help has handed back
};

namespace stageflow {

// The clear banner has run its time; stage already counts the stage after the cleared one.
// Story shows its picture before stages 6, 11, ... and for the ending (31); Time Attack ends
// with the credits after stage 30; otherwise the next stage starts.
NextStep AfterClear(int mode, int stage);
// The game-over banner has run its time; livesLeft counts the lives after the one just lost.
NextStep AfterLostLife(int livesLeft);
// The opening story (stage 1) hands over to the help once, at once in Time Attack, otherwise
// when its picture has run or on a click; back from the help it ends at once. The ending (31)
// runs its time and brings the credits; any other picture ends on its time or a click.
NextStep DuringStory(const StoryMoment& moment);

} // namespace stageflow
} // namespace tb
