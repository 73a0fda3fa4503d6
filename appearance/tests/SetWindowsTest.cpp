// The set panels' rules: putting an item into a set replaces what the set held of its type, taking
// one out takes every entry of its type, ids no longer owned are not sent, the collection line, the
// skin panel's shown set and its buy text, and the roll candidate's texts and season help page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appearance/ui/EquipmentSetUI.h"
#include "appearance/ui/SkinSetUI.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Dialog.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "session/ClientManager.h"
#include "ui/TooltipFAQ.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace set_windows_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The item id is fixed at 1 because the set rules are tested by id and type alone.
EquipmentPtr Item(const std::string& id, EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = 1;
  e->equipmentType = type;
  return e;
}

// Keeps the order given and does not filter repeated types, so a test can build a set with two
// helmets.
BM::EquipmentSetData Set(const std::vector<std::pair<std::string, EquipmentType>>& entries) {
  BM::EquipmentSetData set;
  set.id = "set";
  for (const auto& [id, type] : entries) {
    auto entry = std::make_shared<BM::EquipmentInSet>();
    entry->id = id;
    entry->equipmentType = type;
    set.equipmentInSets.push_back(entry);
  }
  return set;
}

// Reads the ids stored in the set, including those the player no longer owns. Ids below does the
// same for resolved items; both keep the order, so the comparisons check it too.
std::vector<std::string> Entries(const BM::EquipmentSetData& set) {
  std::vector<std::string> out;
  for (const auto& e : set.equipmentInSets) out.push_back(e->id.str());
  return out;
}

std::vector<std::string> Ids(const std::vector<EquipmentPtr>& items) {
  std::vector<std::string> out;
  for (const auto& e : items) out.push_back(e->id.str());
  return out;
}

// What the player owns, by id.
struct Owned {
  std::map<std::string, EquipmentPtr> items;
  // The returned function refers to this object, so it must not outlive the Owned it came from. An
  // unknown id gives null, which is how the rules learn that an item is gone.
  EquipmentSetRules::Finder Finder() const {
    return [this](const std::string& id) {
      auto it = items.find(id);
      return it == items.end() ? nullptr : it->second;
    };
  }
};

// Each case runs Resolve and then Place on a fresh set, and checks the set, the resolved items and
// the displaced item together.
TEST(EquipmentSetRules, PuttingInReplacesItsTypeAndTakingOutTakesEveryEntryOfIt) {
  Owned owned;
  for (auto [id, type] : {std::pair{"cap", EquipmentType::Helmet}, std::pair{"hat", EquipmentType::Helmet},
                          std::pair{"sword", EquipmentType::Weapons}, std::pair{"boots", EquipmentType::Boot}})
    owned.items[id] = Item(id, type);
  // "before" and "after" are the set's entries in order. A replacement goes to the end: cap, sword
  // with hat put in becomes sword, hat. In the last case the hat is not in the set at all; its
  // type alone takes out both "cap" and "gone", and the item handed back is the owned cap.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, EquipmentType>> before;
    const char* item;
    bool isAdd;
    std::vector<std::string> after;
    const char* displaced;  // "" for none
  } cases[] = {
      {"a new type is appended", {{"cap", EquipmentType::Helmet}}, "sword", true, {"cap", "sword"}, ""},
      {"the same type is replaced",
       {{"cap", EquipmentType::Helmet}, {"sword", EquipmentType::Weapons}},
       "hat",
       true,
       {"sword", "hat"},
       "cap"},
      {"the same item again stays once", {{"cap", EquipmentType::Helmet}}, "cap", true, {"cap"}, "cap"},
      {"taking out removes every entry of the type",
       {{"cap", EquipmentType::Helmet}, {"boots", EquipmentType::Boot}, {"gone", EquipmentType::Helmet}},
       "hat",
       false,
       {"boots"},
       "cap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BM::EquipmentSetData set = Set(c.before);
    // Resolve comes first because Place edits both the set and this list, and the two have to
    // agree afterwards.
    std::vector<EquipmentPtr> resolved = EquipmentSetRules::Resolve(set, owned.Finder());
    const EquipmentPtr displaced = EquipmentSetRules::Place(set, resolved, owned.items.at(c.item), c.isAdd);
    EXPECT_EQ(Entries(set), c.after);
    std::vector<std::string> ownedAfter;
    // The resolved list can hold owned items only, so the expected ids are narrowed to those.
    for (const auto& id : c.after)
      if (owned.items.count(id)) ownedAfter.push_back(id);
    EXPECT_EQ(Ids(resolved), ownedAfter);
    EXPECT_EQ(displaced ? displaced->id.str() : std::string(), c.displaced);
  }
  // A null item is ignored and null comes back. Dereferencing the shared pointers gives Place
  // objects it can modify, and they live until the end of the statement.
  EXPECT_EQ(EquipmentSetRules::Place(*std::make_shared<BM::EquipmentSetData>(),
                                     *std::make_shared<std::vector<EquipmentPtr>>(), nullptr, true),
            nullptr);
}

