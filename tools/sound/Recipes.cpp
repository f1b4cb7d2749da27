// The recipes of every sound and music track, by file name.
#include "Recipes.hpp"

#include <cmath>
#include <map>
#include <stdexcept>

namespace snd {

namespace {

using Recipe = Signal (*)();

// Shortcut for the usual tone; attack, duty and vibrato keep the defaults of Tone unless the
// caller sets them afterwards. The release is capped at 40 % of the length so that short blips
// keep a body: a 0.045 s tick releases over 0.018 s, while from 0.125 s upwards the release stays
// at 0.05 s.
Tone tone(Wave w, double f0, double f1, double s, double gain, double decay = 0) {
  Tone t;
  t.wave = w, t.f0 = f0, t.f1 = f1, t.seconds = s, t.gain = gain, t.decay = decay;
  t.release = std::min(0.05, s * 0.4);
  return t;
}

// Every sound is levelled to one heard loudness, with its peaks kept under a ceiling that leaves
// room for the MP3 encoder's overshoot (the decoded files stay below -1 dBFS).
constexpr double kLoudness = -17, kCeiling = -2.2;

// Last step of the effects. The fade follows the levelling because it can only lower samples, so
// the peak stays under the ceiling. Run on a signal that was finished before and then mixed
// further, it measures and levels the new mix afresh.
Signal finish(Signal s) {
  level(s, kLoudness, kCeiling);
  fadeEnds(s, 0.004);
  return s;
}

// ---- music ----

// One part of a track: its chords (root offsets in semitones, one per bar, repeated), which of
// them are minor, and its melody (one entry per eighth note above the key's root, -99 a rest).
struct Part {
  // Looked up modulo its own length, so it may be shorter than the part but must not be empty:
  // four chords in a 12-bar part go round three times.
  std::vector<int> chords;
  // Indexed by bar with its own modulo; give it as many entries as chords, or the two lists drift
  // apart.
  std::vector<bool> minor;
  // Wraps by eighths, eight to a bar: 32 entries make a four-bar phrase, 64 an eight-bar one. Must
  // not be empty either.
  std::vector<int> melody;
};

// A track loops an A part and a B part of `barsPerPart` bars each.
struct Style {
  // Quarter-note beats per minute; a bar has four of them.
  double bpm;
  // Applies to A and B alike, so the track is twice this many bars long.
  int barsPerPart;
  int root;  // MIDI note of the key
  Part a, b;
  Wave lead;
  bool drive;  // boss-like: eighth-note bass and double kicks
  // Delay of the off-beat melody notes and of every second hat, as a fraction of a beat: 0.08 at
  // 118 bpm is about 41 ms. Bass, pads, kicks and snares stay on the grid.
  double swing;
};

// Mixes bass, pads, drums and melody bar by bar into one buffer. Start times are computed from the
// bar's own start, so notes may ring over into the next bar and rounding doesn't build up from
// note to note.
Signal compose(const Style& st) {
  const int bars = 2 * st.barsPerPart;
  // Steps are sixteenths, 16 to a bar. The same object gives the bar starts and the final length,
  // which keeps the cut on the bar line.
  Song song{st.bpm, bars * 16};
  Signal out;
  const double beat = 60.0 / st.bpm;
  for (int bar = 0; bar < bars; ++bar) {
    const bool inB = bar >= st.barsPerPart;
    const Part& part = inB ? st.b : st.a;
    // Restarts at 0 when B begins, so B opens on its own first chord and first melody note.
    const int barInPart = bar % st.barsPerPart;
    int c = part.chords[barInPart % part.chords.size()];
    bool mn = part.minor[barInPart % part.minor.size()];
    double t0 = song.at(bar * 16);
    // bass
    for (int e = 0; e < 8; ++e) {
      // Without drive the odd eighths are dropped, which leaves a bass note on each beat.
      if (!st.drive && e % 2) continue;
      // Two octaves below the key. Without drive, the note on the fourth beat (e == 6) goes up a
      // fifth: with root 60 and chord 0 the bar plays 36, 36, 36, 43.
      int n = st.root - 24 + c + ((e == 6 && !st.drive) ? 7 : 0);
      // Sounds for 90 % of its slot in both cases: 0.45 of a beat in an eighth-note slot, 0.9 in a
      // quarter, so repeated notes stay separate.
      Tone b = tone(Wave::Triangle, midi(n), midi(n), beat * (st.drive ? 0.45 : 0.9), 0.38, 2);
      add(out, t0 + e * beat / 2, b);
    }
    // chord pad on beats 1 and 3
    int third = mn ? 3 : 4;
    // Three notes (root, third, fifth) per chord, an octave below the key. A length of 1.9 beats
    // ends just before the next chord two beats later.
    for (int half = 0; half < 2; ++half)
      for (int iv : {0, third, 7}) {
        Tone p = tone(Wave::Saw, midi(st.root - 12 + c + iv), midi(st.root - 12 + c + iv), beat * 1.9, 0.05, 0.6);
        p.attack = 0.03;
        p.release = 0.15;
        add(out, t0 + half * 2 * beat, p);
      }
    // drums; the B part adds an off-beat kick and sixteenth hats, and its last bar a fill
    const bool fill = inB && barInPart == st.barsPerPart - 1;
    for (int q = 0; q < 4; ++q) {
      // Without drive the gain of 0 makes beats two and four silent, leaving kicks on one and
      // three; with drive the four beats sound alike.
      kick(out, t0 + q * beat, q % 2 == 0 || st.drive ? 0.7 : 0.0);
      if (inB && q == 2) kick(out, t0 + (q + 0.5) * beat, 0.5);
      // Backbeat on two and four. The fill adds beat three here and the half beat after four
      // below.
      if (q % 2 == 1 || (fill && q >= 2)) snare(out, t0 + q * beat, 0.35);
      if (fill && q == 3) snare(out, t0 + (q + 0.5) * beat, 0.3);
      // Hats per beat: eighths in A, sixteenths in B. B plays them softer, as there are twice as
      // many.
      const int hats = inB ? 4 : 2;
      for (int h = 0; h < hats; ++h)
        hat(out, t0 + q * beat + h * beat / hats + (h % 2 ? st.swing * beat : 0), inB ? 0.13 : 0.18);
    }
    // melody: each part's phrase over its bars
    for (int e = 0; e < 8; ++e) {
      // Position in the phrase, wrapped at its end: bar 5 of a part, eighth 2, is 42, which in a
      // 32-entry melody is entry 10.
      size_t idx = size_t(barInPart * 8 + e) % part.melody.size();
      int m = part.melody[idx];
      // Has to be tested before the pitch is computed, or the marker would be played as a very low
      // note.
      if (m == -99) continue;
      // Slightly shorter than an eighth, so that repeated pitches are heard as separate notes.
      Tone l = tone(st.lead, midi(st.root + m), midi(st.root + m), beat * 0.45, 0.16, 3);
      // Shapes the sound of Square leads; the other waves ignore the duty.
      l.duty = 0.25;
      l.vibrato = 0.08;
      add(out, t0 + e * beat / 2 + (e % 2 ? st.swing * beat : 0), l);
    }
  }
  // the loop is exactly its bars long: cut what rings past the end, then meet silence at both ends
  out.resize(size_t(std::lround(song.seconds() * kRate)), 0.f);
  // Levelled after the cut, so that tails which are no longer in the track have no say in its
  // loudness or peak.
  level(out, kLoudness, kCeiling);
  fadeEnds(out, 0.012);
  return out;
}

// Each track is at least 30 s: an A part and a B part with their own chords and tune.
Signal menuMusic() {
  // 16 bars at 118 bpm, about 32.5 s. The A tune has 32 entries and is heard twice; the B tune has
  // 64 and fills its eight bars once.
  return compose({118,
                  8,
                  60,
                  {{0, 9, 5, 7}, {false, true, false, false}, {12, -99, 16,  19, 16, -99, 12, 14, 9,  -99, 12,
                                                               16, 14,  -99, 12, 9,  5,   9,  12, 14, 12,  -99,
                                                               9,  7,   7,   11, 14, 19,  17, 14, 12, -99}},
                  {{5, 7, 4, 9, 2, 7, 0, 7},
                   {false, false, true, true, true, false, false, false},
                   {17, -99, 17, 16,  14, -99, 12, 14,  16, -99, 19, -99, 16, 14,  12, -99, 21, 19,  17,  16, 14, -99,
                    12, -99, 9,  12,  14, 17,  16, -99, 14, -99, 14, -99, 16, 17,  19, -99, 16, 12,  11,  12, 14, 16,
                    17, 19,  21, -99, 19, 17,  16, 14,  12, -99, 14, 16,  14, -99, 11, -99, 7,  -99, -99, -99}},
                  Wave::Square,
                  false,
                  0.08});
}
// 24 bars at 140 bpm, about 41 s; the four chords and the four-bar tune of each part go round
// three times.
Signal runMusicA() {
  return compose(
      {140,
       12,
       57,
       {{0, 8, 3, 10}, {true, false, false, false}, {12, 15, 19, 15, 12, 15, 19, 22, 20, 19, 15, 12, 10, 12,  15, -99,
                                                     15, 19, 22, 19, 15, 12, 10, 7,  10, 12, 15, 17, 19, -99, 22, -99}},
       {{5, 3, 8, 7}, {true, false, false, false}, {17, -99, 20, 17, 15,  17, 20, 24,  22, -99, 19,
                                                    15, 19,  22, 26, -99, 24, 22, 20,  19, 17,  15,
                                                    12, -99, 14, 15, 17,  19, 19, -99, 14, -99}},
       Wave::Square,
       false,
       0});
}
// 24 bars at 150 bpm, 38.4 s. Saw lead, otherwise built like the other run track with four-bar
// cycles.
Signal runMusicB() {
  return compose(
      {150,
       12,
       65,
       {{0, 5, 9, 7}, {false, false, true, false}, {0, 4, 7,  12, 7,  4,  9, 12, 5, 9, 12, 17, 16, 12,  9, 5,
                                                    4, 7, 11, 14, 12, 11, 7, 4,  2, 5, 9,  12, 11, -99, 7, -99}},
       {{9, 5, 0, 7}, {true, false, false, false}, {12, -99, 16, 12, 9,  12, 16, 21, 17, 16, 12, 9,  5,  -99, 9,  12,
                                                    7,  12,  16, 19, 17, 16, 12, 7,  11, 12, 14, 16, 19, -99, 12, -99}},
       Wave::Saw,
       false,
       0});
}
// 24 bars at 152 bpm, about 38 s. With root 52 the driven bass sits on note 28, near 41 Hz.
Signal bossMusic() {
  return compose(
      {152,
       12,
       52,
       {{0, 1, 0, 6}, {true, true, true, true}, {12, 12, 15, 12, 13, 12, 10, 7,  12, -99, 15, 17, 18, 17, 15, 13,
                                                 12, 12, 15, 12, 13, 15, 18, 19, 24, -99, 22, 19, 18, 15, 13, -99}},
       {{5, 6, 3, 1}, {true, true, false, true}, {17, 17, 20, 17, 18, 17, 15, 13, 18, -99, 22, 20, 18, 15, 13, 12,
                                                  15, 15, 19, 15, 17, 19, 22, 24, 25, -99, 24, 22, 19, 18, 13, -99}},
       Wave::Saw,
       true,
       0});
}
// 16 bars at 100 bpm, 38.4 s; each four-bar tune is heard twice in its part.
Signal resultMusic() {
  return compose({100,
                  8,
                  62,
                  {{0, 7, 9, 5}, {false, false, true, false}, {12,  -99, 14,  16,  19,  -99, 16,  -99, 14,  12, 11,
                                                               -99, 7,   -99, -99, -99, 9,   -99, 12,  14,  16, -99,
                                                               14,  12,  12,  -99, 14,  16,  12,  -99, -99, -99}},
                  {{5, 4, 9, 7}, {false, true, true, false}, {17,  -99, 16,  14,  12,  -99, 14,  -99, 16,  19, 21,
                                                              -99, 19,  -99, -99, -99, 21,  -99, 19,  17,  16, -99,
                                                              14,  12,  14,  -99, 11,  7,   11,  -99, -99, -99}},
                  Wave::Triangle,
                  false,
                  0.1});
}

// The last tick starts at 0.545 s and ends at 0.59 s, inside the 0.6 s loop. Keep the length at
// eight whole steps, or the ticking stumbles where the loop restarts.
Signal coinCountLoop() {
  // ticks of coins counting up; eight per loop, the loop ends on silence
  Signal s;
  const double step = 0.075;
  // Start pitches alternate between 1800 and 2200 Hz, both gliding up to 2400. The 0.02 s offset
  // leaves a short silence before the first tick.
  for (int i = 0; i < 8; ++i) add(s, 0.02 + i * step, tone(Wave::Square, 1800 + (i % 2) * 400, 2400, 0.045, 0.4, 30));
  s.resize(size_t(8 * step * kRate), 0.f);
  return finish(s);
}

// ---- effects ----

Signal click() {
  // The lambda is called on the spot, so finish receives the signal it builds.
  return finish([] {
    Signal s;
    add(s, 0, tone(Wave::Square, 900, 1400, 0.07, 0.5, 20));
    return s;
  }());
}
// Two falling buzzes, the second lower, with 10 ms of silence between them.
Signal refuse() {
  Signal s;
  add(s, 0, tone(Wave::Square, 220, 150, 0.12, 0.5, 4));
  add(s, 0.13, tone(Wave::Square, 180, 120, 0.14, 0.5, 4));
  return finish(s);
}
Signal silverPick() {
  Signal s;
  add(s, 0, tone(Wave::Sine, 2637, 2637, 0.18, 0.6, 14));
  return finish(s);
}
// Two notes a fourth apart; the second enters 10 ms before the first ends, so there is no gap.
Signal coinPick() {
  Signal s;
  add(s, 0, tone(Wave::Square, 988, 988, 0.07, 0.4, 10));
  add(s, 0.06, tone(Wave::Square, 1319, 1319, 0.2, 0.4, 10));
  return finish(s);
}
// Rising major arpeggio. Notes last twice the step between them, so neighbours overlap.
Signal powerUp() {
  Signal s;
  int notes[] = {60, 64, 67, 72, 76};
  for (int i = 0; i < 5; ++i) add(s, i * 0.06, tone(Wave::Square, midi(notes[i]), midi(notes[i]), 0.12, 0.4, 6));
  return finish(s);
}
// Noise through a low-pass whose cut-off moves from f0 to f1, both above 0. The result is already
// finished, so callers that mix it into something else start from a levelled signal. The seed
// picks the noise, the same on every run.
Signal whoosh(double seconds, double f0, double f1, std::uint32_t seed) {
  Signal s;
  Tone n = tone(Wave::Noise, 1, 1, seconds, 0.8);
  // Rise over 40 % and fall over 50 % leave a 10 % plateau: for 1.2 s that is 0.48 s up, 0.12 s
  // full, 0.6 s down.
  n.attack = seconds * 0.4;
  n.release = seconds * 0.5;
  add(s, 0, n, seed);
  // sweep the filter by splitting the sound in pieces with rising cut-offs
  Signal out(s.size(), 0.f);
  const size_t piece = 2048;
  double y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double k = double(i) / s.size();
    // Moves by equal ratios, as pitch is heard: from 300 to 6000 Hz the midpoint is about 1342 Hz,
    // not 3150.
    double cutoff = f0 * std::pow(f1 / f0, k);
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    // One-pole filter like lowPass, but with its coefficient renewed for each sample; y carries
    // over, so the moving cut-off causes no steps.
    y += a * (s[i] - y);
    out[i] = float(y);
    (void)piece;
  }
  return finish(out);
}
// The saw climbs two octaves under the opening noise. Its gain of 0.25 is relative to the levelled
// whoosh, and the second finish levels the sum.
Signal rush() {
  Signal s = whoosh(1.2, 300, 6000, 5);
  add(s, 0, tone(Wave::Saw, 110, 440, 1.2, 0.25, 0.5));
  return finish(s);
}
// Beeps of 0.16 s every 0.22 s, 60 ms apart.
Signal warning() {
  Signal s;
  for (int i = 0; i < 3; ++i) add(s, i * 0.22, tone(Wave::Square, 880, 880, 0.16, 0.45, 2));
  return finish(s);
}
// A falling thump with a hiss that starts 2000 samples later and outlasts it.
Signal torpedoLaunch() {
  Signal s;
  add(s, 0, tone(Wave::Sine, 120, 50, 0.35, 0.8, 5));
  Signal hiss = whoosh(0.7, 2000, 600, 9);
  for (size_t i = 0; i < hiss.size(); ++i) {
    // Grows the buffer just enough for index i + 2000; the thump already in it is kept and the new
    // samples start at 0.
    if (s.size() <= i + 2000) s.resize(i + 2001, 0.f);
    s[i + 2000] += hiss[i] * 0.5f;
  }
  return finish(s);
}
// Thump followed by six blips that glide upwards, from 500-900 Hz for the first to 1200-1600 Hz
// for the last. The last one ends at 0.55 s, slightly after the thump.
Signal depthBomb() {
  Signal s;
  add(s, 0, tone(Wave::Sine, 90, 40, 0.5, 0.9, 5));
  for (int i = 0; i < 6; ++i) add(s, 0.1 + i * 0.08, tone(Wave::Sine, 500 + i * 140, 900 + i * 140, 0.05, 0.2, 20));
  return finish(s);
}
// Both layers go in before the filter, so it dulls the saw's edge as well as the noise.
Signal zap() {
  Signal s;
  add(s, 0, tone(Wave::Saw, 1200, 200, 0.35, 0.5, 6), 3);
  add(s, 0, tone(Wave::Noise, 1, 1, 0.3, 0.4, 10), 11);
  lowPass(s, 7000);
  return finish(s);
}
// The order matters: the filter muffles the noise alone, and the low sine added afterwards keeps
// its full strength.
Signal boom() {
  Signal s;
  add(s, 0, tone(Wave::Noise, 1, 1, 1.0, 1.0, 4), 21);
  lowPass(s, 900);
  add(s, 0, tone(Wave::Sine, 80, 35, 0.6, 0.8, 4));
  return finish(s);
}
Signal hurt() {
  Signal s;
  Tone b = tone(Wave::Square, 160, 90, 0.45, 0.5, 3);
  // In semitones: the pitch wobbles by up to two either way, a factor of about 1.12.
  b.vibrato = 2;
  add(s, 0, b);
  add(s, 0, tone(Wave::Noise, 1, 1, 0.25, 0.3, 12), 13);
  return finish(s);
}
// Beeps that speed up: each gap is 78 % of the one before, so they start at 0, 0.22, 0.39, 0.53 s
// and so on. The eighth starts at about 0.82 s; the last gap, near 0.05 s, is still longer than
// the 0.04 s beep.
Signal fuse() {
  Signal s;
  double t = 0, gap = 0.22;
  for (int i = 0; i < 8 && t < 0.95; ++i) {
    add(s, t, tone(Wave::Square, 1500, 1500, 0.04, 0.4, 20));
    t += gap;
    gap *= 0.78;
  }
  return finish(s);
}
Signal fanfare() {
  Signal s;
  int notes[] = {67, 72, 76, 79, 84};
  double times[] = {0, 0.12, 0.24, 0.36, 0.6};
  for (int i = 0; i < 5; ++i)
    add(s, times[i], tone(Wave::Square, midi(notes[i]), midi(notes[i]), i == 4 ? 0.8 : 0.14, 0.35, i == 4 ? 2.5 : 4));
  // A major triad held under the last note: same start, length and decay, so they end together at
  // 1.4 s.
  for (int iv : {0, 4, 7}) add(s, 0.6, tone(Wave::Triangle, midi(60 + iv), midi(60 + iv), 0.8, 0.25, 2.5));
  return finish(s);
}
// Three notes falling by semitones, then a longer fourth that slides down one more semitone with a
// wider vibrato.
Signal sadTrombone() {
  Signal s;
  int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    Tone t = tone(Wave::Saw, midi(notes[i]), midi(notes[i] - (i == 3 ? 1 : 0)), i == 3 ? 0.7 : 0.3, 0.4, 1.5);
    t.vibrato = i == 3 ? 0.4 : 0.1;
    add(s, i * 0.3, t);
  }
  lowPass(s, 2500);
  return finish(s);
}
// A short noise tick gives the impact, the falling sine the weight; the filter takes the hiss off
// both.
Signal stamp() {
  Signal s;
  add(s, 0, tone(Wave::Sine, 160, 60, 0.22, 0.9, 12));
  add(s, 0, tone(Wave::Noise, 1, 1, 0.06, 0.5, 30), 17);
  lowPass(s, 3000);
  return finish(s);
}
Signal shoot() {
  Signal s;
  add(s, 0, tone(Wave::Square, 1800, 500, 0.12, 0.45, 12));
  return finish(s);
}
// A short crack, then a rumble that starts beneath it at 0.05 s and swells for 0.2 s. The 500 Hz
// filter leaves mostly the low part of the noise.
Signal thunder() {
  Signal s;
  add(s, 0, tone(Wave::Noise, 1, 1, 0.12, 1.0, 10), 31);
  Tone r = tone(Wave::Noise, 1, 1, 2.3, 0.9, 1.2);
  r.attack = 0.2;
  add(s, 0.05, r, 37);
  lowPass(s, 500);
  return finish(s);
}
// Up and down sweep the same range in opposite directions, with different noise.
Signal swoosh(bool up) { return whoosh(0.38, up ? 400 : 5000, up ? 5000 : 400, up ? 41 : 43); }
// The second tone starts at 1200 Hz, where the first one ends, and overlaps it by 10 ms, so the
// two are heard as one rising sound.
Signal pop() {
  Signal s;
  add(s, 0, tone(Wave::Sine, 400, 1200, 0.08, 0.6, 8));
  add(s, 0.07, tone(Wave::Sine, 1200, 1600, 0.12, 0.4, 12));
  return finish(s);
}
Signal slide() { return whoosh(0.3, 3000, 800, 47); }
// Six whole-tone steps 0.05 s apart, then a high sine at 0.3 s, where the seventh step would fall.
Signal levelUp() {
  Signal s;
  for (int i = 0; i < 6; ++i) add(s, i * 0.05, tone(Wave::Triangle, midi(72 + i * 2), midi(72 + i * 2), 0.18, 0.35, 8));
  add(s, 0.3, tone(Wave::Sine, midi(96), midi(96), 0.2, 0.25, 10));
  return finish(s);
}
Signal missionDone() {
  Signal s;
  int notes[] = {72, 76, 79, 84, 79, 84};
  for (int i = 0; i < 6; ++i)
    add(s, i * 0.1, tone(Wave::Square, midi(notes[i]), midi(notes[i]), i == 5 ? 0.35 : 0.1, 0.35, 4));
  return finish(s);
}
// Notes of 0.3 s start every 0.12 s, so up to three ring together as a chord.
Signal jingle() {
  Signal s;
  int notes[] = {64, 67, 71, 76};
  for (int i = 0; i < 4; ++i) add(s, i * 0.12, tone(Wave::Triangle, midi(notes[i]), midi(notes[i]), 0.3, 0.4, 4));
  return finish(s);
}

