// The friends window (rows newest first, positions, buttons by tab, inactive accounts, the
// private chat) and the mailbox (the age texts, pages, the detail panel's claim button).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/rules/BundleUnfoldRules.h"
#include "data/static/DataHolder.h"
#include "events/ClientMailManager.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/SocialListView.h"
#include "social/friends/FriendCellView.h"
#include "social/friends/FriendChatPanel.h"
#include "social/friends/FriendListTab.h"
#include "social/friends/FriendView.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/testing/NullRewardPopUp.h"

namespace social_windows_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;
using hudtest::D;

BM::FriendEntry Entry(const std::string& user, const std::string& name, float x, float y, bool active = true) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->characterName = name;
  brief->posX = x;
  brief->posY = y;
  return BM::FriendEntry(user, 0, brief, active);
}

// The names are character names such as "Amy", not accounts such as "amy_s1", and the kind and the
// names together decide whether a chat panel takes the line.
std::shared_ptr<BM::ChatData> FriendLine(ChatID kind, const std::string& from, const std::string& to,
                                         const std::string& text) {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  line->SenderCharacterName = from;
  line->TargetCharacterName = to;
  line->PlayerChat = text;
  return line;
}

// Builds the friends window by hand: three list tabs and the chat panel, each with a row template,
// all wired before Start runs.
class FriendViewTest : public hudtest::ViewTest {
 protected:
  FriendViewTest() {
    me.name = "hero_s1";
    view = platform::GameObject::Create("Friends")->AddComponent<FriendView>();
    view->tabAllFriend = MakeTab<FriendTabAllFriend>("All");
    view->tabRequest = MakeTab<FriendTabRequest>("Requests");
    view->tabMyRequest = MakeTab<FriendTabRequest>("Sent");
    auto* chatGo = platform::GameObject::Create("Chat", &view->gameObject());
    auto* panel = chatGo->AddComponent<FriendChatPanel>();
    auto* listGo = platform::GameObject::Create("Lines", chatGo);
    auto* controller = listGo->AddComponent<MemberChatController>();
    controller->scroller = listGo->AddComponent<SocialListView>();
    auto* row = platform::GameObject::Create("Row", listGo);
    auto* link = row->AddComponent<ChatLink>();
    link->message = platform::GameObject::Create("Message", row)->AddComponent<platform::Text>();
    // The template row is switched off so that it does not appear as a line itself.
    row->SetActive(false);
    controller->chatTemplate = link;
    panel->chatController = controller;
    view->chatPanel = panel;
    Start(view);
  }
  // A template, since the friend tab and the two request tabs are different types with the same
  // scroller, total and cell fields.
  template <class Tab>
  Tab* MakeTab(const std::string& name) {
    auto* go = platform::GameObject::Create(name, &view->gameObject());
    Tab* tab = go->AddComponent<Tab>();
    tab->scroller = go->AddComponent<SocialListView>();
    tab->total = platform::GameObject::Create("Total", go)->AddComponent<platform::Text>();
    auto* rowGo = platform::GameObject::Create("Row", go);
    auto* cell = rowGo->AddComponent<FriendCellView>();
    cell->username = platform::GameObject::Create("Name", rowGo)->AddComponent<platform::Text>();
    cell->position = platform::GameObject::Create("Position", rowGo)->AddComponent<platform::Text>();
    cell->mask = platform::GameObject::Create("Mask", rowGo);
    // Walks over the addresses of the four button fields, so each gets a button object of its own.
    for (auto* button : {&cell->buttonAccept, &cell->buttonDelete, &cell->buttonChat, &cell->buttonSendGift})
      *button = platform::GameObject::Create("Button", rowGo)->AddComponent<platform::Button>();
    rowGo->SetActive(false);
    tab->cellTemplate = cell;
    return tab;
  }
  // Gives null for an index past the shown rows or a row without an object, so that a test can
  // assert on it before using the cell.
  static FriendCellView* CellAt(FriendListTab& tab, std::size_t i) {
    const auto& rows = tab.scroller->ShownRows();
    return i < rows.size() && rows[i].row ? rows[i].row->GetComponent<FriendCellView>() : nullptr;
  }

