#include "server/datahub/RewardCurrencyPolicy.h"

#include <set>

namespace Corvane::Testing {

namespace {

// One inspection: the boxes and bundles on the current descent, the path to it, and the nodes
// walked to their end without a find. A node walked once answers the same on every branch (a find
// does not depend on the descent, and a fault it holds was noted the first time), so it is not
// walked again.
class Walk {
 public:
  Walk(std::optional<int32_t> target, int32_t currencyClass, int32_t boxClass, int32_t bundleClass,
       const RewardResolver& resolveBox, const RewardResolver& resolveBundle, bool noteMissing)
      : target_(target),
        currencyClass_(currencyClass),
        boxClass_(boxClass),
        bundleClass_(bundleClass),
        resolveBox_(resolveBox),
        resolveBundle_(resolveBundle),
        noteMissing_(noteMissing) {}

  std::vector<std::string> path;
  std::optional<std::string> hit;
  std::optional<std::string> firstProblem;

  // True at the first find.
  bool Entries(const RewardEntries& entries) {
    for (const RewardContentEntry& entry : entries) {
      if (target_ && entry.ItemClass == currencyClass_ && entry.ItemId == *target_) {
        hit = RewardCurrencyPolicy::JoinPath(path, "Currency:" + std::to_string(entry.ItemId));
        return true;
      }
      const bool isBox = entry.ItemClass == boxClass_;
      if (!isBox && entry.ItemClass != bundleClass_) continue;
      const std::string tail = (isBox ? "Box:" : "Bundle:") + std::to_string(entry.ItemId);
      const std::string key = std::to_string(entry.ItemClass) + ":" + std::to_string(entry.ItemId);
      if (done_.count(key)) continue;
      if (active_.count(key)) {
        Note(tail);
        continue;
      }
      const RewardResolver& resolve = isBox ? resolveBox_ : resolveBundle_;
      std::optional<RewardEntries> inner = resolve ? resolve(entry.ItemId) : std::nullopt;
      if (!inner) {
        if (noteMissing_) Note(tail);
        done_.insert(key);
        continue;
      }
      active_.insert(key);
      path.push_back(tail);
      const bool found = Entries(*inner);
      path.pop_back();
      active_.erase(key);
      if (found) return true;
      done_.insert(key);
    }
    return false;
  }

 private:
  void Note(const std::string& tail) {
    if (!firstProblem) firstProblem = RewardCurrencyPolicy::JoinPath(path, tail);
  }

  std::optional<int32_t> target_;
  int32_t currencyClass_, boxClass_, bundleClass_;
  const RewardResolver& resolveBox_;
  const RewardResolver& resolveBundle_;
  bool noteMissing_;
  std::set<std::string> active_;
  std::set<std::string> done_;
};

}  // namespace

bool RewardCurrencyPolicy::IsAllowedSource(int32_t source, int32_t iapSource, int32_t activationCodeSource) {
  return source == iapSource || source == activationCodeSource;
}

RewardCurrencyInspectionResult RewardCurrencyPolicy::Inspect(const std::optional<RewardEntries>& entries,
                                                             int32_t targetCurrencyId, int32_t currencyItemClass,
                                                             int32_t boxItemClass, int32_t bundleItemClass,
                                                             const RewardResolver& resolveBox,
                                                             const RewardResolver& resolveBundle,
                                                             std::string_view rootPath) {
  if (!entries || !resolveBox || !resolveBundle) return {false, false, std::string(rootPath)};
  Walk walk(targetCurrencyId, currencyItemClass, boxItemClass, bundleItemClass, resolveBox, resolveBundle, true);
  if (!rootPath.empty()) walk.path.emplace_back(rootPath);
  if (walk.Entries(*entries)) return {true, true, *walk.hit};
  if (walk.firstProblem) return {false, false, *walk.firstProblem};
  return {false, true, JoinPath(walk.path, {})};
}

std::optional<std::string> RewardCurrencyPolicy::FindCycle(const RewardEntries& entries, int32_t boxItemClass,
                                                           int32_t bundleItemClass, const RewardResolver& resolveBox,
                                                           const RewardResolver& resolveBundle,
                                                           std::string_view rootPath) {
  Walk walk(std::nullopt, 0, boxItemClass, bundleItemClass, resolveBox, resolveBundle, false);
  if (!rootPath.empty()) walk.path.emplace_back(rootPath);
  walk.Entries(entries);
  return walk.firstProblem;
}

std::string RewardCurrencyPolicy::JoinPath(const std::vector<std::string>& path, std::string_view tail) {
  std::string out;
  for (const std::string& part : path) {
    if (!out.empty()) out += " -> ";
    out += part;
  }
  if (tail.empty()) return out;
  if (!out.empty()) out += " -> ";
  out += tail;
  return out;
}

}  // namespace Corvane::Testing
