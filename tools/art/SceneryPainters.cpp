// Walls, background layers, clouds and full-screen pictures' parts.
#include "Painters.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace art {

using namespace palette;

namespace {

using Outline = std::vector<std::pair<double, double>>;

// Wall outlines in frame pixels (the physics shapes are these, drawn at twice the size).
// Walls 1 and 2 follow the fixtures the game's outline set gives for them.
const Outline& wallOutline(int n, double& designW, double& designH) {
    static const Outline w1 = {{0, 138},   {30, 112},  {120, 96},  {207, 88},  {330, 70},  {450, 52},
                               {560, 36},  {611, 26},  {684, 20},  {790, 18},  {858, 23},  {873, 37},
                               {916, 52},  {952, 60},  {987, 97},  {1003, 138}};
    static const Outline w2 = {{0, 184},   {40, 152},  {150, 136}, {262, 124}, {460, 112}, {657, 100},
                               {712, 92},  {780, 72},  {813, 54},  {844, 43},  {868, 18},  {877, 0},
                               {877, 184}};
    static const Outline w3 = {{0, 170},   {30, 120},  {90, 96},   {150, 60},  {230, 40},  {300, 58},
                               {360, 90},  {420, 118}, {460, 170}};
    static const Outline w4 = {{0, 338},   {20, 250},  {60, 180},  {80, 110},  {130, 40},  {170, 6},
                               {215, 30},  {250, 100}, {290, 170}, {310, 250}, {326, 338}};
    static const Outline w5 = {{0, 260},   {40, 200},  {110, 150}, {190, 90},  {280, 40},  {350, 30},
                               {420, 60},  {500, 120}, {560, 180}, {606, 260}};
    static const double sizes[][2] = {{1003, 138}, {877, 184}, {460, 170}, {326, 338}, {606, 260}};
    static const Outline* all[] = {&w1, &w2, &w3, &w4, &w5};
    designW = sizes[n - 1][0];
    designH = sizes[n - 1][1];
    return *all[n - 1];
}

void poly(cairo_t* cr, const Outline& o, double sx, double sy) {
    cairo_move_to(cr, o[0].first * sx, o[0].second * sy);
    for (size_t i = 1; i < o.size(); ++i) cairo_line_to(cr, o[i].first * sx, o[i].second * sy);
    cairo_close_path(cr);
}

void puffRow(cairo_t* cr, double x0, double x1, double y, double r, Noise& n) {
    for (double x = x0; x < x1; x += r * 1.1) circle(cr, x, y + n.range(-r * 0.2, r * 0.2), r * n.range(0.8, 1.15));
}

}  // namespace

Painter wall(int n) {
    return [=](cairo_t* cr, double w, double h) {
        double dw, dh;
        const Outline& o = wallOutline(n, dw, dh);
        double sx = w / dw, sy = h / dh;
        Colour rock = n == 3 ? Colour::hex(0xe0785a) : Colour::hex(0x8a7560);
        poly(cr, o, sx, sy);
        fillVertical(cr, 0, h, rock.shade(0.2), rock.shade(-0.3));
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // strata and pebbles so that a long wall reads as rock, not as a flat shape
        Noise noise(n * 101);
        for (int i = 0; i < int(w * h / 2500); ++i) {
            double x = noise.range(0, w), y = noise.range(0, h), r = noise.range(3, 11);
            ellipse(cr, x, y, r * 1.6, r);
            setColour(cr, rock.shade(noise.next() < 0.5 ? -0.2 : 0.15).withAlpha(0.8));
            cairo_fill(cr);
        }
        // a mossy (coral, for wall 3) rim along the top edge
        cairo_new_path(cr);
        poly(cr, o, sx, sy);
        setColour(cr, n == 3 ? pink : green);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        poly(cr, o, sx, sy);
        setColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
}

Painter cloudBank() {
    return [=](cairo_t* cr, double w, double h) {
        Noise n(11);
        cairo_rectangle(cr, 0, 0, w, h * 0.45);
        puffRow(cr, 0, w, h * 0.5, h * 0.38, n);
        setColour(cr, Colour::hex(0xe8f6ff));
        cairo_fill(cr);
        Noise m(12);
        puffRow(cr, h * 0.3, w - h * 0.2, h * 0.3, h * 0.28, m);
        setColour(cr, white);
        cairo_fill(cr);
    };
}

Painter reef() {
    return [=](cairo_t* cr, double w, double h) {
        // foam-topped waves along the bottom of the screen
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w; x += 4)
            cairo_line_to(cr, x, h * 0.35 + std::sin(x / w * 6 * M_PI) * h * 0.18);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, sea.shade(0.15), seaDeep, false);
        for (double x = 0; x <= w; x += 4) {
            double y = h * 0.35 + std::sin(x / w * 6 * M_PI) * h * 0.18;
            circle(cr, x, y, 3.5);
        }
        setColour(cr, white.withAlpha(0.9));
        cairo_fill(cr);
    };
}

