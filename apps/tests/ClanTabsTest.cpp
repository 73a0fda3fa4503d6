// The clan window's building and shop tabs as a clan member reaches them with taps on the logged-in
// client's scene: the building tab says when the clan has no building and lists the clan's
// buildings once it has one; the shop tab shows the clan shop's boxes with their prices, and a box
// bought with its Buy (and the confirmation's OK) reaches the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "platform/widgets/CanvasGroup.h"

#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/MemberUI.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "market/ShopUI.h"
#include "market/ShopView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "ui/UIManager.h"
#include "ui/widgets/BoxUI.h"

namespace clan_tabs_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr const char* kClan = "Tabbers";
constexpr int32_t kNoBuildingsDialog = 2960;

// The whole text must match: "(3,-4)" is found only if a widget shows exactly that and nothing
// more.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The helpers find widgets and read them inside the client's context. They hand back raw pointers
// to objects the scene owns, so those are good only while the window keeps its widgets.
class ClanTabs : public client_loopback::ClientLoopback {
 protected:
  // A tap at the middle of `control`, where the hit test must reach it.
  bool Tap(platform::GameObject* control) {
    // False means that no tap was sent: the control is null, inactive or without a rectangle,
    // there is no event system, or something else lies on top of its middle.
    return InClient([&] {
      auto* rect = control ? platform::RectTransform::Of(*control) : nullptr;
      auto* events = platform::EventSystem::Instance();
      if (!rect || !events || !control->activeInHierarchy()) return false;
      // The middle is taken from the rectangle, which is right only after pending layout has been
      // applied.
      platform::Canvas::ForceUpdateCanvases();
      const platform::Vector2 at = rect->worldRect().center();
      const auto hits = events->RaycastAll(at);
      bool reached = false;
      // Only the front hit counts, since that is what a finger would touch. It may be a child such
      // as the button's caption, so the walk goes up through the parents until it meets the
      // control.
      for (const platform::GameObject* go = hits.empty() ? nullptr : hits.front().gameObject.get(); go;
           go = go->parent())
        if (go == control) reached = true;
      if (!reached) return false;
      // The tap is sent to the point and not to the control, so it takes the same way as a
      // player's touch.
      events->Tap(at);
      return true;
    });
  }
  // Only buttons are searched, by the name of their object. A missing one gives null, which Tap
  // answers with false, so the calls can be nested without a check between them.
  platform::GameObject* Named(ClanView& window, const char* name) {
    return InClient([&]() -> platform::GameObject* {
      for (platform::Button* button : window.gameObject().GetComponentsInChildren<platform::Button>(true))
        if (button->gameObject().name() == name) return &button->gameObject();
      return nullptr;
    });
  }
  // The window's list may also hold empty or hidden rows, so only those active in the scene are
  // counted.
  std::vector<MemberUI*> ShownBuildingRows(ClanView& window) {
    return InClient([&] {
      std::vector<MemberUI*> rows;
      for (const auto& ref : window.buildingUIs)
        if (MemberUI* row = ref.get(); row && row->gameObject().activeInHierarchy()) rows.push_back(row);
      return rows;
    });
  }
  // A box counts once it has an item and is active. That lets the test use box->item without
  // asking again, and an empty result also covers a shop that is not there yet.
  std::vector<BoxUI*> ShownBoxes(ClanView& window) {
    return InClient([&] {
      std::vector<BoxUI*> boxes;
      if (ShopUI* shop = window.shopUI.get())
        for (const auto& ref : shop->boxUIs)
          if (BoxUI* box = ref.get(); box && box->item && box->gameObject().activeInHierarchy()) boxes.push_back(box);
      return boxes;
    });
  }
  std::vector<std::string> Shown(ClanView& window) {
    return InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      return window_checks::ShownTexts(window);
    });
  }
};

}  // namespace

