// Windows open over the windows already open, whichever the scene made first: in the composed
// client logged in to the composed server, two windows opened one after the other are drawn with
// the second over the first where both show, and a tap there reaches the second. The tooltip stays
// over a window opened after it, and the PIN prompt over the vault that asked for it, also when
// another window opens while it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "items/ui/TooltipView.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace window_order_test {

constexpr int kWidth = 1080, kHeight = 1920;

bool Below(const platform::GameObject* go, const platform::GameObject& root) {
  for (; go; go = go->parent())
    if (go == &root) return true;
  return false;
}

// The part of `a` inside `b`, empty where they do not meet.
platform::Rect Overlap(const platform::Rect& a, const platform::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return platform::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What a drawn item covers: its box cut by its clip.
platform::Rect Shown(const platform::DrawList& frame, const platform::DrawItem& item) {
  if (item.clip < 0 || item.clip >= static_cast<int32_t>(frame.clips.size())) return item.bounds;
  return Overlap(item.bounds, frame.clips[static_cast<std::size_t>(item.clip)]);
}

bool Contains(const platform::Rect& r, platform::Vector2 p) {
  return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax();
}

class WindowOrder : public client_loopback::ClientLoopback {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogIn("order"));
    ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Orderly"));
    InClient([&] { platform::Screen::SetResolution(kWidth, kHeight); });
    Tick(2);
  }

  BaseView* Window(const char* name) {
    return InClient([&] { return app::FindGalleryWindow(*parts.ui, name); });
  }

  // The window as its opener opens it (the gallery's way for those that need the session's data).
  BaseView* Open(const char* name) {
    BaseView* window = Window(name);
    if (!window) {
      ADD_FAILURE() << name << " is not a window of the scene";
      return nullptr;
    }
    InClient([&] {
      for (const app::GalleryWindow& entry : app::GalleryWindows())
        if (std::strcmp(entry.name, name) == 0 && entry.open) {
          entry.open(*parts.ui, *window);
          return;
        }
      if (!window->IsOpen()) parts.ui->OpenView(window);
    });
    Tick(10);
    EXPECT_TRUE(InClient([&] { return window->IsOpen(); })) << name << " opens";
    return window;
  }

  // `front` is drawn over `back` where both show, and a tap there reaches `front` (the first point
  // of the frame where an item of each lies under the other, `front`'s largest items first).
  void ExpectOver(const platform::GameObject& front, const platform::GameObject& back, const std::string& what) {
    SCOPED_TRACE(what);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      platform::DrawList frame;
      platform::FrameCollector().Collect(platform::Engine::Current(), kWidth, kHeight, frame);
      std::vector<platform::Rect> fronts, backs;
      for (const platform::DrawItem& item : frame.items) {
        const platform::Rect shown = Shown(frame, item);
        if (!(shown.width > 0) || !(shown.height > 0)) continue;
        if (Below(item.source, front)) fronts.push_back(shown);
        if (Below(item.source, back)) backs.push_back(shown);
      }
      ASSERT_FALSE(fronts.empty()) << front.name() << " is drawn";
      ASSERT_FALSE(backs.empty()) << back.name() << " is drawn";
      std::sort(fronts.begin(), fronts.end(),
                [](const auto& a, const auto& b) { return a.width * a.height > b.width * b.height; });
      std::optional<platform::Vector2> at;
      for (const platform::Rect& f : fronts) {
        for (const platform::Rect& b : backs)
          if (const platform::Rect both = Overlap(f, b); both.width >= 4 && both.height >= 4) {
            at = platform::Vector2{std::floor(both.x + both.width / 2), std::floor(both.y + both.height / 2)};
            break;
          }
        if (at) break;
      }
      ASSERT_TRUE(at.has_value()) << front.name() << " and " << back.name() << " show apart: nothing to compare";
      // The last item drawn there is what the player sees.
      const platform::GameObject* seen = nullptr;
      for (const platform::DrawItem& item : frame.items)
        if (Contains(Shown(frame, item), *at) && (Below(item.source, front) || Below(item.source, back)))
          seen = item.source;
      ASSERT_NE(seen, nullptr);
      EXPECT_TRUE(Below(seen, front)) << seen->name() << " of " << back.name() << " is drawn over " << front.name()
                                      << " at (" << at->x << "," << at->y << ")";
      // The topmost of the two under a tap there takes it (a window over both, the PIN prompt
      // over a vault and a map, would take it first).
      const platform::GameObject* tapped = nullptr;
      for (const platform::RaycastResult& hit : platform::EventSystem::Instance()->RaycastAll(*at))
        if (Below(hit.gameObject.get(), front) || Below(hit.gameObject.get(), back)) {
          tapped = hit.gameObject.get();
          break;
        }
      ASSERT_NE(tapped, nullptr) << "a tap at (" << at->x << "," << at->y << ") reaches neither window";
      EXPECT_TRUE(Below(tapped, front)) << "a tap at (" << at->x << "," << at->y << ") reaches " << tapped->name()
                                        << " of " << back.name() << ", not " << front.name();
    });
  }
};

struct OpenedPair {
  const char* first;
  const char* second;
};

TEST_F(WindowOrder, TheWindowOpenedSecondStandsOverTheFirstAndTakesItsTaps) {
  // Most pairs open a window the scene made before the one already open.
  constexpr OpenedPair kPairs[] = {
      {"WalletView", "WorldMapView"}, {"MarketPlaceView", "SettingView"}, {"MyCharacterInfoView", "HelpView"},
      {"GiftcodeView", "FAQView"},    {"WorldMapView", "WalletView"},
  };
  for (const OpenedPair& pair : kPairs) {
    const std::string what = std::string(pair.second) + " opened over " + pair.first;
    InClient([&] { parts.ui->CloseAllView(false); });
    Tick(2);
    BaseView* first = Open(pair.first);
    BaseView* second = Open(pair.second);
    if (!first || !second) continue;
    ExpectOver(second->gameObject(), first->gameObject(), what);
  }
}

TEST_F(WindowOrder, TheTooltipStandsOverAWindowOpenedAfterIt) {
  // The character window opens, and a tap on a stat's help mark shows its tooltip box.
  auto* tooltip = dynamic_cast<TooltipView*>(Open("TooltipView"));
  ASSERT_NE(tooltip, nullptr);
  BaseView* character = Window("MyCharacterInfoView");
  ASSERT_TRUE(InClient([&] { return character->IsOpen(); }));
  ASSERT_TRUE(InClient([&] { return tooltip->tooltip && tooltip->tooltip->activeInHierarchy(); }))
      << "the tap on the help mark shows the tooltip";
  ExpectOver(*tooltip->tooltip, character->gameObject(), "the stat's tooltip over the character window");
}

TEST_F(WindowOrder, ThePinPromptStandsOverTheVaultThatAsksForItAndOverWindowsOpenedAfterIt) {
  BaseView* vault = Open("WalletView");
  BaseView* pin = Open("PinView");
  ASSERT_TRUE(vault && pin);
  ExpectOver(pin->gameObject(), vault->gameObject(), "the PIN over the vault");
  BaseView* map = Open("WorldMapView");
  ASSERT_NE(map, nullptr);
  ExpectOver(map->gameObject(), vault->gameObject(), "the map opened after the vault");
  ExpectOver(pin->gameObject(), map->gameObject(), "the PIN over the map opened while it shows");
}

}  // namespace window_order_test
