/*
 * Pins down the contact rules as tables of ids and expected outcomes, without building a world.
 * For the aircraft, each row's cells are short word lists that reaction() turns into an
 * AircraftReaction, which is compared with what aircraftContact() returns for the same id, shield
 * and hit window. Bullets are compared directly with BulletReaction values, and the delay mine's
 * blast is probed around the edge of its ring. words() goes the other way, from a reaction back to
 * text, and serves only the failure message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/run/CollisionRules.hpp"

using namespace game::run;

namespace {

// A reaction written as words, so that the table below reads like the rule book.
AircraftReaction reaction(const std::string& words) {
  // An empty string never enters the loop, so "" in the table stands for a default reaction. Word
  // order does not matter because each flag has its own field, but all the pick-up words share one
  // field, so the last of several would win.
  AircraftReaction r;
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    // The chain ends in ADD_FAILURE, so a misspelt word in the table fails the test instead of
    // silently expecting less. That failure is not fatal, and the remaining words are still read.
    if (w == "damage")
      r.damage = true;
    else if (w == "explode")
      r.explode = true;
    else if (w == "hide")
      r.hide = true;
    else if (w == "spend")
      r.spend = true;
    else if (w == "kill")
      r.kill = true;
    else if (w == "destroy")
      r.destroyBlade = true;
    else if (w == "boom")
      r.markBoom = true;
    else if (w == "fuse")
      r.startFuse = true;
    else if (w == "bump")
      r.wallBump = true;
    else if (w == "remove")
      r.remove = true;
    else if (w == "bossLine")
      r.bossLine = true;
    else if (w == "ammo")
      r.pickup = Pickup::Ammo;
    else if (w == "speedUp")
      r.pickup = Pickup::SpeedUp;
    else if (w == "shield")
      r.pickup = Pickup::Shield;
    else if (w == "double")
      r.pickup = Pickup::Double;
    else if (w == "magnet")
      r.pickup = Pickup::Magnet;
    else if (w == "coin")
      r.pickup = Pickup::Coin;
    else if (w == "target")
      r.pickup = Pickup::TutorialTarget;
    else
      ADD_FAILURE() << "unknown word " << w;
  }
  return r;
}

// Not an exact inverse of reaction(): any kind of pick-up prints as "pickup" and a default
// reaction as "nothing". Two reactions that differ only in the kind of pick-up therefore look
// alike in the message, though the comparison still tells them apart.
std::string words(const AircraftReaction& r) {
  std::string out;
  auto add = [&](bool on, const char* w) {
    // The space goes in front of each word but the first, so damage and spend together give
    // "damage spend".
    if (on) out += std::string(out.empty() ? "" : " ") + w;
  };
  add(r.damage, "damage");
  add(r.explode, "explode");
  add(r.hide, "hide");
  add(r.spend, "spend");
  add(r.kill, "kill");
  add(r.destroyBlade, "destroy");
  add(r.markBoom, "boom");
  add(r.startFuse, "fuse");
  add(r.wallBump, "bump");
  add(r.remove, "remove");
  add(r.bossLine, "bossLine");
  add(r.pickup != Pickup::None, "pickup");
  return out.empty() ? "nothing" : out;
}

// One row of the aircraft's table, filled by position, so reordering these fields would silently
// swap the expectations.
struct AircraftCase {
  const char* id;
  // Hit window closed: shielded, bare. Hit window open: shielded, bare.
  const char* shieldedClosed;
  const char* bareClosed;
  const char* shieldedOpen;
  const char* bareOpen;
};

}  // namespace

// A mine shows the pattern of the four cells: a shield turns the hit into a kill, a bare aircraft
// takes damage, and with the hit window open nothing happens, not even a spend, so the mine stays
// live for a later contact.
TEST(CollisionRules, TheAircraftsContactsByIdShieldAndHitWindow) {
  const AircraftCase cases[] = {
      {"propeller1", "destroy", "damage spend boom", "", ""},
      {"propeller2", "destroy", "damage spend boom", "", ""},
      {"propeller3", "destroy", "damage spend boom", "", ""},
      {"mine", "explode hide spend kill", "explode hide spend damage", "", ""},
      {"torpedo", "explode hide spend kill", "explode hide spend damage", "", ""},
      {"bigfish", "explode hide spend kill", "explode hide spend damage", "", ""},
      {"depthbomb", "explode hide spend kill", "explode hide spend damage", "", ""},
      {"verticalsensor", "destroy", "damage spend", "", ""},
      // A tower is spent by every touch, inside the hit window too, without damage or kill.
      {"land", "explode hide kill spend", "damage spend", "spend", "spend"},
      {"fire", "spend", "spend damage", "spend", "spend"},
      // Boss 3's beam hurts on every new contact and is never spent.
      {"fffff", "", "damage", "", ""},
      {"enemybullet", "spend remove", "spend remove damage", "spend remove", "spend remove"},
      {"delaymine", "fuse spend", "fuse spend", "fuse spend", "fuse spend"},
      {"wall", "bump", "bump damage", "bump", "bump"},
      {"bossLine", "bossLine", "bossLine", "bossLine", "bossLine"},
      {"recover", "ammo spend", "ammo spend", "ammo spend", "ammo spend"},
      {"showTime", "speedUp spend", "speedUp spend", "speedUp spend", "speedUp spend"},
      {"invincible", "shield spend", "shield spend", "shield spend", "shield spend"},
      {"double", "double spend", "double spend", "double spend", "double spend"},
      {"magnet", "magnet spend", "magnet spend", "magnet spend", "magnet spend"},
      {"coin", "coin spend", "coin spend", "coin spend", "coin spend"},
      {"topCoins", "target spend", "target spend", "target spend", "target spend"},
      {"buttomCoins", "target spend", "target spend", "target spend", "target spend"},
      // Kinds the rules do not know, and the torpedo warning's trigger: nothing at all.
      {"warning", "", "", "", ""},
      {"randomCoin", "", "", "", ""},
      {"line", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const AircraftCase& c : cases) {
    const struct {
      bool shielded;
      bool open;
      // The two flags of each variant must match the field it is paired with: {true, false} is
      // shielded with the window closed, {false, true} is bare with it open.
      const char* expected;
    } variants[] = {{true, false, c.shieldedClosed},
                    {false, false, c.bareClosed},
                    {true, true, c.shieldedOpen},
                    {false, true, c.bareOpen}};
    for (const auto& v : variants) {
      const AircraftReaction got = aircraftContact(c.id, v.shielded, v.open);
      // EXPECT rather than ASSERT, so one run lists all the rows and variants that differ.
      EXPECT_EQ(got, reaction(v.expected))
          << c.id << (v.shielded ? " shielded" : " bare") << (v.open ? ", hit window open" : ", hit window closed")
          << ": got " << words(got);
    }
  }
}

TEST(CollisionRules, BulletsByIdAndTheBlastOfADelayMine) {
  struct Case {
    const char* id;
    BulletReaction expected;
  };
  // Flags left out keep their defaults, so each expectation also says what must not happen: a
  // blade is destroyed without a kill flag. Designated initializers must follow the order in which
  // BulletReaction declares its fields, so reordering those breaks the build here.
  const BulletReaction blade{.destroyBlade = true, .spend = true, .removeBullet = true};
  const BulletReaction blast{.explode = true, .hide = true, .spend = true, .kill = true, .removeBullet = true};
  const Case cases[] = {
      {"propeller1", blade},
      {"propeller2", blade},
      {"propeller3", blade},
      {"verticalsensor", blade},
      {"mine", blast},
      {"torpedo", blast},
      {"bigfish", blast},
      {"depthbomb", blast},
      {"land", blast},
      {"delaymine", {.spend = true, .kill = true, .delayBlast = true, .removeBullet = true}},
      {"wall", {.removeBullet = true}},
      {"boss", {.bossHit = true}},
      {"plane", {.planeHit = true}},
      // Everything else lets the bullet fly on: pick-ups, coins, shots, the beam.
      {"coin", {}},
      {"recover", {}},
      {"fire", {}},
      {"fffff", {}},
      {"enemybullet", {}},
      {"bossLine", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(bulletContact(c.id), c.expected) << c.id;

  // The blast ring of a delay mine: inside it (edge included) outside the hit window.
  EXPECT_EQ(delayBlastOutcome(false, 60, 60, false, false), BlastOutcome::Damage);
  // Well inside the ring, the fourth argument turns Damage into Kill, the same split a shield
  // makes in the aircraft's table.
  EXPECT_EQ(delayBlastOutcome(false, 10, 60, true, false), BlastOutcome::Kill);
  // Half a unit beyond the radius of 60 is already outside, while exactly 60 still counts as
  // inside.
  EXPECT_EQ(delayBlastOutcome(false, 60.5, 60, false, false), BlastOutcome::Nothing);
  EXPECT_EQ(delayBlastOutcome(false, 10, 60, false, true), BlastOutcome::Nothing);
  // Distance 0 is the deepest point of the ring, so the Nothing here can come only from the first
  // argument.
  EXPECT_EQ(delayBlastOutcome(true, 0, 60, false, false), BlastOutcome::Nothing);
}
