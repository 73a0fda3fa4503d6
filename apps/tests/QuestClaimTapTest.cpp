// The login-streak reward claimed in the window a person plays in: the HUD's menu, its quest entry,
// the quest window's login tab and the day's Claim, each tap aimed where the frame drew its target
// and at a point the hit test reaches. The client's copy of the login count lags the server's both
// ways before the window opens (the server counted a day, or took one back, without telling it):
// the tab asks the server again, so the Claim shows exactly when the server pays, and the tap's
// claim is in the server's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/WindowedClientFixture.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/LoginGiftUI.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/ports/IHUDView.h"

namespace windowed_client_test {

namespace quest_claim_tap_test {

namespace BM = KDR::DataModels::BaseModels;

class QuestClaimTapTest : public WindowedClientFixture {
 protected:
  // The server's record of the window's player.
  std::shared_ptr<BM::CharacterData> Record() {
    return server.In([&]() -> std::shared_ptr<BM::CharacterData> {
      BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      return hub && !account.empty() ? hub->GetCharacterData(account) : nullptr;
    });
  }
  // The free login-streak record as the server keeps it.
  std::shared_ptr<BM::QuestData> ServerFreeLine() {
    const auto record = Record();
    return server.In([&]() -> std::shared_ptr<BM::QuestData> {
      if (!record || record->continuousLogin.IsNull() || record->continuousLogin.empty()) return nullptr;
      return record->continuousLogin.front();
    });
  }
  void SetServerCount(int32_t count) {
    const auto record = Record();
    ASSERT_NE(record, nullptr);
    server.In([&] { record->numberLoginOnSeason = count; });
  }
  int32_t ClientCount() {
    return InClient([&] {
      const ClientQuestManager* quests = ClientQuestManager::Instance();
      return quests ? quests->GetNumberLoginOnSeason_Statistic() : -1;
    });
  }

  DailyQuestsView* Window() {
    return InClient([&] { return parts.ui->FindView<DailyQuestsView>(); });
  }
  platform::GameObject* TabButton(int32_t tab) {
    return InClient([&]() -> platform::GameObject* {
      DailyQuestsView* view = parts.ui->FindView<DailyQuestsView>();
      TabsUI* tabs = view ? view->tabsUI.get() : nullptr;
      if (!tabs || tab >= static_cast<int32_t>(tabs->buttons.size())) return nullptr;
      TabButtonUI* button = tabs->buttons[static_cast<std::size_t>(tab)].get();
      return button && button->uiButton ? &button->uiButton->gameObject() : nullptr;
    });
  }
  // The first calendar day's Claim.
  platform::GameObject* FirstDayClaim() {
    return InClient([&]() -> platform::GameObject* {
      DailyQuestsView* view = parts.ui->FindView<DailyQuestsView>();
      LoginGiftPanel* panel = view ? view->loginGift.get() : nullptr;
      LoginGiftUI* day = panel && !panel->cells.empty() ? panel->cells.front().get() : nullptr;
      platform::Button* claim = day ? day->uiElementHost->FindButton(UIElementType::Claim) : nullptr;
      return claim ? &claim->gameObject() : nullptr;
    });
  }
  bool ClaimShows() {
    platform::GameObject* claim = FirstDayClaim();
    return InClient([&] { return claim && claim->activeInHierarchy(); });
  }

  // Registered through the login view, the character named, in the game.
  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_NO_FATAL_FAILURE(RegisterInLoginView("streaker", "pw-streaker", "Streakhero"));
    account = InClient([&] {
      const auto& info = parts.session->myAccountInfo;
      return info ? info->username.str() : std::string();
    });
    ASSERT_FALSE(account.empty());
  }

  // The player sent to the centre land, whose arrival fetches the season's quests.
  void ToCentreLand() {
    ASSERT_TRUE(server.In([&] { return centre_land_trip::SendToCentreLand(account); }));
    ASSERT_TRUE(Frames(600, [&] {
      const ILocalPlayer* me = parts.session->myCharacter();
      const ClientQuestManager* quests = ClientQuestManager::Instance();
      return me && me->land() == LandKind::Center && quests && quests->GetContinuousLoginQuestDatas() &&
             !quests->GetContinuousLoginQuestDatas()->empty();
    })) << "in the centre land with the login-streak quests";
  }

