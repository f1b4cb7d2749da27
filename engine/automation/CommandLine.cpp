/*
 * Turns the argument list into a CommandLine in one pass, each option storing into the Config
 * inside the result. Options that take a value pull the next argument through one helper, and the
 * first bad option ends the parse with a message. The documents folder is worked out after the
 * pass, from the environment, if no option gave it. The help text is built separately and has to
 * be kept in step with the options by hand, apart from the device keys.
 */
#include "engine/automation/CommandLine.hpp"

#include <charconv>

#include "engine/device/DeviceProfile.hpp"

namespace engine {

std::string commandLineHelp(const std::string& defaultResources) {
  // The device keys come from the profile's own list, so a new key is never left out.
  std::string keys;
  // The separator goes before each key but the first, so two keys a and b give "a, b".
  for (const auto& key : deviceProfileKeys()) keys += (keys.empty() ? "" : ", ") + key;
  return "usage: velmidash [options]\n"
         "  --headless            no window, no audio device; time advances only by script commands\n"
         "  --docs DIR            the documents folder (default: $XDG_DATA_HOME/velmidash or\n"
         "                        ~/.local/share/velmidash)\n"
         "  --resources DIR       the resource folder (default: " +
         defaultResources +
         ")\n"
         "  --settings FILE       the service settings (default: Config/ServiceParams.json in the\n"
         "                        resource folder)\n"
         "  --device KEY=VALUE    the device profile, repeatable; keys:\n"
         "                        " +
         keys +
         "\n"
         "  --seed N              the random seed\n"
         "  --script FILE         run automation commands from FILE (- for standard input)\n"
         "  --log FILE            write the log there too\n"
         "  --frame-log FILE      write one line a frame: number, update, draw, present (microseconds)\n"
         "  --help, --version\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, const std::string& defaultResources,
                                            const std::function<const char*(const char*)>& getenv, std::string* error) {
  CommandLine result;
  Config& config = result.config;
  config.resourcesDir = defaultResources;
  // Returns the empty optional itself, so that a branch can store its message and leave in one
  // statement. error is written without a check and must not be null.
  auto fail = [&](std::string why) -> std::optional<CommandLine> {
    *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. A missing or empty value returns false and leaves both i and *out as they
    // were.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      result.help = true;
    } else if (arg == "--version") {
      result.version = true;
    } else if (arg == "--headless") {
      config.headless = true;
    } else if (arg == "--docs") {
      if (!value(&config.docsDir)) return fail("--docs needs a folder");
    } else if (arg == "--resources") {
      if (!value(&config.resourcesDir)) return fail("--resources needs a folder");
    } else if (arg == "--settings") {
      if (!value(&config.settingsFile)) return fail("--settings needs a file");
    } else if (arg == "--script") {
      if (!value(&config.scriptFile)) return fail("--script needs a file (or -)");
    } else if (arg == "--log") {
      if (!value(&config.logFile)) return fail("--log needs a file");
    } else if (arg == "--frame-log") {
      if (!value(&config.frameLogFile)) return fail("--frame-log needs a file");
    } else if (arg == "--seed") {
      if (!value(&v)) return fail("--seed needs a number");
      uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // Parsing has to reach the end of the text: "12abc" stops at the a and is refused. A minus
      // sign is refused too, as the target is unsigned, and a number beyond 64 bits sets ec.
      if (ec != std::errc() || end != v.data() + v.size()) return fail("--seed needs a whole number, not " + v);
      config.seed = seed;
    } else if (arg == "--device") {
      if (!value(&v)) return fail("--device needs KEY=VALUE");
      auto eq = v.find('=');
      // Splits at the first equals sign, so a=b=c gives key a and value b=c. The key may not be
      // empty but the value may, and a later value for the same key replaces the earlier one. Key
      // names are not checked here.
      if (eq == std::string::npos || eq == 0) return fail("--device needs KEY=VALUE, not " + v);
      config.device[v.substr(0, eq)] = v.substr(eq + 1);
    } else {
      return fail("unknown option: " + arg);
    }
  }
  // Done after the loop so that --docs counts wherever it stands. A variable that is set but empty
  // is treated as unset, which keeps the folder from becoming "/velmidash" at the root.
  if (config.docsDir.empty()) {
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (xdg && *xdg) {
      config.docsDir = std::string(xdg) + "/velmidash";
    } else if (home && *home) {
      config.docsDir = std::string(home) + "/.local/share/velmidash";
    } else {
      return fail("no documents folder: set --docs, XDG_DATA_HOME or HOME");
    }
  }
  return result;
}

}  // namespace engine