  // Text gets the same size whatever the fonts of the machine. The binding below holds this
  // object's address, so the measurer is declared first and destroyed last.
  platform::FixedAdvanceTextMeasurer measurer{10, 20};
  platform::ServiceBinding<platform::ITextMeasurer> measurerBinding{&measurer};
  FriendView* view = nullptr;
};

TEST_F(FriendViewTest, TabsListNewestFirstWithTheirCountsPositionsAndButtons) {
  // The lists run from oldest to newest, and Dan, the newest friend, is the inactive one.
  platform::List<BM::FriendEntry> friends{Entry("amy_s1", "Amy", 2.5f, -3.5f), Entry("cat_s1", "Cat", 0, 0),
                                          Entry("dan_s1", "Dan", 7, 7, false)};
  platform::List<BM::FriendEntry> incoming{Entry("eve_s1", "Eve", 1, 1)};
  platform::List<BM::FriendEntry> sent{Entry("fay_s1", "Fay", 1, 1), Entry("gus_s1", "Gus", 1, 1),
                                       Entry("hal_s1", "Hal", 1, 1), Entry("ivy_s1", "Ivy", 1, 1),
                                       Entry("jon_s1", "Jon", 1, 1), Entry("kim_s1", "Kim", 1, 1)};
  view->ReloadTabs(friends, incoming, sent);
  EXPECT_EQ(view->tabAllFriend->total->text(), D(1073) + " (3/20)");
  EXPECT_EQ(view->tabMyRequest->total->text(), D(1075) + " (6/5)") << "the count may pass the maximum";

  FriendListTab& all = *view->tabAllFriend;
  ASSERT_EQ(all.scroller->ShownRows().size(), 3u);
  struct Row {
    std::string name, position;
    bool masked;
  };
  // The rows are the list read backwards. Dan has a position of 7,7, but as an inactive account he
  // is masked and it is hidden. Amy's 2.5 and -3.5 are halves and go to the even neighbours, 2 and
  // -4.
  const std::vector<Row> expected = {{"Dan", "??,??", true}, {"Cat", "0,0", false}, {"Amy", "2,-4", false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    FriendCellView* cell = CellAt(all, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->username->text(), expected[i].name) << i;
    EXPECT_EQ(cell->position->text(), expected[i].position) << i;
    EXPECT_EQ(cell->mask->activeSelf(), expected[i].masked) << i;
    EXPECT_FALSE(cell->buttonAccept->gameObject().activeSelf());
    // The chat button stays visible on Dan's row too; an inactive account is turned away only when
    // the button is clicked.
    EXPECT_TRUE(cell->buttonChat->gameObject().activeSelf());
  }
  EXPECT_EQ(all.scroller->ShownRows()[0].row->name(), "Cell 0");

  // Eve is active and has a position of 1,1, so here the question marks come from the tab and not
  // from her account.
  FriendCellView* request = CellAt(*view->tabRequest, 0);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->position->text(), "??,??") << "a request shows no position";
  EXPECT_TRUE(request->buttonAccept->gameObject().activeSelf());
  // Kim was the last of the six sent requests, so she comes first.
  FriendCellView* mine = CellAt(*view->tabMyRequest, 0);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->username->text(), "Kim");
  EXPECT_FALSE(mine->buttonAccept->gameObject().activeSelf()) << "a sent request cannot be accepted";
  EXPECT_TRUE(mine->buttonDelete->gameObject().activeSelf());

  // An inactive account is refused before anything is sent.
  CellAt(all, 0)->buttonChat->Click();
  // Row 0 is Dan. The notice must be the only one, and the chat panel must not have opened.
  EXPECT_EQ(Notices(), std::vector<std::string>{D(1241)});
  EXPECT_FALSE(view->chatPanel->gameObject().activeSelf());
}

