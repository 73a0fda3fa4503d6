/*
 * Tests drive two engines in one process: LogicWorld builds a server and a client that meet on one
 * loopback network, and the test then calls StartServer, ConnectClient and Tick in that order.
 * Engine objects are made, used and destroyed while an EngineScope of their own engine is open, so
 * which scope is current decides which side a call acts on. The fakes answer from public fields
 * that a test fills in, and record the calls made to them in other public fields. TapTransport
 * sits under the client's manager and copies its traffic, so a test can pick out the payloads of
 * one remote call by its signature.
 */
#pragma once
// The server's test worlds: an engine context on the manual clock with its own data and resources
// folders and a data hub over the file store there; fakes of the world, the session, the event
// manager and the client's notice windows, bound as their ports; and a server with one client
// over the loopback transport, both holding the game-logic object.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/Database.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/persistence/StoreWriter.h"
#include "data/ports/IWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/testing/NullWorld.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/transport/LoopbackTransport.h"
#include "platform/widgets/Selectable.h"
#include "server/datahub/BattleManager.h"
#include "server/services/GameLogicBehavior.h"
#include "ui/ports/IAutomationWindow.h"
#include "world/view/MapBehavior.h"

namespace server_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::DateTime;

// 2024-03-05 12:00:00 local.
inline DateTime Noon() { return DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local); }
inline std::string Stamp(DateTime local) { return KDR::DataModel::Utils::DataUtils::TimeToString(local); }

// ---- fakes of the ports

class FakeWorld : public BM::NullWorld {
 public:
  // These names answer both HasLand and IsConfigExist, so a land and its config exist or are
  // missing together.
  std::vector<std::string> lands = {"BeginnerLand", "CenterLand", "UndeadLand"};
  // Entries are kept in call order with duplicates, and the limit is stored as it was passed.
  std::vector<std::pair<std::string, int32_t>> destroyed, damaged;  // land, budget
  std::map<platform::Vector2Int, ChangedTileReset> tiles;           // missing: NoMapObject
  // Positions whose reset found something, in call order; a NoMapObject answer leaves no entry
  // here.
  std::vector<platform::Vector2Int> resetOrder;
  int mapInitializations = 0;

  void InitializeMapData(bool, int32_t) override { ++mapInitializations; }
  void ClearMapObjects() override {}
  bool HasLand(std::string_view name) const override {
    for (const auto& land : lands)
      if (land == name) return true;
    return false;
  }
  bool IsConfigExist(std::string_view name) const override { return HasLand(name); }
  void RestoreDestroyedTiles(std::string_view land, int32_t limit) override { destroyed.emplace_back(land, limit); }
  void RestoreDamagedTiles(std::string_view land, int32_t limit) override { damaged.emplace_back(land, limit); }
  // The lookup leaves `tiles` unchanged, so resetting a position twice gives the same answer and
  // records it twice. With one entry at (1,2), resets of (1,2), (5,5) and (1,2) leave (1,2), (1,2)
  // in resetOrder.
  ChangedTileReset ResetChangedTile(platform::Vector2Int position) override {
    auto it = tiles.find(position);
    const ChangedTileReset result = it == tiles.end() ? ChangedTileReset::NoMapObject : it->second;
    if (result != ChangedTileReset::NoMapObject) resetOrder.push_back(position);
    return result;
  }

 private:
  // Declared last, so it is made after the fields above and destroyed before them; the port is not
  // bound to an object whose lists are already gone. The other fakes follow the same order.
  platform::ServiceBinding<BM::IWorld> binding_{this};
};

class FakeSession : public NullSession {
 public:
  // A connection without an entry counts as not authenticated. LogicWorld::ConnectClient adds the
  // client's entry once it has joined.
  std::map<int, std::string> accounts;  // connection id -> user name
  bool loginDone = true;
  bool finalWarFromConfig = false;

