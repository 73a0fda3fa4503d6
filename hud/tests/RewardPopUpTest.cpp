// The reward window's pop-up and history, and the package offers' cells.
#include <gtest/gtest.h>

#include <map>

#include "HUDWindowTestSupport.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/NoticeRecords.h"
#include "hud/windows/PackageSuggestView.h"
#include "hud/windows/RewardView.h"
#include "ui/ports/IPackagePurchaseWindow.h"
#include "ui/testing/NullPackagePurchaseWindow.h"
#include "ui/testing/NullRewardPopUp.h"

namespace reward_pop_up_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;

// As a Component it can sit on a game object, and as a NullRewardPopUp it fits the view's
// rewardPopUpUI. One log takes the calls of all methods, so their order can be compared too.
class RecordingPopUp : public platform::Component, public NullRewardPopUp {
 public:
  std::vector<std::string> log;
  void AppendEquipment(std::shared_ptr<BM::Equipment> e) override {
    log.push_back("item " + std::to_string(e->itemId));
  }
  void AppendCurrency(std::shared_ptr<BM::CurrencyData> c) override {
    log.push_back("currency " + std::to_string(c->currencyId));
  }
  BaseView* Process() override {
    log.push_back("process");
    return nullptr;
  }
  void Run(BaseView* presenter) override { log.push_back(presenter ? "run" : "run null"); }
  void Clear() override { log.push_back("clear"); }
};

class HistorySession : public hudtest::FakeSession {
 public:
  std::vector<BM::NotifyData> history;
  std::map<std::string, std::shared_ptr<BM::BoxSuggestion>> offers;
  // QMCoin is the only currency this session hides; the Show test expects it neither in the pop-up
  // nor in the history.
  bool IsHiddenCurrency(int32_t id) const override { return id == static_cast<int32_t>(BM::CurrencyID::QMCoin); }
  void AddHistoryReward(const BM::NotifyData& notice) override { history.push_back(notice); }
  // An unknown id gives null, which makes the package view leave the offer out.
  std::shared_ptr<BM::BoxSuggestion> GetBoxSuggestion(const std::string& guId) const override {
    auto it = offers.find(guId);
    return it == offers.end() ? nullptr : it->second;
  }
};

class PurchaseWindow : public NullPackagePurchaseWindow {
 public:
  std::vector<std::string> log;
  void OpenOffer(std::shared_ptr<BM::BoxSuggestion> box) override { log.push_back("open " + box->guId.str()); }
  void CloseWindow() override { log.push_back("close"); }
};

class WindowUI : public hudtest::FakeUI {
 public:
  PurchaseWindow* purchase = nullptr;

 protected:
  // Only the purchase window can be found; a request for another view type gets null.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    return type == std::type_index(typeid(IPackagePurchaseWindow)) ? purchase : nullptr;
  }
};

class RewardWindowTest : public hudtest::HUDTest {
 protected:
  RewardWindowTest() {
    session2.player = &player;
    ui.purchase = &purchase;
  }
  HistorySession session2;
  WindowUI ui;
  PurchaseWindow purchase;
  // Declared last, so the bindings are undone before the services they point to are destroyed.
  platform::ServiceBinding<ISession> session2Binding{&session2};
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
};

TEST_F(RewardWindowTest, ShowFillsThePopUpAndRecordsItemsThenCurrencies) {
  auto* view = platform::GameObject::Create("Reward")->AddComponent<RewardView>();
  auto* popUp = view->gameObject().AddComponent<RecordingPopUp>();
  view->rewardPopUpUI = popUp;
  // The list mixes a hidden currency, a visible one and a null entry; only Gold may come through.
  const std::vector<std::shared_ptr<BM::CurrencyData>> currencies = {
      std::make_shared<BM::CurrencyData>(5, BM::CurrencyID::QMCoin),
      std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold), nullptr};
  auto item = std::make_shared<BM::Equipment>();
  item->itemId = 77;
  item->rareType = BM::RareType::Epic;
  const std::vector<std::shared_ptr<BM::Equipment>> items = {item};
  view->Show(&currencies, &items, BM::BoxSourceType::Quest);

  // The pop-up is run and cleared before anything is appended, and it gets currencies before
  // items. The history checked below has the reverse order, the item first.
  EXPECT_EQ(popUp->log, (std::vector<std::string>{"run", "clear", "currency 1", "item 77", "process"}));
  ASSERT_EQ(session2.history.size(), 2u);
  EXPECT_EQ(session2.history[0].NotifyType, BM::NotifyType::AddItem);
  EXPECT_EQ(session2.history[0].IntParam, 77);
  EXPECT_EQ(session2.history[0].RareType, BM::RareType::Epic);
  EXPECT_EQ(session2.history[1].NotifyType, BM::NotifyType::AddCurrency);
  EXPECT_EQ(session2.history[1].CurrencyID, BM::CurrencyID::Gold);
  EXPECT_EQ(session2.history[1].IntParam, 100);
  for (const auto& n : session2.history) {
    EXPECT_EQ(n.Source, BM::BoxSourceType::Quest);
    EXPECT_EQ(n.ActionType, BM::HistoryLogActionType::Add);
  }
  // Missing lists count as empty.
  view->Show(nullptr, nullptr, BM::BoxSourceType::Quest);
  EXPECT_EQ(session2.history.size(), 2u);
}

