/*
 * Views and fakes write to one shared call log, so a test can compare the order of calls across
 * the HUD, the windows and the services as a plain list of strings. ServicesSceneTest sets the
 * service bindings, fills the dialog table and adds the HUD in SetUp, but it does not boot. A
 * derived fixture calls that SetUp, adds the windows it needs and then calls BootAndClear. After
 * that a test calls the manager or ticks frames with Run, and reads the log or the values kept in
 * the views.
 */
#pragma once
// A booted game scene for the tests of the UI manager's services: the fake services of both
// service tables, a dialog table whose row n reads "d<n>", a HUD window that writes what it is
// told to the call log, and stand-ins for the windows the services open.
#include <string>

#include "UISceneTest.h"
#include "data/records/ArenaReplies.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "ui/services/IAccountWindows.h"
#include "ui/services/UIManagerServices.h"
#include "ui/testing/FakeUIManagerServices.h"

namespace svctest {

using uitest::RecordingView;

// Labels and actions of the context buttons are stored instead of logged. A test reads them from
// the arrays, and a comparison of the whole log is not disturbed by them.
class HUDView : public RecordingView,
                public IHudWindow,
                public IHudArenaControls,
                public IHudContextButtons,
                public IHudPlayerEvents {
 public:
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool minimize = false;
  // Slot 0 is the NPC button and slot 1 the building button, here and in the three arrays below.
  // Both pointers are null until the fixture's SetUp creates the objects, and an index has to be 0
  // or 1.
  platform::GameObject* buttons[2] = {nullptr, nullptr};
  std::string labels[2];
  std::function<void()> actions[2];
  // Goes up with each action set, so a test can tell a replaced action from one that was set once.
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
  void SetRepairButton(bool visible, bool busy, const std::string& trapId) override {
    // A visible, busy button for trap "t1" gives "hud.repair shown busy t1"; an empty id adds no
    // trailing space.
    std::string state = std::string("hud.repair ") + (visible ? "shown" : "hidden") + (busy ? " busy" : "") +
                        (trapId.empty() ? "" : " " + trapId);
    // After a test clears the log, a repeated state leaves no new line. Such a test has to read
    // repairState instead.
    if (state != repairState) Write(state);
    repairState = state;
  }
  // Starts with the text of a hidden, idle button without a trap, so a first call that hides the
  // button logs nothing.
  std::string repairState = "hud.repair hidden";
  void ResetBlessingButton() override { Write("hud.blessing reset"); }
  void ShowBlessingStat(int32_t stat) override { Write("hud.blessing stat " + std::to_string(stat)); }
  void OnPlayerDead() override { Write("hud.dead"); }
  void IncreaseCurrency(int32_t current, int32_t increase, int32_t id) override {
    // A current value of 100, an increase of 5 and id 2 give "hud.currency 100+5 #2".
    Write("hud.currency " + std::to_string(current) + "+" + std::to_string(increase) + " #" + std::to_string(id));
  }
  void NotifyMenuPanel(int32_t panel, bool active) override {
    Write("hud.menuNotice " + std::to_string(panel) + (active ? " on" : " off"));
  }
};

// A separate class per window matters because views can be looked up by type name, as
// FindViewByTypeName does; one shared class could not be told apart that way.
#define SVCTEST_VIEW(Name) \
  class Name : public RecordingView {};
SVCTEST_VIEW(SettingView)
SVCTEST_VIEW(AutomationV2View)
SVCTEST_VIEW(MergeIngredientView)
SVCTEST_VIEW(QuestView)
SVCTEST_VIEW(ClanManagerView)
SVCTEST_VIEW(ShopV2View)
SVCTEST_VIEW(UnlockJailView)
SVCTEST_VIEW(EventView)
SVCTEST_VIEW(ArtifactView)
SVCTEST_VIEW(AssasinView)
SVCTEST_VIEW(RoyalForceView)
SVCTEST_VIEW(ChangeNameView)
SVCTEST_VIEW(FAQView)
SVCTEST_VIEW(TeleportView)
SVCTEST_VIEW(FactionWarView)
SVCTEST_VIEW(FactionWarUnregisterView)
SVCTEST_VIEW(SurvivalBattleView)
SVCTEST_VIEW(ShipLandView)
SVCTEST_VIEW(CosmeticShopView)
SVCTEST_VIEW(TeleportUndeadView)
SVCTEST_VIEW(TeleportBackToCenterLandView)
SVCTEST_VIEW(NoClanView)
SVCTEST_VIEW(NpcClanView)
SVCTEST_VIEW(ClanView)
SVCTEST_VIEW(ItemView)
SVCTEST_VIEW(WalletView)
SVCTEST_VIEW(SurvivalBattleHUDView)
SVCTEST_VIEW(FactionWarHUDView)
#undef SVCTEST_VIEW

class ShopView : public RecordingView, public IShopWindow {
 public:
  void ScrollBottom() override { Write("shop.ScrollBottom"); }
  void ScrollQMBottom() override { Write("shop.ScrollQMBottom"); }
  void ScrollToSkipAd() override { Write("shop.ScrollToSkipAd"); }
};

class PinView : public RecordingView, public IPinWindow {
 public:
  // Kept rather than run, so the test decides when the success happens by calling it.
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
    // The copy has to come first, since the next line moves param away.
    lastParam = param;
    RecordingView::OnLoadDataUI(std::move(param));
  }
};

