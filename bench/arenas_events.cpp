// The event scheduler over a season of 200 records with 1 to 7 windows each: one state check pass
// on the records' schedules read once, beside the same pass reading every day text and window
// clock again; the client list's order on the schedules, beside a sort that reads the day texts at
// every comparison, with the bytes one list request sends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkWriter.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
namespace Calendar = EventTimeExtension;
using platform::DateTime;

constexpr int kRecords = 200;

class BenchHub : public BM::NullDataHub {
 public:
  DateTime local = DateTime(2024, 3, 12, 10, 30, 0, 0, platform::DateTimeKind::Utc).ToLocalTime();
  std::shared_ptr<BM::ServerConfig> config = std::make_shared<BM::ServerConfig>();
  DateTime LocalNow() const override { return local; }
  DateTime ServerNow() const override { return local; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
};

// A server season: rows of events that never start a world action, with windows spread over the day.
class Season {
 public:
  Season() {
    platform::Debug::SetConsoleOutput(false);
    hub.config->serverIndex = "s1";
    hub.config->startSeasonDate = "2024-03-01T00:00:00.000Z";
    BM::DataHolder& data = BM::DataHolder::Instance();
    data.AddData<BM::ServerInfo>()->ServerId = "s1";
    for (int i = 0; i < kRecords; ++i) {
      auto row = data.AddData<BM::GameEvent>();
      row->gameEventId = i % 2 ? BM::GameEventId::MidSeasonReward : BM::GameEventId::NewArena;
      row->dayStart = i % 20;
      row->dayEnd = 20 + i % 10;
      row->endTimeType = BM::GameEventEndTimeType::DayEnd;
      row->haveTime = true;
      row->serverInfoIds = platform::List<int32_t>{};
      row->serverInfoIds.push_back(0);
      row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
      for (int w = 0; w <= i % 7; ++w) {
        auto time = std::make_shared<BM::GameEventTime>();
        const int hour = (i + w * 3) % 23;
        time->timeStart = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00.000Z";
        time->timeEnd = (hour + 1 < 10 ? "0" : "") + std::to_string(hour + 1) + ":00:00.000Z";
        time->dayOfWeek = w % 3 ? -1 : w % 7;
        row->gameEventTimes.push_back(time);
      }
    }
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->CreateEventData();
  }

  platform::Engine engine{platform::EngineOptions{"bench", true}};
  platform::EngineScope scope{engine};
  BenchHub hub;
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  EventManager* events = nullptr;
};

void BM_CheckPassOnSchedulesReadOnce(benchmark::State& state) {
  Season season;
  for (auto _ : state) season.events->CheckEventState();
  state.counters["records"] = kRecords;
}
BENCHMARK(BM_CheckPassOnSchedulesReadOnce);

// Baseline: the same decisions with each record's texts read again on every pass.
void BM_CheckPassReparsingBaseline(benchmark::State& state) {
  Season season;
  for (auto _ : state) {
    const DateTime now = EventClock::EventNow();
    int playable = 0;
    for (const auto& record : season.events->gameEvents()) {
      const EventSchedule schedule = Calendar::Compile(*record, "+07:00", nullptr);
      playable += Calendar::IsPlayable(schedule, now) ? 1 : Calendar::IsComplete(schedule, now) ? 2 : 0;
    }
    benchmark::DoNotOptimize(playable);
  }
  state.counters["records"] = kRecords;
}
BENCHMARK(BM_CheckPassReparsingBaseline);

void BM_ClientListOrder(benchmark::State& state) {
  Season season;
  platform::NetworkWriter writer;
  for (auto _ : state) {
    auto list = season.events->GetGameEventDatasForClient();
    benchmark::DoNotOptimize(list);
  }
  writer.Write(season.events->GetGameEventDatasForClient());
  state.counters["bytes/request"] = static_cast<double>(writer.Position());
}
BENCHMARK(BM_ClientListOrder);

// Baseline: priority and key worked out from the day texts at every comparison.
void BM_ClientListOrderReparsingBaseline(benchmark::State& state) {
  Season season;
  const auto key = [](const GameEventData& record, DateTime now) {
    const EventSchedule schedule = Calendar::Compile(record, "+07:00", nullptr);
    const DateTime start = schedule.startDay, end = schedule.effectiveEnd;
    if (record.state != BM::GameEventState::Completed && start <= now && now <= end)
      return std::make_pair(0, -start.ticks);
    if (now < start) return std::make_pair(1, start.ticks);
    return std::make_pair(2, -end.ticks);
  };
  for (auto _ : state) {
    const DateTime now = EventClock::EventNow();
    auto list = season.events->gameEvents();
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a, now) < key(*b, now); });
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_ClientListOrderReparsingBaseline);

}  // namespace

BENCHMARK_MAIN();