TEST(EquipmentSetRules, ItemsNoLongerOwnedAreMissingAndNotSent) {
  Owned owned;
  owned.items["cap"] = Item("cap", EquipmentType::Helmet);
  // One entry has an id nobody owns, one is owned, and one has an empty id. The first and the last
  // both count as missing, reported in set order, and only "cap" is left to save.
  const BM::EquipmentSetData set =
      Set({{"gone", EquipmentType::Weapons}, {"cap", EquipmentType::Helmet}, {"", EquipmentType::Boot}});
  EXPECT_EQ(Ids(EquipmentSetRules::Resolve(set, owned.Finder())), std::vector<std::string>{"cap"});
  std::vector<EquipmentType> missing;
  for (const auto& entry : EquipmentSetRules::Missing(set, owned.Finder())) missing.push_back(entry->equipmentType);
  EXPECT_EQ(missing, (std::vector<EquipmentType>{EquipmentType::Weapons, EquipmentType::Boot}));
  EXPECT_EQ(EquipmentSetRules::IdsToSave(set, owned.Finder()), std::vector<std::string>{"cap"});
  EXPECT_TRUE(EquipmentSetRules::Missing(Set({}), owned.Finder()).empty());
}

// Gives dialog n the text "dn", so an expected string such as "d518" shows directly which dialog
// the code picked.
class DialogTexts : public uitest::UITest {
 protected:
  DialogTexts() {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    data.languageIDs = {12};
    // The count has to exceed the highest dialog used in these tests, 1331.
    for (int i = 0; i < 1400; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "d" + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    // Comes last, so that the caches are refreshed when the dialogs are already in place.
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();
  }
};

// The item's type decides which count is read and what it is measured against. One look for
// SkinRun gives "1/3", and three give the completed text without numbers. SkinDeath and Helmet
// have no line at all, even with a count above zero.
TEST_F(DialogTexts, TheCollectionLineCountsTheValidLooksOfTheItemsKind) {
  struct Case {
    EquipmentType type;
    EquipmentSetRules::CollectionCounts counts;
    std::optional<std::string> text;
    bool complete;
  } cases[] = {
      {EquipmentType::SkinRun, {1, 0, 0, false}, "d520 1/3", false},
      {EquipmentType::SkinAttack, {3, 0, 0, false}, "d518", true},
      {EquipmentType::SkinIdlePet, {0, 1, 0, false}, "d520 1/2", false},
      {EquipmentType::Emote, {0, 0, 2, false}, "d1236 2/4", false},
      {EquipmentType::SkinHorse, {0, 0, 0, false}, "d1031 0/1", false},
      {EquipmentType::SkinHorse, {0, 0, 0, true}, "d518", true},
      {EquipmentType::SkinDeath, {4, 0, 0, false}, std::nullopt, false},
      {EquipmentType::Helmet, {3, 0, 0, false}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto line = EquipmentSetRules::CollectionProgress(c.type, c.counts);
    // Has to stop the test on a mismatch, because the expected text is dereferenced below whenever
    // a line exists.
    ASSERT_EQ(line.has_value(), c.text.has_value()) << static_cast<int>(c.type);
    if (line) {
      EXPECT_EQ(line->text, *c.text);
      EXPECT_EQ(line->complete, c.complete);
    }
  }
}

TEST_F(DialogTexts, TheBuyTextAndTheRollCandidatesTexts) {
  // The price stands between two dialogs, so 50 reads "d1207", "50", "d1210" without a gap.
  EXPECT_EQ(SkinSetUI::BuyExchangeText(50), "d1207" + std::string("50") + "d1210");
  struct Case {
    EquipmentType type;
    const char* name;
  } cases[] = {{EquipmentType::Hair, "d114"},
               {EquipmentType::FaceHair, "d115"},
               {EquipmentType::Body, "d121"},
               {EquipmentType::Eye, "d122"},
               {EquipmentType::Helmet, "kept"}};
  auto* cell = platform::UIBuilder::CreateRect("Candidate", root)->gameObject().AddComponent<SkinRollResultUI>();
  cell->nameSkin = platform::UIBuilder::CreateText("Name", &cell->gameObject(), "");
  for (const Case& c : cases) {
    // Reset before every load, so a name left by the previous case cannot pass for this one.
    // Helmet has no name of its own here and must leave the text as it was.
    cell->nameSkin->SetText("kept");
    cell->LoadData(77, BM::RareType::Rare, c.type);
    EXPECT_EQ(cell->nameSkin->text(), c.name);
  }
  EXPECT_EQ(cell->skinItemId, 77);
  int32_t previewed = 0;
  cell->OnPreviewRequested = [&](int32_t id) { previewed = id; };
  // The click passes on the item id stored by the last load, so the handler receives 77.
  cell->HandlePreviewClick();
  EXPECT_EQ(previewed, 77);
  EXPECT_EQ(SkinRollResultUI::SeasonIconName(BM::SeasonEventType::None), "Icon Cosmetic None");
  EXPECT_EQ(SkinRollResultUI::SeasonIconName(BM::SeasonEventType::Halloween), "Icon Cosmetic Halloween");
}

// The help page of a candidate's season comes from the UI resources; a season without one, a kind
// unknown to the resources or an item without a card leaves no page of an earlier roll behind.
TEST_F(DialogTexts, TheRollCandidatesTooltipShowsTheHelpPageOfItsCardsSeason) {
  BM::DataHolder& data = BM::DataHolder::Instance();
  const std::pair<int32_t, BM::SeasonEventType> seasons[] = {{1, BM::SeasonEventType::Halloween},
                                                             {2, BM::SeasonEventType::Noel},
                                                             {3, BM::SeasonEventType::None},
                                                             {4, static_cast<BM::SeasonEventType>(99)}};
  while (data.GetDataCount<BM::Card>() <= 4) data.AddData<BM::Card>();
  // Card 4 gets a season value that has no entry among the help pages below.
  for (const auto& [id, season] : seasons) data.GetData<BM::Card>(id)->seasonEventType = season;
  const auto page = [](const char* question) {
    auto p = std::make_shared<FAQDataSO>();
    p->question = question;
    return p;
  };
  const FAQDataSORef halloween = page("halloween"), noel = page("noel");
  auto db = std::make_shared<UIResourceDatabase>();
  db->cosmeticFAQs.Icons = {{"Halloween", BM::SeasonEventType::Halloween, halloween},
                            {"Noel", BM::SeasonEventType::Noel, noel}};
  // The resources are shared beyond this test, so they are taken away again at its end.
  UIRes::SetDB(db);

  auto* cell = platform::UIBuilder::CreateRect("Candidate", root)->gameObject().AddComponent<SkinRollResultUI>();
  cell->tooltipFAQ =
      platform::UIBuilder::CreateImage("Season", &cell->gameObject())->gameObject().AddComponent<TooltipFAQ>();
  // All cases load into the same cell, and those without a page follow ones that show one. A load
  // that merely skipped the assignment would leave the old page and fail.
  struct Case {
    const char* what;
    int32_t itemId;
    FAQDataSORef shown;
  } cases[] = {{"Halloween", 1, halloween},    {"Noel", 2, noel},
               {"None: no page", 3, nullptr},  {"Noel again", 2, noel},
               {"unknown season", 4, nullptr}, {"Halloween again", 1, halloween},
               {"no card", 500, nullptr}};
  for (const Case& c : cases) {
    cell->LoadData(c.itemId, BM::RareType::Rare, EquipmentType::Hair);
    EXPECT_EQ(cell->tooltipFAQ->faqdata, c.shown) << c.what;
  }

  // A cell laid out without the tooltip still loads.
  cell->tooltipFAQ = nullptr;
  cell->LoadData(1, BM::RareType::Rare, EquipmentType::Hair);
  EXPECT_EQ(cell->skinItemId, 1);
  UIRes::SetDB(nullptr);
}

// The skin panel over the session's copy of the sets.
class SkinPanel : public DialogTexts {
 protected:
  // The base constructor has already set up the dialogs. The session is created before the panel,
  // and Init runs only when the buttons, border, picker and cells are assigned.
  SkinPanel() {
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    platform::GameObject& go = platform::UIBuilder::CreateRect("Skins", root)->gameObject();
    panel = go.AddComponent<SkinSetUI>();
    panel->btnApply = platform::UIBuilder::CreateButton("Apply", &go);
    panel->btnSet1 = platform::UIBuilder::CreateButton("Set1", &go);
    panel->btnSet2 = platform::UIBuilder::CreateButton("Set2", &go);
    panel->border = &platform::UIBuilder::CreateRect("Border", &go)->gameObject();
    panel->objSkinInventoryPanel = &platform::UIBuilder::CreateRect("Picker", &go)->gameObject();
    panel->txtSetNumber = platform::UIBuilder::CreateText("Number", &go, "");
    // Each of the two sets has a single slot, for hair, so slot 0 is the only valid one.
    for (int set = 0; set < 2; ++set) {
      auto* cell = platform::UIBuilder::CreateRect("Hair", &go)->gameObject().AddComponent<ItemUI>();
      panel->skinSetSlots[static_cast<size_t>(set)] = {{cell, EquipmentType::Hair}};
    }
    panel->Init();
  }
  ClientManager* session = nullptr;
  SkinSetUI* panel = nullptr;
};

TEST_F(SkinPanel, TheShownSetTheActiveSetAndThePicker) {
  // The first set holds one hair item and the second is empty, with set 0 active. The reply fills
  // skinSetData, which the panel then loads.
  ASSERT_TRUE(
      session->OnGetSkinSets(R"({"activeSkinSetIndex":0,"skinSets":[[{"id":"h","itemId":5,"equipmentType":0}],[]]})"));
  panel->LoadData(session->skinSetData);
  EXPECT_EQ(panel->currentActiveSetIndex, 0);
  // Border and Apply are opposites: the border marks the set in use, and Apply is offered only for
  // a set that is not.
  EXPECT_TRUE(panel->border->activeSelf()) << "set 1 is the active one";
  EXPECT_FALSE(panel->btnApply->interactable());
  EXPECT_EQ(panel->skinSetSlots[0][0].cell->Cache->id.str(), "h");

  // Showing another set does not activate it. currentActiveSetIndex follows the set on show, while
  // the session's active set is still 0, so the border goes and Apply becomes available.
  panel->btnSet2->onClick.Invoke();
  EXPECT_EQ(panel->currentActiveSetIndex, 1);
  EXPECT_FALSE(panel->border->activeSelf());
  EXPECT_TRUE(panel->btnApply->interactable());
  // The shown set's button turns green and the other one goes back to white.
  EXPECT_EQ(panel->btnSet2->colors.normalColor, (platform::Color{0, 1, 0, 1}));
  EXPECT_EQ(panel->btnSet1->colors.normalColor, (platform::Color{1, 1, 1, 1}));
  panel->btnSet2->onClick.Invoke();
  EXPECT_EQ(panel->currentActiveSetIndex, 1) << "the shown set again changes nothing";

  // An empty slot without a local player's skins opens the picker with none; the number is the set's.
  panel->OnClickSkinPanel(1, 0);
  EXPECT_TRUE(panel->IsPickerOpen());
  EXPECT_TRUE(panel->pickerItems.empty());
  EXPECT_EQ(panel->txtSetNumber->text(), "2");
  panel->UpdateSetData(1);
  EXPECT_FALSE(panel->IsPickerOpen()) << "an add reply closes the picker";
  // Set 5 does not exist, and set 0 has no slot 9. The picker was closed just before, so it would
  // show if either call opened it.
  panel->OnClickSkinPanel(5, 0);
  panel->OnClickSkinPanel(0, 9);
  EXPECT_FALSE(panel->IsPickerOpen()) << "out of range: nothing";

  // Set 1 was on show until now, so the zero below comes from Clear.
  panel->Clear();
  EXPECT_EQ(panel->currentActiveSetIndex, 0);
}

// The session's confirmed sets and VIP bonus, and the notices with their two answers.
class SetSession : public NullSession {
 public:
  std::vector<std::shared_ptr<BM::EquipmentSetData>> sets;
  // Zero means the bonus for the third set is missing; a test raises it to open that set.
  float thirdSet = 0;
  std::vector<std::shared_ptr<BM::EquipmentSetData>> equipmentSetDatas() const override { return sets; }
  float GetVipStatValue(BM::VipBonusType type) const override {
    return type == BM::VipBonusType::EquipmentSet3 ? thirdSet : 0;
  }
};
// Records each message and keeps its two answers, so a test plays the player by calling ok or
// cancel. A new notice replaces the answers of the one before, so they have to be called before
// the next notice.
class AnsweredNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  std::function<void()> ok, cancel;
  void Notify(const std::string& message, std::function<void()> onOk, std::function<void()> onCancel) override {
    shown.push_back(message);
    ok = std::move(onOk), cancel = std::move(onCancel);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// Three empty sets "a", "b" and "c" with the first on show. The callbacks only count, so a test
// can see whether the window was closed and the purchase opened.
class EquipmentSetPanel : public DialogTexts {
 protected:
  // Each service is declared before its binding, so it exists when its address is taken and
  // outlives the binding on destruction.
  EquipmentSetPanel() : sessionBinding(&session), noticeBinding(&notices) {
    for (const char* id : {"a", "b", "c"}) {
      auto set = std::make_shared<BM::EquipmentSetData>();
      set->id = id;
      session.sets.push_back(set);
    }
    panel = platform::UIBuilder::CreateRect("Sets", root)->gameObject().AddComponent<EquipmentSetUI>();
    panel->openBuyThirdSet = [this] { ++buyTabs; };
    // Init comes before the data, and SwitchToSet last, because it needs the sets that LoadData
    // brings in.
    panel->Init([this] { ++closes; });
    panel->LoadData(session.sets, "a");
    panel->SwitchToSet(0);
  }
  SetSession session;
  platform::ServiceBinding<ISession> sessionBinding;
  AnsweredNotices notices;
  platform::ServiceBinding<INoticeManager> noticeBinding;
  EquipmentSetUI* panel = nullptr;
  int closes = 0, buyTabs = 0;
};

// The guard's checks have an order: the bonus for the third set, then unsaved edits. A refusal
// shows a notice, and the answer to it is given by calling the stored callback.
TEST_F(EquipmentSetPanel, TheTabGuardAsksForTheThirdSetsBonusAndForUnsavedEdits) {
  ASSERT_EQ(panel->CurrentSetTab(), 0);
  EXPECT_FALSE(panel->CanChangeTabEquipmentSet(2));
  EXPECT_EQ(notices.shown, std::vector<std::string>{"d1331"});
  // Agreeing closes the window and opens the purchase, once each.
  notices.ok();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(buyTabs, 1);

  // An edit of set 1 stays on the working copy until it is saved or dropped.
  EXPECT_EQ(panel->SetEquipmentInEquipmentSetDatas(0, Item("potion", EquipmentType::Item), true), nullptr);
  EXPECT_FALSE(panel->HasChangeInEquipment()) << "an item no set holds";
  // The panel edits its own copies of the sets, so the cap appears in the panel's set 0 while the
  // session's stays empty.
  panel->SetEquipmentInEquipmentSetDatas(0, Item("cap", EquipmentType::Helmet), true);
  EXPECT_TRUE(panel->HasChangeInEquipment());
  EXPECT_EQ(Entries(*panel->equipmentSetDatas[0]), std::vector<std::string>{"cap"});
  EXPECT_TRUE(session.sets[0]->equipmentInSets.empty()) << "the confirmed copy is untouched";
  EXPECT_FALSE(panel->CanChangeTabEquipmentSet(2)) << "the third set's bonus comes first, edits or not";
  EXPECT_EQ(notices.shown.back(), "d1331");

  // The second set needs no bonus, so this time the unsaved cap is what holds the change back.
  EXPECT_FALSE(panel->CanChangeTabEquipmentSet(1));
  EXPECT_EQ(notices.shown.back(), "d1313");
  notices.cancel();
  EXPECT_FALSE(panel->HasChangeInEquipment());
  EXPECT_TRUE(panel->equipmentSetDatas[0]->equipmentInSets.empty()) << "Cancel restores the confirmed set";
  // The same change is allowed now that the edit is gone, without another notice.
  EXPECT_TRUE(panel->CanChangeTabEquipmentSet(1));
  // With the bonus present and no edits pending, neither check stops the third set.
  session.thirdSet = 1;
  EXPECT_TRUE(panel->CanChangeTabEquipmentSet(2));

  // Valid set indexes are 0 to 2, so 3 and -1 lie just outside either end. Saving and editing
  // there are ignored.
  panel->OnClickSaveSet(3);
  panel->OnClickSaveSet(-1);
  EXPECT_EQ(panel->SetEquipmentInEquipmentSetDatas(3, Item("cap", EquipmentType::Helmet), true), nullptr);
  EXPECT_FALSE(panel->HasChangeInEquipment()) << "sets outside the three change nothing";
}

}  // namespace set_windows_test
