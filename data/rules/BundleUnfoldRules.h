#pragma once
// Bundles unfolded into the packs they grant, with no box rolled: what a client can show of a reward
// without the server's random draw. The static data is downloaded, so a bundle that holds itself,
// nests too deep or grows too large is refused whole rather than shown in part.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "platform/records/Nullable.h"

class BundleUnfoldRules {
 public:
  using Bundle = KDR::DataModels::BaseModels::Bundle;
  using ItemPack = KDR::DataModels::BaseModels::ItemPack;
  using ItemPacks = platform::List<std::shared_ptr<ItemPack>>;
  // Null when the id names no bundle.
  using BundleLookup = std::function<std::shared_ptr<const Bundle>(int32_t)>;

  // Bundles opened inside one another, counting the outermost as 1.
  static constexpr int kMaxDepth = 8;
  static constexpr std::size_t kMaxPacks = 10'000;

  // Each bundle pack replaced by `number` runs of its bundle's packs, unfolded alike; every other pack
  // (boxes among them) passes as it is, in order. A bundle id that names nothing gives nothing.
  // None when the nesting passes kMaxDepth or the result kMaxPacks packs.
  static std::optional<ItemPacks> Unfold(const ItemPacks& packs, const BundleLookup& bundles) {
    ItemPacks out{};
    if (!UnfoldInto(packs, bundles, 1, out)) return std::nullopt;
    return out;
  }

 private:
  static bool UnfoldInto(const ItemPacks& packs, const BundleLookup& bundles, int depth, ItemPacks& out) {
    for (const auto& pack : packs) {
      if (!pack) continue;
      if (pack->itemClass != KDR::DataModels::BaseModels::ItemClass::Bundle) {
        if (out.size() >= kMaxPacks) return false;
        out.push_back(pack);
        continue;
      }
      // Deep nesting is how a bundle that holds itself shows: it would never end.
      if (depth >= kMaxDepth) return false;
      const auto bundle = bundles ? bundles(pack->itemId) : nullptr;
      if (!bundle) continue;
      for (int32_t run = 0; run < pack->number; ++run)
        if (!UnfoldInto(bundle->itemPacks, bundles, depth + 1, out)) return false;
    }
    return true;
  }
};
