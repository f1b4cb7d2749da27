/*
 * Builds the full list of texture sheets, each holding named frames with a pixel size and, for
 * most frames, a painter that draws the picture through cairo. One function per sheet fills in the
 * frame list, and sheets() gathers the results under short keys. No drawing happens here: painters
 * are stored as closures and run later, when a caller passes a cairo context and the box to fill.
 * So everything a painter needs has to be captured by value. The functions share no mutable state
 * and can run in any order, but several sheets repeat the same names and sizes, and those entries
 * have to be changed together.
 */
#include "Catalogue.hpp"

#include "Icons.hpp"
#include "Painters.hpp"

#include <cstdio>

namespace art {

using namespace palette;

namespace {

// The common case: a frame with its own picture. The painter is taken by value and moved into the
// frame, the alias stays empty and the last flag is false.
Frame F(const std::string& name, int w, int h, Painter p) { return Frame{name, w, h, std::move(p), "", false}; }
// A frame that has a name and size but a null painter. The true flag tells it apart from a Same()
// frame, whose painter is null as well, so test the flag or the alias before calling a painter.
Frame Empty(const std::string& name, int w, int h) { return Frame{name, w, h, nullptr, "", true}; }
// A frame that borrows the picture of another one, named by `as`, and so has no painter. The one
// use below gives both frames the same size, 311 by 79, and both sit on the same sheet.
Frame Same(const std::string& name, const std::string& as, int w, int h) {
  return Frame{name, w, h, nullptr, as, false};
}

// Pads to at least two digits, so 7 becomes "07" and 10 stays "10". Frame names depend on this
// padding, and some series below use bare numbers instead, so check the series before switching
// from one form to the other.
std::string two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
// The four-digit form, used for names such as "red0011" and "shell0001". The buffer holds seven
// characters plus the terminator, and snprintf cuts anything longer instead of overrunning it.
std::string four(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%04d", n);
  return b;
}

// Scales a painter drawn for a smaller box up to a larger one (sheets that hold the same art at
// another resolution).
Painter scaled(Painter p, double dw, double dh) {
  // The painter is always told that its box is dw by dh, and the cairo matrix stretches the result
  // to the real size. Line widths and fixed offsets inside the painter therefore grow with the
  // picture. With dw = 284 and a frame 568 wide the factor is 2. Each axis has its own factor, so
  // a frame of other proportions distorts the art, and neither dw nor dh may be zero. Copying p
  // into the closure lets it outlive this call.
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / dw, h / dh);
    p(cr, dw, dh);
    cairo_restore(cr);
  };
}

// Draws a painter inside a box shrunk by (dx, dy) on each side, leaving a transparent margin
// that trimming gives back to a crowded texture.
Painter inset(Painter p, double dx, double dy) {
  // Unlike scaled(), this hands the painter a smaller box and leaves the scale alone, so strokes
  // keep their width. A 365 by 119 frame with margins 14 and 10 gives the painter 337 by 99. The
  // frame has to be larger than twice the margin on each axis, or the painter receives a zero or
  // negative size. The save and restore pair keeps the shift from leaking into whatever is drawn
  // next.
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    p(cr, w - 2 * dx, h - 2 * dy);
    cairo_restore(cr);
  };
}

// The challenge's contract card (on Player/other and again on ui_image).
Painter contractCard() { return inset(board(cream, orange, true, 50), 2, 12); }

