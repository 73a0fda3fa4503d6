/*
 * Builds the stores an adapter can hold and keeps one adapter per engine context in a slot. Both
 * factories hand their store ReportToDatabase, so save reports end at the callback the Database
 * component carries at that moment. singleton() fills an empty slot with an adapter over a local
 * store, while ResetSingleton puts a new adapter there whatever the slot held.
 */
#include "data/persistence/AdapterStorage.h"

#include <typeinfo>

#include "core/log/BattleManagerLog.h"
#include "core/utils/TypeName.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/PostgresDataStorage.h"
#include "platform/engine/Engine.h"

namespace KDR::Persistence {

namespace {

const platform::ContextLocal<std::shared_ptr<AdapterStorage>>& Slot() {
  // A function-local static is made on the first call, so use from another static's initialiser
  // cannot come too early.
  static const platform::ContextLocal<std::shared_ptr<AdapterStorage>> slot;
  return slot;
}

// The class name without its namespaces: "LocalDataStorage".
std::string ShortTypeName(const IDataStorage& storage) {
  // typeid on a polymorphic reference gives the class of the object held, not IDataStorage. In
  // "KDR::Persistence::LocalDataStorage" the last "::" is at 16, so the name is taken from 18.
  std::string name = Demangle(typeid(storage).name());
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Save reports reach the hub through the registered Database component.
void ReportToDatabase(const std::string& saveType, int32_t count, bool success) {
  // Looked up at each report, so a callback set after the store was made still gets it; without a
  // component or callback the report is dropped.
  if (Database* database = Database::singleton(); database && database->OnSaveComplete)
    database->OnSaveComplete(saveType, count, success);
}

}  // namespace

std::shared_ptr<IDataStorage> AdapterStorage::LocalStore(bool groupCommit) {
  LocalDataStorage::Options options;
  options.groupCommit = groupCommit;
  options.onSaveComplete = ReportToDatabase;
  return std::make_shared<LocalDataStorage>(std::move(options));
}

std::shared_ptr<IDataStorage> AdapterStorage::DatabaseStore(const std::string& url, const std::string& server,
                                                            std::string& error) {
  if (!PostgresDataStorage::IsDatabaseUrl(url)) {
    error = "GAME_DATABASE_URL is not a postgresql:// address";
    return nullptr;
  }
  PostgresDataStorage::Options options;
  options.url = url;
  options.server = server;
  options.onSaveComplete = ReportToDatabase;
  // A constructor that throws becomes null plus a reason; `error` is left untouched on success.
  try {
    return std::make_shared<PostgresDataStorage>(std::move(options));
  } catch (const std::exception& e) {
    error = std::string("The database of GAME_DATABASE_URL cannot be used: ") + e.what();
    return nullptr;
  }
}

AdapterStorage::AdapterStorage(std::shared_ptr<IDataStorage> storage)
    : currentDataStorage(storage ? std::move(storage) : LocalStore(false)) {}

AdapterStorage& AdapterStorage::singleton() {
  auto& slot = Slot().Get();
  if (!slot) slot = std::make_shared<AdapterStorage>();
  return *slot;
}

AdapterStorage& AdapterStorage::ResetSingleton(std::shared_ptr<IDataStorage> storage) {
  auto& slot = Slot().Get();
  // The slot lets go of the old adapter here, so references taken earlier from singleton() must
  // not be used afterwards.
  slot = std::make_shared<AdapterStorage>(std::move(storage));
  return *slot;
}

AdapterStorage::SaveCompleteCallback AdapterStorage::GetOnSaveComplete() const {
  Database* database = Database::singleton();
  return database ? database->OnSaveComplete : nullptr;
}

void AdapterStorage::SetOnSaveComplete(SaveCompleteCallback callback) {
  if (Database* database = Database::singleton()) database->OnSaveComplete = std::move(callback);
}

void AdapterStorage::ConnectDatabase(const std::function<void()>& onConnected) {
  BattleManagerLog::Log(BM::GameLogType::GameInit, "Connect to Database " + ShortTypeName(*currentDataStorage));
  currentDataStorage->ConnectDatabase(onConnected);
}

}  // namespace KDR::Persistence
