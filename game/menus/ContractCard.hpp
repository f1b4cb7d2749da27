#pragma once
// The contract card of a challenge: "challagebg" titled with the word for a contract, and four
// plates for the terms, top to bottom: the stake, the distance, the odds and the payout, each
// with its value and a caption. The set-up shows the plates one by one as the terms are made;
// the challenge result shows all four.
#include <array>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/display/Text.hpp"

namespace game {

class Registry;
struct ChallengeTerms;

class ContractCard {
 public:
  enum class Plate { Stake, Distance, Odds, Payout };
  static constexpr size_t kPlates = 4;

  /// Builds the card centred on (x, y) in `parent`, with every plate hidden.
  void build(Registry& r, engine::Group& parent, double x, double y);
  /// Shows a plate with its value (in its shortest decimal form) and its caption.
  void show(Plate plate, double value);
  void hide(Plate plate);
  /// Shows all four plates with the terms.
  void showTerms(const ChallengeTerms& terms);

  /// The card's group (the card, its title and plates, and whatever the screen adds on top).
  engine::Handle<engine::Group> group;

 private:
  struct PlateParts {
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Text> value;
  };
  std::array<PlateParts, kPlates> plates_;
};

}  // namespace game
