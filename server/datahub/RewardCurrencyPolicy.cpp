/*
 * Walks a reward tree depth first, asking the resolvers for the content of boxes and bundles as it
 * meets them. Inspect and FindCycle drive the same Walk: Inspect gives it a target currency and
 * has missing nodes noted, FindCycle gives it no target and hears of repeats alone. A find ends
 * the walk at once, while a fault is noted and the walk goes on. The answer is then read from the
 * walk's hit and firstProblem.
 */
#include "server/datahub/RewardCurrencyPolicy.h"

#include <set>

namespace Corvane::Testing {

namespace {

// One inspection: the boxes and bundles on the current descent, the path to it, and the nodes
// walked to their end without a find. A node walked once answers the same on every branch (a find
// does not depend on the descent, and a fault it holds was noted the first time), so it is not
// walked again. Texts are made only for the answer.
class Walk {
 public:
  // The resolvers are kept by reference and must outlive the walk. Without a target no entry is
  // compared with the currency.
  Walk(std::optional<int32_t> target, int32_t currencyClass, int32_t boxClass, int32_t bundleClass,
       const RewardResolver& resolveBox, const RewardResolver& resolveBundle, bool noteMissing,
       std::string_view rootPath)
      : target_(target),
        currencyClass_(currencyClass),
        boxClass_(boxClass),
        bundleClass_(bundleClass),
        resolveBox_(resolveBox),
        resolveBundle_(resolveBundle),
        noteMissing_(noteMissing),
        root_(rootPath) {}

  // Both are finished texts, made while the descent still stood at the place they describe.
  std::optional<std::string> hit;
  std::optional<std::string> firstProblem;

  // True at the first find.
  bool Entries(const RewardEntries& entries) {
    for (const RewardContentEntry& entry : entries) {
      if (target_ && entry.ItemClass == currencyClass_ && entry.ItemId == *target_) {
        hit = PathTo("Currency:" + std::to_string(entry.ItemId));
        return true;
      }
      const bool isBox = entry.ItemClass == boxClass_;
      if (!isBox && entry.ItemClass != bundleClass_) continue;
      const Node node{isBox, entry.ItemId};
      // A node on the current descent is not in done_ yet; it gets there after its whole content
      // has been walked. The two sets thus tell a shared node from one that contains itself.
      if (done_.count(node)) continue;
      if (active_.count(node)) {
        // Skipping the repeated node is what ends the recursion on a cycle.
        Note(node);
        continue;
      }
      const RewardResolver& resolve = isBox ? resolveBox_ : resolveBundle_;
      // An empty resolver counts like a missing node.
      std::optional<RewardEntries> inner = resolve ? resolve(entry.ItemId) : std::nullopt;
      if (!inner) {
        if (noteMissing_) Note(node);
        done_.insert(node);
        continue;
      }
      active_.insert(node);
      descent_.push_back(node);
      // The recursion reads `inner`, which stays alive in this frame until it returns. A find has
      // stored its path by then, so the descent can be taken back first.
      const bool found = Entries(*inner);
      descent_.pop_back();
      active_.erase(node);
      if (found) return true;
      done_.insert(node);
    }
    return false;
  }

  // The root and the current descent, joined with `tail`.
  std::string PathTo(std::string_view tail) const {
    // With root "Root", descent Box:120, Bundle:7 and tail "Currency:4" this gives "Root ->
    // Box:120 -> Bundle:7 -> Currency:4".
    std::vector<std::string> parts;
    if (!root_.empty()) parts.emplace_back(root_);
    for (const Node& node : descent_) parts.push_back(Text(node));
    return RewardCurrencyPolicy::JoinPath(parts, tail);
  }

 private:
  // The kind is part of the key, since box 7 and bundle 7 are different nodes.
  struct Node {
    bool isBox;
    int32_t id;
    bool operator<(const Node& other) const { return isBox != other.isBox ? isBox < other.isBox : id < other.id; }
  };
  static std::string Text(const Node& node) { return (node.isBox ? "Box:" : "Bundle:") + std::to_string(node.id); }
  // Keeps the first fault in walk order. For a repeat the node is already on the descent, so its
  // name appears twice in the path.
  void Note(const Node& node) {
    if (!firstProblem) firstProblem = PathTo(Text(node));
  }

  std::optional<int32_t> target_;
  int32_t currencyClass_, boxClass_, bundleClass_;
  const RewardResolver& resolveBox_;
  const RewardResolver& resolveBundle_;
  bool noteMissing_;
  std::string root_;
  // descent_ keeps the order for the path, and active_ holds the same nodes for quick lookup; they
  // change together.
  std::vector<Node> descent_;
  std::set<Node> active_;
  std::set<Node> done_;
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
  // Without content or a resolver nothing can be proved, so the answer is invalid, with the root
  // as its path.
  if (!entries || !resolveBox || !resolveBundle) return {false, false, std::string(rootPath)};
  Walk walk(targetCurrencyId, currencyItemClass, boxItemClass, bundleItemClass, resolveBox, resolveBundle, true,
            rootPath);
  // A find outranks a fault: if a missing bundle was passed before the currency turned up, the
  // result is still a valid hit.
  if (walk.Entries(*entries)) return {true, true, *walk.hit};
  if (walk.firstProblem) return {false, false, *walk.firstProblem};
  // The descent is empty again here, so the path is the root alone.
  return {false, true, walk.PathTo({})};
}

std::optional<std::string> RewardCurrencyPolicy::FindCycle(const RewardEntries& entries, int32_t boxItemClass,
                                                           int32_t bundleItemClass, const RewardResolver& resolveBox,
                                                           const RewardResolver& resolveBundle,
                                                           std::string_view rootPath) {
  // No target is set, so the class 0 is never compared and Entries cannot return true. Missing
  // nodes are not noted, which leaves a repeat as the one thing firstProblem can hold.
  Walk walk(std::nullopt, 0, boxItemClass, bundleItemClass, resolveBox, resolveBundle, false, rootPath);
  walk.Entries(entries);
  return walk.firstProblem;
}

std::string RewardCurrencyPolicy::JoinPath(const std::vector<std::string>& path, std::string_view tail) {
  std::string out;
  for (const std::string& part : path) {
    // The test looks at the text so far, so empty leading parts leave no stray arrow.
    if (!out.empty()) out += " -> ";
    out += part;
  }
  if (tail.empty()) return out;
  if (!out.empty()) out += " -> ";
  out += tail;
  return out;
}

}  // namespace Corvane::Testing
