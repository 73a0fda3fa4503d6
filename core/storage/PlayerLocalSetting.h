#pragma once
// Per-account display flags, stored under user name + original server + "LocalSetting". Setters
// store the value and run OnDataChanged, like DeviceLocalSetting.
#include <functional>

#include "platform/records/Fields.h"

class PlayerLocalSetting {
 public:
  bool isHiddenName = false;
  bool isBlockClickItem = false;
  bool isBlockOtherPlayerClick = false;
  bool isBlockBuldingClick = false;
  bool isTurnOffOtherDamage = false;
  bool isEnableDragDrop = false;
  std::function<void()> OnDataChanged;

  GAME_RECORD(PlayerLocalSetting, void, GAME_FIELD(isHiddenName), GAME_FIELD(isBlockClickItem),
              GAME_FIELD(isBlockOtherPlayerClick), GAME_FIELD(isBlockBuldingClick), GAME_FIELD(isTurnOffOtherDamage),
              GAME_FIELD(isEnableDragDrop))

  bool IsHiddenName() const { return isHiddenName; }
  void SetIsHiddenName(bool v) { Set(isHiddenName, v); }
  bool IsBlockClickItem() const { return isBlockClickItem; }
  void SetIsBlockClickItem(bool v) { Set(isBlockClickItem, v); }
  bool IsBlockOtherPlayerClick() const { return isBlockOtherPlayerClick; }
  void SetIsBlockOtherPlayerClick(bool v) { Set(isBlockOtherPlayerClick, v); }
  bool IsBlockBuildingClick() const { return isBlockBuldingClick; }
  void SetIsBlockBuildingClick(bool v) { Set(isBlockBuldingClick, v); }
  bool IsTurnOffOtherDamage() const { return isTurnOffOtherDamage; }
  void SetIsTurnOffOtherDamage(bool v) { Set(isTurnOffOtherDamage, v); }
  bool IsEnableDragDrop() const { return isEnableDragDrop; }
  void SetIsEnableDragDrop(bool v) { Set(isEnableDragDrop, v); }

 private:
  void Set(bool& field, bool v) {
    field = v;
    if (OnDataChanged) OnDataChanged();
  }
};
