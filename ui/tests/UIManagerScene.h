/*
 * Links the manager's output to something a test can compare: a call on a window reaches an
 * override here, which writes a line to the shared log or stores its arguments, and the fixture's
 * Calls() returns that log. The fixture's SetUp fills the data tables and adds the HUD, a derived
 * fixture then adds its own windows and records, and BootAndClear comes last, so the log starts
 * empty. Windows that need no answers of their own come from a macro; the others are written out.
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
#include "ui/testing/ArenaFakes.h"
#include "ui/testing/NullAccountIdentityWindow.h"
#include "ui/testing/NullArenaWindow.h"
#include "ui/testing/NullArtifactWindow.h"
#include "ui/testing/NullAssasinWindow.h"
#include "ui/testing/NullAutomationWindow.h"
#include "ui/testing/NullChangeNameWindow.h"
#include "ui/testing/NullClanManagerWindow.h"
#include "ui/testing/NullClanWindow.h"
#include "ui/testing/NullCosmeticShopWindow.h"
#include "ui/testing/NullFAQWindow.h"
#include "ui/testing/NullFactionWarHudWindow.h"
#include "ui/testing/NullFactionWarUnregisterWindow.h"
#include "ui/testing/NullHudArenaControls.h"
#include "ui/testing/NullHudContextButtons.h"
#include "ui/testing/NullHudPlayerEvents.h"
#include "ui/testing/NullHudWindow.h"
#include "ui/testing/NullItemShopWindow.h"
#include "ui/testing/NullItemWindow.h"
#include "ui/testing/NullMergeIngredientWindow.h"
#include "ui/testing/NullNoClanWindow.h"
#include "ui/testing/NullNpcClanWindow.h"
#include "ui/testing/NullOtpWindow.h"
#include "ui/testing/NullPinWindow.h"
#include "ui/testing/NullRoyalForceWindow.h"
#include "ui/testing/NullSeasonEventWindow.h"
#include "ui/testing/NullSettingWindow.h"
#include "ui/testing/NullShipLandWindow.h"
#include "ui/testing/NullShopWindow.h"
#include "ui/testing/NullSurvivalBattleHudWindow.h"
#include "ui/testing/NullSurvivalBattleWindow.h"
#include "ui/testing/NullTeleportBackToCenterLandWindow.h"
#include "ui/testing/NullTeleportWindow.h"
#include "ui/testing/NullUndeadTeleportWindow.h"
#include "ui/testing/NullUnlockJailWindow.h"
#include "ui/testing/NullWalletWindow.h"

namespace svctest {

using uitest::RecordingView;

// One object stands behind four HUD interfaces. Most calls become log lines, while the context
// buttons' labels and actions are stored for a test to read or run.
class HUDView : public RecordingView,
                public NullHudWindow,
                public NullHudArenaControls,
                public NullHudContextButtons,
                public NullHudPlayerEvents {
 public:
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool minimize = false;
  // Index 0 is the NPC button and index 1 the building button, filled in by the fixture's SetUp.
  // The three methods below use their argument as an index without checking it, so it must be 0 or
  // 1.
  platform::GameObject* buttons[2] = {nullptr, nullptr};
  std::string labels[2];
  std::function<void()> actions[2];
  // Counts how often an action was set, which the stored function alone cannot show when it is
  // replaced by an equal one.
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
    // Stored on every call but left out of the text below, so a new deadline alone does not add a
    // log line.
    repairDeadline = deadline;
    // A visible, busy button for trap "t1" gives "hud.repair shown busy t1"; a hidden one without
    // a trap gives "hud.repair hidden".
    std::string state = std::string("hud.repair ") + (visible ? "shown" : "hidden") + (busy ? " busy" : "") +
                        (trapId.empty() ? "" : " " + trapId);
    if (state != repairState) Write(state);
    repairState = state;
  }
  // Starts as the hidden text, so a first call that hides the button counts as no change and is
  // not logged.
  std::string repairState = "hud.repair hidden";
  int64_t repairDeadline = 0;
  void ResetBlessingButton() override { Write("hud.blessing reset"); }
  void ShowBlessingStat(int32_t stat) override { Write("hud.blessing stat " + std::to_string(stat)); }
  void OnPlayerDead() override { Write("hud.dead"); }
  void IncreaseCurrency(int32_t current, int32_t increase, int32_t id) override {
    // The amounts are written side by side and not added, so a test sees both values as they were
    // passed: 40 and 2 give "40+2".
    Write("hud.currency " + std::to_string(current) + "+" + std::to_string(increase) + " #" + std::to_string(id));
  }
  void NotifyMenuPanel(int32_t panel, bool active) override {
    Write("hud.menuNotice " + std::to_string(panel) + (active ? " on" : " off"));
  }
};

// Stand-ins for the windows the services open, each known by the interface it implements.
#define SVCTEST_VIEW(Name, Kind) \
  class Name : public RecordingView, public Kind {};
// Each use defines a class with an empty body, which records through RecordingView and takes its
// window interface from the Null class. The views written out after the #undef add at least one
// override of their own. The macro is undefined so that it does not leak into files that include
// this header.
SVCTEST_VIEW(MergeIngredientView, NullMergeIngredientWindow)
SVCTEST_VIEW(ClanManagerView, NullClanManagerWindow)
SVCTEST_VIEW(ShopV2View, NullItemShopWindow)
SVCTEST_VIEW(UnlockJailView, NullUnlockJailWindow)
SVCTEST_VIEW(ArtifactView, NullArtifactWindow)
SVCTEST_VIEW(AssasinView, NullAssasinWindow)
SVCTEST_VIEW(RoyalForceView, NullRoyalForceWindow)
SVCTEST_VIEW(ChangeNameView, NullChangeNameWindow)
SVCTEST_VIEW(FAQView, NullFAQWindow)
SVCTEST_VIEW(TeleportView, NullTeleportWindow)
SVCTEST_VIEW(FactionWarUnregisterView, NullFactionWarUnregisterWindow)
SVCTEST_VIEW(SurvivalBattleView, NullSurvivalBattleWindow)
SVCTEST_VIEW(ShipLandView, NullShipLandWindow)
SVCTEST_VIEW(CosmeticShopView, NullCosmeticShopWindow)
SVCTEST_VIEW(TeleportBackToCenterLandView, NullTeleportBackToCenterLandWindow)
SVCTEST_VIEW(NoClanView, NullNoClanWindow)
SVCTEST_VIEW(NpcClanView, NullNpcClanWindow)
SVCTEST_VIEW(ClanView, NullClanWindow)
SVCTEST_VIEW(ItemView, NullItemWindow)
SVCTEST_VIEW(WalletView, NullWalletWindow)
SVCTEST_VIEW(SurvivalBattleHUDView, NullSurvivalBattleHudWindow)
SVCTEST_VIEW(FactionWarHUDView, NullFactionWarHudWindow)
#undef SVCTEST_VIEW

class SettingView : public RecordingView, public NullSettingWindow {
 public:
  void NavigationToLinkEmail() override {}
};
class AutomationV2View : public RecordingView, public NullAutomationWindow {
 public:
  void SwitchToBuyTab(int32_t) override {}
};
class EventView : public RecordingView, public NullSeasonEventWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse&) override {}
};
class TeleportUndeadView : public RecordingView, public NullUndeadTeleportWindow {
 public:
  void ViewUndeadLandPrize() override {}
};
// Built straight on the interface rather than on a Null class, so the callbacks are spelled out
// here and do nothing.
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
  // Passes on the recorded view's state, so a query through the window interface sees whether the
  // view is really open.
  bool IsOpen() const override { return RecordingView::IsOpen(); }
  void OnTabChange(int32_t) override {}
  void OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse&) override {}
};

class ShopView : public RecordingView, public NullShopWindow {
 public:
  // The scroll targets have separate log lines, so a test can tell which part of the shop was
  // asked for.
  void ScrollBottom() override { Write("shop.ScrollBottom"); }
  void ScrollQMBottom() override { Write("shop.ScrollQMBottom"); }
  void ScrollToSkipAd() override { Write("shop.ScrollToSkipAd"); }
};

class PinView : public RecordingView, public NullPinWindow {
 public:
  // Kept but not run by this view; a test calls it to play the part of a PIN that was accepted.
  std::function<void()> onSuccess;
  void SetPendingSuccess(std::function<void()> f) override { onSuccess = std::move(f); }
};

class OTPView : public RecordingView, public NullOtpWindow {
 public:
  void SetVerifyState(KDR::DataModels::BaseModels::AccountInfoResponseType state) override {
    // Logs the state's name instead of its number, so an expected line stays valid if the enum
    // values are renumbered.
    Write("otp.state " + std::string(KDR::EnumName(state)));
  }
  void ClearInput() override { Write("otp.clear"); }
};

class AccountIdentityView : public RecordingView, public NullAccountIdentityWindow {
 public:
  // The parameter of the latest load, for tests that check what the window was opened with.
  BaseViewParamRef lastParam;
  void SetEmailVerified(bool v) override { Write(std::string("identity.email ") + (v ? "verified" : "emptied")); }
  void SetPhoneVerified(bool v) override { Write(std::string("identity.phone ") + (v ? "verified" : "emptied")); }

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    // Copied before the move on the next line, since param may be empty afterwards.
    lastParam = param;
    RecordingView::OnLoadDataUI(std::move(param));
  }
};

class ColosseumView : public RecordingView, public NullArenaWindow {
 public:
  void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override {
    // The reply's content is ignored; the game object's name tells which of several windows of
    // this class got it.
    Write("arena " + gameObject().name());
  }
};

// Base fixture for the manager's tests. A derived SetUp has to call this one first, because its
// windows and records build on the tables and fakes prepared here.
class UIManagerSceneTest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    // The session holds a plain pointer to the fake player, so changes a test makes to that player
    // are seen through the session.
    fakes.session.player = &fakes.player;
    fakes.Unbind<IWorldPlacementController>();  // no building placement to cancel
    fakes.Unbind<IAvatarVisualHost>();
    // Creates the holder that DataHolder::Instance() returns to later code. Records added to an
    // earlier instance would not be found here.
    auto& data = KDR::DataModels::BaseModels::DataHolder::CreateInstance(KDR::DataModels::BaseModels::GameDataTypes());
    // One language is set up, and each dialog row below has a matching list with a single text.
    data.languageIDs = {12};
    // Rows are added in order from an empty table, so the text of row n is "d" and n, up to
    // "d1499". A test that expects a higher number needs a larger count here.
    for (int i = 0; i < 1500; ++i) {
      auto item = std::make_shared<KDR::DataModels::BaseModels::LanguageItem>();
      item->Name = "d" + std::to_string(i);
      data.AddData<KDR::DataModels::BaseModels::Dialog>()->languageItem = {item};
    }
    hud = AddView<HUDView>("HUD");
    for (int i = 0; i < 2; ++i) {
      hud->buttons[i] = platform::GameObject::Create(i == 0 ? "NpcButton" : "BuildingButton");
      // Both buttons start inactive, so a test that finds one active knows that the code under
      // test switched it on.
      hud->buttons[i]->SetActive(false);
    }
  }
  // Ticks `seconds` of game time in 60 fps frames.
  void Run(float seconds) {
    // The frame count is rounded up: Run(0.01f) ticks one frame and Run(0) none. The steps are
    // summed as floats, so a long run may differ by a frame from seconds times 60.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  // The call log without the click sound every opened window plays.
  uitesting::CallLog Calls() const {
    // Builds a filtered copy in the original order and leaves fakes.log as it is, so repeated
    // calls give the same list until something new is logged.
    uitesting::CallLog out;
    for (const auto& l : fakes.log)
      if (l != "sound.Click") out.push_back(l);
    return out;
  }
  bool BootAndClear() {
    // The result is kept while the log is cleared, which happens after a failed boot too. The
    // caller has to check the returned value, as the fixtures do with ASSERT_TRUE.
    const bool ok = Boot();
    fakes.log.clear();
    return ok;
  }

  // Built on the base fixture's fakes, which as a base class member exist before this one and are
  // destroyed after it.
  uitesting::ArenaFakes more{fakes};
  // Null until SetUp has run; the pointer comes from AddView and is not deleted here.
  HUDView* hud = nullptr;
};

}  // namespace svctest