// The steps build on each other: the clan must be known to the client before its window opens, the
// empty building tab is read before a building exists, and the coins are granted only when a box
// has been chosen and its price is known.
TEST_F(ClanTabs, AMemberReadsTheClansBuildingsAndBuysFromTheClanShop) {
  ASSERT_NO_FATAL_FAILURE(LogIn("ctb", /*builtInResources=*/true));
  ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Tabhero"));
  Tick(60);
  const std::string account = InClient([&] {
    const auto& info = parts.session->myAccountInfo;
    return info ? info->username.str() : std::string();
  });
  ASSERT_FALSE(account.empty());
  ASSERT_TRUE(server.In([&] {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    auto recruitment = BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::Setting);
    if (!hub || !hub->CreateClan(kClan, recruitment.get(), account)) return false;
    // The clan is created in the hub's records first, and the player's live membership is then
    // brought in line with them. The wait below is for that change to reach the client.
    ClanCommandSupport::SyncLiveMembership(*hub, account);
    return true;
  })) << "the player founds a clan";
  Tick(300, [&] {
    const ILocalPlayer* me = UIManager::LocalPlayer();
    return me && me->clanId() == kClan;
  });
  ASSERT_EQ(InClient([] {
              const ILocalPlayer* me = UIManager::LocalPlayer();
              return me ? me->clanId() : std::string();
            }),
            kClan);

  InClient([&] { parts.ui->OnClickClan(0); });
  ClanView* window = InClient([&] { return parts.ui->FindView<ClanView>(); });
  ASSERT_NE(window, nullptr);
  // Being open is not enough: the window must also carry the clan's name, which shows that it has
  // its clan before any tab is tapped.
  Tick(300, [&] { return window->IsOpen() && window->clanName == kClan; });
  ASSERT_TRUE(InClient([&] { return window->IsOpen() && window->clanName == kClan; })) << "the clan window opens";
  Tick(20);

  // The buildings: none yet, and the tab says so.
  ASSERT_TRUE(Tap(Named(*window, "TabBuildings"))) << "the building tab takes the tap";
  // Both conditions matter: the tab may already be current while its list is still loading, and
  // the note read then would not be the answer to the request.
  Tick(120, [&] { return window->CurrentTab() == ClanView::TAB_BUIDING && !window->buildingLoadingShown; });
  const std::string none = InClient([] { return UIManager::GetDialog(kNoBuildingsDialog); });
  ASSERT_FALSE(none.empty());
  EXPECT_TRUE(Has(Shown(*window), none)) << "the tab says the clan has no buildings";
  EXPECT_TRUE(ShownBuildingRows(*window).empty());

  // One building of the clan, listed once the tab asks again.
  ASSERT_TRUE(server.In([&] {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    // The building is an ordinary character record with its type set to Building. It names the
    // clan, and the clan lists its id, so the two records point at each other.
    auto clan = hub ? hub->GetClanData(kClan) : nullptr;
    bool isNew = false;
    auto building = hub ? hub->LoadOrCreateCharacterData("tabbers-hall", isNew) : nullptr;
    if (!clan || !building) return false;
    building->id = platform::Str("tabbers-hall");
    building->characterType = BM::CharacterType::Building;
    building->clanId = platform::Str(kClan);
    building->posX = 3;
    // One coordinate is negative, so the row's "(3,-4)" also shows that the sign is kept.
    building->posY = -4;
    clan->clanBuildings.push_back(building->id);
    return true;
  }));
  // The building was written into the records while its tab was open. Going to the members and
  // back makes the tab ask for its list again.
  ASSERT_TRUE(Tap(Named(*window, "TabMembers")));
  Tick(30);
  ASSERT_TRUE(Tap(Named(*window, "TabBuildings")));
  Tick(120, [&] { return !window->buildingRows.empty(); });
  const std::vector<MemberUI*> rows = ShownBuildingRows(*window);
  ASSERT_EQ(rows.size(), 1u) << "one row for the clan's one building";
  const std::vector<std::string> texts = Shown(*window);
  EXPECT_TRUE(Has(texts, "(3,-4)")) << "the row says where the building stands";
  EXPECT_FALSE(Has(texts, none)) << "the note goes with the building";

  // The shop: its boxes with their prices.
  ASSERT_TRUE(Tap(Named(*window, "TabShop"))) << "the shop tab takes the tap";
  Tick(300, [&] { return !ShownBoxes(*window).empty(); });
  // The list reveals its boxes once they have come.
  Tick(120, [&] {
    // The boxes fade in, and an alpha of 1 means fully visible. Until the shop and its fade group
    // exist the answer is false, so the wait goes on up to its limit.
    const platform::CanvasGroup* content = window->shopUI ? window->shopUI->contentFadeGroup.get() : nullptr;
    return content && content->alpha() >= 1;
  });
  std::vector<BoxUI*> boxes = ShownBoxes(*window);
  ASSERT_FALSE(boxes.empty()) << "the clan shop shows its boxes";
  EXPECT_TRUE(ShownBuildingRows(*window).empty() || !Has(Shown(*window), "(3,-4)")) << "the building tab's rows go";
  const std::vector<std::string> shopTexts = Shown(*window);
  BoxUI* box = nullptr;
  InClient([&] {
    for (BoxUI* b : boxes) {
      SCOPED_TRACE(b->item->GetName(0).str());
      ASSERT_TRUE(b->price);
      EXPECT_FALSE(b->price->text().empty()) << "a box shows its price";
      EXPECT_TRUE(Has(shopTexts, b->price->text())) << "the price is drawn";
      // The first box whose leading cost is in clan coins is kept for the purchase. The list and
      // its first entry are tested before use, as a box may come without a cost.
      if (!box && !b->item->cost.empty() && b->item->cost.front() &&
          b->item->cost.front()->GetCurrencyType() == BM::CurrencyID::ClanCoin)
        box = b;
    }
  });
  ASSERT_NE(box, nullptr) << "the clan shop sells for clan coins";

  // Clan coins enough for the box, and the purchase.
  const int32_t price = InClient([&] { return box->item->cost.front()->value; });
  const int32_t itemId = InClient([&] { return box->ItemId(); });
  // The balance the server keeps for the player, as the player's client learns it.
  const auto coins = [&] {
    return InClient([&] {
      // No balance at all reads as -1, which keeps it apart from a balance of zero.
      const auto held = ShopView::GetCurrencyData(BM::CurrencyID::ClanCoin);
      return held ? held->value : -1;
    });
  };
  // Exactly the price is added on the server: for a box at 50, a player without clan coins then
  // holds 50 and can pay for it once.
  server.In([&] {
    platform::Service<BM::IDataHub>::Get()->AddCurrencyData(
        account, BM::CurrencyData(price, static_cast<int32_t>(BM::CurrencyID::ClanCoin)), false, true);
  });
  Tick(120, [&] { return coins() >= price; });
  ASSERT_GE(coins(), price) << "the player has the coins for the box";
  // This is read after the grant has arrived and before the tap on Buy, so the fall measured later
  // can't be hidden by the coins just added.
  const int32_t before = coins();
  ASSERT_TRUE(Tap(InClient([&] { return &box->buttonBuy->gameObject(); }))) << "the box's Buy takes the tap";
  Tick(10);
  // Buy only brings up the question. It is found by the view name that notices use, and the
  // purchase goes on when its OK is tapped.
  INotificationView* confirm = InClient(
      [&] { return UIManager::instance()->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW); });
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(Tap(InClient([&] { return &confirm->okButton()->gameObject(); }))) << "the confirmation's OK";
  // The server takes the payment: the balance the client learns drops.
  Tick(300, [&] { return coins() < before; });
  // The check asks for a lower balance and not for an exact difference. Item id and price serve
  // only the failure message.
  EXPECT_LT(coins(), before) << "the server sold box " << itemId << " (shown for " << price << ")";
}

}  // namespace clan_tabs_test