  // nullopt means no account; a user name stored as an empty string would still be returned as a
  // name.
  std::optional<std::string> AuthenticatedUserName(const platform::PeerConnection& connection) const override {
    auto it = accounts.find(connection.connectionId());
    return it == accounts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool IsFinalWarServerFromConfig() const override { return finalWarFromConfig; }
  bool IsTournamentServerFromConfig() const override { return false; }
  bool isLoginInitCompleted() const override { return loginDone; }
  void AddArenaObstacleData(const BM::ObstacleData&) override {}
  void RequestInventorySlotReload(bool) override {}

 private:
  platform::ServiceBinding<ISession> binding_{this};
};

class FakeEvents : public NullEventManager {
 public:
  float arenaTime = 0;
  // Counts the calls of InitializeNPC, not the characters made.
  int npcs = 0;
  std::map<GameEventId, EventInfo> info;
  // GetGameEventData answers PkIsland from this field before it looks at `records`, so an entry
  // for that id in `records` has no effect. The local lookup has no such case and reads
  // `localRecords` for every id.
  std::shared_ptr<GameEventData> pkIsland;
  // The server's and the client's scheduled records of other events.
  std::map<GameEventId, std::shared_ptr<GameEventData>> records, localRecords;

  // When the id is missing, `out` keeps what the caller had in it.
  bool TryGetEventInfo(GameEventId id, EventInfo& out) const override {
    auto it = info.find(id);
    if (it == info.end()) return false;
    out = it->second;
    return true;
  }
  std::shared_ptr<GameEventData> GetGameEventData(GameEventId id) const override {
    if (id == GameEventId::PkIsland) return pkIsland;
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second;
  }
  std::shared_ptr<GameEventData> GetLocalGameEventData(GameEventId id) const override {
    auto it = localRecords.find(id);
    return it == localRecords.end() ? nullptr : it->second;
  }
  // Together with IsInActiveDay below, this gives the same answer for any record and time, so
  // neither completion nor the day of the week depends on the data a test puts in a record.
  bool IsComplete(const GameEventData&, DateTime) const override { return false; }
  bool IsInActiveDay(const GameEventData&, DateTime) const override { return true; }
  void InitializeNPC() override { ++npcs; }
  float GetArenaMaintenanceTime() const override { return arenaTime; }
  float GetNewArenaMaintenanceTime() const override { return 0; }
  void OnHaveGameDataConfig(BM::SeasonEventType) override {}

 private:
  platform::ServiceBinding<IEventManager> binding_{this};
};

// The client's notice windows: toasts, modal notices and announcements are recorded; dialog N
// reads "dN". Made in the client's context.
class FakeNoticeUi : public NullUIManager,
                     public IToastView,
                     public INotificationView,
                     public INoticeHud,
                     public IAnnouncementBanner {
 public:
  std::vector<std::string> toasts;
  std::vector<std::string> notices;
  std::vector<std::string> announcements;
  std::vector<BM::NotifyData> richToasts;

  // The buttons are made first and the binding last, so whoever reaches this object through the
  // port finds both buttons set. That order is why the binding is an optional filled in here and
  // not a plain member initializer.
  FakeNoticeUi() {
    ok_ = platform::GameObject::Create("NoticeOk")->AddComponent<platform::Button>();
    cancel_ = platform::GameObject::Create("NoticeCancel")->AddComponent<platform::Button>();
    binding_.emplace(this);
  }

  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  // Negative ids give an empty text; 0 gives "d0" and 7 gives "d7".
  std::string GetDialog(int32_t dialogId) override { return dialogId < 0 ? "" : "d" + std::to_string(dialogId); }

  bool IsOpen() const override { return false; }
  void Load(const std::string& description) override { toasts.push_back(description); }
  void Load(const BM::NotifyData& notice, bool) override { richToasts.push_back(notice); }

  platform::Button* okButton() const override { return ok_.get(); }
  platform::Button* cancelButton() const override { return cancel_.get(); }
  platform::GameObject* sceneObject() const override { return nullptr; }
  // This form carries no action and leaves lastOk as it was.
  void LoadData(const std::string& message) override { notices.push_back(message); }
  // The OK action is stored, not run, so the test decides when the button is pressed. The two
  // later actions are dropped.
  void LoadData(const std::string& message, Action ok, Action, Action) override {
    notices.push_back(message);
    lastOk = std::move(ok);
  }
  // The OK action of the last modal notice that had one.
  Action lastOk;
  // Link and middle notices share one list with the modal ones, told apart by a prefix, so their
  // relative order can be checked: a modal "a", a link "b" and a middle "c" give "a", "link:b",
  // "middle:c".
  void LoadData(platform::SpriteRef, const std::string& linkTarget, bool, float) override {
    notices.push_back("link:" + linkTarget);
  }

  void OnNotifyMiddle(const std::string& content) override { notices.push_back("middle:" + content); }
  // Merged items the reward pop-up was asked to show.
  std::vector<std::string> mergeFollowUps;
  // The automation window the replies reach; none unless a test sets one.
  IAutomationWindow* automationWindow = nullptr;
  void CallbackAutoMergeIngredientCO(const std::string& equipmentId) override { mergeFollowUps.push_back(equipmentId); }
  // The HUD hands out this same object as the banner, which is how announcements reach
  // DisplayAnnouncement below; FindViewAs does not answer for the banner's type.
  IAnnouncementBanner* announcementBanner() override { return this; }
  platform::Component* bannerComponent() override { return ok_.get(); }
  bool IsPlaying() const override { return false; }
  // The text is recorded before onComplete runs, so announcements shown from within that callback
  // come after this one. The callback runs before the call returns, which agrees with IsPlaying
  // being false. A null chat is recorded as an empty text, keeping one entry for each call.
  void DisplayAnnouncement(std::shared_ptr<BM::ChatData> chat, std::function<void()> onComplete) override {
    announcements.push_back(chat ? chat->PlayerChat.str() : std::string());
    if (onComplete) onComplete();
  }

 protected:
  // The result is a void pointer, so each branch must first cast to the exact interface asked for:
  // with several bases, each one can lie at a different address inside this object, and a plain
  // `this` would be read as the wrong type. Unknown types give null.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    if (type == typeid(INotificationView)) return static_cast<INotificationView*>(this);
    if (type == typeid(IToastView)) return static_cast<IToastView*>(this);
    if (type == typeid(INoticeHud)) return static_cast<INoticeHud*>(this);
    if (type == typeid(IAutomationWindow)) return automationWindow;
    return nullptr;
  }

