#pragma once
// One row of the clan's member list (or of its building list): avatar with an online dot, name,
// role, map position, clan score, the storage-permission button and, on a member the local
// player outranks, a drop-down of the actions its rights allow. The row only raises events; the
// clan window confirms and sends, and the server decides.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIEvent.h"

// The events of a member row and of the member list that forwards them.
struct ClanMemberEvents {
  using BriefPtr = std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>;
  platform::UIEvent<const BriefPtr&> RequestKick, RequestPromote, RequestDemote;
  // The member, the permission wanted and the member's clan score.
  platform::UIEvent<const BriefPtr&, bool, int32_t> RequestSetStorage;
  void Clear();
};

class MemberUI : public platform::Component {
 public:
  using Brief = KDR::DataModels::BaseModels::CharacterBrief;
  using BriefPtr = std::shared_ptr<Brief>;
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using MemberRole = KDR::DataModels::BaseModels::MemberRole;
  static constexpr int32_t kKickDialog = 149, kPromoteDialog = 148, kDemoteDialog = 202, kHeaderDialog = 753,
                           kUnknownBuildingDialog = 1193;
  static constexpr float kScaleInSeconds = 0.2f;
  static constexpr float kBuildingNameY = 40;

  platform::Ref<platform::RectTransform> rect;
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<platform::Image> onlineDot;
  platform::Ref<platform::Text> username, role, position;
  platform::Ref<platform::GameObject> scoreHolder, roleHolder;
  platform::Ref<platform::Text> score;
  platform::Ref<platform::Image> background, fadeBackground, buildingIcon;
  platform::Ref<platform::GameObject> actionPanel;
  platform::Ref<platform::Dropdown> actionDropdown;
  platform::Ref<platform::Button> buttonPermissionStorage;
  platform::Color onlineColor{0, 1, 0, 1}, offlineColor{0.5f, 0.5f, 0.5f, 1},
      otherBackgroundColor = platform::Color::white(), otherFadeColor = platform::Color::white(),
      myBackgroundColor = platform::Color::white(), myFadeColor = platform::Color::white(),
      interactableDisableColor{0.5f, 0.5f, 0.5f, 1};
  platform::Ref<platform::Image> backgroundIconPermissionStorage, iconPermissionStorage;
  bool havePermission = false;
  BriefPtr characterBrief;
  ClanMemberEvents events;
  int32_t scoreCache = 0;
  // Where a building row moves its name up to (its role and score are hidden); none where the
  // row's layout places the name itself.
  std::optional<float> buildingNameY = kBuildingNameY;

  // `myName` and `myRole`: the local player's account and synced role; `clan`: the held clan record.
  void Load(const BriefPtr& data, const std::string& myName, MemberRole myRole,
            const std::shared_ptr<const ClanData>& clan);
  // The actions `userName` may take on this member, in order kick, promote, demote; hidden when none.
  void PopulateDropDown(const ClanData& clanData, const std::string& userName, bool isRoleMember);
  void OnClickKick();
  void OnClickPromote();
  void OnClickDemote();
  void OnClickStoragePermission();
  void SetStatus(bool online);
  void ClearEvent() { events.Clear(); }
  void LoadBuilding(const BriefPtr& data);
  // "x,y" of a map position, each rounded half to even.
  static std::string PositionText(float x, float y);

  // The drop-down's entries after the header, in order.
  const std::vector<int32_t>& ActionDialogs() const { return actionDialogs_; }

 private:
  void ScaleIn();
  MemberRole myRole_ = MemberRole::Member;
  std::string myName_;
  std::shared_ptr<const ClanData> clan_;
  std::vector<int32_t> actionDialogs_;
  std::vector<std::function<void()>> actions_;
};
