// The character equipment preview and the information windows' shared base: slots fill by type,
// the default looks never take one, a changed item is cleared and placed again, looks replace
// what a slot showed; the panels slide by their element size; the jail countdown shows total
// hours and never a negative time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "hud/tests/ViewTestSupport.h"
#include "hud/windows/BaseCharacterInfoView.h"
#include "hud/windows/CharacterView.h"
#include "platform/replication/NetworkClient.h"
#include "platform/transport/Transport.h"
#include "session/ClientManager.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullItemUI.h"

namespace character_preview_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// A slot that shows what it was given.
class Slot : public platform::Component, public NullItemUI {
 public:
  std::string shown;  // "item <id>", "look <itemId>" or ""
  int infoCleared = 0;
  void SetFocus(platform::Image*) override {}
  // A null item leaves the slot empty, the same state as after a clear, so the tests can compare
  // both with "". The text holds the item's id and not its itemId, so a change of itemId alone
  // does not show in it.
  void LoadData(const std::shared_ptr<BM::Equipment>& item) override { shown = item ? "item " + item->id.str() : ""; }
  void LoadVisual(const std::shared_ptr<BM::EquipmentVisual>& look) override {
    shown = look ? "look " + std::to_string(look->itemId) : "";
  }
  void ClearAndDeActiveInfo() override {
    shown.clear();
    ++infoCleared;
  }
};

// The id names one owned item and itemId its kind. Two calls with the same id and another itemId
// make an item that changed in place.
std::shared_ptr<BM::Equipment> Item(const std::string& id, int32_t itemId, EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = itemId;
  e->equipmentType = type;
  return e;
}

// A look has no id of its own here, so slots and checks tell looks apart by itemId.
std::shared_ptr<BM::EquipmentVisual> Look(int32_t itemId, EquipmentType type) {
  auto v = std::make_shared<BM::EquipmentVisual>();
  v->itemId = itemId;
  v->equipmentType = type;
  return v;
}

// Builds previews whose slots record what they were given, so a test can compare a whole preview
// with one list of strings.
class CharacterPreviewTest : public hudtest::ViewTest {
 protected:
  // Makes one slot for each entry of the table, in its order, and binds them once the rows are
  // filled in. The slots are appended to the fixture's list, so a test that builds a second
  // preview clears the list first.
  CharacterView* MakePreview(const std::vector<EquipmentType>& table) {
    auto* view = platform::GameObject::Create("Preview")->AddComponent<CharacterView>();
    for (EquipmentType type : table) {
      auto* slot = platform::GameObject::Create("Slot", &view->gameObject())->AddComponent<Slot>();
      view->itemUiTypes.push_back({"slot", slot, type});
      slots.push_back(slot);
    }
    view->BindSlots();
    return view;
  }
  // The strings come in table order, so the position in the result is the slot's index.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const Slot* s : slots) out.push_back(s->shown);
    return out;
  }
  std::vector<Slot*> slots;
};

TEST_F(CharacterPreviewTest, ItemsFillTheFirstEmptySlotOfTheirTypeAndLeaveWhenGone) {
  CharacterView* view =
      MakePreview({EquipmentType::Weapons, EquipmentType::Hair, EquipmentType::Artifact, EquipmentType::Artifact});
  // There is one weapon slot and two artifact slots. w1 takes the weapon slot and w2 is left out,
  // r1 and r2 fill the artifact slots in order, and the hair with itemId 0 is the default one, so
  // its slot stays empty.
  view->LoadData(std::vector<CharacterView::EquipmentPtr>{
      Item("w1", 5, EquipmentType::Weapons), Item("w2", 6, EquipmentType::Weapons),
      Item("hair", 0, EquipmentType::Hair), Item("r1", 7, EquipmentType::Artifact),
      Item("r2", 8, EquipmentType::Artifact)});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"item w1", "", "item r1", "item r2"}))
      << "a second weapon finds no slot; the default hair takes none";

  // w1 became another item under the same id; r1 is gone.
  view->LoadData(std::vector<CharacterView::EquipmentPtr>{Item("w1", 9, EquipmentType::Weapons),
                                                          Item("r2", 8, EquipmentType::Artifact)});
  // r2 keeps the fourth slot and does not move up into the third, which r1 left. Items that are
  // still there stay where they are.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"item w1", "", "", "item r2"}));
  // The slot's text is "item w1" before and after, so only the itemId, 5 before and 9 now, proves
  // that the changed item was placed again.
  EXPECT_EQ(view->SlotItem(0)->itemId, 9);
  EXPECT_EQ(view->GetEquipmentSameType(EquipmentType::Artifact)->id.str(), "r2") << "empty slots are skipped";
  EXPECT_EQ(view->GetEquipmentSameType(EquipmentType::Hair), nullptr);
  EXPECT_EQ(view->GetEquipmentsSameType(EquipmentType::Artifact).size(), 1u);
}