 private:
  platform::Ref<platform::Button> ok_, cancel_;
  std::optional<platform::ServiceBinding<IUIManager>> binding_;
};

// ---- an engine context with its own folders

class ScratchContext {
 public:
  // Opens a scope that lasts as long as this object, so the new engine stays current after the
  // constructor returns. When contexts are nested, the later one must be destroyed first for the
  // scopes to unwind in order.
  explicit ScratchContext(const std::string& name)
      : engine(platform::EngineOptions{name, true, -1}), scope_(std::make_unique<platform::EngineScope>(engine)) {
    auto& env = engine.environment();
    env.SetResourcesPath((scratch.path() / "resources").string());
    env.SetPersistentDataPath((scratch.path() / "data").string());
    env.SetVariable("ENCRYPTION_PASSWORD", "server-test-password");
  }
  // Must stay the same path as the persistent data path set in the constructor, since the store
  // and StoredText are pointed at it.
  std::string DataFolder() const { return (scratch.path() / "data").string(); }

  // Declared before the engine and the scope, so on destruction the scope closes first, then the
  // engine goes, and the folder last, while nothing of the engine uses it any more.
  platform::testing::ScratchFolder scratch;
  platform::Engine engine;

 private:
  std::unique_ptr<platform::EngineScope> scope_;
};

// What the store in `folder` holds of a family, as text: its file and the store's journal, where
// its latest saves are until they are folded in.
inline std::string StoredText(const std::string& folder, std::string_view file) {
  // The file's text comes first and the journal's after it, so one search covers both places. An
  // older value in the file may still show beside a newer one in the journal.
  return platform::testing::ReadFileBytes(folder + "/" + std::string(file)) +
         platform::testing::ReadFileBytes(folder + "/" + std::string(KDR::Persistence::StoreWriter::kJournalName));
}