TEST(FriendCellPosition, RoundsHalvesToEven) {
  struct Case {
    float x, y;
    const char* shown;
  };
  // Rounding halves away from zero would give 3 for 2.5, while 1.5 gives 2 either way. The result
  // for -0.5 is a negative zero, which must be shown as "0" without a sign.
  for (const Case& c : std::vector<Case>{{2.5f, -3.5f, "2,-4"}, {1.5f, 0.49f, "2,0"}, {-0.5f, 10.6f, "0,11"}})
    EXPECT_EQ(FriendCellView::PositionText(c.x, c.y), c.shown);
}

TEST_F(FriendViewTest, TheFriendChatShowsOnlyThatConversation) {
  view->Load();
  Run(0.1f);
  FriendChatPanel& panel = *view->chatPanel;
  // The brief supplies the character name "Amy" that chat lines carry, while the first argument is
  // the account.
  panel.OnLoadDataUI("amy_s1", Entry("amy_s1", "Amy", 0, 0).characterBrief);
  Run(0.1f);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_EQ(panel.chatController->Count(), 0) << "without the chat object the conversation is empty";

  // Of these four lines two belong to the conversation. The second has the right names but the
  // wrong kind, and the third the right kind but another sender. The fourth counts because a
  // shared position is also friend chat and because lines sent to Amy belong here as well as lines
  // from her.
  view->OnHaveNewFriendChat(FriendLine(ChatID::Friend, "Amy", "Hero", "hi"));
  view->OnHaveNewFriendChat(FriendLine(ChatID::Player, "Amy", "Hero", "clan line"));
  view->OnHaveNewFriendChat(FriendLine(ChatID::Friend, "Bob", "Hero", "not for this panel"));
  view->OnHaveNewFriendChat(FriendLine(ChatID::PlayerPosition, "Hero", "Amy", "me [1,2]"));
  Run(0.1f);
  ASSERT_EQ(panel.chatController->Count(), 2);
  EXPECT_EQ(panel.chatController->LineAt(0)->PlayerChat, "hi");
  EXPECT_EQ(panel.chatController->LineAt(1)->PlayerChat, "me [1,2]");

  // The history replaces what was shown: the count falls from two to one, because the two live
  // lines go and Bob's old line is filtered out.
  view->OnGetFriendChatHistory(
      {FriendLine(ChatID::Friend, "Bob", "Hero", "old"), FriendLine(ChatID::Friend, "Hero", "Amy", "earlier")});
  ASSERT_EQ(panel.chatController->Count(), 1);
  EXPECT_EQ(panel.chatController->LineAt(0)->PlayerChat, "earlier");
}

// ---- the mailbox

