// Which window draws over which: the order of a canvas's windows after windows open, by their tiers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UISceneTest.h"
#include "ui/ViewOrder.h"

namespace view_order_test {

using namespace uitest;

// A window that opens another one as it fills.
class OpeningView : public RecordingView {
 public:
  BaseView* opens = nullptr;

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    RecordingView::OnLoadDataUI(std::move(param));
    if (opens) opens->Load();
  }
};

std::vector<std::string> OrderOf(const platform::Canvas& canvas) {
  std::vector<std::string> names;
  for (int i = 0; i < canvas.transform().childCount(); ++i)
    names.push_back(canvas.transform().GetChild(i)->gameObject().name());
  return names;
}

class ViewOrderTest : public UISceneTest {};

struct OrderCase {
  const char* what;
  // The windows in the order the scene makes them, each with its tier.
  std::vector<std::pair<std::string, ViewTier>> made;
  std::vector<std::string> opened;
  std::vector<std::string> expected;
};

TEST_F(ViewOrderTest, AWindowThatOpensComesInFrontOfItsTierAndTheHudsTiersKeepTheirPlaces) {
  constexpr ViewTier W = ViewTier::Window;
  const std::vector<OrderCase> cases = {
      {"the later window over the earlier one, whichever the scene made first",
       {{"Map", W}, {"Vault", W}, {"Market", W}},
       {"Market", "Map"},
       {"Vault", "Market", "Map"}},
      {"a window opened while the code prompt shows stands under it, and every window under the tooltip",
       {{"Pin", ViewTier::CodePrompt}, {"Tooltip", ViewTier::Tooltip}, {"Vault", W}, {"Map", W}},
       {"Vault", "Pin", "Map"},
       {"Vault", "Map", "Pin", "Tooltip"}},
      {"the HUD, the overlays and the toasts over them keep their order under the windows when they open",
       {{"Hud", ViewTier::Hud},
        {"Bag", ViewTier::HudOverlay},
        {"Map", W},
        {"Quests", ViewTier::HudOverlay},
        {"Toast", ViewTier::Toast}},
       {"Quests", "Bag", "Hud"},
       {"Hud", "Bag", "Quests", "Toast", "Map"}},
      {"a notice over the windows of its canvas",
       {{"Notice", ViewTier::Notice}, {"Login", W}, {"Naming", W}},
       {"Notice", "Naming", "Login"},
       {"Naming", "Login", "Notice"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas(c.what);
    std::vector<RecordingView*> views;
    for (const auto& [name, tier] : c.made) {
      RecordingView* view = AddView<RecordingView>(name, canvas);
      view_order::SetTier(view->gameObject(), tier);
      views.push_back(view);
    }
    for (RecordingView* view : views) {
      view->StartCoroutine(view->InitializeInternal(nullptr));
      Frame();
      view->Close();
    }
    fakes.session.player = &fakes.player;
    for (const std::string& name : c.opened)
      for (RecordingView* view : views)
        if (view->gameObject().name() == name) {
          view->Load();
          EXPECT_TRUE(view->IsOpen()) << name;
        }
    EXPECT_EQ(OrderOf(*canvas), c.expected);
  }
}

// A window opened by another as that one fills comes in front of its opener.
TEST_F(ViewOrderTest, AWindowOpenedAsAnotherFillsStandsOverItsOpener) {
  auto* help = AddView<RecordingView>("Help");
  auto* vault = AddView<OpeningView>("Vault");
  vault->opens = help;
  ASSERT_TRUE(Boot());
  fakes.session.player = &fakes.player;
  vault->Load();
  ASSERT_TRUE(help->IsOpen());
  EXPECT_EQ(OrderOf(*gate), (std::vector<std::string>{"Vault", "Help"}));
}

// A window nested in another (an item detail inside a shop) keeps its place among the parts of
// the window that holds it, and the windows of the canvas keep theirs.
TEST_F(ViewOrderTest, AWindowNestedInAnotherKeepsItsPlace) {
  auto* shop = AddView<RecordingView>("Shop");
  auto* map = AddView<RecordingView>("Map");
  auto* detail = AddWindowShell<RecordingView>(*gate, "Detail");
  detail->transform().SetParent(&shop->transform(), false);
  platform::UIBuilder::CreateRect("Buttons", &shop->gameObject());
  ASSERT_TRUE(Boot());
  fakes.session.player = &fakes.player;
  map->Load();
  shop->Load();
  map->Close();
  detail->Load();
  ASSERT_TRUE(detail->IsOpen());
  EXPECT_EQ(shop->transform().GetChild(0), &detail->transform());
  EXPECT_EQ(OrderOf(*gate), (std::vector<std::string>{"Map", "Shop"}));
}

}  // namespace view_order_test
