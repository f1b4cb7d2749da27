// The run scene's set-up, its flight and its life cycle on a headless engine.
#include <gtest/gtest.h>

#include "game/run/Dash.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/Steering.hpp"
#include "game/shell/SceneLoading.hpp"
#include "tests/game/run/RunHarness.hpp"

using testsupport::RunHarness;

TEST(SceneGame, CreatesAFreshRunWithItsHudAndFliesForward) {
  RunHarness h;
  h.r->gameInformation.textTenths = 55;  // left over from a previous run
  // Marks the tutorial as done. It must be set before start(), because the run decides on the
  // tutorial while it is being made.
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  auto& s = h.state();
  const auto& info = h.r->gameInformation;
  EXPECT_EQ(info.textTenths, 0);
  EXPECT_EQ(info.power, (*h.r->Fingure)["firstplayer"]["life"].asInt());
  // The run starts with full ammunition: the capacity comes from the character, and the row below
  // gets one icon per unit.
  EXPECT_EQ(info.magic, h.r->playerType.recover_adv);
  EXPECT_EQ(s.ammoIcons.size(), static_cast<size_t>(h.r->playerType.recover_adv));
  EXPECT_EQ(s.mode, game::run::RunMode::Normal);
  ASSERT_TRUE(s.camera);
  EXPECT_TRUE(s.camera->getLayer("collision"));
  EXPECT_TRUE(s.camera->getLayer("smoke"));
  EXPECT_EQ(s.coinBoard->shown(), 0);
  EXPECT_EQ(s.meterBoard->shown(), 0);
  EXPECT_DOUBLE_EQ(s.spawnLineX, 1398);
  // 96 is the aircraft's start x, so the despawn line lies two and a half widths of the 960 screen
  // behind it, at -2304.
  EXPECT_DOUBLE_EQ(s.despawnLineX, 96 - 2.5 * 960);
  // The first steering event points at the band's middle: the aircraft climbs towards 320.
  EXPECT_LT(h.aircraft().rotation, 0);
  EXPECT_DOUBLE_EQ(s.steerTarget.y, 320);

  const double startX = h.aircraft().x;
  h.ms(2000);
  EXPECT_GT(h.aircraft().x, startX + 100);
  EXPECT_GT(info.runAll, 0);
  // The board has to show the same frame's count; one updated a frame late could lag behind
  // runAll.
  EXPECT_EQ(s.meterBoard->shown(), info.runAll);
  // nextDifficulty gives 10 at 0 m and rises from there, so 10 is the floor of any run.
  EXPECT_GE(s.difficulty, 10);
  EXPECT_GT(s.speed, 0);
  (void)scene;
}

TEST(SceneGame, ShootingFiresPairsEvery200MsWhileHeldAndTheIconsFollowTheAmmunition) {
  RunHarness h;
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  auto& info = h.r->gameInformation;
  // Spent icons are hidden and stay in the row, so counting visible ones is what follows the
  // ammunition; the row's size would not change.
  auto visibleIcons = [&] {
    int n = 0;
    for (auto& icon : h.state().ammoIcons) n += icon->isVisible ? 1 : 0;
    return n;
  };
  auto bullets = [&] {
    int n = 0;
    for (auto& child : h.state().grpCollsion->children()) n += h.state().objects.idOf(child->handle()) == "bullet";
    return n;
  };
  // All the counts below build on these 20 units, so a change to the character's capacity stops
  // the test here instead of in a later sum.
  ASSERT_EQ(info.magic, 20);
  // The first pair leaves on the press itself, without waiting for the 200 ms timer. A pair costs
  // one unit, hence 19 left with two bullets in the air.
  scene.shootEvent(true);
  EXPECT_EQ(info.magic, 19);
  EXPECT_EQ(bullets(), 2);
  EXPECT_EQ(visibleIcons(), 19);
  h.ms(1010);  // five more pairs at 200, 400, 600, 800 and 1000 ms
  EXPECT_EQ(info.magic, 14);
  EXPECT_EQ(visibleIcons(), 14);
  scene.shootEvent(false);
  h.ms(1000);
  EXPECT_EQ(info.magic, 14);
  EXPECT_EQ(bullets(), 0);  // each lives 850 ms

  // Holding on past the last shot keeps the auto-fire ticking; an ammunition pack restarts it.
  info.magic = 1;
  scene.addShoot();
  scene.shootEvent(true);
  // The one unit goes on the press, and the ticks at 200 and 400 ms find nothing to fire. isMagic
  // stays set because the button is still held, which lets the refill below resume without a new
  // press.
  h.ms(500);
  EXPECT_EQ(info.magic, 0);
  EXPECT_TRUE(h.state().player.isMagic);
  info.magic += 5;
  scene.addShoot();
  // 0 + 5 units, and 210 ms has room for exactly one tick, so 4 remain.
  h.ms(210);
  EXPECT_EQ(info.magic, 4);
  // A second press while it runs, or a press without a whole unit, fires nothing.
  scene.shootEvent(true);
  EXPECT_EQ(info.magic, 4);
  scene.shootEvent(false);
  info.magic = 0.5;
  // A pair needs a whole unit. With 0.5 the press must not even set isMagic, and the fraction is
  // kept.
  scene.shootEvent(true);
  EXPECT_FALSE(h.state().player.isMagic);
  EXPECT_EQ(info.magic, 0.5);
}

