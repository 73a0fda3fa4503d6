// A VIP stat package's cell: which badge shows and whether the buy button does, by the held bonus;
// the missing prerequisite's text; the bonus's help tooltip; an item without a bonus; a cell emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "data/records/CharacterRecords.h"
#include "data/records/Item.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "market/VipStatBoxUIDecorator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/TooltipFAQ.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/widgets/BoxUI.h"

namespace vip_stat_box_decorator_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::VipBonusType;
using State = VipStatBoxUIDecorator::StateBox;

// Dialogs as "d<number>", the bonus names of AutoMove and AutoSellIngredient only.
class VipDialogsUi : public NullUIManager {
 public:
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }
  std::pair<std::string, std::string> GetFullDialog(int32_t id) override { return {"title" + std::to_string(id), ""}; }
  // Types without a name answer an empty string. The prerequisite test relies on this for
  // GoldRate, so giving it a name here would break that case.
  std::string GetVipBonusDialog(int32_t type) override {
    switch (static_cast<VipBonusType>(type)) {
      case VipBonusType::AutoMove: return "Auto move";
      case VipBonusType::AutoSellIngredient: return "Auto sell";
      default: return "";
    }
  }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }
};

// Builds one decorated cell by hand, with a session to hold bonuses and a help page for one bonus
// type. Tests call the decorator's box callbacks themselves and read the widgets back through the
// small helpers.
class VipStatBoxUIDecoratorTest : public platform::testing::DataFolderTest {
 protected:
  VipStatBoxUIDecoratorTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "vip-stat-box-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    autoMovePage = std::make_shared<FAQDataSO>();
    auto db = std::make_shared<UIResourceDatabase>();
    db->tooltipAssetManager = std::make_shared<TooltipAssetManager>();
    // AutoMove alone gets a help page; the tooltip test uses AutoMerge as the bonus whose page is
    // missing.
    db->tooltipAssetManager->TooltipVipBonusType[VipBonusType::AutoMove] = autoMovePage;
    UIRes::SetDB(db);

    platform::GameObject* go = platform::GameObject::Create("VipCell");
    // The object stays inactive until its references are assigned and is switched on last, so
    // anything that runs on activation finds them set.
    go->SetActive(false);
    cell = go->AddComponent<BoxUI>();
    buy = platform::GameObject::Create("Buy", go)->AddComponent<platform::Button>();
    cell->buttonBuy = buy;
    decorator = go->AddComponent<VipStatBoxUIDecorator>();
    decorator->boxUI = cell;
    decorator->label = platform::GameObject::Create("Label", go)->AddComponent<platform::Text>();
    decorator->vipLevelText = platform::GameObject::Create("Level", go)->AddComponent<platform::Text>();
    decorator->dependencyText = platform::GameObject::Create("Needs", go)->AddComponent<platform::Text>();
    decorator->unlockedByQMBadge = platform::GameObject::Create("QM", go)->AddComponent<platform::CanvasGroup>();
    decorator->unlockedByVipBadge = platform::GameObject::Create("Vip", go)->AddComponent<platform::CanvasGroup>();
    decorator->highlightEffect = platform::GameObject::Create("Glow", go)->AddComponent<platform::CanvasGroup>();
    decorator->unlockRequireIndicator = platform::GameObject::Create("Lock", go);
    tooltip = platform::GameObject::Create("Help", go)->AddComponent<TooltipFAQ>();
    decorator->tooltip = tooltip;
    go->SetActive(true);
  }
  // The database is set through a static call and would outlive the test, so it is cleared for
  // whichever test runs next.
  ~VipStatBoxUIDecoratorTest() override { UIRes::SetDB(nullptr); }

  // Makes an item with one bonus and one prerequisite. Without a prerequisite the list still holds
  // one entry, None, so the decorator has to treat that value as nothing required.
  static BoxItemRef Package(VipBonusType bonus, int32_t vipLevel, VipBonusType prerequisite = VipBonusType::None) {
    auto item = std::make_shared<BM::Item>();
    item->id = 40;
    item->vipLevel = vipLevel;
    // GetFullDialog above turns 700 into "title700", the label text the badge test expects.
    item->dialogInfo = 700;
    item->vipStats = platform::List<std::shared_ptr<BM::VipStat>>{};
    auto stat = std::make_shared<BM::VipStat>();
    stat->vipBonusType = bonus;
    stat->value = 1;
    item->vipStats.push_back(stat);
    item->vipStatRequire = platform::List<VipBonusType>{};
    item->vipStatRequire.push_back(prerequisite);
    return item;
  }
  // grantedBy tells where the bonus came from: -1 for one that was bought, a positive number for
  // the VIP level that gave it.
  void Hold(VipBonusType bonus, int32_t grantedBy, float value) {
    session->AddPlayerVipStats(std::make_shared<BM::PlayerVipStat>(bonus, grantedBy, value));
  }
  bool BuyShown() const { return buy->gameObject().activeSelf(); }
  bool LockShown() const { return decorator->unlockRequireIndicator->activeSelf(); }
  // Badges are shown and hidden by their alpha while their objects stay as they are, so this reads
  // alpha; the buy button and the lock are switched by active state.
  float QMBadge() const { return decorator->unlockedByQMBadge->alpha(); }
  float VipBadge() const { return decorator->unlockedByVipBadge->alpha(); }

  // Declared before the binding that points to it, so it is built first and destroyed last. Both
  // exist before the constructor body adds ClientManager.
  VipDialogsUi ui;
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
  ClientManager* session = nullptr;
  FAQDataSORef autoMovePage;
  BoxUI* cell = nullptr;
  platform::Button* buy = nullptr;
  VipStatBoxUIDecorator* decorator = nullptr;
  TooltipFAQ* tooltip = nullptr;
};

