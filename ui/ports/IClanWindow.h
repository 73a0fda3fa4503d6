#pragma once
// The clan window (`ClanView`). The UI manager finds and opens it by this interface; the clan
// replies refresh it through the methods below.
#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "platform/records/Nullable.h"

class IClanWindow {
 public:
  using CharacterBriefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>>;
  virtual ~IClanWindow() = default;
  virtual void RequestClanDataCallback(const std::shared_ptr<KDR::DataModels::BaseModels::ClanData>& clanData) = 0;
  virtual void RequestGetClanMemberCallback(const CharacterBriefList& members) = 0;
  // A member was removed: the window asks for the member list again when open.
  virtual void OnKickMemberCallback() = 0;
  // The local player is out of the clan: the window closes when open.
  virtual void RequestLeaveClanCallback() = 0;
  virtual void OnOtherPlayerJoinClan() = 0;
  virtual void RequestPromoteCallback(bool success) = 0;
  virtual void RequestDemoteCallback(bool success) = 0;
  virtual void OnShopClanChange() = 0;
  // A new application waits for the clan's leaders.
  virtual void SetHaveNewRequestJoinClan(bool value) = 0;
  // The clan's building list arrived.
  virtual void RequestGetClanBuildingCallback(const CharacterBriefList& buildings) = 0;
  // A storage permission this player granted or withdrew was stored: the member's row follows.
  virtual void LeaderChangeStoragePermissionCallback(const std::string& member, bool hasPermission) = 0;
  // The window is open.
  virtual bool IsClanWindowOpen() const = 0;
};