// The eleven bg1, bg2 and bg3 entries come back in bgGameSheet() at double size, with the same
// painters and base sizes. Change one of these sizes or painters and the table there needs the
// same change.
Sheet wallSheet() {
  Sheet s{"Player/wall.png", 2048, 2048, {}, {}, 2};
  auto& f = s.frames;
  f.push_back(F("bg1_01", 587, 71, cloudBank()));
  f.push_back(F("bg1_02", 478, 62, reef()));
  f.push_back(F("bg2_01", 295, 231, island(0)));
  f.push_back(F("bg2_02", 295, 186, island(1)));
  f.push_back(F("bg2_03", 636, 295, island(2)));
  f.push_back(F("bg2_04", 266, 171, island(3)));
  f.push_back(F("bg3_01", 376, 310, farHill(0)));
  f.push_back(F("bg3_02", 322, 263, farHill(1)));
  f.push_back(F("bg3_03", 319, 263, farHill(2)));
  f.push_back(F("bg3_04", 270, 222, farHill(3)));
  f.push_back(F("bg3_05", 196, 162, farHill(4)));
  // The last argument is true for these three bodies and false for every body on the boss sheet,
  // so the two sets are drawn differently even though they share bossBody(). Their sizes differ a
  // little too: boss 2 is 263 by 245 here and 270 by 252 there.
  f.push_back(F("bg_boss01", 240, 212, bossBody(1, 1, false, true)));
  f.push_back(F("bg_boss02", 263, 245, bossBody(2, 1, false, true)));
  f.push_back(F("bg_boss03", 163, 187, bossBody(3, 1, false, true)));
  // The second argument is the rank of the card: 1 here, with 2 and 3 used for btn_500 and
  // btn_2000 on ui_image. The "_1" name is the same card with the last flag set. All six cards are
  // 265 by 297, so they can replace one another in place.
  f.push_back(F("btn_100", 265, 297, stakeCard(green, 1, false)));
  f.push_back(F("btn_100_1", 265, 297, stakeCard(green, 1, true)));
  f.push_back(F("chooseARoom", 362, 58, banner({Icon::Coins, Icon::Figure, Icon::Coins}, blue, true, gold)));
  f.push_back(F("coin_bg", 344, 54, plate(skyDeep, Icon::Coin)));
  // The race heads are small enough that a three-digit coin count keeps clear of the third.
  f.push_back(F("head_bg", 60, 60, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 3);
    fillVertical(cr, 0, h, sky.shade(0.3), skyDeep, false);
  }));
  // Two strokes on the same circle make a gold ring with a dark rim. At radius 26 the ink covers
  // 23.25 to 28.75 and the gold, drawn second, covers 24.75 to 27.25, which leaves 1.5 units of
  // ink on either side. cairo_stroke() clears the path, so the circle has to be added again before
  // the second stroke.
  f.push_back(F("head_front", 60, 60, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 4);
    setColour(cr, ink);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    circle(cr, w / 2, h / 2, w / 2 - 4);
    setColour(cr, gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }));
  f.push_back(F("loading01_50%", 190, 206, [](cairo_t* cr, double w, double h) { propellerBlade(3, 2)(cr, w, h); }));
  // The medal fills the upper part and the banner the lower 36 percent. The circle ends at 0.68 of
  // the height and the banner starts at 0.64, so with h = 209 they overlap by about 8 units. The
  // banner is drawn last and hides the seam.
  f.push_back(F("lose", 236, 209, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h * 0.36, h * 0.32);
    fillStroke(cr, steel.shade(0.2), ink, 5);
    drawIcon(cr, Icon::Cross, w / 2, h * 0.36, h * 0.4, red);
    cairo_save(cr);
    // A banner painter draws from the origin, so the origin is moved down first and the banner is
    // given only the remaining height. 0.64 and 0.36 must add up to 1 for it to end at the frame's
    // bottom edge.
    cairo_translate(cr, 0, h * 0.64);
    banner({Icon::Cross}, red, true)(cr, w, h * 0.36);
    cairo_restore(cr);
  }));
  f.push_back(F("name_bg", 110, 29, [](cairo_t* cr, double w, double h) {
    // The radius is half of the inner height: for h = 29 the box is 27 high and the radius 13.5,
    // which makes both ends full half circles.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    fillStroke(cr, ink.withAlpha(0.7), white, 2);
  }));
  f.push_back(F("out", 120, 120, [](cairo_t* cr, double w, double h) {
    // laid over an opponent who is out of the race: a red cross in a ring
    circle(cr, w / 2, h / 2, w / 2 - 6);
    setColour(cr, white.withAlpha(0.6));
    // The preserving fill keeps the circle as the current path, so the red ring below can stroke
    // it without building it again. At radius 54 with a width of 9 the ring reaches 58.5, just
    // inside the 60 units available.
    cairo_fill_preserve(cr);
    setColour(cr, red);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    drawIcon(cr, Icon::Cross, w / 2, h / 2, h * 0.55, red);
  }));

  f.push_back(F("playerName_bg", 215, 55, [](cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    fillStroke(cr, skyDeep, ink, 4);
    roundedRect(cr, 20, 10, w - 40, h - 20, 8);
    setColour(cr, ink.withAlpha(0.3));
    cairo_fill(cr);
  }));
  // Three frames that light one, two and then three dots. The painter runs after the loop has
  // ended, so i is captured by value; a reference would dangle.
  for (int i = 1; i <= 3; ++i)
    f.push_back(F("ready_0" + std::to_string(i), 113, 73, [i](cairo_t* cr, double w, double h) {
      roundedRect(cr, 3, 3, w - 6, h - 6, 18);
      fillStroke(cr, steel.shade(0.35), ink, 4);
      // The dots sit at 0.28, 0.50 and 0.72 of the width, evenly spaced around the middle. For i =
      // 2 the dots k = 0 and k = 1 are yellow and k = 2 stays steel.
      for (int k = 0; k < 3; ++k) {
        circle(cr, w * (0.28 + 0.22 * k), h / 2, 9);
        fillStroke(cr, k < i ? yellow : steel, ink, 2.5);
      }
    }));
  f.push_back(F("ready_ok", 152, 73, [](cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    fillStroke(cr, green, ink, 4);
    drawIcon(cr, Icon::Check, w / 2, h / 2, h * 0.75, white);
  }));
  f.push_back(F("score_bg", 344, 54, plate(skyDeep, Icon::Star)));
  f.push_back(F("speed_01", 139, 6, speedStreak(0.8)));
  f.push_back(F("speed_02", 292, 183, hazeCloud()));
  f.push_back(F("speed_03", 95, 4, speedStreak(0.7)));
  f.push_back(F("speed_06", 68, 3, speedStreak(0.6)));
  // Numbers 1, 2, 4 and 5 are placed on this sheet; wall(3) is drawn on ui_game.
  f.push_back(F("wall1", 1003, 138, wall(1)));
  f.push_back(F("wall2", 877, 184, wall(2)));
  f.push_back(F("wall4", 326, 338, wall(4)));
  f.push_back(F("wall5", 606, 260, wall(5)));
  // Uses the same 0.64 and 0.36 split as the "lose" frame, with a trophy in place of the medal, so
  // a change to one layout usually calls for the same change to the other.
  f.push_back(F("win", 225, 190, [](cairo_t* cr, double w, double h) {
    drawIcon(cr, Icon::Trophy, w / 2, h * 0.36, h * 0.6, gold);
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.64);
    banner({Icon::Star, Icon::Star, Icon::Star}, green, true)(cr, w, h * 0.36);
    cairo_restore(cr);
  }));
  f.push_back(F("youWin", 352, 73, banner({Icon::Star, Icon::Trophy, Icon::Star}, orange, true, gold)));
  return s;
}

