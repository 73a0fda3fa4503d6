// The chat lists: rows and their sizes by kind, the time texts, the list controller frame by frame
// (batched appends, following the bottom, pruning, avatar redraws), and the input strip's refusals
// and sends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ports/IWorld.h"
#include "data/records/ChatRecords.h"
#include "data/records/Equipment.h"
#include "data/testing/NullWorld.h"
#include "events/testing/NullChatSpeaker.h"
#include "hud/tests/ViewTestSupport.h"
#include "hud/widgets/EmoteUI.h"
#include "platform/engine/GameObject.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/testing/TimeZoneScope.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"
#include "server/datahub/BattleManager.h"
#include "social/chat/BadWordFilter.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/ChatUI.h"
#include "social/chat/ChatView.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/SocialListView.h"
#include "ui/ports/IAvatarWidget.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullAvatarWidget.h"
#include "ui/testing/NullItemUI.h"

namespace chat_list_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;
using hudtest::D;
using Line = std::shared_ptr<BM::ChatData>;

// Builds a new line object on each call. The target is fixed to "bob", the name that the watch
// tower text below shows, and the default time is 05:00 UTC.
Line MakeLine(ChatID kind, const std::string& text, const std::string& sender = "ann",
              const std::string& time = "2025-03-05T05:00:00.000Z") {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  line->PlayerChat = text;
  line->SenderCharacterName = sender;
  line->TargetCharacterName = "bob";
  line->TimeSend = time;
  return line;
}

// Counts the loads, so a test can tell a skipped redraw from a repeated one, which would look the
// same on screen.
class CountingAvatar : public platform::Component, public NullAvatarWidget {
 public:
  int loads = 0;
  void LoadData(const BM::CharacterHistoryContext::Visuals&) override { ++loads; }
  void HideAvatar() override {}
};

// A list of 300 units in view, rows measured 10 units per character and 20 per line.
class ChatListTest : public hudtest::ViewTest {
 protected:
  ChatListTest() {
    // The source is static and outlives the fixture, so the old one is kept here and put back in
    // the destructor. Otherwise later tests would run with this one.
    previousSource_ = MemberChatController::SetChatValueSource(&BattleManager::GetChatValue);
    me.name = "hero_s1";
    auto* root = platform::GameObject::Create("Chat");
    list = platform::GameObject::Create("List", root)->AddComponent<SocialListView>();
    // With cells of 100 units, three rows fill the view and a fourth line makes the list scroll.
    list->viewportHeight = 300;
    controller = root->AddComponent<MemberChatController>();
    controller->scroller = list;
    controller->maxLineWidth = 200;
    controller->lineHeight = 42;
    controller->defaultCellHeight = 100;
    controller->chatTemplate = MakeRow(root, "Row");
    controller->myChatTemplate = MakeRow(root, "MyRow");
    // Init comes last, when the scroller, the sizes and both templates are in place.
    controller->Init();
  }
  ~ChatListTest() override { MemberChatController::SetChatValueSource(previousSource_); }

  // Builds a row with its parts as child objects and leaves it inactive, as a template. A test
  // that depends on the row being enabled or disabled has to switch it on first.
  ChatLink* MakeRow(platform::GameObject* parent, const std::string& name) {
    auto* go = platform::GameObject::Create(name, parent);
    auto* row = go->AddComponent<ChatLink>();
    row->message = platform::GameObject::Create("Message", go)->AddComponent<platform::Text>();
    row->characterName = platform::GameObject::Create("Name", go)->AddComponent<platform::Text>();
    row->time = platform::GameObject::Create("Time", go)->AddComponent<platform::Text>();
    row->context = platform::GameObject::Create("Bubble", go)->AddComponent<platform::RectTransform>();
    row->avatarRect = platform::GameObject::Create("AvatarRect", go);
    row->avatar = row->avatarRect->AddComponent<CountingAvatar>();
    row->questionMark = platform::GameObject::Create("Unknown", go)->AddComponent<platform::Image>();
    go->SetActive(false);
    return row;
  }
  // Hands n lines to the controller without running a frame, so the list view does not show them
  // yet. The numbers start at 0 on each call, so a prefix of its own marks a later batch.
  void Append(int n, const std::string& prefix = "line ") {
    for (int i = 0; i < n; ++i) controller->AppendChat(MakeLine(ChatID::Global, prefix + std::to_string(i)), 100);
  }

  // The measurer stands before the binding that points to it: it is built first and destroyed
  // last. Both exist before the constructor's body runs, so the controller is set up with the
  // measurer already bound.
  platform::FixedAdvanceTextMeasurer measurer{10, 20};
  platform::ServiceBinding<platform::ITextMeasurer> measurerBinding{&measurer};
  SocialListView* list = nullptr;
  MemberChatController* controller = nullptr;
  MemberChatController::ChatValueSource previousSource_ = nullptr;
};

