/*
 * Loads the tracks and effects up front, keyed by file path, and offers a named method for each
 * sound the game asks for. Those methods only choose a file and a channel; playMusic and
 * playEffect do the playing. Music loops on one of two channels, with one track at a time. No
 * volume is set here, since the levels come from the audiobase object that the constructor makes
 * first.
 */
#include "game/shell/Audios.hpp"

#include "engine/Engine.hpp"
#include "game/shell/AudioBase.hpp"
#include "game/shell/Registry.hpp"

namespace game {
namespace {

// The paths are also the keys of `sounds_`, so the names given to playMusic and playEffect must
// match these lists exactly.
constexpr const char* kTracks[] = {"music/sr001.mp3", "music/sr002.mp3", "music/sr005.mp3", "music/sr004.mp3",
                                   "music/sr003.mp3"};
// "music/sr101.mp3" is loaded with the others although no operation plays it.
constexpr const char* kEffects[] = {
    "music/ui_correct.wav", "music/ui_incorrect.wav", "music/sr111.mp3", "music/sr205.mp3", "music/sr210.mp3",
    "music/sr212.mp3",      "music/sr202.mp3",        "music/sr203.mp3", "music/sr204.mp3", "music/sr108.mp3",
    "music/sr109.mp3",      "music/sr106.mp3",        "music/sr104.mp3", "music/sr105.mp3", "music/sr107.mp3",
    "music/sr207.mp3",      "music/sr208.mp3",        "music/sr211.mp3", "music/sr214.mp3", "music/sr215.mp3",
    "music/sr213.wav",      "music/sr216.mp3",        "music/sr217.mp3", "music/sr218.mp3", "music/sr206.mp3",
    "music/sr209.mp3",      "music/sr101.mp3"};

// Both music channels must stay within 1 and 2, the pair to which AudioBase applies the music
// level.
constexpr int kMenuChannel = 1;
constexpr int kRunChannel = 2;
constexpr int kClickChannel = 4;
constexpr int kCoinCountChannel = 5;

}  // namespace

Audios::Audios(Registry& registry) : r_(registry) {
  // Made before anything can play, so that the channels are already reserved and carry the saved
  // volumes.
  r_.audiobase.make(r_.engine);
  engine::audio::Audio& audio = r_.engine.audio();
  for (const char* file : kTracks) sounds_[file] = audio.loadStream(file);
  for (const char* file : kEffects) sounds_[file] = audio.loadSound(file);
}

void Audios::playMusic(const std::string& file, int channel) {
  engine::audio::Audio& audio = r_.engine.audio();
  // Both channels are stopped because the next track may use the other one: bg_2 on channel 2
  // after bg_1 on channel 1 would otherwise play over it. Asking for the track already playing
  // starts it over with its fade-in.
  audio.stop(kMenuChannel);
  audio.stop(kRunChannel);
  engine::audio::PlayOptions options;
  options.channel = channel;
  // -1 repeats without end.
  options.loops = -1;
  options.fadeInMs = kMusicFadeInMs;
  audio.play(sounds_[file], std::move(options));
}

void Audios::playEffect(const std::string& file, int channel, bool forever) {
  engine::audio::PlayOptions options;
  options.channel = channel;
  options.loops = forever ? -1 : 0;
  r_.engine.audio().play(sounds_[file], std::move(options));
}

void Audios::bg_1() { playMusic("music/sr001.mp3", kMenuChannel); }
void Audios::bg_2() {
  // Drawn anew at each call, so a new run may get the other track.
  playMusic(r_.engine.random().random(2) == 1 ? "music/sr002.mp3" : "music/sr005.mp3", kRunChannel);
}
void Audios::bg_boss() { playMusic("music/sr004.mp3", kRunChannel); }
// Shares the menu channel, yet any run music is silenced too, since playMusic stops both.
void Audios::gameover() { playMusic("music/sr003.mp3", kMenuChannel); }

// Acts on both channels, so the caller need not know which one carries the current track.
void Audios::pauseBg() {
  r_.engine.audio().pause(kMenuChannel);
  r_.engine.audio().pause(kRunChannel);
}
void Audios::resumeBg() {
  r_.engine.audio().resume(kMenuChannel);
  r_.engine.audio().resume(kRunChannel);
}

void Audios::ui_correct() { playEffect("music/ui_correct.wav", kClickChannel); }
void Audios::ui_incorrect() { playEffect("music/ui_incorrect.wav", kClickChannel); }
// Repeats until channel 5 is stopped; starting music does not end it, because playMusic stops only
// channels 1 and 2.
void Audios::gameover_coin() { playEffect("music/sr111.mp3", kCoinCountChannel, true); }
// The effects from here on name no channel and take playEffect's default.
void Audios::player_rush() { playEffect("music/sr205.mp3"); }
void Audios::player_sensor() { playEffect("music/sr210.mp3"); }
void Audios::player_hurt() { playEffect("music/sr212.mp3"); }
void Audios::player_silver() { playEffect("music/sr202.mp3"); }
void Audios::player_coin() { playEffect("music/sr203.mp3"); }
void Audios::player_skill() { playEffect("music/sr204.mp3"); }
void Audios::increase() { playEffect("music/sr108.mp3"); }
void Audios::gameover_right() { playEffect("music/sr109.mp3"); }
void Audios::player_selected() { playEffect("music/sr106.mp3"); }
void Audios::welcome_missionin() { playEffect("music/sr104.mp3"); }
void Audios::welcome_missionout() { playEffect("music/sr105.mp3"); }
void Audios::figure_out() { playEffect("music/sr107.mp3"); }
void Audios::player_warning() { playEffect("music/sr207.mp3"); }
void Audios::player_torpedo() { playEffect("music/sr208.mp3"); }
void Audios::player_boom() { playEffect("music/sr211.mp3"); }
void Audios::success() { playEffect("music/sr214.mp3"); }
void Audios::fail() { playEffect("music/sr215.mp3"); }
void Audios::player_delaymine() { playEffect("music/sr213.wav"); }
void Audios::stamp() { playEffect("music/sr216.mp3"); }
void Audios::shoot() { playEffect("music/sr217.mp3"); }
void Audios::lightning() { playEffect("music/sr218.mp3"); }
void Audios::player_sprint() { playEffect("music/sr206.mp3"); }
void Audios::player_depthbomb() { playEffect("music/sr209.mp3"); }

}  // namespace game
