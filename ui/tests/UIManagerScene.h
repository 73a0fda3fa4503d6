#pragma once
// A booted game scene for the tests of the UI manager's services: the fake services of both
// service tables, a dialog table whose row n reads "d<n>", a HUD window that writes what it is
// told to the call log, and stand-ins for the windows the services open.
#include <string>

#include "UISceneTest.h"
#include "data/records/ArenaReplies.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "ui/testing/ArenaFakes.h"

namespace svctest {

using uitest::RecordingView;

class HUDView : public RecordingView,
                public IHudWindow,
                public IHudArenaControls,
                public IHudContextButtons,
                public IHudPlayerEvents {
 public:
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool minimize = false;
  platform::GameObject* buttons[2] = {nullptr, nullptr};
  std::string labels[2];
  std::function<void()> actions[2];
  int actionSets[2] = {0, 0};

  bool IsMinimizeMode() const override { return minimize; }
  void ApplyLayoutMode(int mode) override { Write("hud.layout " + std::to_string(mode)); }
  bool IsMenuPanelOpen() const override { return false; }
  void OnWatchModeChange(bool watching) override { Write(std::string("hud.watch ") + (watching ? "on" : "off")); }
  void DisableArenaUI() override { Write("hud.DisableArenaUI"); }
  void SetIsInMatch(bool inMatch) override { Write(std::string("hud.inMatch ") + (inMatch ? "on" : "off")); }
  void ShowResultBanner(int kind) override { Write("hud.banner " + std::to_string(kind)); }
  void SetMiddleNotice(const std::string& text) override { Write("hud.middle " + text); }
  platform::GameObject* ContextButton(int which) override { return buttons[which]; }
  void SetContextButtonLabel(int which, const std::string& text) override { labels[which] = text; }
  void SetContextButtonAction(int which, std::function<void()> action) override {
    actions[which] = std::move(action);
    ++actionSets[which];
  }
  void SetBuildButtonActive(bool active) override { Write(std::string("hud.build ") + (active ? "on" : "off")); }
  // Logged when it changes.
  void SetRepairButton(bool visible, bool busy, const std::string& trapId, int64_t deadline) override {
    repairDeadline = deadline;
    std::string state = std::string("hud.repair ") + (visible ? "shown" : "hidden") + (busy ? " busy" : "") +
                        (trapId.empty() ? "" : " " + trapId);
    if (state != repairState) Write(state);
    repairState = state;
  }
  std::string repairState = "hud.repair hidden";
  int64_t repairDeadline = 0;
  void ResetBlessingButton() override { Write("hud.blessing reset"); }
  void ShowBlessingStat(int32_t stat) override { Write("hud.blessing stat " + std::to_string(stat)); }
  void OnPlayerDead() override { Write("hud.dead"); }
  void IncreaseCurrency(int32_t current, int32_t increase, int32_t id) override {
    Write("hud.currency " + std::to_string(current) + "+" + std::to_string(increase) + " #" + std::to_string(id));
  }
  void NotifyMenuPanel(int32_t panel, bool active) override {
    Write("hud.menuNotice " + std::to_string(panel) + (active ? " on" : " off"));
  }
};

// Stand-ins for the windows the services open, each known by the interface it implements.
#define SVCTEST_VIEW(Name, Kind) \
  class Name : public RecordingView, public Kind {};
SVCTEST_VIEW(MergeIngredientView, IMergeIngredientWindow)
SVCTEST_VIEW(ClanManagerView, IClanManagerWindow)
SVCTEST_VIEW(ShopV2View, IItemShopWindow)
SVCTEST_VIEW(UnlockJailView, IUnlockJailWindow)
SVCTEST_VIEW(ArtifactView, IArtifactWindow)
SVCTEST_VIEW(AssasinView, IAssasinWindow)
SVCTEST_VIEW(RoyalForceView, IRoyalForceWindow)
SVCTEST_VIEW(ChangeNameView, IChangeNameWindow)
SVCTEST_VIEW(FAQView, IFAQWindow)
SVCTEST_VIEW(TeleportView, ITeleportWindow)
SVCTEST_VIEW(FactionWarUnregisterView, IFactionWarUnregisterWindow)
SVCTEST_VIEW(SurvivalBattleView, ISurvivalBattleWindow)
SVCTEST_VIEW(ShipLandView, IShipLandWindow)
SVCTEST_VIEW(CosmeticShopView, ICosmeticShopWindow)
SVCTEST_VIEW(TeleportBackToCenterLandView, ITeleportBackToCenterLandWindow)
SVCTEST_VIEW(NoClanView, INoClanWindow)
SVCTEST_VIEW(NpcClanView, INpcClanWindow)
SVCTEST_VIEW(ClanView, IClanWindow)
SVCTEST_VIEW(ItemView, IItemWindow)
SVCTEST_VIEW(WalletView, IWalletWindow)
SVCTEST_VIEW(SurvivalBattleHUDView, ISurvivalBattleHudWindow)
SVCTEST_VIEW(FactionWarHUDView, IFactionWarHudWindow)
#undef SVCTEST_VIEW

class SettingView : public RecordingView, public ISettingWindow {
 public:
  void NavigationToLinkEmail() override {}
};
class AutomationV2View : public RecordingView, public IAutomationWindow {
 public:
  void SwitchToBuyTab(int32_t) override {}
};
class EventView : public RecordingView, public ISeasonEventWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse&) override {}
};
class TeleportUndeadView : public RecordingView, public IUndeadTeleportWindow {
 public:
  void ViewUndeadLandPrize() override {}
};
class QuestView : public RecordingView, public ICyclicQuestWindow {
 public:
  void OnNewQuestCallback() override {}
  void OnCompletedQuest() override {}
  void OnCompletedQuestPoint() override {}
  void OnRerollQuestError(const RerollQuestErrorResponse&) override {}
  void OnAbandonQuestError(const AbandonQuestErrorResponse&) override {}
};
class FactionWarView : public RecordingView, public IFactionWarWindow {
 public:
  bool IsOpen() const override { return RecordingView::IsOpen(); }
  void OnTabChange(int32_t) override {}
  void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse&) override {}
};