TEST_F(ChatListTest, RowsOfEachKindTakeTheirTextSizeAndClicks) {
  hub.now = platform::DateTime(2025, 3, 5, 12, 0, 0);
  struct Case {
    const char* name;
    int kind;
    std::string text;
    std::string shown;  // the bubble's text
    // A zero here means that the size is not compared for that kind.
    float bubbleWidth, bubbleHeight, cellHeight;
    bool keepsLine, systemClick, positionClick;
    std::string logged;
    // The row's sender and time: a reused row never keeps those of the line it showed before.
    std::string sender = "", time = "";
  };
  // Taken from the row's own formatter, so the expected texts hold in whatever time zone the test
  // runs. The formatter itself is tested against fixed texts in ChatLinkTime.
  const std::string at = ChatLink::CalculateTimeDisplay("2025-03-05T05:00:00.000Z");
  const std::string watch = at + " <color=red>Watch Tower: bob in zone</color>";
  const std::string storage = at + " ";  // the storage texts come from the dialogs, none here
  // A bubble is its text plus 20 units wide: "hello" is 50 + 20 = 70. Tags count only when they
  // are shown as typed, so the link's 12 characters give 140, while the nine of "<b>hi</b>" give
  // 110. 24 characters would need 240, so they wrap at 200. The second line adds lineHeight, 42,
  // to the bubble (62 to 104) and to the cell (100 to 142).
  const std::vector<Case> cases = {
      {"player", 12, "hello", "hello", 70, 62, 100, false, false, false, "", "ann", at},
      {"player wraps", 12, "aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc dddd eeee", 200, 104, 142, false, false, false,
       "", "ann", at},
      {"markup typed by a player is shown, not read", 4, "<b>hi</b>", "<noparse><</noparse>b>hi<noparse><</noparse>/b>",
       110, 62, 100, false, false, false, "", "ann", at},
      {"watch tower (wraps)", 3, "", watch, 200, 104, 142, false, false, false, ""},
      {"storage item", 1, "", storage, 0, 0, 100, true, true, false, ""},
      {"position link", 9, "here [12,-3]", "<b><i><color=#FFDE00>here [12,-3]</color></i></b>", 140, 62, 100, true,
       false, true, "", "ann", at},
      {"emote", 11, "3", "", 0, 0, 100, false, false, false, "Chat Data Error: Emote", "(old)", "(old)"},
      {"unknown kind", 42, "from a newer build", "from a newer build", 0, 0, 0, false, false, false,
       "Chat Data Error: unknown kind 42", "ann", at},
  };
  // One row serves all the cases in turn, as a recycled cell does, so anything left over from the
  // kind before would show up.
  ChatLink* row = controller->chatTemplate.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.Clear();
    Line line = MakeLine(static_cast<ChatID>(c.kind), c.text);
    const ChatCellLayout& layout = controller->GetOrCreateLayout(line);
    std::vector<std::string> clicks;
    // The marker tells a text that SetData cleared from one it did not touch: a system line
    // empties the sender, while an emote is given up early and leaves "(old)" in place.
    for (platform::Text* text : {row->message.get(), row->characterName.get(), row->time.get()}) text->SetText("(old)");
    row->SetData(
        line, [&](const Line&) { clicks.push_back("system"); }, [&](const Line&) { clicks.push_back("position"); },
        nullptr, layout);
    if (c.bubbleWidth > 0) {
      EXPECT_FLOAT_EQ(layout.BubbleSize.x, c.bubbleWidth);
    }
    if (c.bubbleHeight > 0) {
      EXPECT_FLOAT_EQ(layout.BubbleSize.y, c.bubbleHeight);
    }
    if (c.cellHeight > 0) {
      EXPECT_FLOAT_EQ(layout.CellHeight, c.cellHeight);
    }
    if (c.logged.empty()) {
      EXPECT_EQ(layout.Text, c.shown);
      EXPECT_EQ(row->message->text(), c.shown);
    } else {
      // The console is cleared for each case, so this expects exactly one message. The bubble's
      // text is not compared for the kinds that log.
      EXPECT_EQ(Logged(c.logged), 1u);
    }
    EXPECT_EQ(row->characterName->text(), c.sender);
    EXPECT_EQ(row->time->text(), c.time);
    // In these cases the row holds on to its line just for the kinds that answer a click, the
    // storage item and the position link. For the others OnClick below must call neither handler.
    EXPECT_EQ(row->chatData != nullptr, c.keepsLine);
    row->OnClick();
    std::vector<std::string> expected;
    if (c.systemClick) expected.push_back("system");
    if (c.positionClick) expected.push_back("position");
    EXPECT_EQ(clicks, expected);
  }
}

TEST_F(ChatListTest, AnUnknownSenderShowsTheQuestionMarkAndASameLookSkipsTheRedraw) {
  ChatLink* row = controller->chatTemplate.get();
  // The template starts inactive. It has to be active here, or switching it off further down would
  // be no change and would not disable it.
  row->gameObject().SetActive(true);
  auto* avatar = static_cast<CountingAvatar*>(row->avatar.get());
  Line line = MakeLine(ChatID::Global, "hi", "ann");
  // Held by value, because it is used again after the controller has made a layout for another
  // line.
  const ChatCellLayout layout = controller->GetOrCreateLayout(line);
  // Without a brief there is no look to draw, so the avatar's object is hidden.
  row->SetData(line, nullptr, nullptr, nullptr, layout);
  EXPECT_FALSE(row->avatarRect->activeSelf());
  Line styled = MakeLine(ChatID::Global, "hi", "<color=red>ann");
  row->SetData(styled, nullptr, nullptr, nullptr, controller->GetOrCreateLayout(styled));
  // GetParsedText gives what the reader sees. Had the name been read as markup, the color tag
  // would be missing from it.
  EXPECT_EQ(row->characterName->GetParsedText(), "<color=red>ann") << "a sender's name is shown, never read as markup";
  EXPECT_TRUE(row->questionMark->gameObject().activeSelf());

  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->characterName = "ann";
  auto look = std::make_shared<BM::EquipmentVisual>();
  look->itemId = 7;
  brief->equipments = {look};
  row->SetData(line, nullptr, nullptr, brief, layout);
  row->SetData(line, nullptr, nullptr, brief, layout);
  EXPECT_EQ(avatar->loads, 1) << "the same sender with the same look is not drawn again";
  EXPECT_EQ(row->loadedAvatarKey, "brief:ann") << "a brief without an id is keyed by its name";
  EXPECT_TRUE(row->avatarRect->activeSelf());

  // Switching the object off and on is what a recycled cell goes through. The row must drop its
  // key then, or it would take the avatar as already drawn.
  row->gameObject().SetActive(false);
  row->gameObject().SetActive(true);
  row->SetData(line, nullptr, nullptr, brief, layout);
  EXPECT_EQ(avatar->loads, 2) << "a disabled row forgets what it drew";
  // The look is changed in place, so the brief and its pointers stay the same. The row can notice
  // the change only by comparing the content, which is what the signature is for.
  look->itemId = 8;
  row->SetData(line, nullptr, nullptr, brief, layout);
  EXPECT_EQ(avatar->loads, 3) << "a changed look is drawn";
}

