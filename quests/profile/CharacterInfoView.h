#pragma once
// Another player's profile, opened by tapping the character in the world: name, clan and role,
// avatar, worn items or skins, counters, quest score and jail time; and the actions the local
// player may offer: invite into the own clan, a friend request, and for royal guards, moderators
// and administrators a jail of 1, 3, 6 or 12 hours. Only members of the local player's own player
// clan show their real items; everybody else is shown by looks. Every action is a request that the
// server decides from its own records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "data/records/FriendRecords.h"
#include "hud/windows/BaseCharacterInfoView.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Toggle.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"

class CharacterBehavior;
namespace KDR::DataModels::BaseModels {
struct FriendListUpdatedEvent;
}  // namespace KDR::DataModels::BaseModels

class CharacterInfoView : public BaseCharacterInfoView, public IOtherCharacterInfoWindow {
 public:
  using EquipmentPtr = BaseCharacterInfoView::EquipmentPtr;
  using FriendEntry = KDR::DataModels::BaseModels::FriendEntry;
  enum class EquipmentTypeViewState : int32_t { Equipment = 0, Skin = 1, Vip = 2 };

  static constexpr int32_t kHoursDialog = 769, kJailTitleDialog = 765, kJailAskDialog = 764, kJailForDialog = 592,
                           kInvitedDialog = 35;
  static constexpr const char* kNameColour = "<color=#8E44AD>";

  platform::Ref<platform::Dropdown> lockDurationDropdown;
  std::vector<std::string> durationOptions{"1", "3", "6", "12"};
  platform::Ref<platform::Component> itemInfoUI;  // the item detail panel (an IItemUI)
  EquipmentTypeViewState equipmentTypeViewState = EquipmentTypeViewState::Equipment;
  platform::Ref<platform::Button> buttonInviteClan, buttonAddFriend, buttonBanPlayer;
  platform::Ref<platform::Text> leaveClanTimeCountdown;
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<platform::Toggle> equipToggle, skinTogle;
  platform::Ref<platform::Text> playername, clanId;
  platform::Ref<platform::GameObject> questScoreObj;
  platform::Ref<CharacterBehavior> targetChar;
  std::vector<FriendEntry> friendsDebug;

  void SetTargetCharacter(CharacterBehavior* character);

  // ---- IOtherCharacterInfoWindow
  bool IsOtherCharacterInfoOpen() const override { return IsOpen(); }
  bool OpenOnCharacter(platform::Component& character) override;
  void RequestGetOtherEquipmentsCallback(const std::vector<EquipmentPtr>& items) override {
    BaseCharacterInfoView::RequestGetOtherEquipmentsCallback(items);
  }
  void OnGetArenaCountAndQuestScoreCallBack(const GamePlayerInfo& info) override {
    BaseCharacterInfoView::OnGetArenaCountAndQuestScoreCallBack(info);
  }
  bool OnGetOtherPlayerInfo(const std::string& userName, const GamePlayerInfo& info) override {
    return OnGetPlayerInfoFor(userName, info);
  }
  void RequestLockJailCallBack() override { Close(); }

  // ---- the buttons, the duration list and the toggles
  void OnClickBan();
  void OnLockDurationChanged(int index);
  void Ban(int32_t hours);
  void InviteClan();
  void AddFriend();
  void OnToggleEquipmentChange(bool isOn);
  void OnToggleSkinChange(bool isOn);
  void UpdateFriendData(const KDR::DataModels::BaseModels::FriendListUpdatedEvent& event);
  // Shown exactly when no entry is the shown player (user names compared ignoring case).
  void ReloadAddFriendButton(const std::vector<FriendEntry>& friends);
  // The remaining join cool-down of a leave time: shown instead of the invite button while some is left.
  void DisplayLeaveClanState(const std::string& leaveTime);
  // The confirmation text of a jail of `hours` for that character name (the name escaped).
  static std::string JailConfirmationText(std::string_view characterName, std::string_view hours);
  // The local player's role offers the jail button (royal guards, moderators, administrators).
  static bool RoleMayJail(KDR::DataModels::BaseModels::CharacterRole role);

  void OnManagerReload() override;

 protected:
  void UIReference() override;
  platform::Routine OnInitializeSpecific() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnJailTimeActive() override { DisableBanButton(); }
  void OnJailTimeInactive() override;
  void OnViewSimpleItemSpecific(const EquipmentPtr& item) override;
  void OnGetArenaCountAndQuestScoreCallBackSpecific(const GamePlayerInfo& info) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  void LoadOtherCharacter(PlayerBehavior& shown);
  void LoadAddFriendButton();
  void LoadShown(PlayerBehavior& shown);
  void DisableBanButton();
  void ShowBanButtonByRole();
  void SetInviteShown(bool shown);
  void RequestOtherEquipments();
  bool subscribed_ = false;
};
