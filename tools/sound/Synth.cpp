/*
 * Renders tones into mono float buffers, shapes them and encodes the result as stereo WAV or MP3.
 * Callers mix tones and drum hits at times in seconds with add, which lengthens the buffer as
 * needed, then filter, level and fade it before writing. Samples may exceed 1 while mixing; the
 * writers clamp them, so levelling has to come first to avoid clipping. Noise comes from seeds
 * passed in by the caller, so a recipe gives the same samples each time.
 */
#include "Synth.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace snd {

namespace {

// The state must not be 0, which these shifts would map to 0 for ever.
std::uint32_t xorshift(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Phase counts cycles and only its fraction matters. Output lies between -1 and 1; noise ignores
// the phase and advances the seed instead.
double wave(Wave w, double phase, double duty, std::uint32_t& seed) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Square: return p < duty ? 1.0 : -1.0;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Noise: return (xorshift(seed) & 0xffff) / 32767.5 - 1;
  }
  return 0;
}

// Lengthens with silence and never shortens, so mixing a short tone into a long signal keeps the
// rest.
void grow(Signal& s, size_t n) {
  if (s.size() < n) s.resize(n, 0.f);
}

// A bare file name has an empty parent, for which there is nothing to create.
void makeDirs(const std::string& file) {
  auto parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

}  // namespace

// Equal temperament: 69 gives 440 Hz, 12 more doubles it, and 60 gives about 261.6 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Sums the tone onto what is already there. The start time must not be negative, and f0 and f1
// must be above 0 even for noise, since the glide divides by f0.
void add(Signal& out, double at, const Tone& t, std::uint32_t seed) {
  size_t start = size_t(std::lround(at * kRate));
  size_t n = size_t(std::lround(t.seconds * kRate));
  grow(out, start + n);
  double phase = 0;
  // Replaces 0, on which the generator would stay stuck.
  std::uint32_t s = seed ? seed : 1;
  for (size_t i = 0; i < n; ++i) {
    // k runs from 0 to exactly 1 at the last sample; a one-sample tone would otherwise divide by
    // 0.
    double x = double(i) / kRate, k = n > 1 ? double(i) / (n - 1) : 0;
    double f = t.f0 * std::pow(t.f1 / t.f0, k);
    if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * M_PI * 6 * x));
    // Summing the frequency keeps the wave continuous during glides and vibrato; phase computed as
    // f times x would jump.
    phase += f / kRate;
    double env = 1;
    if (x < t.attack) env = x / t.attack;
    double left = t.seconds - x;
    // The smaller of the two ramps wins where attack and release overlap. Neither ramp is entered
    // when its time is 0, so there is no division by 0.
    if (left < t.release) env = std::min(env, left / t.release);
    if (t.decay > 0) env *= std::exp(-t.decay * x);
    out[start + i] += float(t.gain * env * wave(t.wave, phase, t.duty, s));
  }
}

// One-pole filter in place, with a gentle slope: a higher cut-off brings a closer to 1 and the
// output closer to the input.
void lowPass(Signal& s, double cutoff) {
  double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
  double y = 0;
  for (float& v : s) {
    y += a * (v - y);
    v = float(y);
  }
}

double loudness(const Signal& s) {
  // mean power of the 50 ms windows within 20 dB of the loudest one, so a short click and a
  // long track with quiet stretches are measured on the part that is heard
  const size_t window = kRate / 20;
  std::vector<double> powers;
  for (size_t at = 0; at < s.size(); at += window) {
    double sum = 0;
    size_t end = std::min(s.size(), at + window);
    for (size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
    // Divides by the real length, as the last window may be short.
    powers.push_back(sum / double(end - at));
  }
  double loudest = 0;
  for (double p : powers) loudest = std::max(loudest, p);
  double sum = 0;
  int count = 0;
  for (double p : powers)
    if (p > 0 && p >= loudest * 0.01) sum += p, ++count;
  // Silent or empty input gives -120 instead of the logarithm of 0.
  return count ? 10 * std::log10(sum / count) : -120;
}

// Aims at the loudness, but the peak limit has the last word. From -23 dB with a peak of 0.5, a
// target of -17 asks for a gain of 2; a ceiling of -2.2 dB (0.776) allows 1.55. Silence is left
// alone.
void level(Signal& s, double targetDb, double peakDb) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  double gain = std::pow(10, (targetDb - loudness(s)) / 20);
  gain = std::min(gain, std::pow(10, peakDb / 20) / m);
  for (float& v : s) v = float(v * gain);
}