Painter island(int variant) {
    return [=](cairo_t* cr, double w, double h) {
        // mid-distance scenery, a little washed out by distance
        Colour land = Colour::hex(0x58a87a), sand = Colour::hex(0xf2d98f), far = sky.shade(0.25);
        auto haze = [&](Colour c) { return Colour{c.r * 0.7 + far.r * 0.3, c.g * 0.7 + far.g * 0.3,
                                                  c.b * 0.7 + far.b * 0.3, 1}; };
        double base = h * 0.82;
        ellipse(cr, w / 2, base + h * 0.06, w * 0.48, h * 0.12);
        setColour(cr, haze(sand));
        cairo_fill(cr);
        switch (variant % 4) {
            case 0: {  // lighthouse on a rock
                ellipse(cr, w / 2, base, w * 0.4, h * 0.22);
                setColour(cr, haze(Colour::hex(0x8f8a86)));
                cairo_fill(cr);
                cairo_move_to(cr, w * 0.44, base - h * 0.1);
                cairo_line_to(cr, w * 0.47, h * 0.18);
                cairo_line_to(cr, w * 0.56, h * 0.18);
                cairo_line_to(cr, w * 0.59, base - h * 0.1);
                cairo_close_path(cr);
                setColour(cr, haze(white));
                cairo_fill(cr);
                for (double y : {0.32, 0.52}) {
                    cairo_rectangle(cr, w * 0.455, h * y, w * 0.12, h * 0.07);
                    setColour(cr, haze(red));
                    cairo_fill(cr);
                }
                circle(cr, w * 0.515, h * 0.13, w * 0.06);
                setColour(cr, haze(yellow));
                cairo_fill(cr);
                break;
            }
            case 1: {  // palm island
                ellipse(cr, w / 2, base, w * 0.42, h * 0.2);
                setColour(cr, haze(land));
                cairo_fill(cr);
                cairo_move_to(cr, w * 0.5, base - h * 0.1);
                cairo_curve_to(cr, w * 0.52, h * 0.5, w * 0.58, h * 0.35, w * 0.62, h * 0.25);
                setColour(cr, haze(wood));
                cairo_set_line_width(cr, w * 0.035);
                cairo_stroke(cr);
                for (int i = 0; i < 5; ++i) {
                    double a = -M_PI + i * M_PI / 4;
                    ellipse(cr, w * 0.62 + std::cos(a) * w * 0.12, h * 0.25 + std::sin(a) * h * 0.06 + h * 0.04,
                            w * 0.12, h * 0.045);
                    setColour(cr, haze(greenDark));
                    cairo_fill(cr);
                }
                break;
            }
            case 2: {  // a long green island with hills and a hut
                cairo_move_to(cr, w * 0.02, base + h * 0.05);
                cairo_curve_to(cr, w * 0.15, h * 0.3, w * 0.35, h * 0.2, w * 0.5, h * 0.45);
                cairo_curve_to(cr, w * 0.62, h * 0.25, w * 0.85, h * 0.35, w * 0.98, base + h * 0.05);
                cairo_close_path(cr);
                setColour(cr, haze(land));
                cairo_fill(cr);
                cairo_rectangle(cr, w * 0.6, h * 0.48, w * 0.08, h * 0.12);
                setColour(cr, haze(wood));
                cairo_fill(cr);
                cairo_move_to(cr, w * 0.58, h * 0.49);
                cairo_line_to(cr, w * 0.64, h * 0.4);
                cairo_line_to(cr, w * 0.7, h * 0.49);
                cairo_close_path(cr);
                setColour(cr, haze(red));
                cairo_fill(cr);
                break;
            }
            default: {  // a sailing boat
                cairo_move_to(cr, w * 0.15, base - h * 0.12);
                cairo_line_to(cr, w * 0.85, base - h * 0.12);
                cairo_line_to(cr, w * 0.72, base + h * 0.04);
                cairo_line_to(cr, w * 0.28, base + h * 0.04);
                cairo_close_path(cr);
                setColour(cr, haze(red.shade(-0.2)));
                cairo_fill(cr);
                cairo_move_to(cr, w * 0.5, base - h * 0.14);
                cairo_line_to(cr, w * 0.5, h * 0.08);
                cairo_line_to(cr, w * 0.78, base - h * 0.2);
                cairo_close_path(cr);
                setColour(cr, haze(white));
                cairo_fill(cr);
                break;
            }
        }
    };
}

