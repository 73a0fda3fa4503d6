/*
 * Keeps an ordered list of layer names per engine context, where a name's index is its draw rank.
 * SetLayers builds the whole list aside and then swaps it in, so ranks held from before may no
 * longer match.
 */
#include "platform/media/SortingLayer.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"

namespace platform {

namespace {

struct Layers {
  std::vector<std::string> names{std::string(SortingLayer::kDefault)};
};

Layers& Current() {
  static const ContextLocal<Layers> slot;
  return slot.Get();
}

}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  // With {"Back", "", "Back", "Front"} the list becomes {"Default", "Back", "Front"}, so "Front"
  // has rank 2. A "Default" already given keeps its place.
  if (std::find(out.begin(), out.end(), kDefault) == out.end()) out.insert(out.begin(), std::string(kDefault));
  Current().names = std::move(out);
}

const std::vector<std::string>& SortingLayer::layers() { return Current().names; }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const std::vector<std::string>& names = Current().names;
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace platform
