#pragma once
// The stat rows of the HUD's character panel (`StatUiHolder`): made ready once, then shown from the
// local character's totals on the HUD's refresh.
namespace KDR::DataModels::BaseModels {
struct StatData;
}

class IStatBlock {
 public:
  virtual ~IStatBlock() = default;
  virtual void Init() = 0;
  // `stats` may be null (no rows change).
  virtual void Display(const KDR::DataModels::BaseModels::StatData* stats, float health, float hitSpeed) = 0;
};