Painter farHill(int variant) {
    return [=](cairo_t* cr, double w, double h) {
        Colour c = Colour::hex(variant % 2 ? 0x9cc9e6 : 0x8fbfe0);
        Noise n(variant * 13 + 5);
        cairo_move_to(cr, 0, h);
        int peaks = 1 + variant % 3;
        for (int i = 0; i < peaks; ++i) {
            double x = w * (i + 0.5) / peaks + n.range(-w * 0.08, w * 0.08);
            cairo_line_to(cr, x - w * 0.18 / peaks, h * n.range(0.25, 0.45));
            cairo_line_to(cr, x, h * n.range(0.03, 0.12));
            cairo_line_to(cr, x + w * 0.2 / peaks, h * n.range(0.3, 0.5));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, c.shade(0.25), c, false);
        // snow caps
        Noise m(variant * 13 + 5);
        for (int i = 0; i < peaks; ++i) {
            double x = w * (i + 0.5) / peaks + m.range(-w * 0.08, w * 0.08);
            m.next();
            double top = h * m.range(0.03, 0.12);
            m.next();
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x - w * 0.06 / peaks, top + h * 0.12);
            cairo_line_to(cr, x + w * 0.07 / peaks, top + h * 0.12);
            cairo_close_path(cr);
            setColour(cr, white.withAlpha(0.85));
            cairo_fill(cr);
        }
    };
}

Painter speedStreak(double alpha) {
    return [=](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0, 0, w, h, h / 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.6);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
}

Painter hazeCloud() {
    return [=](cairo_t* cr, double w, double h) {
        // drawn four times its size in front of the play: faint enough to see through
        Noise n(29);
        for (int i = 0; i < 14; ++i)
            circle(cr, n.range(w * 0.15, w * 0.85), n.range(h * 0.35, h * 0.7), n.range(h * 0.12, h * 0.26));
        setColour(cr, white.withAlpha(0.18));
        cairo_fill(cr);
    };
}

Painter cloud(double alpha) {
    return [=](cairo_t* cr, double w, double h) {
        double r = h * 0.28;
        circle(cr, w * 0.3, h * 0.6, r);
        circle(cr, w * 0.5, h * 0.42, r * 1.35);
        circle(cr, w * 0.7, h * 0.58, r * 1.05);
        roundedRect(cr, w * 0.12, h * 0.55, w * 0.76, h * 0.33, h * 0.16);
        setColour(cr, Colour::hex(0xd7ecf8, alpha));
        cairo_fill(cr);
        circle(cr, w * 0.3, h * 0.54, r * 0.9);
        circle(cr, w * 0.5, h * 0.36, r * 1.2);
        circle(cr, w * 0.7, h * 0.52, r * 0.9);
        roundedRect(cr, w * 0.14, h * 0.5, w * 0.72, h * 0.3, h * 0.15);
        setColour(cr, white.withAlpha(alpha));
        cairo_fill(cr);
    };
}

}  // namespace art