TEST(ChatLinkSignature, FollowsTheLookListsFields) {
  EXPECT_EQ(ChatLink::GetAvatarSignature(platform::List<std::shared_ptr<BM::EquipmentVisual>>(nullptr)),
            0x6B1D723E79FE466Eull);
  auto a = std::make_shared<BM::EquipmentVisual>();
  a->itemId = 3;
  // Both lists share the object a, so the edits below change what they hash without building new
  // lists. A null entry counts as well, so {a, null} must differ from {a}.
  platform::List<std::shared_ptr<BM::EquipmentVisual>> one{a}, withNull{a, nullptr};
  platform::List<std::shared_ptr<BM::EquipmentVisual>> empty;
  const uint64_t base = ChatLink::GetAvatarSignature(one);
  EXPECT_NE(base, ChatLink::GetAvatarSignature(withNull));
  EXPECT_NE(ChatLink::GetAvatarSignature(empty),
            ChatLink::GetAvatarSignature(platform::List<std::shared_ptr<BM::EquipmentVisual>>(nullptr)))
      << "an empty list is not a missing one";
  a->rareType = BM::RareType::Rare;
  EXPECT_NE(base, ChatLink::GetAvatarSignature(one));
  // Setting the rarity back first leaves the level as the one difference from base. The equality
  // therefore also shows that the signature keeps no trace of the earlier edit.
  a->rareType = BM::RareType::Common;
  a->level = 5;
  EXPECT_EQ(base, ChatLink::GetAvatarSignature(one)) << "the level does not change the drawn look";
}

TEST(ChatLinkTime, ComparesCalendarDatesInTheDevicesZone) {
  // The zone is fixed for the length of the test, so the expected hours do not depend on the
  // machine.
  platform::testing::TimeZoneScope zone("Asia/Ho_Chi_Minh");  // UTC+7, no daylight saving
  using platform::DateTime;
  struct Case {
    const char* sent;
    DateTime today;
    const char* shown;
  };
  // A line of the same local date shows its hour and minute, any other date in the table shows
  // day, month and year. 01:02 UTC is 08:02 here, seven hours later.
  const std::vector<Case> cases = {
      // The 28th of last month viewed on the 3rd: a day number compare would call it today.
      {"2025-02-28T03:30:00.000Z", DateTime(2025, 3, 3, 12, 0, 0), "[28/02/2025]"},
      {"2025-03-05T01:02:00.000Z", DateTime(2025, 3, 6, 9, 0, 0), "[05/03/2025]"},
      {"2025-03-05T01:02:00.000Z", DateTime(2025, 3, 5, 23, 0, 0), "[08:02]"},
      // 20:00 UTC on the 4th is 03:00 on the 5th here: today, not yesterday.
      {"2025-03-04T20:00:00.000Z", DateTime(2025, 3, 5, 10, 0, 0), "[03:00]"},
      // Across a year.
      {"2024-12-31T10:00:00.000Z", DateTime(2025, 1, 1, 8, 0, 0), "[31/12/2024]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatLink::CalculateTimeDisplay(c.sent, c.today), c.shown) << c.sent;
}

TEST_F(ChatListTest, LinesOfOneFrameBecomeOneAppendAndOneJumpAtTheBottom) {
  // The first line of an empty list reloads the view.
  Append(1, "first ");
  EXPECT_EQ(list->stats().reloads, 0) << "nothing before the next frame";
  Frame();
  EXPECT_EQ(list->stats().reloads, 1);
  // The first line takes the reload path, so no append may be counted for it.
  EXPECT_EQ(list->stats().appendCalls, 0);
  Append(4);
  Frame();
  ASSERT_EQ(list->RowCount(), 5);
  // Five rows of 100 are 500 units against a view of 300, so the list really scrolls and 1 means
  // the bottom.
  EXPECT_NEAR(list->NormalizedPosition(), 1.0f, 1e-4f) << "it follows the bottom";

  // A copy of the counters. The checks below compare differences, so they do not depend on what
  // the setup above has already counted.
  const SocialListView::Stats before = list->stats();
  Append(3);
  EXPECT_EQ(list->RowCount(), 5);
  Frame();
  EXPECT_EQ(list->stats().appendCalls - before.appendCalls, 1);
  EXPECT_EQ(list->stats().appendedRows - before.appendedRows, 3);
  // One jump for three lines: the list moves once for the batch, not once for each row.
  EXPECT_EQ(list->stats().jumps - before.jumps, 1);
  EXPECT_EQ(list->stats().reloads, before.reloads);
  EXPECT_EQ(list->RowCount(), 8);
  EXPECT_NEAR(list->NormalizedPosition(), 1.0f, 1e-4f);
  ASSERT_FALSE(list->ShownRows().empty());
  // Eight rows end at index 7, so the newest line is the last one in view.
  EXPECT_EQ(list->ShownRows().back().dataIndex, 7);
  EXPECT_EQ(list->ShownRows().back().row->name(), "Cell 7");

  // Scrolled up, a line is appended and the view stays where the reader is.
  list->SetNormalizedPosition(0);
  // Position 0 is the top. The reader has left the bottom, so the next line may neither jump nor
  // move this offset.
  const float offset = list->ScrollOffset();
  const SocialListView::Stats up = list->stats();
  Append(1);
  Frame();
  EXPECT_EQ(list->stats().appendCalls - up.appendCalls, 1);
  EXPECT_EQ(list->stats().jumps, up.jumps);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), offset);
  EXPECT_EQ(list->RowCount(), 9);
}

