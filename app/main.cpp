#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("velmidash %s\n", VELMIDASH_VERSION);
      return 0;
    }
  }
  std::printf("velmidash %s: the engine is not built yet\n", VELMIDASH_VERSION);
  return 0;
}
