#pragma once
// What the building window's tabs and the clan windows reach, bound for one test: notices (kept
// as text, with the last confirmation's OK to press), the client clan state and dialogs whose row n
// reads "d<n>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IClientClanManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Clan.h"
#include "data/records/ErrorCode.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Service.h"

namespace building_window_fakes {

class BuildingWindowFakes : public NullNoticeManager, public NullClientClanManager, public NullUIManager {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;

  // INoticeManager
  void Notify(const std::string& message, std::function<void()> ok, std::function<void()>) override {
    notices.push_back(message);
    lastOk = std::move(ok);
  }
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode code, std::function<void()>) override {
    notices.push_back("error " + std::to_string(static_cast<int32_t>(code)));
  }
  void Toast(const std::string& message) override { notices.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string&) override {}
  // IClientClanManager
  std::shared_ptr<const ClanData> clanData() const override { return clan; }
  // IUIManager
  IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

  std::shared_ptr<ClanData> clan = std::make_shared<ClanData>();
  std::vector<std::string> notices;
  std::function<void()> lastOk;

 private:
  platform::ServiceBinding<INoticeManager> noticeBinding_{this};
  platform::ServiceBinding<IClientClanManager> clanBinding_{this};
  platform::ServiceBinding<IUIManager> uiBinding_{this};
};

}  // namespace building_window_fakes
