#pragma once
// The session manager's account side (`ClientManager`): the local account, its pending e-mail or
// phone change, the wallet PIN flags, the remote country, the stored camera zoom and the walk.
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"

namespace KDR::DataModels::BaseModels {
struct AccountInfo;
struct GameDataConfig;
}  // namespace KDR::DataModels::BaseModels

GAME_ENUM(AccountInfoState, int32_t, None = 0, AddEmail = 1, RemoveEmail = 2, ForgetPass = 3, AddPhone = 4,
          RemovePhone = 5, PhoneLogin = 6)

class IAccountSession {
 public:
  virtual ~IAccountSession() = default;
  virtual std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> myAccountInfo() const = 0;
  virtual void SetMyAccountInfo(std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> info) = 0;
  virtual AccountInfoState accountInfoState() const = 0;
  virtual void SetAccountInfoState(AccountInfoState state) = 0;
  // The account has a wallet PIN.
  virtual bool isHaveDataWalletPassCode() const = 0;
  // The remote configuration's country code, refreshed from the local cache first.
  virtual std::string LoadRemoteConfigCountryFromCache() = 0;
  // The game tuning values of the data hub; null until they arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> gameDataConfig() const = 0;
  virtual void SaveSettingCameraZoom(bool zoomIn) = 0;
};
