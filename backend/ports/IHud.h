#pragma once
// What the backend asks of the HUD view (`HUDView`): the rewarded-ad offer. Absent while no HUD is
// open: the offer is then skipped.
namespace KDR::Mmo {

class IHud {
 public:
  virtual ~IHud() = default;
  // Shows the ad offer when the HUD may (a local character that has ad skips or may watch an ad).
  virtual void SpawnAds() = 0;
};

}  // namespace KDR::Mmo