// The using declaration makes OnInitialize callable from the fixture, which steps through it by
// hand.
struct OpenablePackageView : PackageSuggestView {
  using PackageSuggestView::OnInitialize;
};

class PackageCellsTest : public RewardWindowTest {
 protected:
  PackageCellsTest() {
    auto* go = platform::GameObject::Create("Packages");
    view = go->AddComponent<OpenablePackageView>();
    view->packTemplate = PackageSuggestView::MakeDefaultCell();
    view->packTemplate->gameObject().SetParent(go, false);
    // The template has to be in place by now. The loop steps the coroutine to its end without
    // running frames, so it relies on OnInitialize finishing by itself.
    auto init = view->OnInitialize();
    while (init.MoveNext()) {}
    // A fixed server time makes the remaining time of a real-time offer exact.
    hub.now = platform::DateTime(2024, 3, 5, 12, 0, 0);
  }
  // The returned box is the very object the session holds, so a later change to it reaches the
  // session's entry too. With known false the session has no entry for the id. The 60 seconds of
  // online time keep an offer from counting as ended unless a test changes them.
  std::shared_ptr<BM::BoxSuggestion> Offer(const std::string& id, bool known = true) {
    auto box = std::make_shared<BM::BoxSuggestion>();
    box->guId = id;
    box->countdownType = BM::CountdownType::OnlineOnly;
    box->remainingOnlineTime = 60;
    if (known) session2.offers[id] = box;
    return box;
  }
  std::string TimeOf(int cell) { return view->packs()->Elements()[cell]->FindText(UIElementType::Time)->text(); }
  bool Shown(int cell) { return view->packs()->Elements()[cell]->gameObject().activeSelf(); }
  // A failed ASSERT leaves only this helper, not the calling test.
  void Tap(int cell) {
    auto* host = view->packs()->Elements()[cell];
    ASSERT_NE(host, nullptr);
    auto* b = host->FindButton(UIElementType::Parent);
    ASSERT_NE(b, nullptr);
    b->onClick.Invoke();
  }

  OpenablePackageView* view = nullptr;
};

TEST_F(PackageCellsTest, UnknownOfferIsSkippedAndTheThirdOfferIsTappable) {
  // The session does not know b, so the offers after it move up and four offers fill three cells.
  const PackageSuggestView::BoxList list = {Offer("a"), Offer("b", false), Offer("c"), Offer("d")};
  view->SetBoxSuggesttion(list);
  view->RefreshCells();
  ASSERT_EQ(view->packs()->Count(), 3);  // the third cell was made after start-up
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Shown(2));
  // Cells 0..2 show a, c, d; a tap opens the offer of its own cell.
  Tap(1);
  Tap(2);
  EXPECT_EQ(purchase.log, (std::vector<std::string>{"open c", "open d"}));

  // Now a and c fill cells 0 and 1, while cell 2 stays in the pool but hidden.
  const PackageSuggestView::BoxList shorter = {Offer("a"), Offer("b", false), Offer("c")};
  view->SetBoxSuggesttion(shorter);
  view->RefreshCells();
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  Tap(2);  // a hidden cell opens nothing
  EXPECT_EQ(purchase.log.size(), 2u);
}

TEST_F(PackageCellsTest, RemainingTimeAndSoldOut) {
  auto real = Offer("real");
  real->countdownType = BM::CountdownType::RealTime;
  const platform::DateTime serverNow = hub.now;
  // The offer ends in 26 hours, 3 minutes and 4 seconds, or 93784 seconds. The expected text
  // 02h03m04s holds the hours beyond the whole day and no day count.
  real->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(
      serverNow.Add(platform::TimeSpan::FromSeconds(((24 + 2) * 60 + 3) * 60 + 4)));
  auto online = Offer("online");
  // 3725 is 3600 + 2 * 60 + 5, hence 01h02m05s.
  online->remainingOnlineTime = 3725;
  auto sold = Offer("sold");
  // A count of 0 and an online time of 0 lead to the same text, D(824). For the sold-out offer the
  // button must be hidden as well.
  sold->count = 0;
  auto ended = Offer("ended");
  ended->remainingOnlineTime = 0;
  const PackageSuggestView::BoxList list = {real, online, sold, ended};
  view->SetBoxSuggesttion(list);
  view->RefreshCells();
  EXPECT_EQ(TimeOf(0), "02h03m04s");
  EXPECT_EQ(TimeOf(1), "01h02m05s");
  EXPECT_EQ(TimeOf(2), D(824));
  EXPECT_FALSE(view->packs()->Elements()[2]->FindButton(UIElementType::Parent)->gameObject().activeSelf());
  EXPECT_EQ(TimeOf(3), D(824));
}

TEST_F(PackageCellsTest, EmptyListHidesCellsAndClosesThePurchaseWindow) {
  const PackageSuggestView::BoxList list = {Offer("a")};
  view->SetBoxSuggesttion(list);
  view->RefreshCells();
  // No RefreshCells follows, so passing null has to hide the cells and close the window by itself.
  // The log holds this one close, so setting the non-empty list closed nothing.
  view->SetBoxSuggesttion(nullptr);
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(purchase.log, (std::vector<std::string>{"close"}));
}

}  // namespace reward_pop_up_test
