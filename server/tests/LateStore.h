#pragma once
// The file store answering the look-ups a server asks later as a database does: from a frame's
// completions (while `hold` is unset), or failing for the kind named by `failing`. Its at-once
// look-ups of the same records are counted: the server's frame must not use them.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/persistence/LocalDataStorage.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/WalletData.h"

namespace login_test {

class LateStore : public KDR::Persistence::LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  template <class T>
  using LookUpDone = KDR::Persistence::LookUpDone<T>;
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using WalletData = KDR::DataModels::BaseModels::WalletData;

  bool hold = false;
  std::string failing;              // "account", "character", "wallet", "name" or "transfer"
  std::vector<std::string> asked;   // the kinds asked later, in order
  std::vector<std::string> atOnce;  // the names asked at once
  // The servers another server runs on this store as (a file store has none of its own).
  std::set<std::string, std::less<>> running;

  bool Waits(const std::string& kind) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == kind; });
  }

  void GetAccountLater(std::string_view name, LookUpDone<AccountInfo> done) override {
    Later<AccountInfo>("account", std::move(done),
                       [this, n = std::string(name)] { return LocalDataStorage::GetAccount(n); });
  }
  void GetCharacterDataLater(std::string_view name, LookUpDone<CharacterData> done) override {
    Later<CharacterData>("character", std::move(done),
                         [this, n = std::string(name)] { return LocalDataStorage::GetCharacterData(n); });
  }
  void GetWalletLater(std::string_view name, LookUpDone<WalletData> done) override {
    Later<WalletData>("wallet", std::move(done),
                      [this, n = std::string(name)] { return LocalDataStorage::GetWallet(n); });
  }
  void CharacterExistsLater(std::string_view name, std::function<void(bool, bool)> done) override {
    Wait("name", [this, n = std::string(name), done = std::move(done)](bool fail) {
      if (fail) return done(false, true);
      done(LocalDataStorage::CharacterExists(n), false);
    });
  }
  void CanTransferToLater(std::string_view target, std::function<void(bool, bool)> done) override {
    Wait("transfer", [this, t = std::string(target), done = std::move(done)](bool fail) {
      if (fail) return done(false, true);
      done(running.count(t) > 0, false);
    });
  }
  std::shared_ptr<AccountInfo> GetAccount(std::string_view name) override {
    atOnce.emplace_back(name);
    return LocalDataStorage::GetAccount(name);
  }
  std::shared_ptr<CharacterData> GetCharacterData(std::string_view name) override {
    atOnce.emplace_back(name);
    return LocalDataStorage::GetCharacterData(name);
  }
  std::shared_ptr<WalletData> GetWallet(std::string_view name) override {
    atOnce.emplace_back(name);
    return LocalDataStorage::GetWallet(name);
  }
  bool CharacterExists(std::string_view name) override {
    atOnce.emplace_back(name);
    return LocalDataStorage::CharacterExists(name);
  }
  bool CanTransferTo(std::string_view target) override {
    atOnce.emplace_back(target);
    return running.count(target) > 0;
  }
  void RunCompletions() override {
    LocalDataStorage::RunCompletions();
    if (hold) return;
    for (auto& [kind, answer] : std::exchange(waiting_, {})) answer();
  }

 private:
  // Answered as the store holds the record then (not counted as asked at once).
  template <class T>
  void Later(const std::string& kind, LookUpDone<T> done, std::function<std::shared_ptr<T>()> read) {
    Wait(kind, [done = std::move(done), read = std::move(read)](bool fail) {
      if (fail) return done(nullptr, true);
      done(read(), false);
    });
  }
  void Wait(const std::string& kind, std::function<void(bool failed)> answer) {
    asked.push_back(kind);
    waiting_.emplace_back(kind, [this, kind, answer = std::move(answer)] { answer(failing == kind); });
  }
  std::vector<std::pair<std::string, std::function<void()>>> waiting_;
};

}  // namespace login_test