class ColosseumView : public RecordingView, public IArenaWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override {
    // The object's name is part of the line, so two instances added under different names can be
    // told apart in the log.
    Write("arena " + gameObject().name());
  }
};

class ServicesSceneTest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    fakes.session.player = &fakes.player;
    UIServices::Current().placement = nullptr;  // no building placement to cancel
    UIServices::Current().avatars = nullptr;
    auto& data = KDR::DataModels::BaseModels::DataHolder::CreateInstance(KDR::DataModels::BaseModels::GameDataTypes());
    data.languageIDs = {12};
    // Rows run from "d0" to "d1499". A test that expects a label beyond that has to raise this
    // bound.
    for (int i = 0; i < 1500; ++i) {
      auto item = std::make_shared<KDR::DataModels::BaseModels::LanguageItem>();
      item->Name = "d" + std::to_string(i);
      data.AddData<KDR::DataModels::BaseModels::Dialog>()->languageItem = {item};
    }
    hud = AddView<HUDView>("HUD");
    for (int i = 0; i < 2; ++i) {
      // Both buttons start inactive, so one found active later was shown after this point.
      hud->buttons[i] = platform::GameObject::Create(i == 0 ? "NpcButton" : "BuildingButton");
      hud->buttons[i]->SetActive(false);
    }
  }
  // Ticks `seconds` of game time in 60 fps frames.
  void Run(float seconds) {
    // Time passes in whole frames, so slightly more than the asked time can go by: 0.2 seconds is
    // about 12 frames. Tests should keep a margin of a few frames around a time limit.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  // The call log without the click sound every opened window plays.
  uitesting::CallLog Calls() const {
    // Builds a copy, so fakes.log keeps its click lines and a later clear does not change a list
    // already returned.
    uitesting::CallLog out;
    for (const auto& l : fakes.log)
      if (l != "sound.Click") out.push_back(l);
    return out;
  }
  // Call it after the last AddView. The lines logged while booting are dropped even when Boot
  // fails, and the result is passed on for the caller to assert.
  bool BootAndClear() {
    const bool ok = Boot();
    fakes.log.clear();
    return ok;
  }

  // Takes the same log as fakes, so calls on either service table end up in one ordered list.
  uitesting::FakeUIManagerServices more{fakes.log};
  // Null until SetUp has added the HUD.
  HUDView* hud = nullptr;
};

}  // namespace svctest
