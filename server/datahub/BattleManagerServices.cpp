// Where the hub meets the interfaces that the records (data/), the world-event state (net/) and
// the UI (ui/) declare for it. Kept in this one file so that it moves in one piece when those
// interfaces become ports.
//
// The records' interfaces are process-wide: they are bound once, while any hub lives, to an
// adapter that answers for the hub of the running engine context (none when that context has no
// hub), so a server and clients in one process never see each other's hub. An implementation
// that was installed before (a test's stand-in) is left in place. The net and UI links are per
// context and point at this hub.
#include <charconv>
#include <mutex>

#include "core/time/DataUtilsTime.h"
#include "data/records/CharacterHub.h"
#include "data/records/RecordServices.h"
#include "data/records/ServerConfig.h"
#include "net/GameSynDataBehavior.h"
#include "net/ServiceLink.h"
#include "server/datahub/BattleManager.h"
#include "ui/services/IBattleManager.h"
#include "ui/services/UIServices.h"
#include "ui/widgets/WidgetServices.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

class RecordHub final : public BM::IDataHub, public BM::ICharacterHub, public BM::IServerMail {
 public:
  // ---- IDataHub
  std::optional<int32_t> GetServerSeason() const override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? std::optional<int32_t>(hub->GetServerSeason()) : std::nullopt;
  }
  std::optional<platform::DateTime> GetSeasonStartDate() const override {
    BattleManager* hub = BattleManager::Instance();
    if (!hub || !hub->serverConfig) return std::nullopt;
    return DataUtils::StringToTime(hub->serverConfig->startSeasonDate);
  }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->gameDataConfig() : nullptr;
  }
  bool IsFinalWar() const override { return BattleManager::Instance() && BattleManager::IsFinalWar(); }
  bool IsTournament() const override { return BattleManager::Instance() && BattleManager::IsTournament(); }
  bool GetEventRunning(BM::GameEventId gameEventId) const override {
    BattleManager* hub = BattleManager::Instance();
    return hub && hub->GetEventRunning(gameEventId);
  }

  // ---- ICharacterHub
  std::shared_ptr<BM::WalletData> GetWalletData(std::string_view userName) override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetWalletData(userName) : nullptr;
  }
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetClanData(clanName) : nullptr;
  }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view userName) override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetCharacterData(userName) : nullptr;
  }
  void AddCurrencyData(std::string_view userName, const BM::CurrencyData& currencyData, bool allowNegativeResult,
                       bool updateLeaderboard) override {
    if (BattleManager* hub = BattleManager::Instance())
      hub->AddCurrencyData(userName, currencyData, allowNegativeResult, updateLeaderboard);
  }
  void SaveCharacterData(BM::CharacterData& characterData) override {
    if (BattleManager* hub = BattleManager::Instance()) hub->SaveCharacterData(characterData);
  }
  void SaveWalletData(BM::WalletData& walletData) override {
    if (BattleManager* hub = BattleManager::Instance()) hub->SaveWalletData(walletData);
  }
  void ProcessPlayerVipStat(BM::CharacterData& characterData, const BM::PlayerVipStat& playerVipStat) override {
    if (BattleManager* hub = BattleManager::Instance()) hub->ProcessPlayerVipStat(characterData, playerVipStat);
  }
  int32_t GetSeasonDays() const override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetSeasonDays() : 0;
  }
  int32_t ClanTrophyReset() const override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->clanTrophyReset : 120;
  }
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPacksFromBox(const BM::Box& box) override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetItemPacksFromBox(box) : platform::List<std::shared_ptr<BM::ItemPack>>();
  }
  platform::List<std::shared_ptr<BM::Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<BM::ItemPack>>& itemPacks, bool allStat) override {
    BattleManager* hub = BattleManager::Instance();
    return hub ? hub->GetEquipmentsFromItemPacks(itemPacks, allStat) : platform::List<std::shared_ptr<BM::Equipment>>();
  }

  // ---- IServerMail
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description) override {
    if (BattleManager* hub = BattleManager::Instance()) hub->CreateMail(receivers, rewards, sender, title, description);
  }
};

struct Installed {
  std::mutex mutex;
  int liveHubs = 0;
  std::shared_ptr<RecordHub> adapter;
};

Installed& Records() {
  static Installed installed;
  return installed;
}

void BindRecords() {
  Installed& records = Records();
  std::lock_guard<std::mutex> lock(records.mutex);
  if (records.liveHubs++ > 0) return;
  records.adapter = std::make_shared<RecordHub>();
  if (!BM::GetDataHub()) BM::SetDataHub(records.adapter);
  if (!BM::GetCharacterHub()) BM::SetCharacterHub(records.adapter);
  if (!BM::GetServerMail()) BM::SetServerMail(records.adapter);
}

void UnbindRecords() {
  Installed& records = Records();
  std::lock_guard<std::mutex> lock(records.mutex);
  if (--records.liveHubs > 0) return;
  const auto& adapter = records.adapter;
  if (BM::GetDataHub() == std::static_pointer_cast<const BM::IDataHub>(adapter)) BM::SetDataHub(nullptr);
  if (BM::GetCharacterHub() == std::static_pointer_cast<BM::ICharacterHub>(adapter)) BM::SetCharacterHub(nullptr);
  if (BM::GetServerMail() == std::static_pointer_cast<BM::IServerMail>(adapter)) BM::SetServerMail(nullptr);
  records.adapter.reset();
}

int32_t ParseServerIndex(const BM::ServerConfig* config) {
  if (!config) return 0;
  const std::string text = config->serverIndex.str();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

struct BattleManager::ServiceBindings final : IBattleManager, ISeasonClock, IWorldEventDataHub {
  explicit ServiceBindings(BattleManager& owner) : hub(owner) {}
  BattleManager& hub;

  // ---- IBattleManager
  bool HasGameDataConfig() const override { return hub.HaveGameDataConfig(); }
  void ClearGameDataConfig() override { hub.SetGameDataConfig(nullptr); }
  bool IsCharacterLoaded() const override { return hub.isCharacterLoaded; }
  void SetCharacterLoaded(bool loaded) override { hub.isCharacterLoaded = loaded; }
  platform::DateTime CurrentTime() const override { return BattleManager::Now(); }
  int32_t serverOffsetTime() const override { return hub.serverOffsetTime; }
  int32_t serverIndex() const override { return ParseServerIndex(hub.serverConfig.get()); }

  // ---- ISeasonClock
  int32_t GetSeasonDays() const override { return hub.GetSeasonDays(); }

  // ---- IWorldEventDataHub
  void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) override { hub.gameSynDataBehavior = behaviour; }
};

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

void BattleManager::BindServices() {
  services_ = std::make_unique<ServiceBindings>(*this);
  BindRecords();
  ServiceLink<IWorldEventDataHub>::Set(services_.get());
  if (!UIServices::Current().battleManager) UIServices::Current().battleManager = services_.get();
  if (!WidgetServices::Current().season) WidgetServices::Current().season = services_.get();
}

void BattleManager::UnbindServices() {
  if (!services_) return;
  ServiceLink<IWorldEventDataHub>::ClearIf(services_.get());
  if (UIServices::Current().battleManager == services_.get()) UIServices::Current().battleManager = nullptr;
  if (WidgetServices::Current().season == services_.get()) WidgetServices::Current().season = nullptr;
  UnbindRecords();
  services_.reset();
}