// Each row in view stands across the list at its offset from the list's top, as high as its line,
// wherever the list is scrolled; a list that follows its rectangle takes its view's height from it.
TEST_F(ChatListTest, ShownRowsStandAtTheirOffsetsAndTheViewFollowsItsRectangle) {
  // The list places its rows through their rectangles, so the template needs one for its copies to
  // have it.
  controller->chatTemplate->gameObject().AddComponent<platform::RectTransform>();
  list->gameObject().AddComponent<platform::RectTransform>()->SetSizeDelta({400, 250});
  list->viewportFromRect = true;
  Append(5);
  Frame();
  // The height of 300 from the fixture gives way to the 250 of the rectangle.
  EXPECT_FLOAT_EQ(list->viewportHeight, 250);
  for (const float at : {0.0f, 1.0f}) {
    SCOPED_TRACE(at);
    list->SetNormalizedPosition(at);
    // The content is 500 high and the view 250, so the bottom position is scrolled by 250 units.
    const float scrolled = at * (5 * 100 - 250);
    ASSERT_FALSE(list->ShownRows().empty());
    for (const SocialListView::ShownRow& shown : list->ShownRows()) {
      const platform::RectTransform* rect = platform::RectTransform::Of(*shown.row);
      ASSERT_NE(rect, nullptr);
      // Y points up, so rows further down have smaller values. At the bottom row 3 stands at 250 -
      // 300 = -50, which is 50 units below the top edge.
      EXPECT_FLOAT_EQ(rect->anchoredPosition().y, scrolled - 100.0f * static_cast<float>(shown.dataIndex));
      EXPECT_FLOAT_EQ(rect->sizeDelta().y, 100);
      // Anchors at 0 and 1 stretch the row over the list's full width, whatever that width is.
      EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
      EXPECT_FLOAT_EQ(rect->anchorMax().x, 1);
    }
  }
}

// Up to 110 lines stay untouched. One more cuts the list back to 100 instead of 110, so the next
// prune is eleven lines away and not due on each new line.
TEST_F(ChatListTest, TheHundredAndEleventhLineLeavesAHundredAndOneReload) {
  Append(110);
  Frame();
  EXPECT_EQ(controller->Count(), 110);
  EXPECT_EQ(controller->CachedLayouts(), 110u);
  const SocialListView::Stats before = list->stats();
  Append(1, "last ");
  Frame();
  EXPECT_EQ(controller->Count(), 100);
  EXPECT_EQ(controller->CachedLayouts(), 100u) << "the dropped lines' layouts go with them";
  EXPECT_EQ(controller->LineAt(0)->PlayerChat.str(), "line 11") << "the 11 oldest go";
  EXPECT_EQ(controller->LineAt(99)->PlayerChat.str(), "last 0");
  // Dropping lines from the front shifts the index of each row, so the view is reloaded and
  // nothing is appended.
  EXPECT_EQ(list->stats().reloads - before.reloads, 1);
  EXPECT_EQ(list->stats().appendCalls, before.appendCalls);
  EXPECT_EQ(list->RowCount(), 100);
}

TEST_F(ChatListTest, ALineForAClosedListWaitsForTheNextLoad) {
  // With its object inactive the controller stores the lines but plans no flush. Load has to bring
  // the view up to date after the list is opened again.
  controller->gameObject().SetActive(false);
  Append(2);
  Frame();
  EXPECT_FALSE(controller->IsFlushPending());
  EXPECT_EQ(list->RowCount(), 0);
  controller->gameObject().SetActive(true);
  controller->Load();
  EXPECT_EQ(list->RowCount(), 2);
}

TEST_F(ChatListTest, RowsOfUnknownSendersAreReportedEachTimeTheyAreFilled) {
  std::vector<int32_t> missing;
  controller->missingCharacterBriefCallback = [&](int32_t i) { missing.push_back(i); };
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->characterName = "known";
  controller->AddCharacterBrief(brief);
  controller->SetData({MakeLine(ChatID::Global, "a", "known"), MakeLine(ChatID::Global, "b", "stranger")});
  controller->Load();
  controller->Load();
  // The stranger stands at index 1. Two loads give two reports, so a caller must expect the same
  // index more than once.
  EXPECT_EQ(missing, (std::vector<int32_t>{1, 1}));
}

