/*
 * Steps the obstacle stream on by one segment: the finished segment's journey goes onto the
 * offset, then the next number comes from the tutorial flags, the regular pick or the boss
 * override. The state holds references, so writes to the by-value parameter reach the caller's
 * variables.
 */
#include "game/run/ChooseSegment.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Random.hpp"

namespace game::run {

SegmentDraws SegmentDraws::from(engine::Random& random) {
  SegmentDraws draws;
  draws.pick = [&random](long long lo, long long hi) {
    // Five distinct draws, the first of which is the answer (the picker keeps no queue here).
    constexpr size_t kQueueLength = 5;
    // A range with fewer than five values shortens the queue, since the loop could not otherwise
    // find enough distinct numbers to end: 0 to 2 gives length 3.
    const size_t length = std::min<size_t>(kQueueLength, size_t(std::max(1LL, hi - lo + 1)));
    std::vector<long long> queue;
    while (queue.size() < length) {
      const long long n = random.random(lo, hi);
      if (std::find(queue.begin(), queue.end(), n) == queue.end()) queue.push_back(n);
    }
    return queue.front();
  };
  draws.percent = [&random] { return random.random(100); };
  return draws;
}

int regularPick(bool showTime, double difficulty, bool& coinPickDue, bool& speedStartDue, const SegmentDraws& draws) {
  if (showTime && speedStartDue) {
    speedStartDue = false;
    coinPickDue = false;
    return 1;
  }
  // After segment 1, speedStartDue stays false until a pick below sets it again, so the rest of a
  // speed-up draws 100 to 139.
  if (coinPickDue || showTime) {
    coinPickDue = false;
    return 100 + int(draws.pick(0, 39));
  }
  const long long r = draws.percent();
  coinPickDue = true;
  speedStartDue = true;
  // The comparison is strict: at difficulty 10, draws 1 to 9 give the 200 family, 9 in 100.
  if (double(r) < difficulty) return 200 + int(draws.pick(0, 62));
  return 300 + int(draws.pick(0, 30));
}

int chooseSegment(const SegmentChoiceInput& in, SegmentChoiceState state, const ObstacleTable& table,
                  const SegmentDraws& draws, const TutorialHooks& hooks) {
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  if (!state.hasSegment) {
    state.hasSegment = true;
    state.segmentOffset = 0;
    state.segment = in.topHelp ? 2 : 0;
    return state.segment;
  }
  // Must run before segment is overwritten, because the journey belongs to the segment being left.
  if (const ObstacleSegment* current = table.segment(state.segment)) state.segmentOffset += current->journey;

  if (in.topHelp) {
    state.segment = 3;
    call(hooks.showTopPrompt);
  } else if (in.buttomHelp) {
    state.segment = 4;
    call(hooks.showBottomPrompt);
  } else {
    call(hooks.endTutorial);
    state.segment = regularPick(in.showTime, in.difficulty, state.coinPickDue, state.speedStartDue, draws);
    // The boss takes the stream over; the pick above has still changed the flags.
    if (in.isboss) state.segment = in.isprepare ? 500 : 501;
  }
  return state.segment;
}

}  // namespace game::run
