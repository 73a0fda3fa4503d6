#pragma once
// What the HUD tests read of the composed client's HUD and of its drawn frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "hud/main/HUDView.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace hud_frame {

inline bool Below(const platform::GameObject* go, const platform::GameObject& root) {
  for (; go; go = go->parent())
    if (go == &root) return true;
  return false;
}

inline std::string Describe(const platform::Rect& r) {
  return "(" + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " +
         std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + ")";
}

// Overlapping by more than a pixel's sliver each way.
inline bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  constexpr float kSliver = 1;
  return a.x + kSliver < b.xMax() && b.x + kSliver < a.xMax() && a.y + kSliver < b.yMax() && b.y + kSliver < a.yMax();
}

// The HUD's stat column shows the character's stats: they have come, and the HUD is no longer
// minimised under the window that names a new character.
inline bool StatsShow(UIManager& ui) {
  HUDView* hud = ui.FindView<HUDView>();
  auto* stats = hud ? dynamic_cast<StatUiHolder*>(hud->statUiHolder.get()) : nullptr;
  return stats && std::any_of(stats->statUIs.begin(), stats->statUIs.end(), [](const auto& row) {
           return row && row->gameObject().activeInHierarchy() && row->value && !row->value->text().empty();
         });
}

}  // namespace hud_frame
