// The clan window as its leader uses it in the window a person plays in: an application waits,
// and the leader opens the clan window from the HUD menu, goes to its recruitment tab and the join
// requests, and accepts the application with a tap on its row's Accept, each tap aimed where the
// frame drew its target and at a point where the hit test reaches it. The applicant, logged in on a
// client of its own, is a member of the leader's clan afterwards: in the server's records, on its
// own client and in the leader's member list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/WindowedClientFixture.h"
#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanView.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "quests/profile/ChangeNameView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/IHUDView.h"

namespace windowed_client_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr const char* kClan = "Wardens";

PlayerBehavior* LocalPlayerObject() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

class ClanWindowTapTest : public WindowedClientFixture {
 protected:
  HUDView* Hud() {
    return InClient([&] { return dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>()); });
  }
  platform::GameObject* ClanWindowPart(ClanView& window, const char* name) {
    return InClient([&]() -> platform::GameObject* {
      platform::Button* button = ButtonNamed(&window.gameObject(), name);
      return button ? &button->gameObject() : nullptr;
    });
  }
};

}  // namespace

TEST_F(ClanWindowTapTest, TheLeaderAcceptsAnApplicationWithATapOnItsRowInTheClanWindow) {
  gamePictures = true;
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(LogInAside("warden", "pw-warden"));
  AsideClient& applicantClient = *aside.back();
  const std::string applicant = LogicWorld::In(*applicantClient.context, [&] {
    const auto& account = applicantClient.parts.session->myAccountInfo;
    return account ? account->username.str() : std::string();
  });
  ASSERT_FALSE(applicant.empty()) << "the applicant's client knows its account";

  // The leader: registered with the login view's fields, its character named in the window that asks.
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_NO_FATAL_FAILURE(RegisterInLoginView("chief", "pw-chief", "Chiefhero"));

  // The leader's clan, recruiting by the leader's permission, and the leader in the centre land.
  const std::string leader = server.In([&] {
    for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
      if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
          player && player->connectionToClient() && player->authenticatedAccount() != applicant)
        return player->authenticatedAccount();
    return std::string();
  });
  ASSERT_FALSE(leader.empty());
  ASSERT_TRUE(server.In([&] {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    auto recruitment = BM::CreateClanRecruitmentDefault(BM::RecruitPanelType::Setting);
    recruitment->isCruiting = true;
    recruitment->recruitType = BM::ClanRecruitType::Permission;
    if (!hub || !hub->CreateClan(kClan, recruitment.get(), leader)) return false;
    ClanCommandSupport::SyncLiveMembership(*hub, leader);
    return centre_land_trip::SendToCentreLand(leader);
  })) << "the leader founds the clan and stands in the centre land";
  ASSERT_TRUE(Frames(600, [&] {
    const ILocalPlayer* me = parts.session->myCharacter();
    return me && me->land() == LandKind::Center && me->clanId() == kClan;
  })) << "the leader's client knows its clan and land";

  // The application, sent by the applicant's client.
  LogicWorld::In(*applicantClient.context, [&] {
    PlayerBehavior* me = LocalPlayerObject();
    ASSERT_NE(me, nullptr);
    ClanRecruitmentCommands::RequestApplyClan(*me, kClan, applicantClient.parts.session->GetApiToken());
  });
  const auto pending = [&] {
    return server.In([&] {
      BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      const auto clan = hub ? hub->GetClanData(kClan) : nullptr;
      if (!clan) return false;
      for (const auto& name : clan->requestJoinClans)
        if (name.str() == applicant) return true;
      return false;
    });
  };
  for (int i = 0; i < 600 && !pending(); ++i) Frames(1);
  ASSERT_TRUE(pending()) << "the clan keeps the application for its leader";

  // The clan window from the HUD menu, its recruitment tab and the join requests.
  HUDView* hud = Hud();
  ASSERT_NE(hud, nullptr);
  platform::GameObject* menuButton = InClient([&]() -> platform::GameObject* {
    UIElementHost* host = hud->Host();
    if (TabButtonUI* button = host ? host->FindButtonUI(UIElementType::HUDMenu) : nullptr) return &button->gameObject();
    platform::Button* button = host ? host->FindButton(UIElementType::HUDMenu) : nullptr;
    return button ? &button->gameObject() : nullptr;
  });
  ASSERT_TRUE(TapDrawn(menuButton, "the HUD's menu button"));
  Frames(10);
  platform::GameObject* clanEntry = InClient([&]() -> platform::GameObject* {
    HUDMenu* menu = hud->menuPanel.get();
    platform::Button* entry = menu && menu->ui ? menu->ui->FindButton(UIElementType::Clan) : nullptr;
    return entry ? &entry->gameObject() : nullptr;
  });
  ASSERT_TRUE(TapDrawn(clanEntry, "the menu's clan entry"));
  ClanView* window = InClient([&] { return parts.ui->FindView<ClanView>(); });
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Frames(300, [&] { return window->IsOpen() && window->clanName == kClan; }))
      << "the clan window opens with the clan's record";
  Frames(30);
  ASSERT_TRUE(TapDrawn(ClanWindowPart(*window, "TabRecruit"), "the clan window's recruitment tab"));
  ASSERT_TRUE(Frames(60, [&] { return window->CurrentTab() == ClanView::TAB_RECRUIT; }));
  ClanRecruitRequestPanel* requests = InClient([&] { return window->clanRecruitmentPanel->requestPanel.get(); });
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(TapDrawn(ClanWindowPart(*window, "TabRequests"), "the recruitment tab's join requests"));
  ASSERT_TRUE(Frames(300, [&] { return requests->ShownRowOf(applicant) != nullptr; }))
      << "the join requests list the application";
  Frames(10);
  Screenshot("join-requests");

  RequestJoinClanCellView* row = InClient([&] { return requests->ShownRowOf(applicant); });
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(TapDrawn(&row->buttonAccept->gameObject(), "the application's Accept"));
  EXPECT_TRUE(Frames(300, [&] { return requests->requests().empty(); })) << "the accept's reply empties the list";

  // The applicant is a member: in the server's records, on its own client and in the leader's list.
  const auto stored = [&] {
    return server.In([&] {
      BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      const auto record = hub ? hub->GetCharacterData(applicant) : nullptr;
      const auto clan = hub ? hub->GetClanData(kClan) : nullptr;
      if (!record || !clan || record->clanId.str() != kClan || !record->appliedClans.empty() ||
          !clan->requestJoinClans.empty())
        return false;
      for (const auto& member : clan->clanMembers)
        if (member && member->playerName.str() == applicant) return member->memberRole == BM::MemberRole::Member;
      return false;
    });
  };
  EXPECT_TRUE(stored()) << "the server stores the applicant as a member and the application as settled";
  const bool applicantKnows = Frames(300, [&] {
    return LogicWorld::In(*applicantClient.context, [] {
      const PlayerBehavior* me = LocalPlayerObject();
      return me && me->NetworkclanId().str() == kClan;
    });
  });
  EXPECT_TRUE(applicantKnows) << "the applicant's client learns its clan";
  EXPECT_EQ(InClient([] {
              const ILocalPlayer* me = UIManager::LocalPlayer();
              return me ? me->clanId() : std::string();
            }),
            kClan)
      << "the leader stays in the clan";
  ASSERT_TRUE(TapDrawn(ClanWindowPart(*window, "TabMembers"), "the clan window's member tab"));
  EXPECT_TRUE(Frames(300, [&] {
    for (const auto& brief : window->characterBriefsSorted)
      if (brief && brief->id.str() == applicant) return true;
    return false;
  })) << "the leader's member list shows the new member";
}

}  // namespace windowed_client_test