TEST_F(ChatListTest, TagsAreStrippedLineByLine) {
  // Unlike the server's sanitizer, this keeps brackets that form no tag: "a < b\n> c" comes back
  // unchanged.
  EXPECT_EQ(MemberChatController::RemoveHtmlTags("<b>bold</b> and <color=red>red</color>"), "bold and red");
  EXPECT_EQ(MemberChatController::RemoveHtmlTags("a < b\n> c"), "a < b\n> c") << "a tag never spans lines";
  EXPECT_EQ(MemberChatController::RemoveHtmlTags(""), "");
}

// ---- the input strip

class ChatPanelTest : public hudtest::ViewTest {
 protected:
  // Lets a test switch the auto-move bonus on and off, and records each move as "x,y token"
  // instead of walking.
  class VipSession : public hudtest::WindowSession {
   public:
    float autoMove = 1;
    std::vector<std::string> moves;
    float GetVipStatValue(BM::VipBonusType type) const override {
      return type == BM::VipBonusType::AutoMove ? autoMove : 0;
    }
    void AutoMove(int32_t x, int32_t y, const std::string& token) override {
      moves.push_back(std::to_string(x) + "," + std::to_string(y) + " " + token);
    }
    std::string GetClientToken() const override { return "tok"; }
  };
  class BoundedWorld : public BM::NullWorld {
   public:
    bool TryGetWorldBounds(platform::Rect& bounds) const override {
      // Position and size, so the land reaches from -100 to 100 on both axes. "[-99,99]" lies
      // inside and "[500,2]" outside.
      bounds = platform::Rect(-100, -100, 200, 200);
      return true;
    }
  };

  class Walker : public hudtest::WindowPlayer {
   public:
    platform::Vector2 at;
    platform::Vector2 position() const override { return at; }
  };

  ChatPanelTest() {
    session.player = &walker;
    filter.bannedWords = {"darn"};
    // The regex cache is built from bannedWords, so this has to follow the assignment above.
    filter.BuildRegexCache();
    auto* go = platform::GameObject::Create("Panel");
    panel = go->AddComponent<ChatPanel>();
    field = platform::GameObject::Create("Field", go)->AddComponent<platform::InputField>();
    panel->chatInput = field;
    panel->sendChatButton = platform::GameObject::Create("Send", go)->AddComponent<platform::Button>();
    // Opening the panel also starts the cool-down, which is why the first sends in the tests below
    // are refused until some time has run.
    panel->OnInitialize(
        ChatID::Global,
        [this](const std::string& text, ChatID id) {
          // Keeps the kind's number in front of the text, so one string shows both: "12 " is a
          // Global line and "9 " a position link.
          sent.push_back(std::to_string(static_cast<int>(id)) + " " + text);
        },
        [this] { ++closed; });
  }
  // Goes through the button, so the text passes the same checks as a typed line.
  void Send(const std::string& text) {
    field->SetText(text);
    panel->sendChatButton->Click();
  }

  Walker walker;
  VipSession session;
  // The bindings follow the objects they point to. Members are destroyed in reverse order, so each
  // binding is undone before its object goes.
  platform::ServiceBinding<ISession> vipBinding{&session};
  BadWordFilter filter;
  platform::ServiceBinding<IBadWordFilter> filterBinding{&filter};
  ChatPanel* panel = nullptr;
  platform::InputField* field = nullptr;
  std::vector<std::string> sent;
  int closed = 0;
};

TEST_F(ChatPanelTest, ABannedWordIsRefusedFirstThenTheCoolDownThenTheLineGoesOutCut) {
  Send("   ");
  EXPECT_TRUE(Notices().empty()) << "a blank line does nothing";
  // The cool-down from opening is still running, yet the notice is the one for banned words, so
  // the word check comes first. A refused text is also cleared from the field.
  Send("darn it");
  EXPECT_EQ(Notices(), std::vector<std::string>{D(855)}) << "even during the cool-down";
  EXPECT_EQ(field->text(), "");
  Send("hello");
  EXPECT_EQ(Notices().back(), D(1328));
  EXPECT_EQ(field->text(), "");
  // Just over three seconds is enough to outlast the cool-down.
  Run(3.1f);
  const std::string longLine = "  " + std::string(150, 'x') + "  ";
  Send(longLine);
  ASSERT_EQ(sent.size(), 1u);
  // The blanks go before the cut. The other way round, the two in front would use up part of the
  // 100 characters and 98 would be left.
  EXPECT_EQ(sent[0], "12 " + std::string(100, 'x'));
  Send("again");
  EXPECT_EQ(Notices().back(), D(1328)) << "a send restarts the cool-down";
  EXPECT_EQ(sent.size(), 1u);
  Send("darn");
  EXPECT_EQ(Notices().back(), D(855));
}

TEST_F(ChatPanelTest, ThePositionLinkCarriesTheTruncatedCoordinates) {
  // Truncation goes towards zero: 12.9 becomes 12 and -3.7 becomes -3, where rounding down would
  // give -4.
  walker.at = {12.9f, -3.7f};
  // A position link waits for the same cool-down as a typed line.
  panel->OnSendLocation();
  EXPECT_EQ(Notices().back(), D(1328));
  Run(3.1f);
  panel->OnSendLocation();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "9 " + D(835) + " [12,-3]");
}

