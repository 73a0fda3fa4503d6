// The chat's hot paths on the server and the client, each beside a plain form of the same work
// measured in the same run:
// - the banned-word filter masking a 200-character line against 1,000 and 5,000 words, beside a
//   scan that tries every word at every position with the same whole-word rule (ASCII here);
// - send slots taken by 8 threads for 100,000 accounts whose sends spread over 4,000 seconds (so
//   about 3,000 stay within the pruning age and every grant past the threshold prunes), beside one
//   table under one lock that scans itself whole at each such grant;
// - cleaning an adversarial 800-unit "<<<...>>>" text, beside removing the tag pattern with the
//   regular expression again and again until nothing changes;
// - writing a 100-line history with the wire codec, beside a writer made by hand for the record.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/utils/Regex.h"
#include "data/records/ChatRecords.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/replication/WireCodec.h"
#include "social/chat/BadWordFilter.h"
#include "social/chat/ChatAuthorityRules.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// ---- the banned-word filter

std::vector<std::string> Words(int count) {
  std::vector<std::string> words;
  words.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string w = "q";
    for (int n = i + 1; n > 0; n /= 26) w += static_cast<char>('a' + n % 26);
    words.push_back(w);
  }
  return words;
}

// 200 characters of ordinary words with one banned word (the list's last) near the end.
std::string Line(const std::vector<std::string>& words) {
  std::string line;
  const char* filler[] = {"hello", "there", "friends", "meet", "me", "at", "the", "castle", "gate"};
  for (int i = 0; line.size() < 180; ++i) line += std::string(filler[i % 9]) + " ";
  line += words.back() + " now";
  while (line.size() < 200) line += ".";
  return line;
}

bool IsWord(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// Every word tried at every position, in list order, ignoring ASCII case, as a whole word.
std::string PlainFilter(const std::vector<std::string>& words, const std::string& line) {
  std::string lower = line;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  std::string out = line;
  std::size_t i = 0;
  while (i < lower.size()) {
    bool matched = false;
    if (i == 0 || !IsWord(lower[i - 1]))
      for (const std::string& w : words)
        if (lower.compare(i, w.size(), w) == 0 && (i + w.size() == lower.size() || !IsWord(lower[i + w.size()]))) {
          out.replace(i, w.size(), w.size(), '*');
          i += w.size();
          matched = true;
          break;
        }
    if (!matched) ++i;
  }
  return out;
}

void BM_FilterLine(benchmark::State& state) {
  BadWordFilter filter;
  filter.bannedWords = Words(static_cast<int>(state.range(0)));
  filter.BuildRegexCache();
  const std::string line = Line(filter.bannedWords);
  for (auto _ : state) benchmark::DoNotOptimize(filter.FilterBadWords(line));
}
BENCHMARK(BM_FilterLine)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FilterLinePlain(benchmark::State& state) {
  const std::vector<std::string> words = Words(static_cast<int>(state.range(0)));
  const std::string line = Line(words);
  for (auto _ : state) benchmark::DoNotOptimize(PlainFilter(words, line));
}
BENCHMARK(BM_FilterLinePlain)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// ---- send slots

constexpr int kAccounts = 100'000;
constexpr int kThreads = 8;
constexpr double kSecondsPerAccount = 0.04;

// One table under one lock; past the threshold each grant scans the whole table for stale entries.
class PlainSlots {
 public:
  bool TryAcquire(const std::string& key, double now) {
    std::lock_guard lock(gate_);
    auto it = last_.find(key);
    if (it != last_.end() && now >= it->second && now - it->second < 1.0) return false;
    if (last_.size() >= static_cast<std::size_t>(ChatAuthorityRules::PruneThreshold)) {
      std::vector<std::string> stale;
      for (const auto& [k, t] : last_)
        if (t > now || now - t > ChatAuthorityRules::PruneAgeSeconds) stale.push_back(k);
      for (const auto& k : stale) last_.erase(k);
    }
    last_[key] = now;
    return true;
  }

 private:
  std::mutex gate_;
  std::unordered_map<std::string, double> last_;
};

// The threads take the accounts in one shared order, so the clock they read only steps back by the
// few sends in flight (threads that each walked their own share would drift apart, and every
// prune would then drop whatever a faster thread had stored, keeping the table small).
template <class Acquire>
void RunAccounts(const std::vector<std::string>& names, Acquire acquire) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = next++; i < kAccounts; i = next++)
        acquire(names[static_cast<std::size_t>(i)], i * kSecondsPerAccount);
    });
  for (auto& thread : threads) thread.join();
}