// Maps resource path to recipe; the path is also the output path below outDir. Recipe is a plain
// function pointer, so the lambdas here must not capture anything.
const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> r = {{"music/sr001.mp3", menuMusic},
                                                  {"music/sr002.mp3", runMusicA},
                                                  {"music/sr005.mp3", runMusicB},
                                                  {"music/sr004.mp3", bossMusic},
                                                  {"music/sr003.mp3", resultMusic},
                                                  {"music/sr111.mp3", coinCountLoop},
                                                  {"music/ui_correct.wav", click},
                                                  {"music/ui_incorrect.wav", refuse},
                                                  {"music/sr202.mp3", silverPick},
                                                  {"music/sr203.mp3", coinPick},
                                                  {"music/sr204.mp3", powerUp},
                                                  {"music/sr205.mp3", rush},
                                                  {"music/sr206.mp3", [] { return whoosh(0.6, 600, 4000, 3); }},
                                                  {"music/sr207.mp3", warning},
                                                  {"music/sr208.mp3", torpedoLaunch},
                                                  {"music/sr209.mp3", depthBomb},
                                                  {"music/sr210.mp3", zap},
                                                  {"music/sr211.mp3", boom},
                                                  {"music/sr212.mp3", hurt},
                                                  {"music/sr213.wav", fuse},
                                                  {"music/sr214.mp3", fanfare},
                                                  {"music/sr215.mp3", sadTrombone},
                                                  {"music/sr216.mp3", stamp},
                                                  {"music/sr217.mp3", shoot},
                                                  {"music/sr218.mp3", thunder},
                                                  {"music/sr104.mp3", [] { return swoosh(true); }},
                                                  {"music/sr105.mp3", [] { return swoosh(false); }},
                                                  {"music/sr106.mp3", pop},
                                                  {"music/sr107.mp3", slide},
                                                  {"music/sr108.mp3", levelUp},
                                                  {"music/sr109.mp3", missionDone},
                                                  {"music/sr101.mp3", jingle}};
  return r;
}

}  // namespace

// The names come out in sorted order, since the map is ordered by key.
std::vector<std::string> soundNames() {
  std::vector<std::string> v;
  for (const auto& [name, recipe] : recipes()) v.push_back(name);
  return v;
}

// An unknown name throws before anything is written. The extension picks the encoder: a name
// ending in .wav is written as WAV, anything else as MP3.
void buildSound(const std::string& name, const std::string& outDir) {
  auto it = recipes().find(name);
  if (it == recipes().end()) throw std::runtime_error("no recipe for " + name);
  Signal s = it->second();
  std::string file = outDir + "/" + name;
  // The length test comes first because size() - 4 would wrap round for shorter names.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
    writeWav(s, file);
  else
    writeMp3(s, file);
}

}  // namespace snd
