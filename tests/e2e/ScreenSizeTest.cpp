// The device's screen and the content area, through the real executable, headless: the model
// chooses the content area, a named screen gives the picture its pixels (the content stretched to
// fill them, landscape whichever way the size is written), and without one the picture has the
// content's size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

/// A PNG's width and height, from its header.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto number = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {number(16), number(20)};
}

}  // namespace

TEST(ScreenSize, TheModelChoosesTheContentAndANamedScreenThePicturesPixels) {
  struct Case {
    const char* args;
    int contentWidth, contentHeight;
    int pixelWidth, pixelHeight;
  };
  const Case cases[] = {
      {"", 960, 640, 960, 640},
      {"--device screen=1280x800", 960, 640, 1280, 800},
      {"--device screen=800x1280", 960, 640, 1280, 800},
      {"--device model=iPhone --device screen=640x1136", 1136, 640, 1136, 640},
      {"--device model=iPhone --device screen=640x960", 960, 640, 960, 640},
      {"--device model=iPad", 1024, 768, 1024, 768},
      {"--device model=iPad --device screen=2048x1536", 1024, 768, 2048, 1536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testsupport::TempFolder dir;
    const std::string shot = dir / "shot.png", dump = dir / "dump.json";
    const auto run =
        testsupport::runGame(dir / "docs", "wait 500\nscreenshot " + shot + "\ndump " + dump + "\nquit\n", c.args);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(pngSize(shot), std::make_pair(c.pixelWidth, c.pixelHeight));
    // The splash lies at the content's centre.
    const auto splash = testsupport::centreOf(testsupport::readDump(dump), "Player/welcome_bg.png");
    ASSERT_TRUE(splash);
    EXPECT_EQ(*splash, std::make_pair(c.contentWidth / 2.0, c.contentHeight / 2.0));
  }
}