TEST(SceneGame, AFractionalCapacityGivesOneIconPerWholeUnit) {
  RunHarness h;
  h.data().set("isHelp", 1);
  (*h.r->Fingure)["firstplayer"].set("recover_adv", 12.5);
  // The table was changed before start(), since the run takes its capacity while it is being made.
  // The half unit stays in magic but gets no icon, as it cannot be fired.
  h.start();
  EXPECT_EQ(h.r->gameInformation.magic, 12.5);
  EXPECT_EQ(h.state().ammoIcons.size(), 12u);
}

TEST(SceneGame, CoinBoardsShowWholeCoinsAndSilverExactly) {
  RunHarness h;
  h.data().set("isHelp", 1);
  h.start();
  auto& info = h.r->gameInformation;
  // Ten silver pieces make exactly one coin (each counted 0.1 × the multiplier 2 here).
  for (int i = 0; i < 5; ++i) info.addTenths(game::run::tenthsOf(0.1 * 2));
  // The boards redraw on this event, not when the amount changes. Five pieces of 0.2 are 2 tenths
  // each, 10 in all, so one coin and no silver. Counting whole tenths keeps the sum exact where
  // repeated adding of 0.2 as a double could drift.
  h.engine->events().dispatch("coinselect");
  EXPECT_EQ(h.state().coinBoard->shown(), 1);
  EXPECT_EQ(h.state().silverBoard->shown(), 0);
  EXPECT_EQ(info.textNum(), 1.0);
  info.textTenths = 12;
  h.engine->events().dispatch("coinselect");
  EXPECT_EQ(h.state().coinBoard->shown(), 1);
  // 12 tenths split into one whole coin and a rest of 2 silver.
  EXPECT_EQ(h.state().silverBoard->shown(), 2);
}

TEST(SceneGame, AnOverlayHoldsTheWorldAndTheManagedTimers) {
  RunHarness h;
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  h.ms(500);
  int ticks = 0;
  // A managed timer of the test's own stands for the run's timers: it must stop and go on together
  // with the world.
  h.engine->managed().timer(
      100, [&](engine::TimerHandle, int) { ++ticks; }, 0);
  h.r->s->pause();
  h.frames(1);
  EXPECT_EQ(h.engine->scenes().overlayName(), "ScenePause");
  // Read only after the frame that brings up the overlay, because the aircraft may still move
  // during that frame.
  const double x = h.aircraft().x;
  const int held = ticks;
  h.ms(1000);
  EXPECT_DOUBLE_EQ(h.aircraft().x, x);
  EXPECT_EQ(ticks, held);
  // The loop keeps running but counts nothing new.
  EXPECT_EQ(h.state().meterBoard->shown(), h.r->gameInformation.runAll);
  h.r->s->continue_();
  h.ms(500);
  EXPECT_GT(h.aircraft().x, x);
  EXPECT_GT(ticks, held);
  (void)scene;
}