TEST_F(ChatPanelTest, OnlyAWellFormedLinkInsideTheLandMovesThePlayer) {
  BoundedWorld world;
  platform::ServiceBinding<BM::IWorld> worldBinding{&world};
  struct Case {
    const char* text;
    bool moves;
  };
  // The pair must close the text, as on the server: text behind it, a missing number or a letter
  // makes the click do nothing. Digits in front of the pair do no harm.
  const std::vector<Case> cases = {
      {"here [12,-3]", true},    {"here [12,-3] and more", false},
      {"[1234567890,1]", false}, {"here [12]", false},
      {"[1,2", false},           {"[a,1]", false},
      {"far [500,2]", false},    {"[-99,99]", true},
      {"12 34 [5,6]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Notices and moves are emptied for each case, so neither can be credited to the case after
    // it.
    notices.shown.clear();
    session.moves.clear();
    panel->OnClickChatPosition(MakeLine(ChatID::PlayerPosition, c.text));
    if (!c.moves) {
      EXPECT_TRUE(Notices().empty());
      continue;
    }
    ASSERT_EQ(Notices(), std::vector<std::string>{D(757)});
    // The click just asks. The player moves once the question is answered with yes.
    EXPECT_TRUE(notices.Answer(true));
    ASSERT_EQ(session.moves.size(), 1u);
  }
  EXPECT_EQ(ChatPanel::ReadPositionLink("12 34 [5,6]")->x, 5) << "the bracket pair holds the coordinates";
  // The count is taken here because the clicks above may already have closed the window. The
  // refusal below must add exactly one.
  const int before = closed;
  session.autoMove = 0;
  notices.shown.clear();
  panel->OnClickChatPosition(MakeLine(ChatID::PlayerPosition, "[1,1]"));
  EXPECT_EQ(Notices(), std::vector<std::string>{D(756)}) << "without the auto-move bonus";
  EXPECT_EQ(closed, before + 1);
}

}  // namespace chat_list_test

// ---- the chat window without a server

namespace chat_list_test {

// Builds a chat window around the fixture's list, which serves as the world chat, and adds a
// system list and a member list of its own.
class ChatViewTest : public ChatListTest {
 protected:
  ChatViewTest() {
    me.name = "hero_s1";
    view = platform::GameObject::Create("ChatView")->AddComponent<ChatView>();
    view->globalChatController = controller;
    view->systemChatController = MakeList("System");
    view->memberChatController = MakeList("Members");
    view->permissionPanel = platform::GameObject::Create("Permission", &view->gameObject());
    view->permissionContent = platform::GameObject::Create("Text", &view->gameObject())->AddComponent<platform::Text>();
    worldDot = platform::GameObject::Create("WorldDot", &view->gameObject());
    systemDot = platform::GameObject::Create("SystemDot", &view->gameObject());
    worldDot->SetActive(false);
    systemDot->SetActive(false);
    view->notifyDots = {{ChatNotifyDotTarget::World, worldDot}, {ChatNotifyDotTarget::ClanSystem, systemDot}};
    // The window is started when its lists, its panel and its dots are all assigned.
    Start(view);
  }
  MemberChatController* MakeList(const std::string& name) {
    auto* go = platform::GameObject::Create(name, &view->gameObject());
    auto* c = go->AddComponent<MemberChatController>();
    c->scroller = go->AddComponent<SocialListView>();
    c->chatTemplate = MakeRow(go, "Row");
    return c;
  }
  // The shown name differs from the user name "hero_s1". Own lines are told by the shown name,
  // since that is what a line carries as its sender.
  class NamedPlayer : public hudtest::WindowPlayer {
   public:
    std::string characterName() const override { return "Hero"; }
  };