// The hub over a file store in the context's data folder, on a fixed local clock. Each save is
// written before it returns, so the hub's replies come in the frame that commits them; `files`
// puts a failing file layer under it (data/tests/StoreFilesTestSupport.h).
// `Store` is a LocalDataStorage or a test's kind of it.
template <class Store = KDR::Persistence::LocalDataStorage>
std::shared_ptr<Store> UseFileStore(const std::string& folder,
                                    std::shared_ptr<KDR::Persistence::StoreFiles> files = nullptr) {
  KDR::Persistence::LocalDataStorage::Options options;
  options.folder = folder;
  options.files = std::move(files);
  options.secretIterations = 1;
  // The hub hears of each save through the database component, as with the default store.
  options.onSaveComplete = [](const std::string& saveType, int32_t count, bool success) {
    // The database is looked up at each save and not captured, so it may be created after the
    // store or be gone again; without a database or a handler the notice is dropped.
    if (auto* database = KDR::Persistence::Database::singleton(); database && database->OnSaveComplete)
      database->OnSaveComplete(saveType, count, success);
  };
  auto store = std::make_shared<Store>(std::move(options));
  // The adapter and the caller share the store, so a test can go on inspecting or steering the one
  // the hub saves through.
  KDR::Persistence::AdapterStorage::ResetSingleton(store);
  return store;
}

// The clock is held by pointer: changing the caller's DateTime moves the hub's time at its next
// reading, and the DateTime must outlive the hub. A null clock leaves localNow as the component
// set it.
inline BattleManager* MakeHub(DateTime* clock) {
  platform::GameObject* go = platform::GameObject::Create("BattleManager");
  auto* hub = go->AddComponent<BattleManager>();
  hub->serverConfig = std::make_shared<BM::ServerConfig>();
  if (clock) hub->localNow = [clock] { return *clock; };
  return hub;
}

// Puts the record straight into the hub's map without asking for a save, replacing any record with
// the same id. The hub holds the same object that is returned, so later edits are visible to it.
// Id "a1" gets the name "a1-name".
inline std::shared_ptr<BM::CharacterData> AddCharacter(BattleManager& hub, const std::string& id, int32_t season) {
  auto record = std::make_shared<BM::CharacterData>();
  record->id = id;
  record->characterName = id + "-name";
  record->seasonId = season;
  hub.characterDatas[id] = record;
  return record;
}

// A transport that forwards to another and keeps the batches its client received.
class TapTransport : public platform::Transport {
 public:
  // The handlers capture `this`, so the inner transport must not raise events after the tap is
  // gone. They test the tap's own callbacks at the time of each event, so those can be assigned
  // after construction.
  explicit TapTransport(std::shared_ptr<platform::Transport> inner) : inner_(std::move(inner)) {
    inner_->OnClientConnected = [this] {
      if (OnClientConnected) OnClientConnected();
    };
    inner_->OnClientDataReceived = [this](std::span<const uint8_t> d, int ch) {
      // The bytes are copied because the span is only lent for the call, and before forwarding, so
      // a batch is kept even if no handler is set.
      clientReceived.emplace_back(d.begin(), d.end());
      if (OnClientDataReceived) OnClientDataReceived(d, ch);
    };
    inner_->OnClientError = [this](const std::string& r) {
      if (OnClientError) OnClientError(r);
    };
    inner_->OnClientDisconnected = [this] {
      if (OnClientDisconnected) OnClientDisconnected();
    };
  }
  // Each element is a whole batch, which may hold several messages; the channel is not kept.
  std::vector<std::vector<uint8_t>> clientReceived;

  void ClientConnect(const std::string& a, uint16_t p) override { inner_->ClientConnect(a, p); }
  bool ClientConnected() const override { return inner_->ClientConnected(); }
  void ClientSend(std::span<const uint8_t> d, int ch) override {
    // Recorded before the inner transport sees it, so this lists what the client tried to send,
    // whether or not it was delivered.
    clientSent.emplace_back(d.begin(), d.end());
    inner_->ClientSend(d, ch);
  }
  std::vector<std::vector<uint8_t>> clientSent;
  void ClientDisconnect() override { inner_->ClientDisconnect(); }
  bool ServerStart(uint16_t p) override { return inner_->ServerStart(p); }
  bool ServerActive() const override { return inner_->ServerActive(); }
  uint16_t ServerPort() const override { return inner_->ServerPort(); }
  void ServerSend(platform::ConnectionId id, std::span<const uint8_t> d, int ch) override {
    inner_->ServerSend(id, d, ch);
  }
  void ServerDisconnect(platform::ConnectionId id) override { inner_->ServerDisconnect(id); }
  std::string ServerGetClientAddress(platform::ConnectionId id) const override {
    return inner_->ServerGetClientAddress(id);
  }
  void ServerStop() override { inner_->ServerStop(); }
  std::size_t GetMaxPacketSize(int ch) const override { return inner_->GetMaxPacketSize(ch); }
  void ClientEarlyUpdate() override { inner_->ClientEarlyUpdate(); }
  void ServerEarlyUpdate() override { inner_->ServerEarlyUpdate(); }
  void ClientLateUpdate() override { inner_->ClientLateUpdate(); }
  void ServerLateUpdate() override { inner_->ServerLateUpdate(); }
  void Shutdown() override { inner_->Shutdown(); }

