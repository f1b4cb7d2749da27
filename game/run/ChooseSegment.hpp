#pragma once
// Which obstacle segment comes next. The tutorial's segments come first while its targets are
// outstanding; then the regular picks alternate between the hard families (200 and 300, the
// share of 200 rising with the difficulty) and the coin family 100; a speed-up takes every pick
// from the coin family, starting with segment 1; a boss due or on overrides the pick with its
// approach (500) and fight (501) segments.
//
// The two alternation flags outlive the run: they belong to the process, so the next run goes on
// where the last one left off.
#include <functional>

#include "game/run/LevelData.hpp"

namespace engine {
class Random;
}

namespace game::run {

/// The draws a choice makes.
struct SegmentDraws {
  /// A uniform whole number from lo to hi (the number picker, called without a kept queue).
  std::function<long long(long long lo, long long hi)> pick;
  /// A uniform whole number from 1 to 100.
  std::function<long long()> percent;

  /// The game's draws from the seeded generator: the number picker fills a fresh queue of five
  /// distinct draws and hands back the first, as the effects' `numqueue` does.
  static SegmentDraws from(engine::Random& random);
};

/// What the choice reads of the run.
struct SegmentChoiceInput {
  bool topHelp = false;
  bool buttomHelp = false;
  /// The aircraft's speed-up is on.
  bool showTime = false;
  bool isboss = false;
  bool isprepare = false;
  /// 10 to 95.
  double difficulty = 0;
};

/// What the choice changes: the stream's place and the process-long flags.
struct SegmentChoiceState {
  /// False until the run's first segment has been chosen.
  bool& hasSegment;
  int& segment;
  double& segmentOffset;
  bool& coinPickDue;
  bool& speedStartDue;
};

/// The tutorial's steps that a choice sets off.
struct TutorialHooks {
  std::function<void()> showTopPrompt;
  std::function<void()> showBottomPrompt;
  /// Runs at every regular pick; the tutorial does its work once per run.
  std::function<void()> endTutorial;
};

/// The regular pick alone (steps of the table, with its flag changes).
int regularPick(bool showTime, double difficulty, bool& coinPickDue, bool& speedStartDue, const SegmentDraws& draws);

/// `chooseSegment`: the next segment's number. Moves `segmentOffset` on by the journey of the
/// current segment (from `table`; a missing segment moves it by 0) to where the new one starts.
int chooseSegment(const SegmentChoiceInput& in, SegmentChoiceState state, const ObstacleTable& table,
                  const SegmentDraws& draws, const TutorialHooks& hooks = {});

}  // namespace game::run
