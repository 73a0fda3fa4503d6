/*
 * Runs a map or travel window against in-memory services and keeps what the window asked for as
 * short texts that a test can compare. MapWindowTest owns the fakes and binds four of them as
 * services; the player is reached through the session. A test first sets the public fields that
 * steer the answers, then opens the window and reads the logs. Answers that would come later do
 * not come by themselves: the test triggers them with Reply or ConfirmLast.
 */
#pragma once
// Fakes for the map and travel windows: a local player that records its trips and transfer
// requests, a session with VIP bonuses and auto-moves, notices that keep their OK actions, a data
// hub with zone items and a local server list, an event manager with one area clash, and a helper
// that takes a window through its initialisation and opens it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HUDWindowTestSupport.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterData.h"
#include "data/records/Item.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/QuestData.h"
#include "data/records/SeasonRecords.h"
#include "data/testing/NullNoticeManager.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "ui/BaseView.h"

namespace maptest {

namespace BM = KDR::DataModels::BaseModels;
using Snapshot = BM::TransferServerListSnapshot;

// Requests are not carried out but reduced to one line each in the requests list. A trip leaves a
// word, the token and, where there is one, the place: RequestTeleportToUndeadLand(5, 2) gives
// "undead 5 2".
class MapPlayer : public hudtest::RecordingPlayer {
 public:
  bool dataInitialized = true, connected = true;
  platform::Vector2 at;
  std::vector<BM::CurrencyData> cost;
  std::vector<std::pair<std::string, bool>> costAsked;
  std::map<int, TransferServerListHandler> listeners;
  int nextListener = 0;
  std::map<ItemContainer, std::vector<std::shared_ptr<BM::Equipment>>> containers;

  std::vector<std::shared_ptr<BM::Equipment>> GetContainerItems(ItemContainer container) const override {
    auto it = containers.find(container);
    return it == containers.end() ? std::vector<std::shared_ptr<BM::Equipment>>{} : it->second;
  }

  bool isDataInitialized() const override { return dataInitialized; }
  bool HasCharacterMap() const override { return true; }
  platform::Vector2 position() const override { return at; }

  void RequestTeleportToCenterLand(int32_t t) override { Log("center", t); }
  void RequestTeleportToUndeadLand(int32_t t, int32_t p) override { Log("undead", t, p); }
  void RequestTeleportToWarLand(int32_t t, int32_t p) override { Log("war", t, p); }
  void RequestTeleportToSurvivalLand(int32_t t, int32_t p) override { Log("survival", t, p); }
  // Return trips are logged under the land they leave, which keeps the four ways back to the
  // centre apart.
  void RequestBackToCenterLand(int32_t t) override { Log("undead-return", t); }
  void RequestWarLandToCenterLand(int32_t t) override { Log("war-return", t); }
  void RequestSurvivalLandToCenterLand(int32_t t) override { Log("survival-return", t); }
  void RequestTeleportShipLand(int32_t t, int32_t p) override { Log("ship", t, p); }
  void RequestShipLandToCenterLand(int32_t t) override { Log("ship-return", t); }
  void RequestMoveServer(const std::string& target, bool ticket) override {
    requests.push_back("move " + target + (ticket ? " ticket" : ""));
  }
  // The request is logged even when connected is false, so a test can make the call fail and still
  // see that it was tried.
  bool RequestTransferServerList(int32_t id) override {
    requests.push_back("list " + std::to_string(id));
    return connected;
  }
  void RequestGetAreaClashMapData(const std::string& key) override { requests.push_back("clash " + key); }
  int SubscribeTransferServerList(TransferServerListHandler handler) override {
    // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
    listeners[++nextListener] = std::move(handler);
    return nextListener;
  }
  void UnsubscribeTransferServerList(int id) override { listeners.erase(id); }
  std::vector<BM::CurrencyData> GetCostTransferServer(const BM::ServerInfo& server, bool useTicket) const override {
    // The question has to be noted inside a const method. The cast is valid as long as the player
    // object itself is not const, which holds for hero.
    const_cast<MapPlayer*>(this)->costAsked.emplace_back(server.ServerId.str(), useTicket);
    return cost;
  }

  // The player object's reply event.
  void Reply(int32_t requestId, std::shared_ptr<Snapshot> snapshot) {
    // Handlers may subscribe or unsubscribe while they run, and walking a copy keeps the iteration
    // valid. A listener removed during the reply is still called in that round.
    const auto copy = listeners;
    for (const auto& [id, handler] : copy) handler(requestId, snapshot);
  }

 private:
  void Log(const std::string& what, int32_t token, std::optional<int32_t> place = std::nullopt) {
    requests.push_back(what + " " + std::to_string(token) + (place ? " " + std::to_string(*place) : ""));
  }
};

class MapSession : public hudtest::FakeSession {
 public:
  std::map<BM::VipBonusType, float> vip;
  std::vector<std::string> autoMoves;
  std::shared_ptr<BM::CharacterData> character = std::make_shared<BM::CharacterData>();
  std::string last;

