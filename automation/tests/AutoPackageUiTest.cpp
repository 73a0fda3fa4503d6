// The package widget of the automation shop: its badges by permission, the buy click naming the
// shop box's item, and the highlight's fade up and back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "automation/AutoPackageUi.h"
#include "data/records/Item.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/BoxUI.h"

namespace auto_package_ui_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::UIBuilder;

// Builds the package widget on a bare object and checks what its calls do to the elements around
// it. The fixture registers the button, texts, canvas groups and unlock object with a
// UIElementHost by UIElementType, adds the box and the widget, and wakes them together as its last
// step. The tests then call Load, Init and Hightlight and read the outcome from active flags,
// texts and alpha. The fade test moves time by hand through Frame, so its result depends on the
// number of frames run.
class AutoPackage : public uitest::UITest {
 protected:
  AutoPackage() {
    platform::GameObject* go = &UIBuilder::CreateRect("AutoPackageUi", root)->gameObject();
    // The object stays inactive while it is put together. The widget caches its elements as it
    // wakes, so activating it before the host holds them all, or before initOnAwake is set, would
    // leave it without them.
    go->SetActive(false);
    auto* host = go->AddComponent<UIElementHost>();
    platform::Button* buy = UIBuilder::CreateButton("BuyPrice", go);
    auto* tab = buy->gameObject().AddComponent<TabButtonUI>();
    tab->AutoSet();
    host->AddButtonUI(tab, UIElementType::BuyPrice);
    host->AddText(UIBuilder::CreateText("VIP", go, ""), UIElementType::VIP);
    const auto group = [&](const char* name, UIElementType type) {
      auto* g = UIBuilder::CreateRect(name, go)->gameObject().AddComponent<platform::CanvasGroup>();
      host->AddCanvasGroup(g, type);
      return g;
    };
    group("UnlockedByQM", UIElementType::UnlockedByQM);
    group("UnlockedByVip", UIElementType::UnlockedByVip);
    group("HightLight", UIElementType::HightLight);
    // The text starts non-empty so that the empty string expected after waking proves the widget
    // cleared it.
    host->AddText(UIBuilder::CreateText("Dependency", go, "needs auto move"), UIElementType::Dependency);
    host->AddSceneObject(platform::GameObject::Create("Unlock", go), UIElementType::Unlock);
    box = go->AddComponent<BoxUI>();
    widget = go->AddComponent<AutoPackageUi>();
    widget->initOnAwake = true;
    go->SetActive(true);
  }
  void Click() { widget->button->uiButton->onClick.Invoke(); }

  BoxUI* box = nullptr;
  AutoPackageUi* widget = nullptr;
};

TEST_F(AutoPackage, ItStartsPlainAndShowsTheBuyButtonOrTheBadgeOfHowItWasUnlocked) {
  ASSERT_NE(widget->dependency.get(), nullptr) << "the widgets were cached as it woke";
  EXPECT_FALSE(widget->dependency->gameObject().activeSelf());
  EXPECT_EQ(widget->dependency->text(), "");
  EXPECT_FALSE(widget->unlockedByQM->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(widget->higtlight->alpha(), 0);

  const struct {
    bool lacking, byQM;
    bool buy, qmBadge, vipBadge;
  } cases[] = {
      {true, true, true, false, false},
      {false, true, false, true, false},
      {false, false, false, false, true},
  };
  for (const auto& c : cases) {
    // One widget runs through all the rows, so each Load must also hide what the row before it
    // showed. In the first row byQM is true as well, yet the buy button appears alone: lacking the
    // package outranks the badge.
    widget->Load(c.lacking, 3, c.byQM, BM::VipBonusType::AutoMerge);
    EXPECT_EQ(widget->Id(), BM::VipBonusType::AutoMerge);
    EXPECT_EQ(widget->button->gameObject().activeSelf(), c.buy) << c.lacking << c.byQM;
    EXPECT_EQ(widget->unlockRequire->activeSelf(), c.buy) << c.lacking << c.byQM;
    EXPECT_EQ(widget->unlockedByQM->gameObject().activeSelf(), c.qmBadge) << c.lacking << c.byQM;
    EXPECT_EQ(widget->unlockedByVip->gameObject().activeSelf(), c.vipBadge) << c.lacking << c.byQM;
  }
  widget->Load(true, 3, false, BM::VipBonusType::AutoMerge);
  EXPECT_EQ(widget->vip->text(), "Vip 3");
  widget->ActiveDependency(true);
  EXPECT_TRUE(widget->dependency->gameObject().activeSelf());
}

TEST_F(AutoPackage, TheBuyClickNamesTheBoxItemAndASecondInitDropsTheOldListener) {
  auto item = std::make_shared<BM::Item>();
  item->id = 42;
  box->item = item;
  std::vector<int32_t> clicked;
  widget->Init([&](int32_t id) { clicked.push_back(id); });
  Click();
  EXPECT_EQ(clicked, std::vector<int32_t>{42});
  // The second click must neither reach the first callback nor fail on the null one, so the count
  // stays at 1.
  widget->Init(nullptr);
  Click();
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(AutoPackage, TheHighlightFadesUpAfterItsDelayAndBackOut) {
  widget->Hightlight(0.5f);
  // The 0.5 s delay is 30 frames long, so this check falls 6 frames before its end. The counts add
  // up across the loops: 24 + 33 = 57 frames, or 0.95 s.
  for (int i = 0; i < 24; ++i) Frame(1.0f / 60.0f);  // 0.4 s
  EXPECT_FLOAT_EQ(widget->higtlight->alpha(), 0) << "still waiting";
  for (int i = 0; i < 33; ++i) Frame(1.0f / 60.0f);  // 0.95 s: up, and in the pause
  EXPECT_NEAR(widget->higtlight->alpha(), 0.3f, 1e-3f);
  for (int i = 0; i < 33; ++i) Frame(1.0f / 60.0f);  // 1.5 s: back out
  EXPECT_NEAR(widget->higtlight->alpha(), 0.0f, 1e-3f);
}

}  // namespace auto_package_ui_test