  // The quest window from the HUD's menu.
  void OpenQuestWindow() {
    HUDView* hud = InClient([&] { return dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>()); });
    ASSERT_NE(hud, nullptr);
    platform::GameObject* menuButton = InClient([&]() -> platform::GameObject* {
      TabButtonUI* button = hud->Host() ? hud->Host()->FindButtonUI(UIElementType::HUDMenu) : nullptr;
      return button ? &button->gameObject() : nullptr;
    });
    ASSERT_TRUE(TapDrawn(menuButton, "the HUD's menu button"));
    Frames(10);
    platform::GameObject* entry = InClient([&]() -> platform::GameObject* {
      HUDMenu* menu = hud->menuPanel.get();
      platform::Button* button = menu && menu->ui ? menu->ui->FindButton(UIElementType::DailyQuest) : nullptr;
      return button ? &button->gameObject() : nullptr;
    });
    ASSERT_TRUE(TapDrawn(entry, "the menu's quest entry"));
    DailyQuestsView* view = Window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Frames(300, [&] { return view->IsOpen() && view->gameObject().activeInHierarchy(); }))
        << "the quest window opens";
    Frames(30);
  }

  // The login tab tapped (from another tab, so the tap is the player's), and the server's answer in.
  void ShowLoginTab() {
    DailyQuestsView* view = Window();
    const auto login = static_cast<int32_t>(DailyQuestsView::DailyQuestTab::Login);
    if (InClient([&] { return view->TabIndex() == login; })) {
      ASSERT_TRUE(TapDrawn(TabButton(0), "the quest window's main tab"));
      ASSERT_TRUE(Frames(60, [&] { return view->TabIndex() == 0; }));
    }
    const auto before = InClient([&] { return ClientQuestManager::Instance()->GetContinuousLoginQuestDatas(); });
    ASSERT_TRUE(TapDrawn(TabButton(login), "the quest window's login tab"));
    ASSERT_TRUE(Frames(300, [&] {
      return view->TabIndex() == login && ClientQuestManager::Instance()->GetContinuousLoginQuestDatas() != before;
    })) << "the login tab asks the server for the calendar";
    Frames(10);
  }

  std::string account;
};

}  // namespace quest_claim_tap_test

using quest_claim_tap_test::QuestClaimTapTest;

TEST_F(QuestClaimTapTest, TheLoginTabFollowsTheServersCountAndItsClaimIsPaid) {
  gamePictures = true;
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(SetServerCount(1));
  ASSERT_NO_FATAL_FAILURE(ToCentreLand());
  ASSERT_EQ(ClientCount(), 1) << "the client's copy counts the server's one login";
  const auto line = ServerFreeLine();
  ASSERT_NE(line, nullptr) << "the server keeps a free login line";
  const int32_t questId = server.In([&] { return line->questId; });
  const int32_t loginPoints = server.In([&] { return Record()->loginPoint; });

  // The server takes the day back unseen: the copy that said claimable is behind.
  ASSERT_NO_FATAL_FAILURE(SetServerCount(0));
  ASSERT_NO_FATAL_FAILURE(OpenQuestWindow());
  ASSERT_NO_FATAL_FAILURE(ShowLoginTab());
  EXPECT_EQ(ClientCount(), 0);
  EXPECT_FALSE(ClaimShows()) << "no Claim while the server's count falls short of the day";

  // The server counts the day again, unseen: the tab, shown anew, offers the claim.
  ASSERT_NO_FATAL_FAILURE(SetServerCount(1));
  ASSERT_NO_FATAL_FAILURE(ShowLoginTab());
  EXPECT_EQ(ClientCount(), 1);
  ASSERT_TRUE(ClaimShows()) << "the Claim shows once the server's count reaches the day";
  Screenshot("login-claim");
  ASSERT_TRUE(TapDrawn(FirstDayClaim(), "the first day's Claim"));

  ASSERT_TRUE(Frames(300, [&] {
    return server.In([&] {
      const auto record = Record();
      for (const auto& q : record->continuousLogin)
        if (q && q->questId == questId) return q->questState == BM::QuestState::Rewarded;
      return false;
    });
  })) << "the server's record keeps the claim";
  EXPECT_EQ(server.In([&] { return Record()->loginPoint; }), loginPoints + 1) << "the claim paid a login point";
  EXPECT_TRUE(Frames(300, [&] { return !ClaimShows(); })) << "the claimed day offers no Claim again";
}

}  // namespace windowed_client_test
