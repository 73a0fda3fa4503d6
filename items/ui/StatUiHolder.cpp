/*
 * Fills a block of stat rows either from a character's stat sheet or from the sums over a list of
 * items, and touches a label only when its content changed. The cache holds what each row last
 * displayed, with NaN meaning that nothing valid is written. The display methods first make sure
 * the cache matches the row list, then write or hide row by row. Hiding a row also forgets its
 * cached value, so its next appearance writes the label again.
 */
#include "items/ui/StatUiHolder.h"

#include <cmath>
#include <limits>

#include "characters/CharacterBehavior.h"
#include "data/records/Equipment.h"

namespace {

constexpr float kStatUiNaN = std::numeric_limits<float>::quiet_NaN();
using KDR::DataModels::BaseModels::StatType;

float StatUiFinal(const KDR::DataModels::BaseModels::StatData* stats, StatType type) {
  // A missing sheet and a missing entry both read as 0, which DisplayStat treats as a reason to
  // hide the row.
  if (!stats) return 0;
  auto entry = stats->GetStat(type);
  return entry ? entry->value : 0;
}

}  // namespace

StatUiHolder::StatUiHolder() : lastHitSpeedValue(kStatUiNaN) {}

void StatUiHolder::Init() {
  ResetDisplayCache();
  for (auto& row : statUIs) {
    if (StatUI* s = row.get()) {
      // The icon follows the statType the row holds at this moment, so the type has to be set
      // before Init.
      s->LoadIcon();
      s->Show(false);
    }
  }
  if (StatUI* h = hitSpeed.get()) h->LoadIcon();
}

void StatUiHolder::ResetDisplayCache() {
  // Empty works as the unwritten mark because the health text contains a slash and so can never
  // equal it.
  lastHealthText.clear();
  lastHitSpeedValue = kStatUiNaN;
  lastStatValues.assign(statUIs.size(), kStatUiNaN);
  hasDisplayCache = true;
}

void StatUiHolder::EnsureDisplayCache() {
  // Keeps lastStatValues as long as statUIs, which WriteRow and HideRow rely on when they index
  // both. Only the count is compared, so swapping one row for another needs an explicit
  // ResetDisplayCache.
  if (!hasDisplayCache || lastStatValues.size() != statUIs.size()) ResetDisplayCache();
}

bool StatUiHolder::IsValueChanged(float oldValue, float newValue) {
  // The old value is the last one written, so small steps add up: two rises of 0.00006 are skipped
  // once and written the second time, at 0.00012.
  return std::isnan(oldValue) || std::fabs(oldValue - newValue) > 0.0001f;
}

void StatUiHolder::Display(const CharacterBehavior& player) {
  Display(player.statData.get(), player.GetHealth(), player.hitSpeed);
}

void StatUiHolder::Display(const KDR::DataModels::BaseModels::StatData* stats, float health, float playerHitSpeed) {
  EnsureDisplayCache();
  if (displayStatHealth) DisplayHealthStat(stats, health);
  DisplayStat(stats, playerHitSpeed);
}

void StatUiHolder::DisplayHealthStat(const KDR::DataModels::BaseModels::StatData* stats, float health) {
  EnsureDisplayCache();
  if (statUIs.empty()) return;
  StatUI* row = statUIs[0].get();
  if (!row) return;
  std::string text = StatUI::GetText(StatType::Health, health) + "/" +
                     StatUI::GetText(StatType::Health, StatUiFinal(stats, StatType::Health));
  // Two numbers feed this label, so the finished text is compared instead of either number. A
  // health change too small to alter the text causes no write.
  if (text != lastHealthText) {
    row->SetValueText(text);
    lastHealthText = std::move(text);
  }
  row->Show(true);
}

void StatUiHolder::DisplayStat(const KDR::DataModels::BaseModels::StatData* stats, float playerHitSpeed) {
  EnsureDisplayCache();
  ShowHitSpeed(playerHitSpeed, playerHitSpeed < 0.5f);
  // Row 0 is left out because health is handled by DisplayHealthStat, and only when
  // displayStatHealth is set.
  for (size_t i = 1; i < statUIs.size(); ++i) {
    StatUI* row = statUIs[i].get();
    if (!row) continue;
    float v = StatUiFinal(stats, row->statType);
    if (v > 0) {
      WriteRow(i, v);
    } else {
      HideRow(i);
    }
  }
}

void StatUiHolder::DisplayStat(const std::vector<EquipmentPtr>& items) {
  EnsureDisplayCache();
  if (statUIs.empty() || items.empty()) {
    for (auto& row : statUIs)
      if (StatUI* s = row.get()) s->Show(false);
    if (StatUI* h = hitSpeed.get()) h->Show(false);
    // The rows were hidden directly and not through HideRow, so the cache is cleared here to make
    // the next set of items write its labels.
    ResetDisplayCache();
    return;
  }
  auto sum = [&items](StatType type) {
    float total = 0;
    for (const auto& e : items)
      if (e) total += e->GetStat(type);
    return total;
  };
  const float hitSpeedSum = sum(StatType::HitSpeed);
  // A sum of 0 means that no item gives attack speed, so it must not pass the test for being under
  // 0.5.
  ShowHitSpeed(hitSpeedSum, hitSpeedSum > 0 && hitSpeedSum < 0.5f);
  if (StatUI* health = statUIs[0].get()) {
    float s = sum(StatType::Health);
    if (s > 0) {
      if (IsValueChanged(lastStatValues[0], s)) {
        health->SetValueText(StatUI::GetText(StatType::Health, s));
        lastStatValues[0] = s;
      }
      health->Show(true);
    } else {
      HideRow(0);
    }
  }
  for (size_t i = 1; i < statUIs.size(); ++i) {
    StatUI* row = statUIs[i].get();
    if (!row) continue;
    float s = sum(row->statType);
    // Only a sum of exactly 0 hides the row, so a negative total stays visible here, unlike in the
    // stat sheet overload.
    if (s == 0) {
      HideRow(i);
    } else {
      WriteRow(i, s);
    }
  }
}

void StatUiHolder::WriteRow(size_t index, float v) {
  // The row must not be null; both callers check it before coming here.
  StatUI* row = statUIs[index].get();
  if (IsValueChanged(lastStatValues[index], v)) {
    row->SetValue(v);
    lastStatValues[index] = v;
  }
  row->Show(true);
}

void StatUiHolder::HideRow(size_t index) {
  lastStatValues[index] = kStatUiNaN;
  if (StatUI* row = statUIs[index].get()) row->Show(false);
}

void StatUiHolder::ShowHitSpeed(float v, bool shown) {
  StatUI* h = hitSpeed.get();
  if (!h) return;
  if (!shown) return HideHitSpeed();
  if (IsValueChanged(lastHitSpeedValue, v)) {
    h->SetValue(v);
    lastHitSpeedValue = v;
  }
  h->Show(true);
}

void StatUiHolder::HideHitSpeed() {
  lastHitSpeedValue = kStatUiNaN;
  if (StatUI* h = hitSpeed.get()) h->Show(false);
}