TEST(MailAge, ShowsDaysHoursAndMinutes) {
  hudtest::FakeUI ui;
  platform::ServiceBinding<IUIManager> binding{&ui};
  const platform::DateTime now(2025, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  // Turns an age in hours into the text form in which a mail keeps its creation time; a negative
  // age gives a time in the future.
  auto at = [&](double hoursAgo) { return KDR::DataModel::Utils::DataUtils::TimeToString(now.AddHours(-hoursAgo)); };
  struct Case {
    double hoursAgo;
    std::string shown;
  };
  // Only whole units are shown, and nothing is rounded up. From one day on only the days appear,
  // so 25 hours is one day with the singular text and 49 hours is two with the plural. 65 minutes
  // becomes 01h:05m, and 23.99 hours is 1439.4 minutes, which stays at 23h:59m. An age below zero
  // is held at 00m.
  const std::vector<Case> cases = {
      {25, "1" + D(1267)},    {49, "2" + D(1268)}, {59.0 / 60, "59m"},
      {65.0 / 60, "01h:05m"}, {23.99, "23h:59m"},  {-1, "00m"},  // stamped ahead of this clock
  };
  // The stamps are made from a UTC time and the clock is passed as local time, so the ages come
  // out right on every machine only if both are brought to the same zone.
  for (const Case& c : cases)
    EXPECT_EQ(MailCellView::CalculateTimeCreateMail(at(c.hoursAgo), now.ToLocalTime()), c.shown) << c.hoursAgo;
}

// Sets up the mailbox with three rows and the texts that the tests read, beside a real mail
// manager that Give fills.
class MailBoxTest : public hudtest::ViewTest {
 protected:
  MailBoxTest() {
    mails = platform::GameObject::Create("Mail")->AddComponent<ClientMailManager>();
    view = platform::GameObject::Create("MailBox")->AddComponent<MailBoxView>();
    maxPage = AddText(view, UIElementType::MaxPage);
    claimText = AddText(view, UIElementType::Claim);
    title = AddText(view, UIElementType::Title);
    panel = AddObject(view, UIElementType::Mail);
    // Three rows match the page size of three that the paging test configures.
    for (int i = 0; i < 3; ++i) {
      auto* rowGo = platform::GameObject::Create("Row", &view->gameObject());
      auto* cell = rowGo->AddComponent<MailCellView>();
      cell->fadeGroup = rowGo;
      cell->title = platform::GameObject::Create("Title", rowGo)->AddComponent<platform::Text>();
      cell->time = platform::GameObject::Create("Time", rowGo)->AddComponent<platform::Text>();
      view->mailCellViews.emplace_back(cell);
    }
    Start(view);
  }
  // Replaces the manager's mail with numbered ones, "mail 0" upwards. They are already read and
  // carry no attachments, so a test that needs an attachment adds it itself.
  void Give(int count) {
    auto list = std::make_shared<ClientMailManager::MailList>();
    for (int i = 0; i < count; ++i) {
      auto mail = std::make_shared<BM::MailData>();
      mail->id = "m" + std::to_string(i);
      mail->title = "mail " + std::to_string(i);
      mail->mailState = BM::MailState::Read;
      list->push_back(mail);
    }
    mails->SetMailDatas(list);
  }
  // The rows are reused from page to page, so a row counts only while its object is active. A page
  // with one mail gives one title, although three cells exist.
  std::vector<std::string> ShownTitles() const {
    std::vector<std::string> out;
    for (const auto& ref : view->mailCellViews)
      if (ref->gameObject().activeSelf()) out.push_back(ref->title->text());
    return out;
  }

  ClientMailManager* mails = nullptr;
  MailBoxView* view = nullptr;
  platform::Text *maxPage = nullptr, *claimText = nullptr, *title = nullptr;
  platform::GameObject* panel = nullptr;
};

TEST_F(MailBoxTest, PagesThroughTheMailAndStopsAtBothEnds) {
  // The first opening has neither a configuration nor mail, so the page count has to come out as 1
  // and not as 0.
  view->Load();
  EXPECT_EQ(maxPage->text(), "of 1") << "no mail still has one page";
  EXPECT_TRUE(ShownTitles().empty());
  view->Close();

  auto config = std::make_shared<BM::GameDataConfig>();
  config->MaxMailInPage = 3;
  hub.config = config;
  // Seven mails at three to a page make three pages, of 3, 3 and 1. The configuration and the mail
  // are given while the window is closed, and the next Load takes them up.
  Give(7);
  view->Load();
  EXPECT_EQ(maxPage->text(), "of 3");
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"mail 0", "mail 1", "mail 2"}));
  // A step back from the first page must be ignored, not lead to page 0.
  view->OnClickMovePage(-1);
  EXPECT_EQ(view->currentPage(), 1);
  // Two steps on from page 1 lead to page 3, which starts after (3 - 1) * 3 = 6 mails and so shows
  // "mail 6" alone.
  view->OnClickMovePage(1);
  view->OnClickMovePage(1);
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"mail 6"}));
  view->OnClickMovePage(1);
  EXPECT_EQ(view->currentPage(), 3) << "next on the last page does nothing";
  view->Close();
  EXPECT_EQ(view->currentPage(), 1) << "closing returns to the first page";
}

