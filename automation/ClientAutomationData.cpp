/*
 * Holds the client copy of the automation settings as a list plus an index from kind, item and
 * rarity to a position in that list. A snapshot replaces everything, while UpdateElement changes
 * or appends one entry; both also store the version and time. The index holds positions, so
 * entries must never be removed or reordered without rebuilding it. The auto-farm and auto-move
 * switches are additionally kept as flags, which have to be refreshed after their elements change.
 */
#include "automation/ClientAutomationData.h"

#include "automation/AutomationKinds.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "platform/records/DateTime.h"

using AutomationKinds::IsSettingOn;

void ClientAutomationElement::UpdateFromServer(const AutoSettingElement& element) {
  autoType = element.autoType;
  itemId = element.itemId;
  value = element.value;
  rareType = element.rareType;
}

bool ClientAutomationElement::IsEnabled() const { return IsSettingOn(value); }

// Folds the three key parts into one number for hashing; the map still compares whole keys, so a
// collision cannot mix up two settings.
std::size_t ClientAutomationData::KeyHash::operator()(const KDR::DataModels::BaseModels::AutoSettingKey& key) const {
  const auto [kind, item, rarity] = key;
  return std::hash<uint64_t>{}(AutomationKinds::SettingKeyNumber(kind, item, rarity));
}

void ClientAutomationData::UpdateFromSnapshot(const AutomationSetting& setting) {
  elements_.clear();
  firstByKey_.clear();
  for (const auto& record : setting.elements) {
    if (!record) continue;
    ClientAutomationElement element;
    element.UpdateFromServer(*record);
    // The size before push_back is the position the element is about to take. With a repeated key
    // the first record stays indexed: for records at positions 2 and 7, lookups read 2, while the
    // list getters return both.
    firstByKey_.try_emplace(element.GetKey(), elements_.size());
    elements_.push_back(element);
  }
  versionShadow_ = setting.version;
  updateTime_ = setting.updateTime.str();
  // Reads elements_, so it has to follow the loop.
  RefreshCachedFlags();
  platform::Debug::Log(KDR::Numeric::FormatText("[ClientAutomation] Updated snapshot: {0} elements, version {1}",
                                                static_cast<int32_t>(setting.elements.size()), setting.version));
}

void ClientAutomationData::UpdateElement(const AutoSettingElement& element, int32_t newVersion) {
  const auto found = firstByKey_.find(element.GetKey());
  if (found != firstByKey_.end()) {
    // The keys are equal here, so overwriting all four fields leaves the index valid.
    elements_[found->second].UpdateFromServer(element);
  } else {
    ClientAutomationElement added;
    added.UpdateFromServer(element);
    firstByKey_.emplace(added.GetKey(), elements_.size());
    elements_.push_back(added);
  }
  // Stored as given, without comparing it with the version already held.
  versionShadow_ = newVersion;
  updateTime_ = KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::UtcNow());
  // Only these two kinds feed the flags, so other updates skip the list scan.
  if (element.autoType == AutoType::AutoMove || element.autoType == AutoType::AutoFarm) RefreshCachedFlags();
  platform::Debug::Log(KDR::Numeric::FormatText("[ClientAutomation] Updated element: {0}/{1}/{2} = {3}, version {4}",
                                                element.autoType, element.itemId, element.rareType, element.value,
                                                newVersion));
}

// A missing setting reads as 0, the same as a stored 0. Callers that must tell them apart have to
// look at the elements, as HasTargetMove does.
float ClientAutomationData::GetValue(AutoType kind, int32_t itemId, RareType rareType) const {
  const auto found = firstByKey_.find({kind, itemId, rareType});
  return found == firstByKey_.end() ? 0.0f : elements_[found->second].value;
}

// Scans from the front without the index, so the earliest match wins.
float ClientAutomationData::GetValueDirect(AutoType kind, int32_t itemId, RareType rareType) const {
  for (std::size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].Matches(kind, itemId, rareType)) return elements_[i].value;
  return 0.0f;
}

bool ClientAutomationData::IsEnabled(AutoType kind, int32_t itemId, RareType rareType) const {
  // The flags stand only for the general switch, with item -1 and common rarity; other
  // combinations go through the index.
  if (itemId == -1 && rareType == RareType::Common) {
    if (kind == AutoType::AutoFarm) return cachedIsAutoFarmEnabled_;
    if (kind == AutoType::AutoMove) return cachedIsAutoMoveEnabled_;
  }
  return IsSettingOn(GetValue(kind, itemId, rareType));
}

void ClientAutomationData::Clear() {
  elements_.clear();
  firstByKey_.clear();
  updateTime_.clear();
  versionShadow_ = 0;
  // Without this reset IsEnabled would go on reporting auto-farm as on for an emptied copy.
  cachedIsAutoFarmEnabled_ = false;
  cachedIsAutoMoveEnabled_ = false;
}

platform::Vector2 ClientAutomationData::GetTargetFarm() const {
  return {GetValue(AutoType::TargetFarmX), GetValue(AutoType::TargetFarmY)};
}

platform::Vector2 ClientAutomationData::GetTargetMove() const {
  return {GetValue(AutoType::TargetMoveX), GetValue(AutoType::TargetMoveY)};
}

// Needs at least one stored coordinate and a target that is not zero. If only X is stored, as
// 12.5, the target is (12.5, 0) and counts; a stored pair of zeros means no target.
bool ClientAutomationData::HasTargetMove() const {
  bool any = false;
  for (const ClientAutomationElement& e : elements_)
    if (e.Matches(AutoType::TargetMoveX) || e.Matches(AutoType::TargetMoveY)) {
      any = true;
      break;
    }
  return any && !AutomationKinds::IsZeroTarget(GetTargetMove());
}

int32_t ClientAutomationData::GetTargetIngredient() const {
  // The id travels as a float, so it is rounded to the nearest integer; floats hold every integer
  // exactly only up to 16,777,216. A missing setting gives 0.
  return KDR::Numeric::RoundToInt(GetValue(AutoType::TargetIngredient));
}

// Returns copies in list order, so later updates do not reach them.
std::vector<ClientAutomationElement> ClientAutomationData::GetByType(AutoType kind) const {
  std::vector<ClientAutomationElement> found;
  for (const ClientAutomationElement& e : elements_)
    if (e.Matches(kind)) found.push_back(e);
  return found;
}

// Ignores the item, so the result covers one rarity across all items of the kind.
std::vector<ClientAutomationElement> ClientAutomationData::GetByTypeAndRarity(AutoType kind, RareType rareType) const {
  std::vector<ClientAutomationElement> found;
  for (const ClientAutomationElement& e : elements_)
    if (e.Matches(kind, rareType)) found.push_back(e);
  return found;
}

// Must run after each change to the auto-farm or auto-move element, because IsEnabled does not
// look at the list for them.
void ClientAutomationData::RefreshCachedFlags() {
  cachedIsAutoFarmEnabled_ = IsSettingOn(GetValueDirect(AutoType::AutoFarm));
  cachedIsAutoMoveEnabled_ = IsSettingOn(GetValueDirect(AutoType::AutoMove));
}
