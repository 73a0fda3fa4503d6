/*
 * Lets a test drive code that reaches the account session, local player, character camera and
 * arenas through UIManagerServices. The test sets plain fields on the fakes, the code under test
 * reads them through the interfaces, and requests come back as text in a CallLog the test can
 * compare. FakeUIManagerServices owns the four fakes and puts their addresses into the running
 * context's slots when built. The log is borrowed by reference, so it has to outlive the fixture.
 */
#pragma once
// Test implementations of UIManagerServices, writing to the shared call log of FakeUIServices.
#include <map>
#include <memory>
#include <string>

#include "data/records/AccountInfo.h"
#include "data/records/GameDataConfig.h"
#include "ui/services/UIManagerServices.h"
#include "ui/testing/FakeUIServices.h"

namespace uitesting {

class FakeAccountSession : public IAccountSession {
 public:
  explicit FakeAccountSession(CallLog& log) : log_(log) {}
  // Starts as an empty but non-null record, so code that dereferences it works without setup; a
  // test resets the pointer to play a session with no account.
  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> account =
      std::make_shared<KDR::DataModels::BaseModels::AccountInfo>();
  AccountInfoState state = AccountInfoState::None;
  bool hasPin = false;
  std::string country = "US";
  std::shared_ptr<KDR::DataModels::BaseModels::GameDataConfig> config =
      std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>();

  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> myAccountInfo() const override { return account; }
  void SetMyAccountInfo(std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> info) override {
    // Replacing the account is logged, while SetAccountInfoState just changes `state`; a test
    // checks that one through the field.
    log_.push_back("account.Set");
    account = std::move(info);
  }
  AccountInfoState accountInfoState() const override { return state; }
  void SetAccountInfoState(AccountInfoState s) override { state = s; }
  bool isHaveDataWalletPassCode() const override { return hasPin; }
  std::string LoadRemoteConfigCountryFromCache() override { return country; }
  // Hands out a read-only view of the same object, so edits a test makes through `config` also
  // reach callers that already hold the pointer.
  std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> gameDataConfig() const override { return config; }
  void SaveSettingCameraZoom(bool zoomIn) override {
    log_.push_back(std::string("account.SaveZoom ") + (zoomIn ? "in" : "out"));
  }

 private:
  CallLog& log_;
};

class FakeLocalPlayer : public ILocalPlayer {
 public:
  explicit FakeLocalPlayer(CallLog& log) : log_(log) {}
  std::string name = "Hero", clan;
  bool initialized = true, active = true;
  int64_t token = 0;
  LandKind landKind = LandKind::Center;
  float hp = 100;
  platform::Vector2 at;

  std::string userName() const override { return name; }
  std::string clanId() const override { return clan; }
  bool isDataInitialized() const override { return initialized; }
  int64_t walletToken() const override { return token; }
  LandKind land() const override { return landKind; }
  float health() const override { return hp; }
  bool isActive() const override { return active; }
  platform::Vector2 position() const override { return at; }
  void SetCraftNumber(int32_t value) override { log_.push_back("player.SetCraftNumber " + std::to_string(value)); }
  std::string summonItem;
  std::string GetSummonViking() const override { return summonItem; }
  void RequestUseItem(const std::string& id, int32_t token, const std::string& param) override {
    // The parameter hides the field `token`, so the entry shows the caller's value and not the
    // wallet amount. The quotes keep an empty param visible: ("potion", 77, "") gives
    // "player.RequestUseItem potion 77 ''".
    log_.push_back("player.RequestUseItem " + id + " " + std::to_string(token) + " '" + param + "'");
  }
  void RequestGetClanBuildingEquipment(const std::string& id, int32_t token) override {
    log_.push_back("player.RequestGetClanBuildingEquipment " + id + " " + std::to_string(token));
  }
  void RequestReceiveBlessingBuff(const std::string& id, int32_t token) override {
    log_.push_back("player.RequestReceiveBlessingBuff " + id + " " + std::to_string(token));
  }

 private:
  CallLog& log_;
};

class FakeCharacterCamera : public ICharacterCamera {
 public:
  explicit FakeCharacterCamera(CallLog& log) : log_(log) {}
  void FollowLocalPlayer(bool smooth, float size) override {
    // The space belongs to the chosen suffix: size 15 gives "camera.FollowSmooth 15" or
    // "camera.Follow 15". The cast drops the fraction, so 15.9 also logs as 15.
    log_.push_back(std::string("camera.Follow") + (smooth ? "Smooth " : " ") + std::to_string(static_cast<int>(size)));
  }
  void SetMode(FlowMode mode, platform::Vector2 p, float size) override {
    log_.push_back("camera." + std::string(KDR::EnumName(mode)) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)) + " " + std::to_string(static_cast<int>(size)));
  }

 private:
  CallLog& log_;
};

class FakeArena : public IArenaLocal {
 public:
  int32_t type = 1, state = 3;
  platform::Vector2 at{10, 20};
  float size = 15;
  int32_t arenaType() const override { return type; }
  platform::Vector2 position() const override { return at; }
  float cameraSize() const override { return size; }
  int32_t ClientGetState() const override { return state; }
};

class FakeArenaClient : public IArenaClient {
 public:
  std::map<int32_t, FakeArena> arenas;
  int forwarded = 0;
  IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) override {
    // A lookup with find keeps an unknown id from creating an arena, as arenas[arenaId] would. The
    // returned pointer stays valid while other arenas are added, until this one is erased.
    auto it = arenas.find(arenaId);
    return it == arenas.end() ? nullptr : &it->second;
  }
  // Counts the calls and drops the response, so a test can check how often one was forwarded but
  // not its content.
  void ForwardToMap(const KDR::DataModels::BaseModels::ArenaResponse&) override { ++forwarded; }
};

// Every fake above, installed in the running context for the fixture's life; they write to the
// call log of a FakeUIServices.
struct FakeUIManagerServices {
  FakeAccountSession account;
  FakeLocalPlayer localPlayer;
  FakeCharacterCamera characterCamera;
  FakeArenaClient arenas;

  explicit FakeUIManagerServices(CallLog& log) : account(log), localPlayer(log), characterCamera(log) {
    // Fills four slots and leaves the others as they were; a test that needs resources or sprites
    // installs its own.
    UIManagerServices& s = UIManagerServices::Current();
    s.account = &account;
    s.localPlayer = &localPlayer;
    s.camera = &characterCamera;
    s.arenas = &arenas;
  }
  // Assigning a fresh struct empties every slot, including those a test filled itself. It acts on
  // the context running now, which must be the one the constructor filled.
  ~FakeUIManagerServices() { UIManagerServices::Current() = UIManagerServices{}; }
  // The slots point into this very object, and a copy's destructor would empty them while the
  // first fixture is still in use.
  FakeUIManagerServices(const FakeUIManagerServices&) = delete;
  FakeUIManagerServices& operator=(const FakeUIManagerServices&) = delete;
  // Empties the slot but keeps the fake, so the field `localPlayer` can still be set and can be
  // installed again by address.
  void NoLocalPlayer() { UIManagerServices::Current().localPlayer = nullptr; }
};

}  // namespace uitesting