TEST_F(MailBoxTest, TheClaimButtonFollowsTheShownMail) {
  Give(2);
  view->Load();
  // No row has been opened yet, so the click has nothing to act on and must answer with a notice.
  view->OnClickClaimButton();
  EXPECT_EQ(Notices(), std::vector<std::string>{D(1263)}) << "no mail shown";
  MailCellView& row = *view->mailCellViews[0];
  row.OnClickOpenMail();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(title->text(), "mail 0");
  EXPECT_EQ(claimText->text(), D(1264)) << "a read mail without attachments only closes";
  // The attachment is added to the row's own mail object, and the mail is then opened again
  // because the button's text is chosen on opening.
  row.mailData->itemPacks.push_back(std::make_shared<BM::ItemPack>());
  row.OnClickOpenMail();
  EXPECT_EQ(claimText->text(), D(545));
  // The test leaves the pack in the mail, so the text has to change through this call and not
  // through a fresh look at an emptied mail.
  view->UpdateDetailPanelWhenClaimSuccess(row.mailData);
  EXPECT_EQ(claimText->text(), D(1264));
  view->OnCloseDetailPanel();
  EXPECT_FALSE(panel->activeSelf());
  // Closing also resets the title, so nothing of the last mail is left for the next opening.
  EXPECT_EQ(title->text(), "No title");
  EXPECT_FALSE(view->IsDetailPanelOpen());
}

// What a reward display was asked to show.
class MailRewardDisplay : public platform::Component, public NullRewardPopUp {
 public:
  std::vector<int32_t> boxIds;
  std::vector<int32_t> itemIds;
  std::vector<std::pair<int32_t, int32_t>> currencies;  // (currency, amount)
  // The two counters tell which of the two display methods was used, since both fill the same
  // lists.
  int checkboxCalls = 0, plainCalls = 0;
  void AppendEquipment(std::shared_ptr<BM::Equipment>) override {}
  BaseView* Process() override { return nullptr; }
  void DisplayCheckboxReward(const std::vector<int32_t>& boxes, const EquipmentList* items,
                             const CurrencyList* amounts) override {
    ++checkboxCalls;
    boxIds = boxes;
    Take(items, amounts);
  }
  void DisplayReward(const EquipmentList* items, const CurrencyList* amounts) override {
    ++plainCalls;
    Take(items, amounts);
  }

 private:
  // Either list may be null, which counts as empty. The old contents go first, so the lists show
  // the last call and do not add up over several.
  void Take(const EquipmentList* items, const CurrencyList* amounts) {
    itemIds.clear();
    currencies.clear();
    if (items)
      for (const auto& e : *items) itemIds.push_back(e->itemId);
    if (amounts)
      for (const auto& c : *amounts) currencies.emplace_back(static_cast<int32_t>(c->GetCurrencyType()), c->value);
  }
};

std::shared_ptr<BM::ItemPack> MailPack(BM::ItemClass itemClass, int32_t itemId, int32_t number) {
  auto pack = std::make_shared<BM::ItemPack>();
  pack->itemClass = itemClass;
  pack->itemId = itemId;
  pack->number = number;
  return pack;
}

