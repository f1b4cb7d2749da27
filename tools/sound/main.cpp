// soundgen: makes the game's sounds into the resource folder.
//   soundgen --out DIR NAME...   the named sounds ("music/sr001.mp3" ...)
//   soundgen --out DIR all       every sound
//   soundgen list                the names, one a line
#include "Recipes.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out;
  std::vector<std::string> names;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size())
      out = args[++i];
    else
      names.push_back(args[i]);
  }
  if (names.size() == 1 && names[0] == "list") {
    for (const auto& n : snd::soundNames()) std::printf("%s\n", n.c_str());
    return 0;
  }
  if (out.empty() || names.empty()) {
    std::fprintf(stderr, "usage: soundgen --out DIR (NAME... | all) | soundgen list\n");
    return 2;
  }
  if (names.size() == 1 && names[0] == "all") names = snd::soundNames();
  try {
    for (const auto& n : names) snd::buildSound(n, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