// Some names here, such as btn_menu, btn_playagain and gameover_btn_moregame, are also on ui_image
// with the same size and painter. Names are distinct only within a sheet, so an edit here does not
// reach the other copy.
Sheet otherSheet() {
  Sheet s{"Player/other.png", 1024, 1024, {}, {}, 1};
  auto& f = s.frames;
  f.push_back(F("back", 118, 75, backButton(blue)));
  f.push_back(F("btn_coins", 264, 112, [](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, orange);
    drawIcon(cr, Icon::Coins, w / 2, h * 0.3, h * 0.42, gold);
  }));
  f.push_back(F("btn_figure", 301, 84, button(blue, Icon::Figure)));
  f.push_back(F("btn_go", 149, 76, button(green)));
  f.push_back(F("btn_menu", 211, 70, button(blue)));
  f.push_back(F("btn_meters", 264, 112, [](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, teal);
    drawIcon(cr, Icon::Flag, w / 2, h * 0.3, h * 0.42, red);
  }));
  f.push_back(F("btn_mission", 78, 193, [](cairo_t* cr, double w, double h) {
    // The box starts at x = -20, which puts the left outline and nearly all of its 22-unit corners
    // outside the frame. The right edge ends at w - 2 = 76, so the result is a tab that seems to
    // come out of the screen's side.
    roundedRect(cr, -20, 2, w + 18, h - 4, 22);
    fillVertical(cr, 0, h, orange.shade(0.2), orange.shade(-0.15));
    // The stroke uses the path that fillVertical() has just filled, so that call has to leave the
    // path in place. The calls that pass false as the last argument have no stroke after them.
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The icon keeps to the top end so the tab's upright label fits between it and the arrow.
    drawIcon(cr, Icon::Scroll, w / 2, h * 0.13, w * 0.42, red);
    cairo_move_to(cr, w * 0.4, h * 0.82);
    cairo_line_to(cr, w * 0.65, h * 0.88);
    cairo_line_to(cr, w * 0.4, h * 0.94);
    cairo_close_path(cr);
    fillStroke(cr, white, ink, 2);
  }));
  // shared with "btn_restart", so it carries no icon that would fit only one of the two labels
  f.push_back(F("btn_pausemenu", 311, 79, button(blue)));
  f.push_back(F("btn_play", 301, 84, button(green, Icon::Play)));
  f.push_back(F("btn_playagain", 249, 70, button(green)));
  // Holds no painter and refers to "btn_pausemenu" by name, so renaming that frame means changing
  // this string as well.
  f.push_back(Same("btn_restart", "btn_pausemenu", 311, 79));
  f.push_back(F("btn_resume", 311, 79, button(green, Icon::Play)));
  f.push_back(F("btn_tasks", 211, 70, button(purple)));
  f.push_back(F("btn_welcome", 301, 83, button(orange, Icon::Grid)));
  f.push_back(F("buy", 130, 60, button(green)));
  // the contract card's header is low enough that its four plates stand inside its rim
  f.push_back(F("challagebg", 491, 381, contractCard()));
  f.push_back(F("challagefail", 365, 119, inset(stamp(Icon::Cross, red), 14, 10)));
  f.push_back(F("challageok", 365, 119, inset(stamp(Icon::Check, greenDark), 14, 10)));
  f.push_back(F("challengeCoins", 441, 46, inset(plate(skyDeep, Icon::Coin), 4, 2)));
  f.push_back(F("challengeGetCoins", 441, 82, inset(plate(greenDark, Icon::Bag), 4, 4)));
  f.push_back(F("challengeMeters", 441, 76, inset(plate(teal, Icon::Flag), 4, 4)));
  f.push_back(F("choosePlay", 174, 51, button(green, Icon::Play)));
  f.push_back(F("coin_bg2", 340, 51, plate(skyDeep, Icon::Coin)));
  f.push_back(F("gameover_btn_moregame", 249, 70, button(orange)));
  f.push_back(F("language", 72, 71, roundButton(teal, Icon::Globe)));
  f.push_back(F("meter_bg", 340, 51, plate(skyDeep, Icon::Flag)));
  f.push_back(F("ok", 178, 51, button(green, Icon::Check)));
  f.push_back(F("option", 311, 79, button(steel.shade(0.2), Icon::Gear)));
  f.push_back(F("peilv", 441, 46, inset(plate(purple, Icon::Percent), 4, 2)));
  f.push_back(F("score_bg2", 435, 404, [](cairo_t* cr, double w, double h) {
    // the results board: three stars crown it, above the rows the screen lays on it
    inset(board(Colour::hex(0x2a5d8f), blue, false), 12, 12)(cr, w, h);
    // i runs over -1, 0 and 1, which puts the stars 46 units apart around the centre. At w = 435
    // they stand at 171.5, 217.5 and 263.5. The test on i is true for the outer two, which are
    // smaller and 8 units lower than the middle one.
    for (int i = -1; i <= 1; ++i) {
      star(cr, w / 2 + i * 46, i ? 52 : 44, i ? 15 : 20, i ? 6.5 : 8.5, 5);
      fillStroke(cr, yellow, ink, 3);
    }
  }));
  f.push_back(F("score_heightscore", 343, 128, [](cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 22);
    fillVertical(cr, 0, h, yellow, orange);
    setColour(cr, ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 18, 18, w - 36, h - 36, 14);
    setColour(cr, ink.withAlpha(0.35));
    cairo_fill(cr);
  }));
  return s;
}

