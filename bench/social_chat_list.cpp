// A burst of chat lines in one frame through the chat list controller (measuring each line once,
// pruning a batch from the front of its line store, one view update on the next frame), beside a
// plain form of the same work: every line measured anew on every view update and the oldest lines
// removed from the front of a vector one at a time.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/records/ChatRecords.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"
#include "platform/widgets/TextMetrics.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatMeasureSize.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/SocialListView.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
constexpr int kMaxHistory = 100;

std::vector<std::shared_ptr<BM::ChatData>> Burst(int count) {
  std::vector<std::shared_ptr<BM::ChatData>> lines;
  for (int i = 0; i < count; ++i) {
    auto line = std::make_shared<BM::ChatData>();
    line->ChatId = BM::ChatID::Global;
    line->SenderCharacterName = "speaker" + std::to_string(i % 7);
    line->PlayerChat = "line " + std::to_string(i) + " of a burst, long enough to wrap once in the bubble";
    lines.push_back(line);
  }
  return lines;
}

struct ChatListBench {
  platform::Engine engine{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope{engine};
  platform::GeneratorTextMeasurer measurer;
  platform::ServiceBinding<platform::ITextMeasurer> binding{&measurer};
  MemberChatController* controller = nullptr;

  ChatListBench() {
    platform::Debug::SetConsoleOutput(false);
    auto* root = platform::GameObject::Create("Chat");
    auto* list = root->AddComponent<SocialListView>();
    list->viewportHeight = 600;
    controller = root->AddComponent<MemberChatController>();
    controller->scroller = list;
    auto* row = platform::GameObject::Create("Row", root);
    auto* link = row->AddComponent<ChatLink>();
    link->message = platform::GameObject::Create("Message", row)->AddComponent<platform::Text>();
    row->SetActive(false);
    controller->chatTemplate = link;
    controller->Init();
  }
};

void BM_ChatBurstController(benchmark::State& state) {
  ChatListBench bench;
  for (auto _ : state) {
    // New line objects each burst (in both forms), as the wire delivers them.
    const auto lines = Burst(static_cast<int>(state.range(0)));
    for (const auto& line : lines) bench.controller->AppendChat(line, kMaxHistory);
    bench.engine.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(bench.controller->Count());
  }
}
BENCHMARK(BM_ChatBurstController)->Arg(100)->Arg(1000);

// The plain form: a vector of lines, each arriving line measured with every line kept (as a view
// that re-measures its rows on every update), and the oldest removed from the front one by one.
void BM_ChatBurstPlain(benchmark::State& state) {
  ChatListBench bench;  // the same context and measurer
  const platform::Text* style = bench.controller->chatTemplate->message.get();
  std::vector<std::shared_ptr<BM::ChatData>> kept;
  for (auto _ : state) {
    const auto lines = Burst(static_cast<int>(state.range(0)));
    float height = 0;
    for (const auto& line : lines) {
      kept.push_back(line);
      while (static_cast<int>(kept.size()) > kMaxHistory + MemberChatController::ChatHistoryPruneBatchSize)
        while (static_cast<int>(kept.size()) > kMaxHistory) kept.erase(kept.begin());
      height = 0;
      for (const auto& k : kept)
        height += static_cast<float>(
            ChatMeasureSize::GetLineCount(style, platform::TextMetrics::StripTags(MemberChatController::ChatValue(*k)),
                                          bench.controller->maxLineWidth));
    }
    benchmark::DoNotOptimize(height);
  }
}
BENCHMARK(BM_ChatBurstPlain)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
