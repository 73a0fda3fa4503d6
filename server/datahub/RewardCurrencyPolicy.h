#pragma once
// Whether a reward tree of boxes and bundles can pay one currency, as the static data describes
// it: the rule that keeps the premium currency to purchases and activation codes. Pure functions
// over content entries; the data hub binds them to the static data (BattleManager::
// InspectBoxForCurrency).
//
//   Box:120 -> Bundle:7 -> Currency:4    a hit: where the currency was found
//   Box:7 -> Box:7 -> Box:7              invalid: the box contains itself
//
// Nothing of seasons, events, chances or counts is looked at: a pack counts whether or not it
// could be drawn now. Only the current descent counts as a cycle; a node explored once without a
// find or a fault is not walked again, so a tree that shares its nodes costs its size, not the
// number of its paths.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Testing {

class RewardContentEntry {
 public:
  RewardContentEntry(int32_t itemClass, int32_t itemId) : ItemClass(itemClass), ItemId(itemId) {}
  const int32_t ItemClass;
  const int32_t ItemId;
};

class RewardCurrencyInspectionResult {
 public:
  RewardCurrencyInspectionResult(bool containsCurrency, bool isValid, std::string path)
      : ContainsCurrency(containsCurrency), IsValid(isValid), Path(std::move(path)) {}
  const bool ContainsCurrency;
  const bool IsValid;
  const std::string Path;
};

using RewardEntries = std::vector<RewardContentEntry>;
// The entries of a box or bundle by id; none when it does not exist or has no content.
using RewardResolver = std::function<std::optional<RewardEntries>(int32_t id)>;

struct RewardCurrencyPolicy {
  static bool IsAllowedSource(int32_t source, int32_t iapSource, int32_t activationCodeSource);

  static RewardCurrencyInspectionResult Inspect(const std::optional<RewardEntries>& entries, int32_t targetCurrencyId,
                                                int32_t currencyItemClass, int32_t boxItemClass,
                                                int32_t bundleItemClass, const RewardResolver& resolveBox,
                                                const RewardResolver& resolveBundle, std::string_view rootPath);

  // The path to the first box or bundle that contains itself through the current descent; none
  // when the tree has no such cycle. Missing nodes are passed over.
  static std::optional<std::string> FindCycle(const RewardEntries& entries, int32_t boxItemClass,
                                              int32_t bundleItemClass, const RewardResolver& resolveBox,
                                              const RewardResolver& resolveBundle, std::string_view rootPath);

  // "a -> b" and " -> tail"; the tail alone for an empty path.
  static std::string JoinPath(const std::vector<std::string>& path, std::string_view tail);
};

}  // namespace Corvane::Testing