// A transport whose connection never completes: the client stays connecting, which counts as active.
class PendingTransport : public platform::Transport {
 public:
  void ClientConnect(const std::string&, uint16_t) override {}
  // With no connection ever reported, Connect leaves the client in its connecting state for the
  // whole test, with no server needed.
  bool ClientConnected() const override { return false; }
  void ClientSend(std::span<const uint8_t>, int) override {}
  void ClientDisconnect() override {}
  bool ServerStart(uint16_t) override { return false; }
  bool ServerActive() const override { return false; }
  uint16_t ServerPort() const override { return 0; }
  void ServerSend(platform::ConnectionId, std::span<const uint8_t>, int) override {}
  void ServerDisconnect(platform::ConnectionId) override {}
  std::string ServerGetClientAddress(platform::ConnectionId) const override { return {}; }
  void ServerStop() override {}
  std::size_t GetMaxPacketSize(int) const override { return 1200; }
  void Shutdown() override {}
};

TEST_F(CharacterPreviewTest, TheScoreOfASlotTypeIsTheFirstFilledSlotsAndOnlyOnAClient) {
  CharacterView* view = MakePreview({EquipmentType::Artifact, EquipmentType::Artifact, EquipmentType::Weapons});
  auto legendary = Item("r2", 8, EquipmentType::Artifact);
  legendary->rareType = BM::RareType::Legendary;
  view->LoadData(std::vector<CharacterView::EquipmentPtr>{legendary});
  // The item is already in its slot, yet the answer is a zero score with a null item, because the
  // client is not active.
  EXPECT_EQ(view->GetScoreEquipment(EquipmentType::Artifact), std::make_pair(0.0f, CharacterView::EquipmentPtr()))
      << "no client runs";

  platform::NetworkClient::Connect(std::make_shared<PendingTransport>(), "localhost", 7777);
  ASSERT_TRUE(platform::NetworkClient::active());
  const auto [score, item] = view->GetScoreEquipment(EquipmentType::Artifact);
  EXPECT_EQ(item, legendary) << "the empty first slot is skipped";
  // The expected score is worked out by the same function from the same item, so the check does
  // not depend on the formula. The check below for more than zero tells it apart from the answer
  // given with no client.
  EXPECT_FLOAT_EQ(score, ClientManager::CalcutaleEquipmentScore(*legendary));
  EXPECT_GT(score, 0.0f);
  // A type whose slots are all empty gives zero and null even while the client is active.
  EXPECT_EQ(view->GetScoreEquipment(EquipmentType::Weapons), std::make_pair(0.0f, CharacterView::EquipmentPtr()));
  // The client's state is reached through static calls, so it is shut down here to keep later
  // tests from finding an active client.
  platform::NetworkClient::Shutdown();
}

TEST_F(CharacterPreviewTest, DefaultLooksNeverTakeASlotAndALaterLookOfOneTypeWins) {
  // The default itemId differs by type: 0 for hair, 10 for face hair and 88 for eyes.
  const std::pair<EquipmentType, int32_t> defaults[] = {
      {EquipmentType::Hair, 0}, {EquipmentType::FaceHair, 10}, {EquipmentType::Eye, 88}};
  for (const auto& [type, id] : defaults) {
    // MakePreview appends, so without this Shown()[0] would still be the slot of the preview from
    // the round before.
    slots.clear();
    CharacterView* view = MakePreview({type});
    // The neighbouring id, such as 89 for eyes, is an ordinary look and fills the slot. That gives
    // the default look something to clear in the next step.
    view->LoadData(std::vector<CharacterView::VisualPtr>{Look(id + 1, type)});
    EXPECT_EQ(Shown()[0], "look " + std::to_string(id + 1));
    view->LoadData(std::vector<CharacterView::VisualPtr>{Look(id, type)});
    EXPECT_EQ(Shown()[0], "") << "the default look clears the slot it would take";
    EXPECT_TRUE(CharacterView::IsDefault(*Look(id, type)));
    // The same number under another type is no default, so the type and the itemId count together.
    EXPECT_FALSE(CharacterView::IsDefault(*Look(id, EquipmentType::Weapons)));
  }
  slots.clear();
  CharacterView* view = MakePreview({EquipmentType::Weapons, EquipmentType::Weapons});
  // Unlike items, two looks of one type do not spread over two slots: 5 is placed in the first
  // row, 6 replaces it there, and the second row stays empty.
  view->LoadData(
      std::vector<CharacterView::VisualPtr>{Look(5, EquipmentType::Weapons), Look(6, EquipmentType::Weapons)});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"look 6", ""})) << "looks go to the first row of their type";
}

TEST_F(CharacterPreviewTest, ThePanelsSlideOutAndBackByTheElementSize) {
  CharacterView* view = MakePreview({});
  view->left = platform::GameObject::Create("Left", &view->gameObject())->AddComponent<platform::RectTransform>();
  view->right = platform::GameObject::Create("Right", &view->gameObject())->AddComponent<platform::RectTransform>();
  view->left->SetAnchoredPosition({-300, 10});
  view->right->SetAnchoredPosition({300, 10});
  // MakePreview bound the slots before the panels existed, so binding runs again now that both
  // panels stand at their resting positions.
  view->BindSlots();
  view->CloseAnimation();
  Run(1);
  // Each panel moves outwards by 145: the left one from -300 to -445, the right one from 300 to
  // 445.
  EXPECT_FLOAT_EQ(view->left->anchoredPosition().x, -445);
  EXPECT_FLOAT_EQ(view->right->anchoredPosition().x, 445);
  view->LoadAnimation();
  Run(1);
  // Both return to exactly where they began, so a close and a load together leave no drift.
  EXPECT_FLOAT_EQ(view->left->anchoredPosition().x, -300);
  EXPECT_FLOAT_EQ(view->right->anchoredPosition().x, 300);
}