// Width and height are 0 here and on ui_game, while every other sheet states a real size. Code
// that reads a Sheet cannot take these two fields as the final texture size without allowing for
// zero.
Sheet uiImageSheet() {
  Sheet s{"Player/ui_image.png", 0, 0, {}, {}, 2};
  auto& f = s.frames;
  f.push_back(F("1000coins", 126, 52, stepButton("+1000", Icon::Coin, orange)));
  f.push_back(F("1000meters", 126, 52, stepButton("+1000", Icon::Flag, teal)));
  f.push_back(F("100coins", 126, 52, stepButton("+100", Icon::Coin, orange)));
  f.push_back(F("100meters", 126, 52, stepButton("+100", Icon::Flag, teal)));
  f.push_back(F("500coins", 126, 52, stepButton("+500", Icon::Coin, orange)));
  f.push_back(F("500meters", 126, 52, stepButton("+500", Icon::Flag, teal)));
  // Three layers of one progress bar, listed by name and not by part number: the background is
  // part 0, the fill 1 and the border 2. They share the size 300 by 34 so that they line up when
  // stacked.
  f.push_back(F("bar", 300, 34, progressPart(1)));
  f.push_back(F("bar_bg", 300, 34, progressPart(0)));
  f.push_back(F("bar_border", 300, 34, progressPart(2)));
  f.push_back(F("btn_2000", 265, 297, stakeCard(red, 3, false)));
  f.push_back(F("btn_2000_1", 265, 297, stakeCard(red, 3, true)));
  f.push_back(F("btn_500", 265, 297, stakeCard(blue, 2, false)));
  f.push_back(F("btn_500_1", 265, 297, stakeCard(blue, 2, true)));
  f.push_back(F("btn_engok", 220, 76, button(green, Icon::Check)));
  f.push_back(F("btn_gamecenter", 110, 110, roundButton(green, Icon::Podium)));
  f.push_back(F("btn_gamecenterIOS", 110, 110, roundButton(blue, Icon::Podium)));
  f.push_back(F("btn_menu", 211, 70, button(blue)));
  // Same name, size and tab shape as the frame on Player/other, but a different picture: the
  // scroll is larger, sits in the middle, and there is no arrow. The two are not interchangeable.
  f.push_back(F("btn_mission", 78, 193, [](cairo_t* cr, double w, double h) {
    roundedRect(cr, -20, 2, w + 18, h - 4, 22);
    fillVertical(cr, 0, h, orange.shade(0.2), orange.shade(-0.15));
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawIcon(cr, Icon::Scroll, w / 2, h / 2, w * 0.6, red);
  }));
  f.push_back(F("btn_moregame", 110, 110, roundButton(orange, Icon::Grid)));
  f.push_back(F("btn_music_off", 120, 120, audioToggle(true, false)));
  f.push_back(F("btn_music_on", 120, 120, audioToggle(true, true)));
  f.push_back(F("btn_ok", 178, 60, button(green, Icon::Check)));
  f.push_back(F("btn_option", 100, 100, roundButton(steel.shade(0.2), Icon::Gear)));
  f.push_back(F("btn_playagain", 249, 70, button(green)));
  f.push_back(F("btn_sound_off", 120, 120, audioToggle(false, false)));
  f.push_back(F("btn_sound_on", 120, 120, audioToggle(false, true)));
  // The wide side margins leave the painter a box of 48 by 72 inside a frame of 96 by 72, so the
  // pile takes up only the middle half of the width.
  f.push_back(F("buyMoney", 96, 72, inset(coinPile(3), 24, 0)));
  f.push_back(F("coinlable", 150, 44, priceTag()));
  // the contract card, the same picture as on Player/other
  f.push_back(F("challagebg", 491, 381, contractCard()));
  f.push_back(F("coinsbg", 430, 120, board(cream, orange, false)));
  f.push_back(F("crown", 90, 70, iconOnly(Icon::Crown, gold)));
  f.push_back(F("enoughno", 72, 72, roundButton(red, Icon::Cross)));
  f.push_back(F("gameover_btn_moregame", 249, 70, button(orange)));
  f.push_back(F("imgFace", 64, 64, roundButton(blue, Icon::Share)));
  // The first argument picks the left, middle or right piece, 0 to 2, and the "_1" names set the
  // flag. All six share one size, so a row can be put together from either state.
  f.push_back(F("left", 24, 32, levelPip(0, false)));
  f.push_back(F("left_1", 24, 32, levelPip(0, true)));
  f.push_back(F("lock", 60, 70, padlock()));
  f.push_back(F("metersbg", 430, 120, board(cream, teal, false)));
  f.push_back(F("mid", 24, 32, levelPip(1, false)));
  f.push_back(F("mid_1", 24, 32, levelPip(1, true)));
  // One painter covers five rows: 0 for the plain name, 1 to 3 for the numbered ones and 4 for
  // mission_facebook.
  f.push_back(F("mission_bg", 480, 92, missionRow(0)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("mission_bg" + std::to_string(i), 480, 92, missionRow(i)));
  f.push_back(F("mission_facebook", 480, 92, missionRow(4)));
  f.push_back(F("money", 300, 62, moneyPlate()));
  f.push_back(F("name", 600, 160, titleLogo()));
  f.push_back(F("nobuy", 130, 60, button(steel.shade(0.3))));
  f.push_back(F("option_back", 80, 80, roundButton(red, Icon::Back)));
  f.push_back(F("option_bg", 620, 420, board(cream, skyDeep, false)));
  f.push_back(F("player_bg", 320, 204, cardBackground()));
  f.push_back(F("popup_bg", 560, 330, board(cream, orange, false)));
  f.push_back(F("right", 24, 32, levelPip(2, false)));
  f.push_back(F("right_1", 24, 32, levelPip(2, true)));
  f.push_back(F("ship", 200, 56, button(red, Icon::Cross, true)));
  f.push_back(F("skill_big", 580, 240, board(Colour::hex(0xe8f4ff), skyDeep, false)));
  f.push_back(F("skill_empty", 580, 182, board(Colour::hex(0xe8f4ff), skyDeep, false)));
  f.push_back(F("top", 1136, 120, topBar()));
  // Here the "_1" suffix passes false, the reverse of the stake cards and level pips, where it
  // passes true. Keep that in mind when copying a line from one group to another.
  f.push_back(F("tutorial_1", 200, 84, tutorialChoice(true, true)));
  f.push_back(F("tutorial_1_1", 200, 84, tutorialChoice(true, false)));
  f.push_back(F("tutorial_2", 200, 84, tutorialChoice(false, true)));
  f.push_back(F("tutorial_2_1", 200, 84, tutorialChoice(false, false)));
  // These three series use bare numbers, so the tenth is "mission10" and the first "mission1",
  // with no leading zero. The upper bounds are also the highest indices given to each painter on
  // this sheet.
  for (int i = 1; i <= 11; ++i) f.push_back(F("mission" + std::to_string(i), 64, 64, missionIcon(i)));
  for (int i = 1; i <= 10; ++i) f.push_back(F("player" + std::to_string(i), 200, 150, portrait(i)));
  for (int i = 1; i <= 9; ++i) f.push_back(F("skill" + std::to_string(i), 90, 90, skillIcon(i)));
  return s;
}

// Flight frames of one character: "go" frames first, then the two shocked ones.
void flightFrames(std::vector<Frame>& f, int figure) {
  // The number of normal flight frames depends on the figure: 5 for figure 2, 1 for figure 5, 4
  // for figure 10 and 8 for the rest. Two shocked frames always follow, so figure 2 gets seven
  // frames and figure 1 gets ten.
  int go = figure == 2 ? 5 : figure == 5 ? 1 : figure == 10 ? 4 : 8;
  // Figure 10 needs its own prefix, because putting "player0" before the number would give
  // "player010_".
  std::string prefix = figure == 10 ? "player10_" : "player0" + std::to_string(figure) + "_";
  // Names count straight on while the painter's index starts again at the shocked frames. For
  // figure 2, where go = 5, frame player02_05 is aircraft(2, 5, false), player02_06 is aircraft(2,
  // 1, true) and player02_07 is aircraft(2, 2, true).
  for (int i = 1; i <= go + 2; ++i)
    f.push_back(F(prefix + two(i), 150, 90, aircraft(figure, i <= go ? i : i - go, i > go)));
}

Sheet uiGameSheet() {
  Sheet s{"Player/ui_game.png", 0, 0, {}, {}, 2};
  auto& f = s.frames;
  for (int i = 1; i <= 6; ++i) f.push_back(F("bigfish_" + two(i), 200, 120, bigFish(i, 6)));
  // The names boom_01 to boom_08 also exist on player_special, with another painter and a size of
  // 145 by 140, so a frame name alone does not identify a picture.
  for (int i = 1; i <= 9; ++i) f.push_back(F("boom_" + two(i), 150, 150, explosion(i, 9, true)));
  f.push_back(F("btn_pause", 84, 84, pauseButton()));
  f.push_back(F("btn_shoot", 150, 150, shootButton(false)));
  f.push_back(F("btn_shoot_1", 150, 150, shootButton(true)));
  f.push_back(F("bullet", 40, 16, bullet()));
  // The coin painters take a phase that starts at 0 while the names start at 1, so coin_01 is
  // phase 0 and coin_06 is phase 5 of 6. The silver coins follow the same rule; the fish and
  // torpedo loops pass i unchanged.
  for (int i = 1; i <= 6; ++i) f.push_back(F("coin_" + two(i), 40, 40, goldCoin(i - 1, 6)));
  f.push_back(F("contral_01", 56, 580, steeringBase()));
  // narrower than the stick base, so the knob stays whole at the screen's left edge
  f.push_back(F("contral_03", 50, 50, steeringKnob()));
  f.push_back(F("delaymine", 100, 100, delayMine(0)));
  // The numbered series begins at 03, and the name's number goes to the painter unchanged. The
  // frame without a number uses 0.
  for (int i = 3; i <= 8; ++i) f.push_back(F("delaymine_" + two(i), 100, 100, delayMine(i)));
  f.push_back(F("delaymineradius_01", 260, 260, blastRing(false)));
  f.push_back(F("delaymineradius_02", 260, 260, blastRing(true)));
  f.push_back(F("depthbomb", 64, 84, depthBomb()));
  f.push_back(F("double", 72, 72, item("double")));
  f.push_back(F("enjoy", 320, 110, banner({Icon::Heart, Icon::Figure, Icon::Heart}, orange, false, red)));
  for (int i = 1; i <= 5; ++i) f.push_back(F("fire" + two(i), 64, 48, flame(i, 5)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("fish02_" + two(i), 110, 84, fishMine(i, 8, true)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("fish_" + two(i), 110, 84, fishMine(i, 8, false)));
  f.push_back(F("game_bullet", 11, 24, ammoIcon()));
  f.push_back(F("game_coin", 48, 48, hudIcon("coin")));
  f.push_back(F("game_meter", 48, 48, hudIcon("meter")));
  f.push_back(F("game_silver", 48, 48, hudIcon("silver")));
  f.push_back(F("good", 320, 110, banner({Icon::Star, Icon::Check, Icon::Star}, green, false, green)));
  f.push_back(F("headstart", 200, 130, dashOffer()));
  f.push_back(F("help1", 378, 539, controlHelp(false)));
  f.push_back(F("help2", 378, 539, controlHelp(true)));
  f.push_back(F("help2_01", 260, 200, tiltPrompt(true)));
  f.push_back(F("help2_02", 260, 200, tiltPrompt(false)));
  f.push_back(F("helpHand", 90, 110, pointingHand()));
  for (int i = 1; i <= 4; ++i) f.push_back(F("help_" + two(i), 80, 170, stickHint(i)));
  f.push_back(F("help_ask", 176, 176, tutorialTarget()));
  f.push_back(F("help_askbg", 260, 260, targetGlow()));
  for (int i = 1; i <= 4; ++i)
    f.push_back(F("hurted_0" + std::to_string(i), 40, 40, smokePuff(i, Colour::hex(0x4a4f55, 0.85))));
  f.push_back(F("invincible", 72, 72, item("invincible")));
  f.push_back(F("ipad", 1136, 130, fillerStrip()));
  f.push_back(F("light", 150, 150, glow(yellow)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("lighting_" + two(i), 284, 192, lightning(i)));
  f.push_back(F("magnet", 72, 72, item("magnet")));
  f.push_back(F("mine", 90, 90, seaMine()));
  f.push_back(F("paota01", 110, 230, tower(false)));
  f.push_back(F("paota02", 110, 230, tower(true)));
  // Kinds 1 and 2 are tall, narrow frames and kind 3 is square. The kind goes to the painter
  // separately from the size, so both have to be changed together.
  for (int i = 1; i <= 3; ++i) f.push_back(F("propeller1_" + std::to_string(i), 50, 260, propellerBlade(1, i)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("propeller2_" + std::to_string(i), 50, 300, propellerBlade(2, i)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("propeller3_" + std::to_string(i), 300, 300, propellerBlade(3, i)));
  for (int i = 1; i <= 5; ++i) f.push_back(F("rain" + two(i), 284, 192, rain(i)));
  f.push_back(F("recover_adv", 72, 72, item("recover")));
  for (int i = 1; i <= 3; ++i) f.push_back(F("resume_" + std::to_string(i), 200, 200, countdownDigit(i)));
  f.push_back(F("saveme", 380, 210, reviveButton()));
  for (int i = 1; i <= 6; ++i) f.push_back(F("silver_" + two(i), 40, 40, silverCoin(i - 1, 6)));
  f.push_back(F("speedup", 72, 72, item("speedup")));
  for (int i = 1; i <= 3; ++i) f.push_back(F("torpedo_" + two(i), 150, 44, torpedo(i, 3)));
  // The offset of 10 gives this series the arguments 11 to 14, apart from the 1 to 4 used by the
  // hurted frames, so the two series never ask smokePuff() for the same index.
  for (int i = 1; i <= 4; ++i)
    f.push_back(F("torpedosmoke_0" + std::to_string(i), 40, 40, smokePuff(i + 10, Colour::hex(0xf2f6f8, 0.8))));
  // Three heights of one barrier: 400, 280 and 180 at the same width of 50. The painter gets the
  // same arguments each time and learns the height only from the box it is called with.
  for (int i = 1; i <= 8; ++i) f.push_back(F("verticalsensorbig" + std::to_string(i), 50, 400, barrier(i, 8)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("verticalsensormid" + std::to_string(i), 50, 280, barrier(i, 8)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("verticalsensorsmall" + std::to_string(i), 50, 180, barrier(i, 8)));
  f.push_back(F("wall3", 460, 170, wall(3)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("warning_" + two(i), 110, 100, warningSign(i)));
  // Adds the aircraft of figures 1 to 10 at the end of the list. With the counts in flightFrames()
  // that makes 86 frames.
  for (int figure = 1; figure <= 10; ++figure) flightFrames(f, figure);
  return s;
}

Sheet playerSpecialSheet() {
  Sheet s{"Player/player_special.png", 1024, 2048, {}, {}, 2};
  auto& f = s.frames;
  for (int i = 1; i <= 8; ++i) f.push_back(F("AOE" + two(i), 184, 184, areaBurst(i)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("boom_" + two(i), 145, 140, hitBurst(i)));
  // Ends the burst with a frame that has no picture, at the same size as the eight before it.
  // electric_04 and red0011 close their series in the same way, so each of the three has one more
  // name than it has painted frames.
  f.push_back(Empty("boom_09", 145, 140));
  for (int i = 1; i <= 10; ++i) f.push_back(F("double_" + two(i), 88, 88, doubleBadge(i)));
  for (int i = 1; i <= 3; ++i) f.push_back(F("electric_" + two(i), 146, 126, electricShock(i)));
  f.push_back(Empty("electric_04", 146, 126));
  for (int i = 1; i <= 3; ++i) f.push_back(F("headstart" + two(i), 637, 198, headstartFlame(i)));
  for (int i = 1; i <= 10; ++i) f.push_back(F("manget_" + two(i), 88, 88, magnetRing(i)));
  for (int i = 1; i <= 10; ++i) f.push_back(F("red" + four(i), 75, 106, ammoGlow(i)));
  f.push_back(Empty("red0011", 75, 106));
  for (int i = 1; i <= 5; ++i) f.push_back(F("shell" + four(i), 198, 297, shieldBubble(i)));
  f.push_back(F("speedup", 61, 46, speedupPicture()));
  return s;
}

// In the bossBody() calls the second argument picks the variant, and only boss 3 has a second one.
// The third argument is true for the hurt frames. A hurt frame has the same size as its normal
// body, so swapping one for the other does not move the boss.
Sheet bossSheet() {
  Sheet s{"Player/boss.png", 2048, 256, {}, {}, 1};
  auto& f = s.frames;
  for (int i = 1; i <= 8; ++i) f.push_back(F("boss1_" + std::to_string(i), 36, 147, bossPart("boss1", i)));
  f.push_back(F("boss1_bg", 240, 212, bossBody(1, 1, false, false)));
  f.push_back(F("boss1_hurt", 240, 212, bossBody(1, 1, true, false)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("boss2_" + std::to_string(i), 19, 81, bossPart("boss2", i)));
  f.push_back(F("boss2_bg", 270, 252, bossBody(2, 1, false, false)));
  f.push_back(F("boss2_hurt", 270, 252, bossBody(2, 1, true, false)));
  for (int i = 1; i <= 8; ++i) f.push_back(F("boss2_t" + std::to_string(i), 51, 12, bossPart("boss2_t", i)));
  f.push_back(F("boss3_bg1", 164, 187, bossBody(3, 1, false, false)));
  f.push_back(F("boss3_bg2", 164, 187, bossBody(3, 2, false, false)));
  f.push_back(F("boss3_hurt", 164, 187, bossBody(3, 1, true, false)));
  f.push_back(F("small_001", 98, 73, escortPlane(1)));
  f.push_back(F("small_002", 98, 73, escortPlane(2)));
  for (int i = 1; i <= 4; ++i) f.push_back(F("texiao" + four(i), 560, 51, beam(i)));
  for (int i = 1; i <= 12; ++i) f.push_back(F("xishou" + four(i), 54, 49, charge(i)));
  return s;
}

Sheet optionUiSheet() {
  // the language chooser's sheet has a layout of its own: the rectangles are fixed
  Sheet s{"Player/OptionUI.png", 256, 256, {}, {}, 0};
  s.frames.push_back(F("Chinese", 126, 85, [](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, red);
    text(cr, "\xe6\x96\x87", w / 2, h * 0.45, h * 0.5, yellow, ink, 5);
  }));
  s.frames.push_back(F("English", 126, 85, [](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, blue);
    text(cr, "Aa", w / 2, h * 0.45, h * 0.5, white, ink, 5);
  }));
  s.frames.push_back(F("close", 49, 48, roundButton(red, Icon::Cross)));
  s.frames.push_back(F("right", 56, 55, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 3);
    fillStroke(cr, green, ink, 3);
    drawIcon(cr, Icon::Check, w / 2, h / 2, w * 0.62, white);
  }));
  // One rectangle for each frame, in the order the frames were pushed, so adding or moving a frame
  // means editing this list too. Sizes are rounded up to even numbers: Chinese is 126 by 85 and
  // gets 126 by 86, close is 49 by 48 and gets 50 by 48. Neighbours are 2 units apart: the last
  // rectangle covers x from 130 to 186 and the one for close starts at 188.
  s.fixed = {{2, 90, 126, 86}, {2, 2, 126, 86}, {188, 2, 50, 48}, {130, 2, 56, 56}};
  return s;
}

Sheet dailyRewardSheet() {
  Sheet s{"dialyreward/images/DailyRewardUI.png", 1024, 512, {}, {}, 2};
  auto& f = s.frames;
  // Makes a painter for a translucent rounded tile. The inner closure copies the colour and alpha
  // because it is called long after tile() has returned. Fill and outline each apply the alpha, so
  // where they overlap the tile is less transparent than in the middle.
  auto tile = [](Colour c, double alpha) {
    return [=](cairo_t* cr, double w, double h) {
      roundedRect(cr, 3, 3, w - 6, h - 6, 22);
      setColour(cr, c.withAlpha(alpha));
      cairo_fill_preserve(cr);
      setColour(cr, ink.withAlpha(alpha));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    };
  };
  f.push_back(F("close", 55, 57, roundButton(red, Icon::Cross)));
  f.push_back(F("coin", 83, 57, coinPile(3)));
  // the tiles and the claim button are a little lower than the panel's grid of 217 units would
  // allow, so the bottom row and the claim button keep a gap between them
  f.push_back(F("green", 175, 205, [](cairo_t* cr, double w, double h) {
    panel(cr, 2, 2, w - 4, h - 4, 22, green, 5);
    // Anchored to the right edge and not to the centre: with w = 175 the star's centre is at x =
    // 151, y = 24. The star is what sets this tile apart from "red" besides the colour.
    star(cr, w - 24, 24, 14, 6, 5);
    fillStroke(cr, yellow, ink, 2);
  }));
  f.push_back(F("hongqi", 528, 101, banner({}, red, true)));
  f.push_back(F("hui", 175, 205, tile(Colour::hex(0x59636e), 0.62)));
  f.push_back(F("itembg", 197, 229,
                [](cairo_t* cr, double w, double h) { panel(cr, 2, 2, w - 4, h - 4, 24, Colour::hex(0x78b7ea), 5); }));
  f.push_back(F("lingqu", 269, 54, button(Colour::hex(0xffb020))));
  f.push_back(F("red", 175, 205, [](cairo_t* cr, double w, double h) { panel(cr, 2, 2, w - 4, h - 4, 22, red, 5); }));
  f.push_back(F("xiabanzi", 832, 83, [](cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 20);
    fillStroke(cr, wood, ink, 4);
  }));
  f.push_back(F("xiaguang", 832, 68, [](cairo_t* cr, double w, double h) {
    // The gradient runs from fully transparent at the top to 0.6 alpha at the bottom, so the strip
    // has no visible upper edge.
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, yellow.withAlpha(0.0), yellow.withAlpha(0.6), false);
  }));
  f.push_back(F("xiashadow", 832, 1, [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, ink.withAlpha(0.4));
    cairo_fill(cr);
  }));
  f.push_back(F("yiingqu", 66, 68, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 3);
    fillStroke(cr, greenDark, white, 4);
    drawIcon(cr, Icon::Check, w / 2, h / 2, w * 0.6, white);
  }));
  return s;
}

Sheet bgGameSheet() {
  // the background art again at twice the resolution, with a half-size cloud
  Sheet s{"Player/bg_game.png", 2048, 2048, {}, {}, 2};
  auto& f = s.frames;
  // One table row: a frame name, the painter, and the size the art was designed for, not the size
  // of the finished frame.
  struct B {
    const char* n;
    int w, h;
    Painter p;
  };
  const B list[] = {
      {"bg1_01", 587, 71, cloudBank()}, {"bg1_02", 478, 62, reef()},      {"bg2_01", 295, 231, island(0)},
      {"bg2_02", 295, 186, island(1)},  {"bg2_03", 636, 295, island(2)},  {"bg2_04", 266, 171, island(3)},
      {"bg3_01", 376, 310, farHill(0)}, {"bg3_02", 322, 263, farHill(1)}, {"bg3_03", 319, 263, farHill(2)},
      {"bg3_04", 270, 222, farHill(3)}, {"bg3_05", 196, 162, farHill(4)}};
  // The frame is twice the listed size while the painter still works in the listed one. bg1_01
  // becomes 1174 by 142 and is drawn as 587 by 71 under a factor of 2, so its line widths double
  // as well.
  for (const B& b : list) f.push_back(F(b.n, b.w * 2, b.h * 2, scaled(b.p, b.w, b.h)));
  f.push_back(F("cloud050%", 300, 150, cloud(1.0)));
  // The streaks are painted directly at their own size, not through scaled(). Their sizes are not
  // all exact doubles of those on the wall sheet: speed_01 is 139 by 6 there and 277 by 11 here.
  f.push_back(F("speed_01", 277, 11, speedStreak(0.8)));
  f.push_back(F("speed_03", 189, 8, speedStreak(0.7)));
  f.push_back(F("speed_06", 136, 5, speedStreak(0.6)));
  return s;
}

Sheet lightingSheet() {
  Sheet s{"Player/lighting.png", 2048, 512, {}, {}, 2};
  // The same three bolts as on ui_game, drawn for 284 by 192 and enlarged by 2. If the frame size
  // there changes, the box passed to scaled() should follow it.
  for (int i = 1; i <= 3; ++i) s.frames.push_back(F("lighting_" + two(i), 568, 384, scaled(lightning(i), 284, 192)));
  return s;
}

Sheet groundSheet() {
  Sheet s{"ground.png", 1024, 2048, {}, {}, 2};
  for (int i = 1; i <= 5; ++i) s.frames.push_back(F("ground_00" + std::to_string(i), 400, 120, groundTile(i)));
  // Both help pictures are also on ui_game with the same size and painter, so keep the two places
  // in step.
  s.frames.push_back(F("help1", 378, 539, controlHelp(false)));
  s.frames.push_back(F("help2", 378, 539, controlHelp(true)));
  return s;
}

Sheet welcomePlayerSheet() {
  Sheet s{"Player/ui_welcomeplayer.png", 1024, 2048, {}, {}, 2};
  for (int i = 1; i <= 8; ++i) s.frames.push_back(F("welcome_" + std::to_string(i), 477, 411, aircraftShowcase(i)));
  return s;
}

}  // namespace

// Each key equals the sheet's file name without folder and extension. Every call builds all twelve
// sheets again, and the braced list copies each Sheet into the vector, so callers that need the
// catalogue more than once do better to keep the result.
std::vector<std::pair<std::string, Sheet>> sheets() {
  return {{"wall", wallSheet()},
          {"other", otherSheet()},
          {"ui_image", uiImageSheet()},
          {"ui_game", uiGameSheet()},
          {"player_special", playerSpecialSheet()},
          {"boss", bossSheet()},
          {"OptionUI", optionUiSheet()},
          {"DailyRewardUI", dailyRewardSheet()},
          {"bg_game", bgGameSheet()},
          {"lighting", lightingSheet()},
          {"ground", groundSheet()},
          {"ui_welcomeplayer", welcomePlayerSheet()}};
}

}  // namespace art