std::vector<std::string> AccountNames() {
  std::vector<std::string> names;
  names.reserve(kAccounts);
  for (int i = 0; i < kAccounts; ++i) names.push_back("player" + std::to_string(i) + "_s1");
  return names;
}

void BM_SendSlots(benchmark::State& state) {
  const auto names = AccountNames();
  for (auto _ : state) {
    ChatAuthorityRules::SendSlots slots;
    RunAccounts(names, [&](const std::string& name, double now) { slots.TryAcquire(name, now, false); });
    benchmark::DoNotOptimize(slots.Count());
  }
  state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_SendSlots)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SendSlotsPlain(benchmark::State& state) {
  const auto names = AccountNames();
  for (auto _ : state) {
    PlainSlots slots;
    RunAccounts(names, [&](const std::string& name, double now) { slots.TryAcquire(name, now); });
  }
  state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_SendSlotsPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// ---- cleaning

std::string Adversarial() { return std::string(400, '<') + std::string(400, '>'); }

void BM_Sanitize(benchmark::State& state) {
  const std::string text = Adversarial() + "x";
  for (auto _ : state) {
    platform::Str clean;
    benchmark::DoNotOptimize(ChatAuthorityRules::TrySanitize(text, clean));
  }
}
BENCHMARK(BM_Sanitize)->Unit(benchmark::kMicrosecond);

void BM_SanitizeRepeatedPattern(benchmark::State& state) {
  const KDR::Regex tag("<[^<>]*>");
  const std::string text = Adversarial();
  for (auto _ : state) {
    std::string s = text;
    for (std::string next; (next = tag.Replace(s, "")) != s;) s = std::move(next);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SanitizeRepeatedPattern)->Unit(benchmark::kMicrosecond);

// ---- a history on the wire

platform::List<std::shared_ptr<BM::ChatData>> History() {
  platform::List<std::shared_ptr<BM::ChatData>> lines;
  for (int i = 0; i < 100; ++i) {
    auto line = std::make_shared<BM::ChatData>();
    line->ChatId = BM::ChatID::Player;
    line->SenderCharacterName = "Sender" + std::to_string(i % 7);
    line->PlayerChat = "a line of the clan's chat, number " + std::to_string(i) + ", of a usual length";
    line->TimeSend = "2024-03-05T12:00:00.000Z";
    lines.push_back(line);
  }
  return lines;
}

void PutText(std::vector<uint8_t>& out, const platform::Str& s) {
  const uint16_t length = s.IsNull() ? 0 : static_cast<uint16_t>(s.size() + 1);
  out.push_back(static_cast<uint8_t>(length));
  out.push_back(static_cast<uint8_t>(length >> 8));
  out.insert(out.end(), s.begin(), s.end());
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  out.insert(out.end(), b, b + 4);
}

void BM_EncodeHistory(benchmark::State& state) {
  const auto lines = History();
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(lines);
    benchmark::DoNotOptimize(writer.ToSpan().data());
  }
}
BENCHMARK(BM_EncodeHistory)->Unit(benchmark::kMicrosecond);

void BM_EncodeHistoryByHand(benchmark::State& state) {
  const auto lines = History();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    out.clear();
    PutI32(out, static_cast<int32_t>(lines.size()));
    for (const auto& line : lines) {
      out.push_back(1);
      PutI32(out, static_cast<int32_t>(line->ChatId));
      PutI32(out, line->IndexDataHolder);
      PutI32(out, line->DialogId);
      out.push_back(0);  // no item
      PutText(out, line->SenderCharacterName);
      PutText(out, line->TargetCharacterName);
      PutText(out, line->PlayerChat);
      PutText(out, line->TimeSend);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_EncodeHistoryByHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