  ChatView* view = nullptr;
  platform::GameObject *worldDot = nullptr, *systemDot = nullptr;
};

TEST_F(ChatViewTest, TheClanTabExplainsWhyItIsClosed) {
  struct Case {
    const char* clan;
    int dialog;  // 0: the clan lists show
  };
  // Having no clan gives one text, and two particular clan names give another although a clan is
  // set. Any ordinary name such as "Wolves" opens the lists.
  for (const Case& c : std::vector<Case>{{"", 1326}, {"Assassin", 1327}, {"Royal Force", 1327}, {"Wolves", 0}}) {
    SCOPED_TRACE(c.clan);
    me.clan = c.clan;
    // Hidden before each case, so a panel left open by the case before cannot decide the result.
    view->permissionPanel->SetActive(false);
    view->OnTabChange(ChatView::TAB_CLAN_CHAT);
    EXPECT_EQ(view->permissionPanel->activeSelf(), c.dialog != 0);
    if (c.dialog) {
      EXPECT_EQ(view->permissionContent->text(), D(c.dialog));
    }
  }
}

TEST_F(ChatViewTest, LinesGoToTheirListsAndOnlyOthersLinesLightTheDots) {
  NamedPlayer hero;
  windowSession.player = &hero;
  // An own line is still added to the list. It is just the dot that stays dark.
  view->OnHaveNewGlobalChat(MakeLine(ChatID::Global, "mine", "Hero"), nullptr);
  EXPECT_FALSE(worldDot->activeSelf()) << "an own world line never lights the dot";
  view->OnHaveNewGlobalChat(MakeLine(ChatID::Player, "not a world line", "Ann"), nullptr);
  // The Player line is not of the world's kind and was dropped, so the count is still that of the
  // first line.
  EXPECT_EQ(controller->Count(), 1);
  view->OnHaveNewGlobalChat(MakeLine(ChatID::Global, "hi", "Ann"), nullptr);
  EXPECT_TRUE(worldDot->activeSelf());
  EXPECT_EQ(controller->Count(), 2);

  // A watch tower line has no sender and belongs to the system list, although it arrives by the
  // clan's path.
  view->OnHaveNewClanChat(MakeLine(ChatID::WatchTower, "", ""));
  EXPECT_TRUE(systemDot->activeSelf()) << "a line the server made lights the system dot";
  EXPECT_EQ(view->systemChatController->Count(), 1);
  // The history is sorted by kind: Player and PlayerPosition go to the members' list, StartProtect
  // goes to the system list and None to neither.
  view->RequestGetChatsCallback({MakeLine(ChatID::Player, "a", "Ann"), MakeLine(ChatID::None, "skipped", "Ann"),
                                 MakeLine(ChatID::StartProtect, "", "Ann"),
                                 MakeLine(ChatID::PlayerPosition, "b [1,2]", "Ann")});
  EXPECT_EQ(view->memberChatController->Count(), 2);
  // The watch tower line from before is gone and StartProtect took its place. Adding to the old
  // list would give 2.
  EXPECT_EQ(view->systemChatController->Count(), 1) << "the history replaces the list";
  EXPECT_TRUE(view->isNewMemberChat && view->isNewSystemChat);
}

TEST_F(ChatViewTest, AUiReloadForgetsTheWorldListButKeepsTheClanLists) {
  view->RequestGetGlobalChatCallBack({MakeLine(ChatID::Global, "a"), MakeLine(ChatID::Global, "b")});
  // This flag marks the world history as loaded. The reload has to clear it along with the lines,
  // or the emptied list would still count as loaded.
  EXPECT_TRUE(view->firstLoadGlobalChat);
  view->OnHaveNewClanChat(MakeLine(ChatID::Player, "clan"));
  view->OnManagerReload();
  EXPECT_FALSE(view->firstLoadGlobalChat);
  EXPECT_EQ(controller->Count(), 0);
  EXPECT_EQ(view->memberChatController->Count(), 1);
}

// Remembers the item it was given, so the test can compare it by pointer with the worn one.
class ChatEmoteSlot : public platform::Component, public NullItemUI {
 public:
  std::shared_ptr<BM::Equipment> shown;
  void SetFocus(platform::Image*) override {}
  void LoadData(const std::shared_ptr<BM::Equipment>& item) override { shown = item; }
  void ClearAndDeActiveInfo() override { shown = nullptr; }
};

class ChatEmotePlayer : public hudtest::WindowPlayer {
 public:
  std::vector<std::shared_ptr<BM::Equipment>> worn;
  // Answers for the Equipped container alone, so the emotes offered must come from what the player
  // wears.
  std::vector<std::shared_ptr<BM::Equipment>> GetContainerItems(ItemContainer container) const override {
    return container == ItemContainer::Equipped ? worn : std::vector<std::shared_ptr<BM::Equipment>>{};
  }
};

TEST_F(ChatViewTest, TheLocalTabOffersTheWornEmotes) {
  auto* emotes = platform::GameObject::Create("Emotes", &view->gameObject())->AddComponent<EmoteUI>();
  emotes->canvasPanel = emotes->gameObject().AddComponent<platform::CanvasGroup>();
  std::vector<ChatEmoteSlot*> slots;
  // Three slots for two emotes, so one must stay empty.
  for (int i = 0; i < 3; ++i) {
    slots.push_back(platform::GameObject::Create("Slot", &emotes->gameObject())->AddComponent<ChatEmoteSlot>());
    emotes->listItemUIs.emplace_back(slots.back());
  }
  view->emoteUI = emotes;
  ChatEmotePlayer player;
  const auto item = [&](BM::EquipmentType type, int32_t id) {
    auto e = std::make_shared<BM::Equipment>();
    e->equipmentType = type;
    e->itemId = id;
    player.worn.push_back(e);
    return e;
  };
  const auto wave = item(BM::EquipmentType::Emote, 501);
  // The helmet stands between the emotes. The slots must be filled without a gap, so "dance" takes
  // slot 1 and not slot 2.
  item(BM::EquipmentType::Helmet, 7);
  const auto dance = item(BM::EquipmentType::Emote, 502);
  windowSession.player = &player;

  view->OnTabChange(ChatView::TAB_NORMAL_CHAT);
  EXPECT_EQ(slots[0]->shown, wave);
  EXPECT_EQ(slots[1]->shown, dance);
  EXPECT_EQ(slots[2]->shown, nullptr) << "only emotes";
  EXPECT_FLOAT_EQ(emotes->canvasPanel->alpha(), 1);
}

TEST_F(ChatViewTest, ThePanelSlidesInOnOpeningAndOutBeforeTheWindowHides) {
  view->FadeGroup = view->gameObject().AddComponent<platform::CanvasGroup>();
  view->backgroundGO = platform::GameObject::Create("Background", &view->gameObject());
  view->mainPanel = platform::GameObject::Create("Panel", &view->gameObject());
  auto* rect = view->mainPanel->AddComponent<platform::RectTransform>();
  rect->SetSizeDelta({300, 400});
  // A resting place away from zero, so a panel that returned to the origin instead would be
  // noticed.
  rect->SetAnchoredPosition({20, 5});

  view->Load();
  EXPECT_TRUE(view->backgroundGO->activeSelf());
  // Checked before any frame runs, so Load itself has to move the panel out of view.
  EXPECT_LT(rect->anchoredPosition().x, 0) << "it starts off the left edge";
  Run(0.5f);
  EXPECT_EQ(rect->anchoredPosition(), (platform::Vector2{20, 5}));

  view->Close();
  // The background goes at once, while the panel and its fade group stay until the slide is over.
  EXPECT_FALSE(view->backgroundGO->activeSelf());
  Run(0.05f);
  EXPECT_GT(rect->anchoredPosition().x, 20) << "it swings right first";
  EXPECT_GT(view->FadeGroup->alpha(), 0) << "still shown while it slides out";
  // 0.35 s in all is enough for the slide out to end and the window to turn invisible.
  Run(0.3f);
  EXPECT_FLOAT_EQ(view->FadeGroup->alpha(), 0);
  EXPECT_EQ(rect->anchoredPosition(), (platform::Vector2{20, 5})) << "back at rest for the next opening";
}

}  // namespace chat_list_test

