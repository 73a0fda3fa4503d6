// The HUD of the composed client, logged in to the composed server, as the screen turns and the bag
// strip opens and closes in any order: read from the drawn frame after each step, every HUD button
// that shows lies whole on the screen and clear of the strip's rows, and the skill row draws no
// potion shortcut while the bag holds no potion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/tests/ClientLoopback.h"
#include "apps/tests/HudFrame.h"
#include "data/records/Equipment.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDSkillButtons.h"
#include "hud/main/HUDView.h"
#include "items/ui/InventorySlotUI.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"

namespace hud_turn_test {

using hud_frame::Below;
using hud_frame::Describe;
using hud_frame::Overlap;

enum class Step { Portrait, Landscape, OpenBag, CloseBag };

const char* NameOf(Step step) {
  switch (step) {
    case Step::Portrait: return "portrait";
    case Step::Landscape: return "landscape";
    case Step::OpenBag: return "open bag";
    case Step::CloseBag: return "close bag";
  }
  return "?";
}

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

bool Inside(const platform::Rect& part, const platform::Rect& whole) {
  constexpr float kSliver = 1;
  return part.x + kSliver >= whole.x && part.y + kSliver >= whole.y && part.xMax() <= whole.xMax() + kSliver &&
         part.yMax() <= whole.yMax() + kSliver;
}

class HudTurn : public client_loopback::ClientLoopback {
 protected:
  void Apply(Step step) {
    InClient([&] {
      auto* bag = parts.ui->FindView<InventoryView>();
      ASSERT_NE(bag, nullptr);
      switch (step) {
        case Step::Portrait: platform::Screen::SetResolution(1080, 1920); break;
        case Step::Landscape: platform::Screen::SetResolution(1920, 1080); break;
        case Step::OpenBag:
          if (!bag->IsOpen()) parts.ui->OpenView(bag);
          break;
        case Step::CloseBag:
          if (bag->IsOpen()) bag->Close();
          break;
      }
    });
    // Past the slides of the bag and of the HUD's groups.
    Tick(static_cast<int>(std::ceil(4 * UIManager::TweenDuration / client_loopback::ServerSceneRun::kDt)) + 3);
  }

  // What the frame draws now: the HUD's buttons, the bag strip's rows and the potion shortcut.
  void CheckFrame(const std::string& where) {
    SCOPED_TRACE(where);
    InClient([&] {
      HUDView* hud = parts.ui->FindView<HUDView>();
      auto* bag = parts.ui->FindView<InventoryView>();
      ASSERT_TRUE(hud && bag);
      const int width = platform::Screen::width(), height = platform::Screen::height();
      const platform::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
      platform::DrawList frame;
      platform::FrameCollector().Collect(platform::Engine::Current(), width, height, frame);
      const auto drawn = [&](const platform::GameObject& root) {
        return std::any_of(frame.items.begin(), frame.items.end(), [&](const platform::DrawItem& item) {
          return item.source && Below(item.source, root) && item.bounds.width > 0 && item.bounds.height > 0;
        });
      };
      std::vector<platform::Rect> rows;
      if (bag->IsOpen())
        for (const auto& row : bag->slots)
          if (row && row->gameObject().activeInHierarchy() && drawn(row->gameObject()))
            rows.push_back(platform::RectTransform::Of(row->gameObject())->worldRect());
      int buttons = 0;
      for (TabButtonUI* button : hud->gameObject().GetComponentsInChildren<TabButtonUI>(false)) {
        platform::GameObject& go = button->gameObject();
        if (!drawn(go)) continue;
        ++buttons;
        const platform::Rect at = platform::RectTransform::Of(go)->worldRect();
        EXPECT_TRUE(Inside(at, screen)) << go.name() << " " << Describe(at) << " off the screen " << Describe(screen);
        for (const platform::Rect& row : rows)
          EXPECT_FALSE(Overlap(at, row)) << go.name() << " " << Describe(at) << " under the bag's row "
                                         << Describe(row);
      }
      EXPECT_GT(buttons, 3) << "the HUD's buttons show";
      // The function row's buttons are among them.
      for (const TabButtonUI* function : {hud->historyRewardButtonUI.get(), hud->bagButtonUI.get()}) {
        ASSERT_NE(function, nullptr);
        EXPECT_TRUE(drawn(function->gameObject())) << function->gameObject().name() << " shows";
      }
      if (bag->IsOpen()) {
        EXPECT_FALSE(rows.empty()) << "the bag strip shows its first row";
      }
      // No potion in the bag: nothing of the shortcut is drawn, no empty plate in the skill row.
      auto* potion = dynamic_cast<ItemUI*>(hud->skills.potionShortcut.get());
      ASSERT_NE(potion, nullptr);
      EXPECT_FALSE(drawn(potion->gameObject())) << "the potion shortcut without a potion";
    });
  }
};

TEST_F(HudTurn, ButtonsStayOnTheScreenAndClearOfTheBagStripThroughTurnsAndTheBag) {
  ASSERT_NO_FATAL_FAILURE(LogIn("htn", /*builtInResources=*/true));
  ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Hudturn"));
  const auto statsShow = [&] { return hud_frame::StatsShow(*parts.ui); };
  Tick(60 * 60, statsShow);
  ASSERT_TRUE(InClient(statsShow)) << "the HUD shows the character's stats";
  // A new character carries no potion: the shortcut has nothing to show.
  ASSERT_FALSE(InClient([&] {
    const ILocalPlayer* player = UIManager::LocalPlayer();
    if (!player) return true;
    const auto items = player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory);
    return std::any_of(items.begin(), items.end(), [](const auto& item) {
      return item &&
             (item->itemId == HUDSkillButtons::kPotionItemId || item->itemId == HUDSkillButtons::kLargePotionItemId);
    });
  })) << "the new character's bag holds no potion";

  using enum Step;
  const Sequence sequences[] = {
      {"turn and back", {Portrait, Landscape, Portrait, Landscape}},
      {"closed in portrait, opened in landscape", {Portrait, CloseBag, Landscape, OpenBag, Portrait}},
      {"closed in landscape, opened after two turns", {Landscape, CloseBag, Portrait, Landscape, OpenBag}},
      {"turned while open, closed and opened", {Portrait, OpenBag, Landscape, CloseBag, OpenBag, Portrait, CloseBag}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    std::string done;
    for (Step step : sequence.steps) {
      ASSERT_NO_FATAL_FAILURE(Apply(step));
      done += done.empty() ? NameOf(step) : std::string(", ") + NameOf(step);
      ASSERT_NO_FATAL_FAILURE(CheckFrame(done));
    }
    ASSERT_NO_FATAL_FAILURE(Apply(OpenBag));
  }
}

}  // namespace hud_turn_test
