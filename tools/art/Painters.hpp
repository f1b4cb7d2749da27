// Painters for every kind of picture the game shows. Each returns a Painter that fills the box
// it is given, so one design serves every size a sheet asks for.
#pragma once

#include "Paint.hpp"
#include "Sheet.hpp"

#include <string>
#include <vector>

namespace art {

// ---- menus and boards ----
enum class Icon {
  None,
  Play,
  Coin,
  Coins,
  Flag,
  Star,
  Figure,
  Gear,
  Globe,
  Music,
  Sound,
  Trophy,
  Podium,
  Plus,
  Check,
  Cross,
  Back,
  Restart,
  Home,
  Scroll,
  Hand,
  Lock,
  Crown,
  Percent,
  Bag,
  Heart,
  Share,
  Pause,
  Shoot,
  Wrench,
  Grid,
  Rocket
};

/// A button face of the given colour with an optional icon placed on its left (or centred).
Painter button(Colour body, Icon icon = Icon::None, bool iconCentred = false);
/// A button drawn as an arrow pointing left, for "back".
Painter backButton(Colour body);
/// A round icon button.
Painter roundButton(Colour body, Icon icon, bool crossedOut = false);
/// A plate (a flat box for a figure) with an icon at its left end.
Painter plate(Colour body, Icon icon);
/// A large panel (board, card, popup) with an optional header band.
// A header height of 0 takes the usual one (a sixth of the height, at most 70).
Painter board(Colour body, Colour header, bool withHeader, double headerHeight = 0);
/// A picture of an icon alone.
Painter iconOnly(Icon icon, Colour colour);
/// A label-less step button such as "+100" with a coin or flag.
Painter stepButton(const std::string& label, Icon icon, Colour body);
/// A rubber stamp with a mark (a tick, a cross) for outcomes.
Painter stamp(Icon mark, Colour colour);
/// Pictograms on a ribbon or alone, for banners and praise (no words: they read in any language).
Painter banner(const std::vector<Icon>& marks, Colour ribbon, bool withRibbon, Colour markColour = palette::white);
/// A stake card for the race room.
Painter stakeCard(Colour body, int coinsInStack, bool pressed);
/// One pip of a skill's level bar: part 0 left, 1 middle, 2 right.
Painter levelPip(int part, bool lit);
/// The progress bar parts: 0 background, 1 fill, 2 border.
Painter progressPart(int part);
/// A mission row background tinted for its slot; slot 0 is the completed overlay.
Painter missionRow(int slot);
/// A mission icon (1 to 11) and a skill icon (1 to 9).
Painter missionIcon(int id);
Painter skillIcon(int id);
/// A character portrait for the cards (1 to 10).
Painter portrait(int figure);
/// The tutorial on/off choices.
Painter tutorialChoice(bool on, bool selected);
/// The music and sound toggles.
Painter audioToggle(bool music, bool on);
/// The top bar.
Painter topBar();
/// The coin background of the top bar (coin and silver icons).
Painter moneyPlate();
/// The game's title lettering.
Painter titleLogo();
/// The price tag of a skill row.
Painter priceTag();
/// The character card background.
Painter cardBackground();
/// The countdown digit.
Painter countdownDigit(int digit);
/// The revive button.
Painter reviveButton();
/// A padlock.
Painter padlock();
/// A big pile of coins.
Painter coinPile(int coins);

// ---- the run's world ----
Painter goldCoin(int frame, int frames);
Painter silverCoin(int frame, int frames);
Painter explosion(int frame, int frames, bool big);
Painter flame(int frame, int frames);
Painter smokePuff(int variant, Colour colour);
Painter seaMine();
Painter fishMine(int frame, int frames, bool spotted);
Painter bigFish(int frame, int frames);
Painter propellerBlade(int kind, int frame);
Painter barrier(int frame, int frames);
Painter torpedo(int frame, int frames);
Painter depthBomb();
Painter delayMine(int stage);
Painter blastRing(bool front);
Painter tower(bool hanging);
Painter item(const std::string& kind);
Painter glow(Colour colour);
Painter warningSign(int frame);
Painter rain(int frame);
Painter lightning(int frame);
Painter tutorialTarget();
Painter targetGlow();
Painter steeringBase();
Painter steeringKnob();
Painter stickHint(int frame);
Painter pointingHand();
Painter tiltPrompt(bool up);
Painter controlHelp(bool tilt);
Painter dashOffer();
Painter pauseButton();
Painter shootButton(bool pressed);
Painter bullet();
Painter ammoIcon();
Painter hudIcon(const std::string& kind);
Painter fillerStrip();
Painter groundTile(int n);

// ---- walls and backgrounds ----
/// A wall (1 to 5): a rock mass whose outline follows the wall's physics shape.
Painter wall(int n);
Painter cloudBank();
Painter reef();
Painter island(int variant);
Painter farHill(int variant);
Painter speedStreak(double alpha);
Painter hazeCloud();
Painter cloud(double alpha);

// ---- the aircraft and its effects ----
/// Flight frame of character 1..10: `go` frames turn the propeller, `electric` frames flash.
Painter aircraft(int figure, int frame, bool electric);
/// A large picture of a character for showcase screens.
Painter aircraftShowcase(int figure);
Painter areaBurst(int frame);
Painter hitBurst(int frame);
Painter doubleBadge(int frame);
Painter electricShock(int frame);
Painter headstartFlame(int frame);
Painter magnetRing(int frame);
Painter ammoGlow(int frame);
Painter shieldBubble(int frame);
Painter speedupPicture();

// ---- bosses ----
Painter bossBody(int boss, int variant, bool hurt, bool silhouette);
Painter bossPart(const std::string& part, int frame);
Painter escortPlane(int frame);
Painter beam(int frame);
Painter charge(int frame);

// ---- digits ----
/// A digit picture for the run's boards: style 0 coins, 1 metres, 2 target.
Painter digit(int d, int style);
Painter targetLabel();

}  // namespace art