// Runs each set of attachments through a row and the detail panel, and expects both displays to be
// asked for the same boxes, items and currencies.
TEST_F(MailBoxTest, AttachmentsShowTheirBoxesBesideTheDirectPacksOrEveryPackWithoutABox) {
  using BM::ItemClass;
  const int32_t gold = static_cast<int32_t>(BM::CurrencyID::Gold);
  // Bundles of the static data: one of a card and gold, one holding a box.
  const auto bundle = [](std::vector<std::shared_ptr<BM::ItemPack>> packs) {
    // A bundle is referred to by its index in the static data, so the id of the one just added is
    // the count less one. DataHolder is a shared instance, and the bundles stay in it after this
    // test.
    BM::DataHolder::Instance().AddData<BM::Bundle>()->itemPacks = platform::List<std::shared_ptr<BM::ItemPack>>(packs);
    return BM::DataHolder::Instance().GetDataCount<BM::Bundle>() - 1;
  };
  const int32_t cardAndGold = bundle({MailPack(ItemClass::Card, 12, 1), MailPack(ItemClass::Currency, gold, 50)});
  const int32_t holdingABox = bundle({MailPack(ItemClass::Box, 9, 1)});
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<BM::ItemPack>> packs;
    bool checkbox;
    std::vector<int32_t> boxIds, itemIds;
  };
  // In the first case the card's number of 2 appears as two entries of 12, the box gives 7, and
  // the bundle beside the box adds nothing to the expected lists. Without a box the bundle's
  // contents are shown instead, so cardAndGold gives the card 12 and the gold. In the last case
  // the box inside the bundle is enough to call for the checkbox display.
  const Case cases[] = {
      {"a box",
       {MailPack(ItemClass::Card, 12, 2), MailPack(ItemClass::Box, 7, 1), MailPack(ItemClass::Currency, gold, 50),
        MailPack(ItemClass::Bundle, 3, 1)},
       true,
       {7},
       {12, 12}},
      {"no box", {MailPack(ItemClass::Card, 12, 1), MailPack(ItemClass::Currency, gold, 50)}, false, {}, {12}},
      {"a bundle shows what it grants", {MailPack(ItemClass::Bundle, cardAndGold, 1)}, false, {}, {12}},
      {"a box inside a bundle is previewed",
       {MailPack(ItemClass::Bundle, holdingABox, 1), MailPack(ItemClass::Currency, gold, 50)},
       true,
       {9},
       {}},
  };
  Give(1);
  MailCellView& row = *view->mailCellViews[0];
  auto* rowDisplay = row.gameObject().AddComponent<MailRewardDisplay>();
  // The row and the detail panel get a display each, so each can be checked separately after one
  // mail has been loaded and opened.
  row.rewardPopUpUI = rowDisplay;
  auto* detailDisplay = view->gameObject().AddComponent<MailRewardDisplay>();
  view->rewardPopUpUI = detailDisplay;
  for (const Case& c : cases) {
    auto mail = std::make_shared<BM::MailData>();
    mail->id = "m0";
    mail->itemPacks = platform::List<std::shared_ptr<BM::ItemPack>>(c.packs);
    row.LoadDataUI(mail);
    row.OnClickOpenMail();
    for (MailRewardDisplay* shown : {rowDisplay, detailDisplay}) {
      // Only whether the checkbox display was used matters here, not how often.
      EXPECT_EQ(shown->checkboxCalls > 0, c.checkbox) << c.what;
      EXPECT_EQ(shown->boxIds, c.boxIds) << c.what;
      EXPECT_EQ(shown->itemIds, c.itemIds) << c.what;
      // Every case comes to 50 gold, whether it lies directly in the mail or inside a bundle.
      EXPECT_EQ(shown->currencies, (std::vector<std::pair<int32_t, int32_t>>{{gold, 50}})) << c.what;
      // The box ids need clearing by hand because a plain display does not touch them: the 7 of
      // the first case would otherwise still be there in the second. The items and currencies are
      // replaced on every display call.
      shown->checkboxCalls = shown->plainCalls = 0;
      shown->boxIds.clear();
    }
  }
}