TEST_F(VipStatBoxUIDecoratorTest, TheHeldBonusPicksTheBadgeAndHidesTheBuyButton) {
  // The level text comes from the package's level 4, not from grantedBy, and is blank once the
  // bonus is held. A bonus held at value 0 must look exactly like none at all.
  const struct {
    const char* name;
    int32_t grantedBy;  // 0: nothing held
    float value;
    State state;
    float qmBadge, vipBadge;
    bool buyShown;
    std::string levelText;
  } cases[] = {
      {"bought", -1, 1, State::UnlockByQM, 1, 0, false, ""},
      {"granted by VIP 3", 3, 1, State::UnlockByVip, 0, 1, false, ""},
      {"held at 0 counts as not held", -1, 0, State::Lock, 0, 0, true, "Vip 4"},
      {"nothing held", 0, 0, State::Lock, 0, 0, true, "Vip 4"},
  };
  // The same cell goes through all the cases, so each one also checks that the badges and texts of
  // the case before are overwritten.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The session outlives each case, so a bonus left from the previous one would decide the next
    // state.
    session->playerVipStats.clear();
    if (c.grantedBy != 0) Hold(VipBonusType::AutoMove, c.grantedBy, c.value);
    decorator->OnBoxUILoaded(*cell, Package(VipBonusType::AutoMove, 4));
    EXPECT_EQ(decorator->state, c.state);
    EXPECT_EQ(decorator->Id(), VipBonusType::AutoMove);
    EXPECT_FLOAT_EQ(QMBadge(), c.qmBadge);
    EXPECT_FLOAT_EQ(VipBadge(), c.vipBadge);
    EXPECT_EQ(BuyShown(), c.buyShown);
    // The lock appears exactly when the button does, so one expected value serves both.
    EXPECT_EQ(LockShown(), c.buyShown);
    EXPECT_EQ(decorator->vipLevelText->text(), c.levelText);
    EXPECT_EQ(decorator->label->text(), "title700");
  }
}

TEST_F(VipStatBoxUIDecoratorTest, AMissingPrerequisiteIsNamedAndAHeldOneShowsNothing) {
  const auto package = Package(VipBonusType::AutoMove, 2, VipBonusType::AutoSellIngredient);
  decorator->OnBoxUILoaded(*cell, package);
  // "d986" is what GetDialog returns for dialog 986, the prefix, and the bonus's name follows
  // after a space.
  EXPECT_EQ(decorator->dependencyText->text(), "d986 Auto sell");

  Hold(VipBonusType::AutoSellIngredient, 1, 1);
  // The same package is passed again through the update callback, so the text must be worked out
  // from the session's present bonuses and not kept from the load.
  decorator->OnBoxUIUpdate(*cell, package);
  EXPECT_EQ(decorator->dependencyText->text(), "") << "the prerequisite is held now";

  // GoldRate is not held either, but its name is empty, so the whole text stays blank and "d986"
  // is not left standing alone.
  decorator->OnBoxUILoaded(*cell, Package(VipBonusType::AutoMove, 2, VipBonusType::GoldRate));
  EXPECT_EQ(decorator->dependencyText->text(), "") << "a prerequisite without a name shows no prefix either";
}

TEST_F(VipStatBoxUIDecoratorTest, TheHelpTooltipShowsTheBonusPageOrIsSwitchedOffWithAWarning) {
  decorator->OnBoxUILoaded(*cell, Package(VipBonusType::AutoMove, 1));
  EXPECT_EQ(tooltip->faqdata, autoMovePage);
  EXPECT_TRUE(tooltip->enabled());

  // Capturing starts after the AutoMove load, so the warning can only come from the AutoMerge
  // package.
  platform::LogCapture log;
  decorator->OnBoxUILoaded(*cell, Package(VipBonusType::AutoMerge, 1));
  EXPECT_FALSE(tooltip->enabled());
  EXPECT_TRUE(log.Contains("AutoMerge Missing tooltip"));
  EXPECT_EQ(decorator->state, State::Lock) << "the cell is still decorated";
}

TEST_F(VipStatBoxUIDecoratorTest, AnItemWithoutABonusStaysUndecoratedAndAnEmptiedCellForgetsItsPackage) {
  // vipStats is never assigned on this item, unlike in Package.
  auto bare = std::make_shared<BM::Item>();
  bare->id = 41;
  platform::LogCapture log;
  decorator->OnBoxUILoaded(*cell, bare);
  EXPECT_TRUE(log.Contains("[VipStatBoxUIDecorator] Item 41 has no vipStats"));
  // None means the cell was not decorated at all; a package whose bonus is simply not held gives
  // Lock.
  EXPECT_EQ(decorator->state, State::None);
  EXPECT_EQ(decorator->vipLevelText->text(), "");

  // A full package is loaded first, so the checks after the destroy callback have a state, an id
  // and an item to see cleared.
  decorator->OnBoxUILoaded(*cell, Package(VipBonusType::AutoMove, 1));
  decorator->Highlight(0);
  decorator->OnBoxUIDestroyed();
  EXPECT_EQ(decorator->state, State::None);
  EXPECT_EQ(decorator->Id(), VipBonusType::None);
  EXPECT_FALSE(decorator->currentItem);
  EXPECT_FLOAT_EQ(decorator->highlightEffect->alpha(), 0);
  // Loading again after the cell was emptied must cope with a null currentItem and leave the state
  // at None.
  decorator->LoadVipStatUI();
  EXPECT_EQ(decorator->state, State::None) << "nothing to load";
}

}  // namespace vip_stat_box_decorator_test