// The base with its periodic update reachable.
class InfoView : public BaseCharacterInfoView {
 public:
  int active = 0, inactive = 0;
  void Update() { OnUpdate(); }

 protected:
  // The hooks only count their calls, which shows how often the base reports each state.
  void OnJailTimeActive() override { ++active; }
  void OnJailTimeInactive() override { ++inactive; }
};

TEST_F(CharacterPreviewTest, TheJailCountdownShowsTotalHoursAndStopsAtZero) {
  auto* view = platform::GameObject::Create("Info")->AddComponent<InfoView>();
  view->jailTimeText = platform::GameObject::Create("Time", &view->gameObject())->AddComponent<platform::Text>();
  view->jailTimeObj = platform::GameObject::Create("Lock", &view->gameObject());
  view->currentChar = platform::GameObject::Create("Shown")->AddComponent<PlayerBehavior>();
  // Makes one call of Update take one second off the countdown, so the test needs no running
  // clock.
  view->updatePerSecond = 1;
  BM::GamePlayerInfo info;
  info.jailTime = 90;
  info.questScore = 12;
  view->questScore = platform::GameObject::Create("Score", &view->gameObject())->AddComponent<platform::Text>();
  view->OnGetArenaCountAndQuestScoreCallBack(info);
  // 90 seconds are one minute and 30 seconds. The reply writes the text at once, before any
  // update.
  EXPECT_EQ(view->jailTimeText->text(), "00h01m30s");
  EXPECT_EQ(view->questScore->text(), "12");
  view->Update();
  EXPECT_EQ(view->jailTimeText->text(), "00h01m29s");
  EXPECT_TRUE(view->jailTimeObj->activeSelf());

  // 30 hours are more than a day. A clock-style format would wrap them to 06h.
  info.jailTime = 30 * 3600;
  view->OnGetArenaCountAndQuestScoreCallBack(info);
  EXPECT_EQ(view->jailTimeText->text(), "30h00m00s") << "total hours, not the hours of a day";

  // One update takes off a full second, so 0.5 would become -0.5 if it were not held at zero.
  info.jailTime = 0.5f;
  view->OnGetArenaCountAndQuestScoreCallBack(info);
  view->Update();
  EXPECT_EQ(view->jailTimeText->text(), "00h00m00s") << "never below zero";
  view->Update();
  view->Update();
  EXPECT_FALSE(view->jailTimeObj->activeSelf());
  // Four updates have run by now, and only the last two count. The update that brought the time
  // down to zero does not yet report the inactive state.
  EXPECT_EQ(view->inactive, 2) << "every later update";

  info.jailTime = -40;
  view->OnGetArenaCountAndQuestScoreCallBack(info);
  // The stored time itself is held at zero, not just the text.
  EXPECT_EQ(view->jailTime, 0) << "a negative time from the wire is no sentence";
}

// The reply names its player, and the return value says whether it was taken. The name must match
// exactly, including upper and lower case, and with nobody shown even a name that would fit is
// refused.
TEST_F(CharacterPreviewTest, APlayerInfoReplyFillsTheCountersOnlyForThePlayerShown) {
  auto* view = platform::GameObject::Create("Info")->AddComponent<InfoView>();
  view->questScore = platform::GameObject::Create("Score", &view->gameObject())->AddComponent<platform::Text>();
  view->pvpArenaCount = platform::GameObject::Create("Pvp", &view->gameObject())->AddComponent<platform::Text>();
  auto* shown = platform::GameObject::Create("Shown")->AddComponent<PlayerBehavior>();
  shown->NetworkuserName(platform::Str("ann"));
  struct Case {
    const char* what;
    bool showsSomeone;
    std::string replyFor;
    bool taken;
  };
  for (const Case& c : {Case{"the player shown", true, "ann", true}, Case{"another player", true, "bob", false},
                        Case{"another spelling", true, "Ann", false}, Case{"no name", true, "", false},
                        Case{"nobody shown", false, "ann", false}}) {
    view->currentChar = c.showsSomeone ? shown : nullptr;
    // The dash is a text no reply writes, so finding it afterwards proves that a refused reply
    // left the counter alone.
    view->questScore->SetText("-");
    view->pvpArenaCount->SetText("-");
    BM::GamePlayerInfo info;
    info.questScore = 12, info.pvpCount = 3;
    EXPECT_EQ(view->OnGetPlayerInfoFor(c.replyFor, info), c.taken) << c.what;
    EXPECT_EQ(view->questScore->text(), c.taken ? "12" : "-") << c.what;
    EXPECT_EQ(view->pvpArenaCount->text(), c.taken ? "3" : "-") << c.what;
  }
}

}  // namespace character_preview_test