TEST(SceneGame, APendingHandOffStopsPauseAndShootingAndLeavingCancelsIt) {
  RunHarness h;
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  int handedOver = 0;
  scene.handOffLater(1000, [&] { ++handedOver; });
  // While a hand-off is pending the run is as good as over: a pause or a shot now would interfere
  // with a scene change already decided, so both inputs are ignored.
  h.tapOn(h.state().pauseButton);
  EXPECT_EQ(h.engine->scenes().overlayName(), "");
  const double magic = h.r->gameInformation.magic;
  scene.shootEvent(true);
  EXPECT_EQ(h.r->gameInformation.magic, magic);
  // The player leaves before the hand-off comes: it never comes.
  h.engine->scenes().gotoScene("SceneWelcome");
  // Twice the delay, so a hand-off that outlived its scene would have come by now.
  h.ms(2000);
  EXPECT_EQ(handedOver, 0);
  EXPECT_EQ(h.engine->scenes().currentName(), "SceneWelcome");

  // Without leaving it comes once, 1000 ms later.
  h.start();
  // Goes through h.scene, because start() made a new run and the reference above belongs to the
  // one that was left.
  h.scene->handOffLater(1000, [&] { ++handedOver; });
  h.ms(900);
  EXPECT_EQ(handedOver, 0);
  h.ms(200);
  EXPECT_EQ(handedOver, 1);
}

TEST(SceneGame, ThePauseButtonOpensThePauseOverlay) {
  RunHarness h;
  h.data().set("isHelp", 1);
  h.start();
  h.tapOn(h.state().pauseButton);
  EXPECT_EQ(h.engine->scenes().overlayName(), "ScenePause");
}

TEST(SceneGame, ReviveHealsAndShieldsWithTheCharactersShieldTime) {
  RunHarness h;
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  int shieldEvents = 0;
  // The listener is added after the start, so the single event counted below can only come from
  // the revive.
  h.engine->events().add("shieldTime", [&] { ++shieldEvents; });
  scene.revive();
  EXPECT_TRUE(h.state().player.shield);
  // The character's shield time is in seconds, the player's timer in milliseconds.
  EXPECT_EQ(h.state().player.shieldTimer, h.r->playerType.shield * 1000);
  EXPECT_EQ(shieldEvents, 1);
  EXPECT_TRUE(h.r->grpPlayer->imgEffectShield()->isVisible);
}

TEST(SceneGame, ChallengeShowsItsTargetAndARaceItsHeadsWithoutPause) {
  {
    RunHarness h;
    engine::Value params = engine::Value::table();
    // The second entry is the target. Here it is a string and in other tests a number; the board
    // must show the same kind of value for both.
    params.set("odds", engine::Value::array({3, "1000"}));
    h.start(params);
    EXPECT_EQ(h.state().mode, game::run::RunMode::Challenge);
    ASSERT_TRUE(h.state().targetBoard);
    EXPECT_EQ(h.state().targetBoard->shown(), 1000);
    EXPECT_EQ(h.r->gameInformation.MultiplayerTime, 0);
  }
  RunHarness h;
  h.r->isMultiplayer = true;
  h.engine->runFrame(1000);  // the race clock starts at the run's creation, not at 0
  // The scene is registered anew so that nowGame is set before the run is created, as the
  // opponents are read at that point. h.scene keeps a plain pointer, while ownership goes to the
  // caller with the returned unique_ptr.
  h.engine->scenes().registerScene("SceneGame", [&h] {
    auto made = std::make_unique<game::run::SceneGame>(*h.r);
    // The last number is the time in seconds after which the opponent is out: Ann at once, Bo
    // after 1 s, Cy after 600 s.
    made->nowGame = [] { return std::vector<game::run::RaceOpponent>{{"Ann", 2, 0}, {"Bo", 10, 1}, {"Cy", 5, 600}}; };
    h.scene = made.get();
    return made;
  });
  h.start();
  auto& s = h.state();
  EXPECT_EQ(s.mode, game::run::RunMode::Race);
  EXPECT_FALSE(s.pauseButton->isVisible);
  EXPECT_FALSE(s.topHelp);  // no tutorial in a race
  EXPECT_EQ(s.grpMultiplayer->numChildren(), 3u);
  // The engine had already run to 1000 ms, so the race clock starts there, give or take one frame
  // of about 17 ms. Measured from 0, Bo's second would already be over at the start.
  EXPECT_NEAR(h.r->gameInformation.MultiplayerTime, 1000, 17);
  EXPECT_EQ(s.deadPlayer, 0);
  h.frames(1);
  EXPECT_EQ(s.deadPlayer, 1);  // a time of 0 is out on the run's first frame
  // 1100 ms passes Bo's 1 s but is nowhere near Cy's 600 s, so the count must stop at 2.
  h.ms(1100);
  EXPECT_EQ(s.deadPlayer, 2);
  EXPECT_TRUE(h.scene->opponents()[1].isdead);
  EXPECT_FALSE(h.scene->opponents()[2].isdead);
  // Two out of three: no banner yet.
  auto banner = [&] {
    for (auto& child : s.grpHud->children()) {
      if (child->name() == "youWin") return true;
    }
    return false;
  };
  EXPECT_FALSE(banner());
}

