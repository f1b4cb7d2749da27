#pragma once
// `audios`, the sound bank (`music`): every track and effect loaded once, and one operation per
// sound with its file, channel, looping and fade fixed. Music tracks are streamed on channels 1
// (menu and results) and 2 (run and boss), and each first stops both, so only one plays; the
// click and refusal sounds share channel 4; the result screens' coin count loops on channel 5;
// every other effect takes the first free channel.
#include <map>
#include <string>

#include "engine/audio/AudioTypes.hpp"

namespace game {

class Registry;

class Audios {
 public:
  static constexpr int kMusicFadeInMs = 3000;

  /// Loading the bank loads the volume store first (as the registry's `audiobase`), then every sound.
  explicit Audios(Registry& registry);

  // Music, streamed, looping forever with a 3000 ms fade-in.
  void bg_1();
  /// "music/sr002.mp3" or "music/sr005.mp3", each with chance 1/2.
  void bg_2();
  void bg_boss();
  void gameover();
  /// Pauses and resumes channels 1 and 2.
  void pauseBg();
  void resumeBg();

  // Effects.
  void ui_correct();
  void ui_incorrect();
  /// Loops on channel 5 until the result screen stops it.
  void gameover_coin();
  void player_rush();
  void player_sensor();
  void player_hurt();
  void player_silver();
  void player_coin();
  void player_skill();
  void increase();
  void gameover_right();
  void player_selected();
  void welcome_missionin();
  void welcome_missionout();
  void figure_out();
  void player_warning();
  void player_torpedo();
  void player_boom();
  void success();
  void fail();
  void player_delaymine();
  void stamp();
  void shoot();
  void lightning();
  void player_sprint();
  void player_depthbomb();

 private:
  void playMusic(const std::string& file, int channel);
  /// Plays a loaded effect once on the channel (0: the first free one), or forever.
  void playEffect(const std::string& file, int channel = 0, bool forever = false);

  Registry& r_;
  std::map<std::string, engine::audio::SoundId> sounds_;
};

}  // namespace game
