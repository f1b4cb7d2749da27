/*
 * Counts and logs each popup; it doesn't consult available_, so asking canShowPopup() is up to the
 * caller.
 */
#include "game/shell/platform/StoreRating.hpp"

#include "engine/core/Log.hpp"

namespace game::platform {

void StoreRating::rateApp(const std::string& iOSAppId, const std::string& nookAppEAN, const std::string& androidStore) {
  ++popups_;
  log_.line("[store rating] popup for app " + iOSAppId + ", Nook " + nookAppEAN + ", store " + androidStore);
}

}  // namespace game::platform