TEST(SceneGame, TheAllOutBannerComesWithTheThirdOpponentOut) {
  RunHarness h;
  h.r->isMultiplayer = true;
  h.engine->scenes().registerScene("SceneGame", [&h] {
    auto made = std::make_unique<game::run::SceneGame>(*h.r);
    made->nowGame = [] { return std::vector<game::run::RaceOpponent>{{"Ann", 1, 0}, {"Bo", 3, 0}, {"Cy", 4, 0.5}}; };
    h.scene = made.get();
    return made;
  });
  h.start();
  // The last of the three is out at 0.5 s, so 700 ms is enough for the banner to have been made.
  h.ms(700);
  EXPECT_EQ(h.state().deadPlayer, 3);
  engine::Node* banner = nullptr;
  for (auto& child : h.state().grpHud->children()) {
    if (child->name() == "youWin") banner = child.get();
  }
  // An assertion that stops the test, since the pointer is read from here on. The banner belongs
  // to the HUD group and must still be there when its alpha is read after the fade.
  ASSERT_TRUE(banner);
  h.ms(1000);
  EXPECT_NEAR(banner->alpha, 1, 0.05);
  // With the 1000 ms above this makes 4100 ms since the banner was found: by then it has faded in,
  // stood and faded out.
  h.ms(3100);
  EXPECT_NEAR(banner->alpha, 0, 0.05);
}

TEST(SceneGame, ARestartThroughTheLoadingSceneGivesAFreshNormalRun) {
  RunHarness h;
  h.data().set("isHelp", 1);
  // Uses the real loading scene, since the order in which it makes the new run and then shows it
  // is what this test is about.
  h.engine->scenes().registerScene("SceneLoading", [&h] { return std::make_unique<game::SceneLoading>(*h.r); });
  engine::Value params = engine::Value::table();
  // The first run is a challenge, so terms carried over by the restart would show up as Challenge
  // mode or a target board.
  params.set("odds", engine::Value::array({1, 500}));
  h.start(params);
  h.ms(1500);
  h.r->gameInformation.textTenths = 37;
  // The button is left held across the restart. The new run must not inherit it, which the checks
  // for isMagic and full ammunition below confirm.
  h.scene->shootEvent(true);
  h.r->s->gotoScene("SceneGame");  // what a restart does
  h.ms(300);
  // Asking for SceneGame leads through SceneLoading. The new run already exists behind it, so
  // h.state() below is the new run's although the loading scene is still the current one.
  EXPECT_EQ(h.engine->scenes().currentName(), "SceneLoading");
  EXPECT_EQ(h.state().mode, game::run::RunMode::Normal);  // made at 33 ms, without terms
  EXPECT_EQ(h.r->gameInformation.textTenths, 0);
  h.ms(300);
  EXPECT_EQ(h.engine->scenes().currentName(), "SceneGame");
  EXPECT_FALSE(h.state().targetBoard);
  EXPECT_FALSE(h.state().player.isMagic);
  EXPECT_EQ(h.r->gameInformation.magic, h.r->playerType.recover_adv);
  const double x = h.aircraft().x;
  h.ms(1000);
  EXPECT_GT(h.aircraft().x, x + 300);
  EXPECT_GT(h.r->gameInformation.runAll, 0);
}

TEST(SceneGame, TheTutorialHoldsTheMetresAndATallScreenPutsTheBandAtTheBottom) {
  // isHelp is left unset here, so the tutorial runs.
  RunHarness h(1024, 768);
  h.start();
  auto& s = h.state();
  EXPECT_TRUE(s.topHelp);
  EXPECT_TRUE(s.buttomHelp);
  h.ms(2000);
  // The aircraft does fly in these two seconds, but the offset cancels its x while a tutorial
  // target is outstanding.
  EXPECT_EQ(h.r->gameInformation.runAll, 0);
  // The band is 640 high, so a 768 screen leaves 768 - 640 = 128 units above it. The filler covers
  // those and the camera moves down by the same amount.
  EXPECT_DOUBLE_EQ(s.filler->contentBounds().bottom, 128);
  EXPECT_DOUBLE_EQ(s.camera->getPosition().y, 128);
  // 768 - 320 = 448, which is 128 + 320: the stick rests at the middle of the band, not of the
  // screen.
  EXPECT_DOUBLE_EQ(s.stickBase->y, 768 - 320);
}

