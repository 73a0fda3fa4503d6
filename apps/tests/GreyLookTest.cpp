// The greyed looks as a player sees them, in the composed client logged in to the composed server
// with the game's own pictures: a held item past the bag's usable slots, the rename button while
// no name is typed, and a market row of another player's order that waits (and the HUD layout
// editor has the same grey material for its switched-off elements). Each is drawn twice
// through the widget's own calls, in its plain look and greyed; where the two frames differ, the
// greyed one shows shades of grey and the plain one colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "data/records/Equipment.h"
#include "data/records/OrderData.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemUI.h"
#include "market/MarketPlaceItemUi.h"
#include "market/MarketPlaceView.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Screen.h"
#include "quests/profile/ChangeNameView.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"

namespace grey_look_test {

namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kGoatee = 12;

bool Below(const platform::GameObject* go, const platform::GameObject& root) {
  for (const platform::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

int Chroma(platform::Color32 c) { return std::max({std::abs(c.r - c.g), std::abs(c.g - c.b), std::abs(c.r - c.b)}); }

// One frame as drawn: where the look's graphics were drawn, whether the list asked any of them
// grey, and the frame's pixels over that place.
struct Shot {
  platform::Rect area;
  bool drawn = false;
  bool listedGrey = false;
  std::vector<platform::Color32> pixels;
};

struct Look {
  const char* name;
  // Brings the look in sight; answers the object whose graphics show it, or null.
  std::function<platform::GameObject*(UIManager& ui)> open;
  // Gives it its plain or its greyed look through the widget's own calls.
  std::function<void(platform::GameObject& shown, bool grey)> set;
};

class GreyLook : public client_loopback::ClientLoopback {
 protected:
  static BaseView* OpenGallery(UIManager& ui, const char* window) {
    return app::OpenGalleryWindow(ui, app::GalleryWindow{window});
  }

  Shot Take(platform::GameObject& shown) {
    return InClient([&] {
      Shot shot;
      std::string error;
      if (!frame)
        frame = platform::FrameRenderer::CreateOffscreen(platform::Screen::width(), platform::Screen::height(), &error);
      EXPECT_NE(frame, nullptr) << error;
      if (!frame) return shot;
      platform::Canvas::ForceUpdateCanvases();
      frame->Draw(client->engine);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const platform::DrawItem& item : frame->drawList().items) {
        if (item.kind != platform::DrawKind::Picture || !Below(item.source, shown)) continue;
        shot.drawn = true;
        shot.listedGrey = shot.listedGrey || item.grey;
        x0 = std::min(x0, item.bounds.xMin()), y0 = std::min(y0, item.bounds.yMin());
        x1 = std::max(x1, item.bounds.xMax()), y1 = std::max(y1, item.bounds.yMax());
      }
      if (!shot.drawn) return shot;
      x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
      x1 = std::min(x1, static_cast<float>(frame->width())), y1 = std::min(y1, static_cast<float>(frame->height()));
      shot.area = platform::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) shot.pixels.push_back(frame->PixelAt(x, y));
      return shot;
    });
  }

  std::unique_ptr<platform::FrameRenderer> frame;
};

TEST_F(GreyLook, EachGreyedLookIsDrawnGreyAndItsPlainTwinInColour) {
  ASSERT_NO_FATAL_FAILURE(LogIn("greys", /*builtInResources=*/true));
  const std::string me = InClient([&] { return parts.session->myUsername; });
  // The HUD layout editor greys its switched-off elements with the same material.
  InClient([&] {
    ASSERT_NE(parts.ui->greyMaterial, nullptr);
    EXPECT_TRUE(parts.ui->greyMaterial->IsGrey());
    const auto editors = parts.ui->gateCanvas->gameObject().GetComponentsInChildren<SettingHudLayoutPanel>(true);
    ASSERT_FALSE(editors.empty());
    for (const SettingHudLayoutPanel* editor : editors) EXPECT_EQ(editor->materialGrey, parts.ui->greyMaterial);
  });
  const auto held = [](const char* id) {
    auto item = std::make_shared<BM::Equipment>(kGoatee, BM::RareType::Epic, false);
    item->id = id;
    item->state = BM::EquipmentState::Inventory;
    return item;
  };
  const Look looks[] = {
      {"the rename button while no name is typed",
       [](UIManager& ui) -> platform::GameObject* {
         auto* window = dynamic_cast<ChangeNameView*>(ui.FindViewWith<IChangeNameWindow>("ForceChangeNameView"));
         if (!window || !window->IsOpen() || !window->buttonChangeName) return nullptr;
         return &window->buttonChangeName->gameObject();
       },
       [](platform::GameObject& shown, bool grey) {
         auto* window = dynamic_cast<ChangeNameView*>(
             UIManager::instance()->FindViewWith<IChangeNameWindow>("ForceChangeNameView"));
         ASSERT_NE(window, nullptr);
         ASSERT_TRUE(window->changeNameInputField);
         window->changeNameInputField->SetText(grey ? "" : "Greyson");
         (void)shown;
       }},
      {"a held item past the bag's usable slots",
       [](UIManager& ui) -> platform::GameObject* {
         OpenGallery(ui, "InventoryView");
         auto* bag = ui.FindView<InventoryView>();
         return bag ? &bag->gameObject() : nullptr;
       },
       [&](platform::GameObject& shown, bool grey) {
         // Two items: the second within the slots, or past them.
         shown.GetComponent<InventoryView>()->LoadData({held("grey-a"), held("grey-b")}, grey ? 1 : 2);
       }},
      {"a market row of another player's waiting order",
       [](UIManager& ui) -> platform::GameObject* {
         auto* market = dynamic_cast<MarketPlaceView*>(OpenGallery(ui, "MarketPlaceView"));
         if (!market || market->itemUIs.empty() || !market->itemUIs.front()) return nullptr;
         return &market->itemUIs.front()->gameObject();
       },
       [&](platform::GameObject& shown, bool grey) {
         auto order = std::make_shared<BM::OrderData>();
         order->id = "grey-order";
         order->seller = "someone-else";
         order->price = 100;
         order->equipment = held("grey-sold");
         order->orderState = grey ? BM::OrderState::Ready : BM::OrderState::Active;
         shown.GetComponent<MarketPlaceItemUi>()->LoadData(order, me);
       }},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    // A new account's naming window opens a moment after the login.
    platform::GameObject* shown = nullptr;
    Tick(600, [&] { return (shown = look.open(*parts.ui)) != nullptr; });
    ASSERT_NE(shown, nullptr) << "in sight";
    // The window's own answers (the market's first page, the bag's refresh) come first.
    Tick(120);
    Shot plain, greyed;
    for (bool grey : {false, true}) {
      InClient([&] { look.set(*shown, grey); });
      Tick(10);
      (grey ? greyed : plain) = Take(*shown);
    }
    if (const char* folder = std::getenv("GAME_RENDER_TEST_PICTURES"))
      InClient([&] { frame->WritePng(std::string(folder) + "/" + look.name + ".png"); });
    ASSERT_TRUE(plain.drawn && greyed.drawn) << "drawn in both looks";
    EXPECT_FALSE(plain.listedGrey) << "the plain look";
    EXPECT_TRUE(greyed.listedGrey) << "the greyed look";
    ASSERT_TRUE(plain.area.x == greyed.area.x && plain.area.y == greyed.area.y &&
                plain.pixels.size() == greyed.pixels.size())
        << "in the same place";
    int changed = 0, colouredPlain = 0, greyGreyed = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
      const platform::Color32 a = plain.pixels[i], b = greyed.pixels[i];
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 12) continue;
      ++changed;
      colouredPlain += Chroma(a) >= 24;
      greyGreyed += Chroma(b) <= 6;
    }
    ASSERT_GE(changed, 20) << "greying changes what is drawn";
    EXPECT_GE(greyGreyed * 10, changed * 9) << greyGreyed << " of " << changed << " changed pixels grey";
    EXPECT_GE(colouredPlain * 10, changed * 3) << colouredPlain << " of " << changed << " in colour before";
    InClient([&] { look.set(*shown, false); });
  }
}

}  // namespace grey_look_test