  float GetVipStatValue(BM::VipBonusType type) const override {
    auto it = vip.find(type);
    return it == vip.end() ? 0 : it->second;
  }
  std::string GetClientToken() const override { return "client-token"; }
  void AutoMove(int32_t x, int32_t y, const std::string& clientToken) override {
    autoMoves.push_back(std::to_string(x) + "," + std::to_string(y) + " " + clientToken);
  }
  std::shared_ptr<const BM::CharacterData> myCharacterData() const override { return character; }
  std::string lastServer() const override { return last; }
};

// Notices with their OK actions, so a test can confirm.
class MapNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  std::vector<std::function<void()>> onOk;
  // Both lists grow by one entry per notice, so equal indexes belong together. An empty ok is
  // stored too, which is why ConfirmLast tests for it.
  void Notify(const std::string& message, std::function<void()> ok, std::function<void()>) override {
    shown.push_back(message);
    onOk.push_back(std::move(ok));
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
  void ConfirmLast() {
    if (!onOk.empty() && onOk.back()) onOk.back()();
  }
};

class MapHub : public hudtest::FakeHub {
 public:
  // A result of -1 means no item at that position, so by default no zone gets a marker.
  // Ingredients and event items share this function.
  std::function<int32_t(float, float)> ingredient = [](float, float) { return -1; };
  bool tournament = false;
  std::shared_ptr<Snapshot> localList;
  std::vector<std::string> localAsked;
  bool valid = true;

  int32_t GetIngredientId(float x, float y, const RuntimeLandData&) const override { return ingredient(x, y); }
  int32_t GetEventItemId(float x, float y, const RuntimeLandData&) const override { return ingredient(x, y); }
  bool IsTournament() const override { return tournament; }
  platform::DateTime ServerNow() const override { return now; }
  std::shared_ptr<Snapshot> BuildLocalTransferServerList(std::string_view current, std::string_view last,
                                                         bool dev) override {
    // The arguments become one line, such as S1|S2|dev. The same prepared list is handed out at
    // each call and is null until a test sets it.
    localAsked.push_back(std::string(current) + "|" + std::string(last) + (dev ? "|dev" : ""));
    return localList;
  }
  // With valid off every list is refused; with it on, the list must still exist and come from the
  // current server.
  bool IsValidTransferServerList(const Snapshot* snapshot, std::string_view current) const override {
    return valid && snapshot && snapshot->sourceServerId.str() == current;
  }
};

class FakeEvents : public NullEventManager {
 public:
  std::vector<std::shared_ptr<GameEventData>> events;
  std::map<std::string, std::vector<BM::AreaClashMapData>> clash;
  int cleared = 0;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events; }
  // A missing key gives nullopt, while a key with no buildings gives an empty list.
  std::optional<std::vector<BM::AreaClashMapData>> GetAreaClashMapData(std::string_view key) const override {
    auto it = clash.find(std::string(key));
    if (it == clash.end()) return std::nullopt;
    return it->second;
  }
  void ClearAreaClashMapData() override {
    ++cleared;
    clash.clear();
  }
  // The date plays no part: an event is inactive just when its startDay is the text "later".
  bool IsInActiveDay(const GameEventData& e, platform::DateTime) const override { return e.startDay.str() != "later"; }
};

// Only the source server's type can be chosen; the destinations are Normal. The id S2 gets the
// display name "Server S2".
inline std::shared_ptr<Snapshot> List(const std::string& source, std::vector<std::string> ids,
                                      BM::ServerType sourceType = BM::ServerType::Normal) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->sourceServerId = platform::Str(source);
  snapshot->sourceServerType = sourceType;
  snapshot->destinations = platform::List<BM::TransferServerOption>();
  for (const auto& id : ids) {
    BM::TransferServerOption option;
    option.serverId = platform::Str(id);
    option.displayName = platform::Str("Server " + id);
    option.serverType = BM::ServerType::Normal;
    snapshot->destinations.push_back(option);
  }
  return snapshot;
}

class MapWindowTest : public hudtest::HUDWindowTest {
 protected:
  // Members are built before this body runs, so the services are already bound here and in the
  // constructors of derived fixtures, which create their panels there.
  MapWindowTest() {
    mapSession.player = &hero;
    mapSession.token = 77;
    mapSession.region = "S1";
    hero.name = "hero";
  }

  // Initialised (as the UI manager does at start-up) and open.
  template <class View>
  View* Open(View* view) {
    // Initialisation is a coroutine, so frames are run until it ends, at most ten so that one that
    // does not finish cannot hang the test. Close comes before Load so that opening starts from a
    // closed view.
    const platform::RoutineHandle init = view->StartCoroutine(view->InitializeInternal(nullptr));
    for (int frame = 0; frame < 10 && init.IsRunning(); ++frame) Frame();
    view->Close();
    view->Load();
    return view;
  }
  template <class View>
  View* MakeView(const char* name) {
    // The view comes back uninitialised, which leaves room to fill its fields before Open.
    return platform::GameObject::Create(name)->template AddComponent<View>();
  }

  MapPlayer hero;
  MapSession mapSession;
  MapNotices mapNotices;
  MapHub mapHub;
  FakeEvents events;
  // The bindings are declared after the fakes they point to. Members are destroyed in reverse
  // order, so a binding goes before its service does.
  platform::ServiceBinding<ISession> mapSessionBinding{&mapSession};
  platform::ServiceBinding<INoticeManager> mapNoticeBinding{&mapNotices};
  platform::ServiceBinding<BM::IDataHub> mapHubBinding{&mapHub};
  platform::ServiceBinding<IEventManager> eventBinding{&events};
};

}  // namespace maptest
