#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/native/ListWidget.hpp"
#include "engine/native/UrlOpener.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"

using namespace engine;

TEST(TextField, PhasesFromFocusTypingAndSubmit) {
  Engine engine{Config{}};
  std::vector<std::string> seen;
  TextFieldHandle name =
      engine.native().newTextField(TextFieldOptions{480, 300, 300, 50, "your name", "", 24, 5},
                                   [&](const UserInputEvent& e) { seen.push_back(e.phase + ":" + e.text); });
  EXPECT_FALSE(engine.native().typeText("nobody has focus"));
  engine.touchEvent(TouchPhase::Began, 480, 300);  // tapping the field gives it the keyboard
  engine.touchEvent(TouchPhase::Ended, 480, 300);
  EXPECT_EQ(engine.native().keyboardFocus(), name);
  engine.native().appendText("Al");
  engine.native().appendText("飞");
  engine.native().appendText("xyz");  // over the 5-character limit: refused
  engine.native().textBackspace();    // removes the whole wide character
  EXPECT_TRUE(engine.native().typeText("Bea"));
  EXPECT_TRUE(engine.native().submitText());
  EXPECT_FALSE(engine.native().submitText());
  EXPECT_EQ(seen, (std::vector<std::string>{"began:", "editing:Al", "editing:Al飞", "editing:Al", "editing:Bea",
                                            "submitted:Bea", "ended:Bea"}));
  EXPECT_EQ(engine.native().text(name), "Bea");
  engine.native().removeTextField(name);
  EXPECT_EQ(engine.native().text(name), "");
}

TEST(Alert, IsOpenUntilAnsweredOrCancelled) {
  Engine engine{Config{}};
  Native& native = engine.native();
  int pressed = 0;
  AlertHandle first = native.showAlert("A", "first", {"OK"}, [&](int index) { pressed = index; });
  AlertHandle second = native.showAlert("B", "second", {"Yes", "No"});
  EXPECT_TRUE(native.isOpen(first));
  EXPECT_TRUE(native.isOpen(second));
  EXPECT_TRUE(native.pressAlertButton("No"));  // the top one answers
  EXPECT_FALSE(native.isOpen(second));
  native.cancelAlert(first);
  EXPECT_FALSE(native.isOpen(first));
  EXPECT_EQ(pressed, 0) << "a cancelled alert does not call back";
  EXPECT_FALSE(native.isOpen(AlertHandle{}));
}

TEST(ListWidget, BuildsOnlyTheRowsInViewAndTellsTouchesFromDrags) {
  Engine engine{Config{}};
  std::vector<int> rendered, touched;
  ListWidgetOptions options;
  options.x = 200;
  options.y = 200;
  options.width = 300;
  options.height = 200;  // rows of 50: four and a bit in view
  options.rowHeight = 50;
  options.rowCount = 100;
  options.onRowRender = [&](Group& row, int index) {
    rendered.push_back(index);
    engine.display().newRect(row, 150, 25, 300, 48);
  };
  options.onRowTouch = [&](int index) { touched.push_back(index); };
  ListWidget list(engine, engine.display().layer(Layer::Scene), options);
  EXPECT_EQ(list.builtRows(), 5u);
  // A drag of 120 up scrolls; no row counts as touched.
  engine.touchEvent(TouchPhase::Began, 200, 250);
  engine.touchEvent(TouchPhase::Moved, 200, 130);
  engine.touchEvent(TouchPhase::Ended, 200, 130);
  EXPECT_EQ(list.scrollY(), 120);
  EXPECT_TRUE(touched.empty());
  EXPECT_LE(list.builtRows(), 6u);
  // A touch without a drag: the row under it (top of the list is y 100; scroll 120).
  engine.touchEvent(TouchPhase::Began, 200, 110);
  engine.touchEvent(TouchPhase::Ended, 202, 112);
  EXPECT_EQ(touched, (std::vector<int>{2}));
  list.scrollToIndex(1000);
  EXPECT_EQ(list.scrollY(), 100 * 50 - 200) << "clamped at the end";
  EXPECT_EQ(rendered.back(), 99);
  auto view = list.view();
  {
    ListWidget gone(engine, engine.display().layer(Layer::Scene), options);
    view = gone.view();
  }
  EXPECT_FALSE(view.alive()) << "the widget takes its view with it";
}