void fadeEnds(Signal& s, double seconds) {
  // At most half the signal, so the two fades never overlap.
  size_t n = std::min(s.size() / 2, size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float k = float(i) / float(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
  if (!s.empty()) s.front() = s.back() = 0;
}

void kick(Signal& out, double at, double gain) { add(out, at, {Wave::Sine, 150, 45, 0.28, 0.002, 0.05, gain, 9}); }

// Built in its own buffer, so the filter touches this noise and not the mix; the drum's tone is
// added after it. The seed follows the start time: a hit at 1.5 s uses 1507.
void snare(Signal& out, double at, double gain) {
  Signal n;
  add(n, 0, {Wave::Noise, 1, 1, 0.18, 0.001, 0.06, gain * 0.8, 18}, std::uint32_t(at * 1000) + 7);
  lowPass(n, 6000);
  add(n, 0, {Wave::Triangle, 220, 160, 0.1, 0.001, 0.04, gain * 0.5, 20});
  size_t start = size_t(std::lround(at * kRate));
  grow(out, start + n.size());
  for (size_t i = 0; i < n.size(); ++i) out[start + i] += n[i];
}

void hat(Signal& out, double at, double gain) {
  Signal n;
  add(n, 0, {Wave::Noise, 1, 1, 0.05, 0.001, 0.03, gain, 50}, std::uint32_t(at * 997) + 3);
  // a crude high-pass: the signal minus its low-passed self
  Signal low = n;
  lowPass(low, 7000);
  size_t start = size_t(std::lround(at * kRate));
  grow(out, start + n.size());
  for (size_t i = 0; i < n.size(); ++i) out[start + i] += n[i] - low[i];
}

void writeWav(const Signal& s, const std::string& file) {
  makeDirs(file);
  std::ofstream o(file, std::ios::binary);
  if (!o) throw std::runtime_error("cannot write " + file);
  // Writes the bytes as they lie in memory, which matches WAV's little-endian order on
  // little-endian machines.
  auto u32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  // Four bytes per mono sample: 16 bits, written to both channels.
  std::uint32_t data = std::uint32_t(s.size() * 4);
  o.write("RIFF", 4);
  u32(36 + data);
  o.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  o.write("data", 4);
  u32(data);
  for (float v : s) {
    // Clamped before scaling, so that loud samples flatten instead of wrapping round in 16 bits.
    auto x = std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
    o.write(reinterpret_cast<const char*>(&x), 2);
    o.write(reinterpret_cast<const char*>(&x), 2);
  }
}

void writeMp3(const Signal& s, const std::string& file) {
  makeDirs(file);
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_brate(lame, 128);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 1);  // the Info/LAME header carries the delay for gapless loops
  if (lame_init_params(lame) < 0) throw std::runtime_error("LAME did not start");
  std::vector<short> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) pcm[i] = short(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767));
  // LAME's recommended worst case: 1.25 bytes per sample plus 7200.
  std::vector<unsigned char> mp3(s.size() * 5 / 4 + 7200);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), mp3.data(), int(mp3.size()));
  if (n < 0) throw std::runtime_error("LAME failed on " + file);
  // Fetches the frames still held by the encoder, placed right after the first n bytes.
  int m = lame_encode_flush(lame, mp3.data() + n, int(mp3.size()) - n);
  // Opened for reading too, because the tag call below goes back into the file. That call needs
  // the flushed encoder and so stands before lame_close.
  FILE* f = std::fopen(file.c_str(), "wb+");
  if (!f) throw std::runtime_error("cannot write " + file);
  std::fwrite(mp3.data(), 1, size_t(n + std::max(m, 0)), f);
  lame_mp3_tags_fid(lame, f);  // rewrites the first frame with the finished header
  std::fclose(f);
  lame_close(lame);
}

}  // namespace snd