// The client's unfolding of bundles, over a table of bundles of its own.
TEST(BundleUnfold, BundlesGiveWhatTheyGrantAndAreRefusedWholePastTheBounds) {
  using BM::ItemClass;
  using Packs = BundleUnfoldRules::ItemPacks;
  std::map<int32_t, std::shared_ptr<BM::Bundle>> bundles;
  const auto add = [&](int32_t id, Packs packs) {
    auto bundle = std::make_shared<BM::Bundle>();
    bundle->itemPacks = std::move(packs);
    bundles[id] = bundle;
  };
  // The map is captured by reference, so the bundles added further down are found as well. An id
  // that is not in the map gives null.
  const BundleUnfoldRules::BundleLookup lookup = [&](int32_t id) -> std::shared_ptr<const BM::Bundle> {
    const auto it = bundles.find(id);
    return it == bundles.end() ? nullptr : it->second;
  };
  // "C7x2" for a card 7 of 2, "X3x1" for a box (left folded), one text per pack.
  const auto texts = [](const Packs& packs) {
    std::vector<std::string> out;
    for (const auto& p : packs)
      out.push_back(std::string(p->itemClass == ItemClass::Box ? "X" : "C") + std::to_string(p->itemId) + "x" +
                    std::to_string(p->number));
    return out;
  };
  // Bundle 1 holds two cards, and bundle 2 holds bundle 1 and a box, which makes one level of
  // nesting.
  add(1, {MailPack(ItemClass::Card, 30, 1), MailPack(ItemClass::Card, 7, 1)});
  add(2, {MailPack(ItemClass::Bundle, 1, 1), MailPack(ItemClass::Box, 3, 1)});
  struct Case {
    const char* name;
    Packs packs;
    std::vector<std::string> expected;
  };
  // Contents take the place of their bundle, in order and without merging, so bundle 1 taken twice
  // gives its two cards twice over and not C30x2. In the nested case C9 comes first, then the two
  // cards of the inner bundle, then the box. An unknown bundle is passed over while the card after
  // it is kept.
  const Case cases[] = {
      {"plain packs", {MailPack(ItemClass::Card, 5, 2)}, {"C5x2"}},
      {"a bundle twice", {MailPack(ItemClass::Bundle, 1, 2)}, {"C30x1", "C7x1", "C30x1", "C7x1"}},
      {"nested, the box left folded",
       {MailPack(ItemClass::Card, 9, 1), MailPack(ItemClass::Bundle, 2, 1)},
       {"C9x1", "C30x1", "C7x1", "X3x1"}},
      {"an unknown bundle gives nothing",
       {MailPack(ItemClass::Bundle, 99, 3), MailPack(ItemClass::Card, 5, 1)},
       {"C5x1"}},
      {"no runs for a number of 0 or less",
       {MailPack(ItemClass::Bundle, 1, 0), MailPack(ItemClass::Bundle, 1, -4)},
       {}},
  };
  for (const Case& c : cases) {
    const auto unfolded = BundleUnfoldRules::Unfold(c.packs, lookup);
    // An empty list and a refusal are different results: the case with numbers of 0 and -4 must
    // still hold a value, namely an empty list.
    ASSERT_TRUE(unfolded.has_value()) << c.name;
    EXPECT_EQ(texts(*unfolded), c.expected) << c.name;
  }

  // Bundle 4 would unfold without end. The refusal covers everything, so its card 1 is not handed
  // out either.
  add(4, {MailPack(ItemClass::Card, 1, 1), MailPack(ItemClass::Bundle, 4, 1)});
  EXPECT_FALSE(BundleUnfoldRules::Unfold({MailPack(ItemClass::Bundle, 4, 1)}, lookup).has_value())
      << "a bundle that holds itself";
  // Bundle 5 gives 2 packs and bundle 6 takes it 100 times, which makes 200. A hundred of bundle 6
  // would be 20000 packs, although no single number is above 100, so a check of each number alone
  // would not stop it.
  add(5, {MailPack(ItemClass::Card, 1, 1), MailPack(ItemClass::Card, 2, 1)});
  add(6, {MailPack(ItemClass::Bundle, 5, 100)});
  EXPECT_FALSE(BundleUnfoldRules::Unfold({MailPack(ItemClass::Bundle, 6, 100)}, lookup).has_value())
      << "small at each level, past the bound of packs in all";
  // Ten of bundle 6 give 10 * 100 * 2 = 2000 packs, which is still allowed and must come out
  // complete, not cut short.
  const auto under = BundleUnfoldRules::Unfold({MailPack(ItemClass::Bundle, 6, 10)}, lookup);
  ASSERT_TRUE(under.has_value());
  EXPECT_EQ(under->size(), 2000u);
}

}  // namespace social_windows_test