TEST(ListWidget, RowsOfTheirOwnHeights) {
  Engine engine{Config{}};
  std::vector<int> touched;
  ListWidgetOptions options;
  options.x = 200;
  options.y = 200;
  options.width = 300;
  options.height = 200;  // the list's top is at y 100
  options.rowCount = 4;
  options.rowHeightOf = [](int index) { return index % 2 ? 150.0 : 100.0; };
  options.onRowTouch = [&](int index) { touched.push_back(index); };
  ListWidget list(engine, engine.display().layer(Layer::Scene), options);
  EXPECT_EQ(list.rowTop(1), 100);
  EXPECT_EQ(list.rowTop(3), 350);
  EXPECT_EQ(list.builtRows(), 2u) << "rows 0 and 1 are in view";
  EXPECT_EQ(list.row(1)->y, 100);
  engine.touchEvent(TouchPhase::Began, 200, 290);  // 190 into the list: row 1
  engine.touchEvent(TouchPhase::Ended, 200, 290);
  list.scrollToIndex(3);
  EXPECT_EQ(list.scrollY(), 500 - 200) << "clamped at the end of the rows' heights";
  EXPECT_TRUE(list.row(3).alive());
  EXPECT_FALSE(list.row(0).alive());
  engine.touchEvent(TouchPhase::Began, 200, 160);  // 360 into the rows: row 3
  engine.touchEvent(TouchPhase::Ended, 200, 160);
  EXPECT_EQ(touched, (std::vector<int>{1, 3}));
}

TEST(OpenUrl, DropsTheUserPartBeforeOpeningOrLogging) {
  EXPECT_EQ(withoutUserInfo("https://ann:secret@example.com/a?b=c"), "https://example.com/a?b=c");
  EXPECT_EQ(withoutUserInfo("http://ann@example.com"), "http://example.com");
  EXPECT_EQ(withoutUserInfo("https://a:b@c@example.com:8080/x"), "https://example.com:8080/x");
  EXPECT_EQ(withoutUserInfo("https://example.com/path@not-a-user"), "https://example.com/path@not-a-user");
  EXPECT_EQ(withoutUserInfo("https://example.com?mail=a@b"), "https://example.com?mail=a@b");

  Engine engine{Config{}};
  std::vector<std::string> log, opened;
  engine.log().setEcho(false);
  engine.log().addSink([&](std::string_view line) { log.emplace_back(line); });
  engine.native().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(engine.native().openUrl("https://ann:secret@example.com/page"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/page"});
  for (const auto& line : log) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(OpenUrl, StartsTheOpenerWithAnArgumentListNotAShell) {
  testsupport::TempFolder dir;
  const std::string seen = dir / "seen.txt";
  const std::string marker = dir / "ran-in-a-shell";
  {
    std::ofstream opener(dir / "fake-opener");
    // Written aside and renamed, so the file is whole once it is there to be seen.
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen << ".part' && mv '" << seen << ".part' '" << seen
           << "'\n";
  }
  std::filesystem::permissions(dir / "fake-opener", std::filesystem::perms::owner_all);
  // Characters a shell would act on reach the program as they are, in one argument.
  const std::string url = "https://example.com/a;touch${IFS}" + marker + "&b=$(touch${IFS}" + marker + ")|c";
  std::string why;
  ASSERT_TRUE(spawnUrlOpener(url, dir / "fake-opener", &why)) << why;
  ASSERT_TRUE(testsupport::sleepUntil([&] { return std::filesystem::exists(seen); })) << "the opener ran";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a shell would run what follows the ";" next
  std::ifstream in(seen);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(spawnUrlOpener(url, dir / "no-such-opener", &why));
}
