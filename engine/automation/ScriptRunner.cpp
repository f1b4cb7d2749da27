/*
 * Reads a script line by line and turns each command into calls on the engine or the driver. run()
 * feeds runLine(), which splits off the command word and tries the commands in turn; a failure
 * goes through fail(), which prints the line number and stops the script. Two clocks are involved:
 * wait and tap move the app's time through the driver, while settle spends real time on network
 * answers and runs no frames. The other commands run no frame themselves, so a script follows them
 * with a wait when their effect needs one.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/automation/StateDump.hpp"
#include "engine/native/Native.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number. from_chars also accepts "inf" and "nan", which the last test
// refuses because they make no sense as a time or a coordinate.
bool readNumber(const std::string& text, double* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(*out);
}

// On a word such as "3x" this returns false but has already stored 3 in *out, so a caller that
// goes on after a failure must set its default again.
bool readInt(const std::string& text, int* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ScriptDriver& driver, std::ostream& out, std::ostream& err)
    : engine_(engine), driver_(driver), out_(out), err_(err) {}

bool ScriptRunner::finished() const { return engine_.quitRequested(); }

bool ScriptRunner::fail(int lineNumber, const std::string& reason) {
  err_ << "script error: " << lineNumber << ": " << reason << std::endl;
  return false;
}

void ScriptRunner::settle(double ms) {
  if (!engine_.hasServices()) return;
  HttpClient& http = engine_.services().http();
  // Real time, on purpose: the answers travel in it, while the app's clock stands still.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (http.awaited() > 0) {
    const double left = std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count();
    // Running out of time is logged but is not a script error; the script carries on with the next
    // line.
    if (left <= 0) {
      engine_.log().line("[script] settle: " + std::to_string(http.awaited()) + " requests still unanswered after " +
                         formatNumber(ms) + " ms");
      return;
    }
    // Waits for network activity, then delivers what has been answered; an answer may send the
    // next request, which is waited for in turn.
    http.poll(static_cast<int>(std::clamp(left, 1.0, 50.0)));
  }
}

bool ScriptRunner::tapAt(double x, double y) {
  // The frame between press and release lets the app see the touch held down before it ends.
  engine_.touchEvent(TouchPhase::Began, x, y, 1);
  driver_.frame();
  engine_.touchEvent(TouchPhase::Ended, x, y, 1);
  driver_.frame();  // so what the tap asked for (a scene change) is applied
  return true;
}

bool ScriptRunner::runLine(const std::string& rawLine, int n) {
  const std::string line = trim(rawLine);
  if (line.empty() || line[0] == '#') return true;
  const auto space = line.find_first_of(" \t");
  const std::string command = line.substr(0, space);
  // Keeps the spacing inside the text, which object names, button labels, typed text and file
  // names need; args holds the same text split into words.
  const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
  const auto args = words(rest);

  if (command == "settle") {
    double ms = kSettleMs;
    if (args.size() > 1 || (args.size() == 1 && (!readNumber(args[0], &ms) || ms < 0)))
      return fail(n, "settle takes at most a time in ms");
    settle(ms);
    return true;
  }
  if (command == "wait") {
    double ms = 0;
    if (args.size() != 1 || !readNumber(args[0], &ms) || ms < 0) return fail(n, "wait needs a time in ms");
    driver_.advance(ms);
    return true;
  }
  // A suspended phone delivers no input, so a script cannot reach states no player can.
  const bool input = command == "tap" || command == "touch" || command == "key";
  // Commands outside this group still run while suspended, so "system resume" can bring the app
  // back.
  if (input && engine_.suspended()) return fail(n, "the app is suspended");
  if (command == "tap") {
    double x = 0, y = 0;
    // Two numbers are always a point. Otherwise the text is an object name, with a position after
    // it if the last word is a whole number: "tap Play Button 2" means the second Play Button.
    if (args.size() == 2 && readNumber(args[0], &x) && readNumber(args[1], &y)) return tapAt(x, y);
    if (args.empty()) return fail(n, "tap needs an object name or a point");
    std::string name = rest;
    int index = 1;
    if (args.size() > 1 && readInt(args.back(), &index)) {
      // Searching from the end cuts off the position and not an equal word within the name: "Level
      // 2 2" leaves "Level 2".
      name = trim(rest.substr(0, rest.rfind(args.back())));
      if (index < 1) return fail(n, "tap needs a position of 1 or more");
    } else {
      // Undoes what a failed readInt() may have stored: for "Door 3x" the whole text is the name
      // and the position is 1.
      index = 1;
    }
    Node* node = findTouchable(engine_, name, index);
    if (!node)
      return fail(n, "no visible touchable object named " + name + (index > 1 ? " #" + std::to_string(index) : ""));
    Box b = node->contentBounds();
    return tapAt(b.centerX(), b.centerY());
  }
  if (command == "touch") {
    TouchPhase phase;
    double x = 0, y = 0;
    int id = 1;
    if (args.size() < 3 || args.size() > 4 || !parsePhase(args[0], &phase) || !readNumber(args[1], &x) ||
        !readNumber(args[2], &y) || (args.size() == 4 && !readInt(args[3], &id)))
      return fail(n, "touch needs PHASE X Y [ID] with PHASE began, moved, ended or cancelled");
    // Only delivers the event; unlike tap, no frame runs here, so a drag can be built from several
    // touches with waits between them. The id defaults to 1, the same finger tap uses.
    engine_.touchEvent(phase, x, y, id);
    return true;
  }
  if (command == "key") {
    if (args.empty() || args.size() > 2) return fail(n, "key needs NAME [down|up]");
    const std::string phase = args.size() == 2 ? args[1] : "both";
    if (phase != "down" && phase != "up" && phase != "both") return fail(n, "key phase must be down or up");
    // Without a phase both tests pass, and the key goes down and then up with no frame between.
    if (phase != "up") engine_.keyEvent(KeyEvent{args[0], KeyPhase::Down});
    if (phase != "down") engine_.keyEvent(KeyEvent{args[0], KeyPhase::Up});
    return true;
  }
  if (command == "system") {
    SystemEvent event;
    if (args.size() != 1 || !parseSystemEvent(args[0], &event))
      return fail(n, "system needs suspend, resume, exit or memoryWarning");
    engine_.systemEvent(event);
    return true;
  }
  if (command == "quit") {
    engine_.systemEvent(SystemEvent::Exit);
    return true;
  }
  if (command == "alert") {
    if (rest.empty()) return fail(n, "alert needs a button index or label");
    if (!engine_.native().topAlert()) return fail(n, "no alert up");
    int index = 0;
    // A whole number is taken as a button index, so a label made only of digits cannot be pressed
    // by its text.
    const bool pressed =
        readInt(rest, &index) ? engine_.native().pressAlertButton(index) : engine_.native().pressAlertButton(rest);
    if (!pressed) return fail(n, "the alert has no button " + rest);
    return true;
  }
  if (command == "type") {
    if (!engine_.native().typeText(rest)) return fail(n, "no text field has the focus");
    return true;
  }
  if (command == "submit") {
    if (!engine_.native().submitText()) return fail(n, "no text field has the focus");
    return true;
  }
  if (command == "dump") {
    const std::string json = dumpState(engine_);
    if (rest.empty()) {
      out_ << json << std::endl;
      return true;
    }
    std::ofstream file(rest, std::ios::binary | std::ios::trunc);
    // A file that failed to open also fails this write, so one test covers both cases.
    if (!(file << json << '\n')) return fail(n, "cannot write " + rest);
    return true;
  }
  if (command == "screenshot") {
    if (rest.empty()) return fail(n, "screenshot needs a file");
    std::string error;
    if (!driver_.screenshot(rest, &error)) return fail(n, error);
    return true;
  }
  return fail(n, "unknown command: " + command);
}

int ScriptRunner::run(std::istream& in) {
  std::string line;
  int n = 0;
  while (!finished() && std::getline(in, line)) {
    // Blank lines and comments are counted as well, so the number in an error matches the line in
    // the script.
    if (!runLine(line, ++n)) return 3;
  }
  return engine_.exitStatus();
}

}  // namespace engine
