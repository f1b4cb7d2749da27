#pragma once
// The two ways to run the engine. Both return the process's exit status.
#include <memory>
#include <string>

namespace engine {

class Engine;
class Fonts;

/// Opens the fonts and lays texts out with them, the same in every backend; call once after the
/// engine is made and hand the fonts to the backend.
std::shared_ptr<Fonts> useFontMetrics(Engine& engine);

/// No window, no audio device; time moves only by the script (a file, or standard input when
/// scriptFile is empty or "-"); a script error ends with status 3.
int runHeadless(Engine& engine, const std::string& scriptFile, std::shared_ptr<Fonts> fonts);

/// A resizable window showing the content stretched to fill it, until it is closed. A script,
/// when given, runs first in real time.
int runWindowed(Engine& engine, const std::string& scriptFile, std::shared_ptr<Fonts> fonts);

}  // namespace engine