TEST(SceneGame, TheSpaceKeyHoldsTheShootButtonWhileTheMouseSteers) {
  RunHarness h;
  h.data().set("isHelp", 1);
  h.start();
  auto& s = h.state();
  auto& info = h.r->gameInformation;
  h.engine->touchEvent(engine::TouchPhase::Began, 500, 100, 1);
  h.frames(1);
  // Taken as a copy for the check. On a 640 screen the band is not shifted, and 100 lies between
  // the limits 40 and 600, so the touch's y comes through unchanged.
  const engine::Point target = s.steerTarget;
  EXPECT_DOUBLE_EQ(target.y, 100);
  h.engine->keyEvent({"space", engine::KeyPhase::Down});
  EXPECT_TRUE(s.player.isMagic);
  EXPECT_EQ(info.magic, 19);
  h.engine->touchEvent(engine::TouchPhase::Moved, 520, 90, 1);
  // The press fired the first pair at once; 250 ms has room for one more tick at 200 ms, so 19
  // becomes 18.
  h.ms(250);
  EXPECT_DOUBLE_EQ(s.steerTarget.y, 90);  // the key's touch does not steer
  EXPECT_EQ(info.magic, 18);
  h.engine->keyEvent({"space", engine::KeyPhase::Up});
  EXPECT_FALSE(s.player.isMagic);
  // Under the modal pause overlay the key presses nothing.
  h.r->s->pause();
  h.frames(1);
  h.engine->keyEvent({"space", engine::KeyPhase::Down});
  EXPECT_FALSE(s.player.isMagic);
  h.engine->keyEvent({"space", engine::KeyPhase::Up});
}

// Character 10's flame is drawn at half size; every character's bullets still hit within half
// the content height of their picture.
TEST(SceneGame, EveryCharactersBulletsHitWithinHalfTheirContentHeight) {
  for (int character = 1; character <= 10; ++character) {
    RunHarness h;
    h.data().set("isHelp", 1);
    h.data().set("player", character);
    h.start();
    h.scene->shootEvent(true);
    // Made only to measure the picture's height before any scaling, in the same group and from the
    // same sheet as the bullets.
    auto unscaled =
        h.engine->display().newImage(*h.state().grpCollsion, h.r->ui_game, character == 10 ? "fire01" : "bullet");
    const double expected = unscaled->localBox().height() / 2;
    // Taken out again before the loop, so that only what the run itself put into the group is
    // walked.
    unscaled->removeSelf();
    int bullets = 0;
    for (auto& child : h.state().grpCollsion->children()) {
      if (h.state().objects.idOf(child->handle()) != "bullet") continue;
      ++bullets;
      EXPECT_DOUBLE_EQ(game::run::bulletRadius(*child), expected) << "character " << character;
      // Guards the equality above, which would also hold if both heights were 0.
      EXPECT_GT(expected, 0);
    }
    // Without this count the loop would pass unnoticed if it found no bullet at all.
    EXPECT_EQ(bullets, 2) << "character " << character;
  }
}

