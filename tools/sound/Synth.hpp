// A small synthesiser: oscillators, envelopes, noise, a few drum voices and a step sequencer.
// Everything is computed from the recipe alone, so the same recipe gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;

/// A mono signal in -1..1 at kRate.
using Signal = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// A tone: a wave from `f0` to `f1` Hz (exponential glide) with an attack/decay envelope.
struct Tone {
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 440;
  double seconds = 0.2;
  double attack = 0.005, release = 0.05;  // seconds of fade at the ends
  double gain = 0.5;
  double decay = 0;    // extra exponential decay per second (0: flat)
  double vibrato = 0;  // depth in semitones, at 6 Hz
  double duty = 0.5;   // square waves only
};

/// Adds a tone into `out` starting at `at` seconds (the signal grows as needed).
void add(Signal& out, double at, const Tone& t, std::uint32_t seed = 1);
/// One-pole low-pass over a signal, in place.
void lowPass(Signal& s, double cutoffHz);
/// The heard loudness in dB below full scale: the mean power of the 50 ms windows that lie
/// within 20 dB of the loudest one.
double loudness(const Signal& s);
/// Scales to the target loudness, or less when the loudest sample would pass `peakDb`.
void level(Signal& s, double targetDb, double peakDb);
/// Fades the first and last `seconds` to zero, so the ends meet silence (and each other).
void fadeEnds(Signal& s, double seconds);

// Drum voices.
void kick(Signal& out, double at, double gain);
void snare(Signal& out, double at, double gain);
void hat(Signal& out, double at, double gain);

/// The frequency of a MIDI note number.
double midi(double note);

/// A step sequencer for music loops: notes on a grid of steps (sixteenths at `bpm`).
struct Song {
  double bpm = 120;
  int steps = 64;  // the loop's length in sixteenths
  double seconds() const { return steps * 15.0 / bpm; }
  double at(double step) const { return step * 15.0 / bpm; }
};

/// Writes 16-bit stereo WAV (both channels the same signal).
void writeWav(const Signal& s, const std::string& file);
/// Writes MP3 (44.1 kHz stereo, 128 kbps, with the gapless header) through LAME.
void writeMp3(const Signal& s, const std::string& file);

}  // namespace snd
