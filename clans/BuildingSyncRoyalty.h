#pragma once
// The synchronised royalty of a main building, beside its player object. Set by the server only;
// on a client each frame hands it to the building's body, whose royalty bar redraws only when it
// moved (no change hook).
//
// State: full, the royalty as a 32-bit integer; delta, the 64-bit dirty mask, then the integer when
// bit 1 is set.
#include <cstdint>

#include "characters/ports/IBuildingSyncRoyalty.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class BuildingSyncRoyalty : public platform::NetworkBehaviour, public IBuildingSyncRoyalty {
 public:
  platform::SyncVar<int32_t> royalty{this, 0};

  int32_t GetRoyalty() const override { return royalty.Value(); }
  void SetRoyalty(int32_t value) override { royalty = value; }

 protected:
  void Update() override;
};

// The royalty bar of a main building's body: the scale it draws at, redrawn only when the ratio
// moved by more than 0.0001 since the last drawing.
class BuildingRoyaltyBar {
 public:
  // `baseScaleX`: the bar's horizontal scale when the body was made (a full bar).
  explicit BuildingRoyaltyBar(float baseScaleX) : baseScaleX_(baseScaleX) {}

  // The frame's check: true when the bar must be redrawn at ScaleX().
  bool Update(int32_t royalty, int32_t maxRoyalty);
  float ScaleX() const { return shownRatio_ * baseScaleX_; }
  float ShownRatio() const { return shownRatio_; }

 private:
  float baseScaleX_;
  // Nothing shown yet: the first update always draws.
  float shownRatio_ = -1.0f;
};