class ShopView : public RecordingView, public IShopWindow {
 public:
  void ScrollBottom() override { Write("shop.ScrollBottom"); }
  void ScrollQMBottom() override { Write("shop.ScrollQMBottom"); }
  void ScrollToSkipAd() override { Write("shop.ScrollToSkipAd"); }
};

class PinView : public RecordingView, public IPinWindow {
 public:
  std::function<void()> onSuccess;
  void SetPendingSuccess(std::function<void()> f) override { onSuccess = std::move(f); }
};

class OTPView : public RecordingView, public IOtpWindow {
 public:
  void SetVerifyState(KDR::DataModels::BaseModels::AccountInfoResponseType state) override {
    Write("otp.state " + std::string(KDR::EnumName(state)));
  }
  void ClearInput() override { Write("otp.clear"); }
};

class AccountIdentityView : public RecordingView, public IAccountIdentityWindow {
 public:
  BaseViewParamRef lastParam;
  void SetEmailVerified(bool v) override { Write(std::string("identity.email ") + (v ? "verified" : "emptied")); }
  void SetPhoneVerified(bool v) override { Write(std::string("identity.phone ") + (v ? "verified" : "emptied")); }

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    lastParam = param;
    RecordingView::OnLoadDataUI(std::move(param));
  }
};

class ColosseumView : public RecordingView, public IArenaWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override {
    Write("arena " + gameObject().name());
  }
};

class UIManagerSceneTest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    fakes.session.player = &fakes.player;
    fakes.Unbind<IWorldPlacementController>();  // no building placement to cancel
    fakes.Unbind<IAvatarVisualHost>();
    auto& data = KDR::DataModels::BaseModels::DataHolder::CreateInstance(KDR::DataModels::BaseModels::GameDataTypes());
    data.languageIDs = {12};
    for (int i = 0; i < 1500; ++i) {
      auto item = std::make_shared<KDR::DataModels::BaseModels::LanguageItem>();
      item->Name = "d" + std::to_string(i);
      data.AddData<KDR::DataModels::BaseModels::Dialog>()->languageItem = {item};
    }
    hud = AddView<HUDView>("HUD");
    for (int i = 0; i < 2; ++i) {
      hud->buttons[i] = platform::GameObject::Create(i == 0 ? "NpcButton" : "BuildingButton");
      hud->buttons[i]->SetActive(false);
    }
  }
  // Ticks `seconds` of game time in 60 fps frames.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  // The call log without the click sound every opened window plays.
  uitesting::CallLog Calls() const {
    uitesting::CallLog out;
    for (const auto& l : fakes.log)
      if (l != "sound.Click") out.push_back(l);
    return out;
  }
  bool BootAndClear() {
    const bool ok = Boot();
    fakes.log.clear();
    return ok;
  }

  uitesting::ArenaFakes more{fakes};
  HUDView* hud = nullptr;
};

}  // namespace svctest
