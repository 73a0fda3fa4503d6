#pragma once
// The local player object as the UI manager's services read it (`ClientManager.myCharacter` and its
// components). Null in UIManagerServices while no character is loaded.
#include <cstdint>
#include <string>

#include "platform/engine/Vector.h"

enum class LandKind : int32_t { Other = 0, Center = 1, Undead = 2, War = 3, Survival = 4 };

class ILocalPlayer {
 public:
  virtual ~ILocalPlayer() = default;
  virtual std::string userName() const = 0;
  // Empty when the character is in no clan.
  virtual std::string clanId() const = 0;
  virtual bool isDataInitialized() const = 0;
  // The premium-currency balance of the character's wallet.
  virtual int64_t walletToken() const = 0;
  virtual LandKind land() const = 0;
  virtual float health() const = 0;
  virtual bool isActive() const = 0;
  virtual platform::Vector2 position() const = 0;
  virtual void SetCraftNumber(int32_t value) = 0;
  // The id of the Viking summon item in the inventory; empty for none.
  virtual std::string GetSummonViking() const = 0;
  virtual void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) = 0;
  virtual void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) = 0;
  virtual void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) = 0;
};