// Sent to the background during a run, the game comes back to its pause screen, which is up before
// the app sleeps. A race (its abandonment is the race module's), a run whose life is gone and a
// run already held by an overlay are left as they are.
TEST(SceneGame, ASuspendOpensThePauseScreenUnlessTheRunIsAlreadyHeldOrOver) {
  enum class Before { Playing, Race, ReviveOffer, ChallengeDeath, LeavingForTheMenu };
  struct Row {
    const char* name;
    Before before;
    const char* overlay;
  };
  const Row rows[] = {
      {"playing", Before::Playing, "ScenePause"},
      {"race", Before::Race, ""},
      {"revive offer", Before::ReviveOffer, "SceneRevivePopup"},
      {"challenge hand-off", Before::ChallengeDeath, ""},
      {"menu asked for", Before::LeavingForTheMenu, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunHarness h;
    h.data().set("isHelp", 1);
    // Set before start(), as the run chooses its mode when it is made.
    h.r->isMultiplayer = row.before == Before::Race;
    engine::Value params = engine::Value::table();
    if (row.before == Before::ChallengeDeath) params.set("odds", engine::Value::array({1, 500}));
    auto& scene = h.start(params);
    h.ms(500);
    if (row.before == Before::ReviveOffer) h.r->s->Revive();
    // 1000 is more than the life, so the player dies. In a challenge this leads to a delayed
    // hand-off and not to a revive offer, hence no overlay in that row.
    if (row.before == Before::ChallengeDeath) scene.changeLife(1000);
    h.frames(1);
    // Asked for after the frame, so the suspend arrives while the change to the menu has only been
    // requested. A pause screen opened now would end up over the menu.
    if (row.before == Before::LeavingForTheMenu) h.r->s->gotoSceneWelcome();
    const double x = h.aircraft().x;
    h.engine->systemEvent(engine::SystemEvent::Suspend);
    // Checked without running a frame, because after a suspend no further frame may come before
    // the app sleeps.
    EXPECT_EQ(h.engine->scenes().overlayName(), row.overlay);
    h.engine->systemEvent(engine::SystemEvent::Resume);
    // Resuming the app is not resuming the run: the pause screen keeps holding it, while the
    // hand-off and the change to the menu go on to their ends.
    h.ms(1200);
    if (row.before == Before::Playing) {
      EXPECT_DOUBLE_EQ(h.aircraft().x, x) << "held until the player resumes";
    } else if (row.before == Before::ChallengeDeath) {
      EXPECT_EQ(h.engine->scenes().currentName(), "SceneChallengeOver") << "the hand-off went on";
    } else if (row.before == Before::LeavingForTheMenu) {
      EXPECT_EQ(h.engine->scenes().currentName(), "SceneWelcome");
      EXPECT_EQ(h.engine->scenes().overlayName(), "");
    }
  }
}

// After a dash, which ignores the shoot button, the gun fires exactly while a touch is down on it:
// a release during the dash stops it, a press during the dash held past its end starts it.
TEST(SceneGame, AfterADashTheGunFollowsTheFingerOnTheShootButton) {
  enum Touch { HeldThrough, ReleasedDuring, PressedDuring };
  struct Row {
    const char* name;
    Touch touch;
    bool firesAfter;
  };
  const Row rows[] = {{"held through", HeldThrough, true},
                      {"released during", ReleasedDuring, false},
                      {"pressed during", PressedDuring, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunHarness h;
    h.data().set("isHelp", 1);
    h.data().set("coin", 10000);
    (*h.r->Fingure)["firstplayer"].set("recover_adv", 100);
    // The capacity was raised to 100 before the start. At one unit per 200 ms the roughly 7 s of
    // this test use fewer than 40, so an empty gun cannot pass for a stopped one.
    auto& scene = h.start();
    auto& s = h.state();
    const engine::Box shoot = s.shootButton->contentBounds();
    // Presses or lifts finger 2 at the button's middle and runs a frame so that the run handles it
    // before the next step.
    auto finger = [&](engine::TouchPhase phase) {
      h.engine->touchEvent(phase, shoot.centerX(), shoot.centerY(), 2);
      h.frames(1);
    };
    // In two of the rows the finger is down before the dash begins; only a press during the dash
    // waits until after takeDash.
    if (row.touch != PressedDuring) finger(engine::TouchPhase::Began);
    scene.world().dash().offerDash();
    scene.world().dash().takeDash(engine::TouchPhase::Began);
    ASSERT_TRUE(s.player.isFlying);
    h.ms(1000);
    if (row.touch == ReleasedDuring) finger(engine::TouchPhase::Ended);
    if (row.touch == PressedDuring) finger(engine::TouchPhase::Began);
    // 1000 + 5200 ms after the take the dash is over, which the next line makes sure of.
    h.ms(5200);
    ASSERT_FALSE(s.player.isFlying);
    // Read after the dash, so only shots fired since then count. The following second has room for
    // several pairs, and both the flag and the ammunition must agree with the row.
    const double magic = h.r->gameInformation.magic;
    h.ms(1000);
    EXPECT_EQ(s.player.isMagic, row.firesAfter);
    EXPECT_EQ(h.r->gameInformation.magic < magic, row.firesAfter) << "ammunition " << magic;
  }
}
