#pragma once
// The project's sorting layers, back to front: a renderer on a later layer draws over every renderer
// on an earlier one, whatever their orders. "Default" is always a layer. Each engine context keeps
// its own list (the project settings of that program); a new context has only "Default".
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SortingLayer {
 public:
  static constexpr std::string_view kDefault = "Default";

  // Replaces the list, back to front. "Default" goes first when the list lacks it; empty names and
  // repeated names after the first are dropped.
  static void SetLayers(const std::vector<std::string>& names);
  static const std::vector<std::string>& layers();
  // The draw rank of a layer (its place in the list); -1 for a name that is not a layer.
  static int GetLayerValueFromName(std::string_view name);
  static bool IsValid(std::string_view name) { return GetLayerValueFromName(name) >= 0; }
};

}  // namespace platform