namespace chat_list_test {

// A speaker with a body whose place and drawing order the test can change. An empty order stands
// for a body without a sorting group.
class Speaker : public hudtest::FakePlayer, public NullChatSpeaker {
 public:
  platform::Vector3 at{5, 6, 0};
  std::optional<int32_t> order;
  bool HasBody() const override { return true; }
  std::optional<int32_t> SortingOrder() const override { return order; }
  platform::Vector3 worldPosition() const override { return at; }
  platform::Vector3 chatAnchorOffset() const override { return {0, 2, 0}; }
};

class BubbleSession : public hudtest::WindowSession {
 public:
  Speaker* speaker = nullptr;
  // Knows just the one speaker and gives null for any other name, also while no speaker is set.
  IChatSpeaker* GetLocalPlayerBehavior(const std::string& user) override {
    return speaker && user == speaker->userName() ? speaker : nullptr;
  }
};

TEST_F(ChatListTest, ABubbleShowsALocalLineMaskedOverItsSpeakerForItsTime) {
  BadWordFilter filter;
  filter.bannedWords = {"darn"};
  filter.BuildRegexCache();
  platform::ServiceBinding<IBadWordFilter> filterBinding{&filter};
  Speaker ann;
  ann.name = "ann_s1";
  ann.areas = {BM::RuntimeAreaType::WhiteVillage};
  BubbleSession bubbles;
  bubbles.speaker = &ann;
  platform::ServiceBinding<ISession> bubbleBinding{&bubbles};
  auto* go = platform::GameObject::Create("Bubble");
  auto* bubble = go->AddComponent<ChatUI>();
  bubble->chatText = platform::GameObject::Create("Text", go)->AddComponent<platform::Text>();

  bubble->LoadData(ann, "oh darn", static_cast<int32_t>(ChatID::Local));
  // The expected text comes from the filter itself, so the test does not fix how a word is masked.
  // The next check makes sure that something was masked at all.
  EXPECT_EQ(bubble->chatText->text(), filter.FilterBadWords("oh darn"));
  EXPECT_NE(bubble->chatText->text(), "oh darn");
  EXPECT_EQ(bubble->chatText->color(), platform::Color(61.0f / 255, 61.0f / 255, 60.0f / 255, 1))
      << "dark text on the White village's light ground";
  EXPECT_EQ(bubble->ownerUserName(), "ann_s1");
  Run(2);
  ann.at = {9, 9, 0};
  Frame();
  // The speaker stands at (9, 9) and its anchor offset is (0, 2), so the bubble is at (9, 11).
  EXPECT_EQ(go->transform().position(), platform::Vector3(9, 11, 0)) << "it follows its speaker";
  bubble->LoadData(ann, "again", static_cast<int32_t>(ChatID::Local));
  // More than five seconds have passed since the first line, which would have hidden the bubble.
  // It lasts more than 3 and at most about 4.2 seconds after its latest line, as the next run
  // shows.
  Run(3);
  EXPECT_TRUE(go->activeSelf()) << "a new line restarts the time";
  Run(1.2f);
  EXPECT_FALSE(go->activeSelf());
  // The text is emptied as well, so the old line cannot show when the bubble is used again.
  EXPECT_EQ(bubble->chatText->text(), "");
}

TEST_F(ChatListTest, ABubbleDrawsJustAboveItsSpeakersBody) {
  Speaker ann;
  ann.name = "ann_s1";
  BubbleSession bubbles;
  bubbles.speaker = &ann;
  platform::ServiceBinding<ISession> bubbleBinding{&bubbles};
  auto* go = platform::GameObject::Create("Bubble");
  auto* bubble = go->AddComponent<ChatUI>();
  bubble->emoteRenderer = platform::GameObject::Create("Emote", go)->AddComponent<platform::SpriteRenderer>();
  // An emote's text is its item id. This bubble has no text object, so an emote must do without
  // one.
  bubble->LoadData(ann, "7", static_cast<int32_t>(ChatID::Emote));
  Frame();
  EXPECT_EQ(bubble->sortingOrder, 0) << "a body without a sorting group leaves the order";
  ann.order = 41;
  Frame();
  // One above the body's 41. The order is read again as frames run, so a change after LoadData is
  // followed too.
  EXPECT_EQ(bubble->sortingOrder, 42);
  EXPECT_EQ(bubble->emoteRenderer->sortingOrder, 42);
}

}  // namespace chat_list_test