  // The payloads of the calls with that signature among what the client received, in order.
  std::vector<std::vector<uint8_t>> CallPayloads(std::string_view signature) const {
    return Payloads<platform::RpcMessage>(clientReceived, signature);
  }
  // The same for the commands the client sent.
  std::vector<std::vector<uint8_t>> CommandPayloads(std::string_view signature) const {
    return Payloads<platform::CommandMessage>(clientSent, signature);
  }

 private:
  // Splits each batch into messages, keeps those of type Message, and compares their function
  // hash. The object a call was addressed to is not looked at, so calls with the same signature on
  // different objects all appear in the result.
  template <class Message>
  static std::vector<std::vector<uint8_t>> Payloads(const std::vector<std::vector<uint8_t>>& batches,
                                                    std::string_view signature) {
    std::vector<std::vector<uint8_t>> out;
    const uint16_t id = platform::NetworkMessages::Id<Message>();
    // Calls carry just the low 16 bits of the hash: 0xAABBCCDD is compared as 0xCCDD. Two
    // signatures that agree in those bits cannot be told apart here.
    const uint16_t hash = platform::LowBits16(platform::Fnv1a32(signature));
    for (const auto& batch : batches)
      platform::ForEachBatchedMessage(batch, [&](double, std::span<const uint8_t> m) {
        // The type id is the first two bytes, low byte first: 0x34 0x12 reads as 0x1234. The size
        // test comes first so that a shorter message is not read past its end; a skipped message
        // returns true so the walk goes on to the next.
        if (m.size() < 2 || (m[0] | (m[1] << 8)) != id) return true;
        platform::NetworkReader reader(m.subspan(2));
        const auto call = reader.Read<Message>();
        if (call.functionHash == hash) out.emplace_back(call.payload.begin(), call.payload.end());
        return true;
      });
    return out;
  }

  std::shared_ptr<platform::Transport> inner_;
};

// ---- a server and one client over the loopback transport

inline platform::SpawnTemplate PlainPlayer() {
  // The asset id is derived from the name, so the server's and the client's managers get the same
  // id and agree on which template a spawned player uses.
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), [] {
            platform::GameObject* go = platform::GameObject::Create("Player");
            go->AddComponent<platform::NetworkIdentity>();
            return go;
          }};
}

class LogicWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  LogicWorld() : network_(std::make_shared<platform::LoopbackNetwork>()) {
    // From here the server's engine is current, so the objects and fakes made in the block below
    // belong to it.
    server = std::make_unique<ScratchContext>("server");
    {
      // The store is in place before the hub is made, so the hub does not start on another one.
      UseFileStore(server->DataFolder());
      hub = MakeHub(&clock);
      world = std::make_unique<FakeWorld>();
      session = std::make_unique<FakeSession>();
      events = std::make_unique<FakeEvents>();
      serverManager = MakeManager();
    }
    // The client's scope now lies on top of the server's and stays open after the constructor.
    // Test code outside In therefore runs in the client's context, and server calls must go
    // through In(*server, ...).
    client = std::make_unique<ScratchContext>("client");
    {
      clientManager = MakeManager();
      // The tap wraps the transport MakeManager chose and must replace it before StartClient, or
      // the client's first batches would go unrecorded.
      tap = std::make_shared<TapTransport>(clientManager->transport);
      clientManager->transport = tap;
      platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
      notices = std::make_unique<FakeNoticeUi>();
    }
  }
  // Each fake is released in the context it was bound in, before its engine goes. The client is
  // destroyed before the server, the reverse of construction, so that the two open scopes close in
  // order.
  ~LogicWorld() {
    In(*client, [&] { notices.reset(); });
    client.reset();
    In(*server, [&] {
      events.reset();
      session.reset();
      world.reset();
    });
    server.reset();
  }

  template <class F>
  static auto In(ScratchContext& context, F f) -> decltype(f()) {
    // The scope closes when `f` returns or throws, and the engine that was current before is
    // current again.
    platform::EngineScope scope(context.engine);
    return f();
  }

  // The server listening with its game-logic object spawned (no client yet).
  void StartServer() {
    // ASSERT_TRUE returns from the lambda and not from the test: after a failure the calls below
    // it are skipped, serverLogic stays null, and the test itself goes on.
    In(*server, [&] {
      ASSERT_TRUE(serverManager->StartServer());
      platform::GameObject* go = GameLogicBehavior::Template().create();
      ASSERT_TRUE(platform::NetworkServer::Spawn(go));
      serverLogic = go->GetComponent<GameLogicBehavior>();
    });
  }
  // The client joined and holds its copy of the game-logic object.
  bool ConnectClient() {
    // The managers are configured with port 0, so the real port is known only after the server has
    // started; StartServer must come first.
    const uint16_t port = In(*server, [] { return platform::NetworkServer::port(); });
    In(*client, [&] {
      clientManager->port = port;
      clientManager->StartClient();
    });
    // Stops at the first frame where the copy exists, and gives up after 600 frames, which is 10
    // seconds of engine time at 1/60 each.
    for (int i = 0; i < 600 && !ClientLogic(); ++i) Tick();
    if (!ClientLogic()) return false;
    // The last connection in the list is taken as the client just joined; -1 means there is none.
    const int id = In(*server, [] {
      const auto connections = platform::NetworkServer::Connections();
      return connections.empty() ? -1 : connections.back()->connectionId();
    });
    // Added after the join, so during the handshake the session still reports this connection as
    // unauthenticated.
    session->accounts[id] = "alice";
    return true;
  }
  // Searches anew at each call and gives null while there is no copy. It must run in the client's
  // context, as the server's engine holds its own object of this type.
  GameLogicBehavior* ClientLogic() {
    return In(*client, [] { return platform::FindObjectOfType<GameLogicBehavior>(); });
  }
  // The server runs first in each frame, so what the client sends in its part of a frame is
  // handled in the server's next frame at the earliest. The client is tested because a test may
  // already have destroyed it.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      server->engine.Tick(kDt);
      if (client) client->engine.Tick(kDt);
    }
  }
  // Only the server: the tick's cadences count the server's frames.
  void TickServer(int frames = 1, float dt = kDt) {
    // The client's engine time stands still meanwhile. TickServer(60) passes one second in 60
    // frames, while TickServer(3, 1.0f) passes three seconds in 3.
    for (int i = 0; i < frames; ++i) server->engine.Tick(dt);
  }

  // The hub reads this through a pointer, so assigning it moves the hub's time; ticking the
  // engines does not. Declared before the contexts, so it outlives them.
  DateTime clock = Noon();
  std::unique_ptr<ScratchContext> server, client;
  // Not owned: the hub lives in the server's engine and the pointer is valid until `server` is
  // destroyed. The manager and logic pointers below depend on their engines in the same way.
  BattleManager* hub = nullptr;
  std::unique_ptr<FakeWorld> world;
  std::unique_ptr<FakeSession> session;
  std::unique_ptr<FakeEvents> events;
  std::unique_ptr<FakeNoticeUi> notices;
  platform::NetworkManager* serverManager = nullptr;
  platform::NetworkManager* clientManager = nullptr;
  // Null until StartServer has succeeded.
  GameLogicBehavior* serverLogic = nullptr;
  std::shared_ptr<TapTransport> tap;

 private:
  platform::NetworkManager* MakeManager() {
    auto* manager = platform::GameObject::Create("NetworkManager")->AddComponent<platform::NetworkManager>();
    // Each manager gets its own transport, but both are built on the same network object; that is
    // what lets the client find the server.
    manager->transport = std::make_shared<platform::LoopbackTransport>(network_);
    manager->networkAddress = "127.0.0.1";
    manager->port = 0;
    manager->playerPrefab = PlainPlayer();
    // Both sides register the same templates, since the client has to build its own copy of
    // whatever the server spawns.
    manager->spawnPrefabs = {GameLogicBehavior::Template(), MapBehavior::Template()};
    return manager;
  }
  std::shared_ptr<platform::LoopbackNetwork> network_;
};

}  // namespace server_test
