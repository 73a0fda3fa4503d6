// Writer and reader throughput for a representative record: 20 fields with texts, numbers, a date,
// a nullable value and a list of sub-records.
//
// BM_AgainstHandWritten writes and reads the record through the field list and through a codec
// written by hand for this one record, batch by batch in the same run; both lay out the same bytes
// and make the same checks (lengths, counts, strict UTF-8 both ways, the OLE date conversion). The
// hand-written one checks UTF-8 as a careful hand would: ASCII eight bytes at a time, the rest by
// the table of well-formed sequences. "ratio" is the field list's time over the hand-written one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/replication/WireCodec.h"

namespace {

using platform::List;
using platform::Str;

// Times the field-list codec on a sample record, alone and against a codec written by hand.
// MakeItem builds the record; the first three benchmarks write it, read it and write a list of
// such records through NetworkWriter and NetworkReader. WriteByHand and ReadByHand do the same
// work over HandWriter and HandReader, field by field in a fixed order. BM_AgainstHandWritten
// first proves that both codecs agree on the bytes and the record, and only then times them.
enum class Rarity : int32_t { Common = 0, Rare = 2, Legend = 5 };

struct Stat {
  int32_t statId = 0;
  float value = 0;
  Str label;
  GAME_RECORD(Stat, void, GAME_FIELD(statId), GAME_FIELD(value), GAME_FIELD(label))
};

struct ItemBase {
  Str id;
  int32_t itemId = 0;
  int32_t level = 0;
  Str madeBy;
  Rarity rareType = Rarity::Common;
  GAME_RECORD(ItemBase, void, GAME_FIELD(id), GAME_FIELD(itemId), GAME_FIELD(level), GAME_FIELD(madeBy),
              GAME_FIELD(rareType))
};

// A field added here also needs a line in WriteByHand and ReadByHand at the same place in the
// order, or BM_AgainstHandWritten stops with an error. The record's own fields go first on the
// wire and those of ItemBase last.
struct Item : ItemBase {
  int32_t equipmentType = 0;
  bool isLock = false;
  int32_t state = 0;
  float sortingOrder = 0;
  int64_t created = 0;
  Str owner;
  Str note;
  double price = 0;
  uint8_t slot = 0;
  int16_t durability = 0;
  // Takes one presence byte, followed by the four value bytes only when set.
  std::optional<int32_t> boundTo;
  platform::DateTime expires;
  platform::Vector2 position;
  bool isTradable = true;
  // Both the list and its entries can be null, and each case has its own mark on the wire: a
  // negative count for the list, a zero byte for an entry.
  List<std::shared_ptr<Stat>> stats;
  GAME_RECORD(Item, ItemBase, GAME_FIELD(equipmentType), GAME_FIELD(isLock), GAME_FIELD(state),
              GAME_FIELD(sortingOrder), GAME_FIELD(created), GAME_FIELD(owner), GAME_FIELD(note), GAME_FIELD(price),
              GAME_FIELD(slot), GAME_FIELD(durability), GAME_FIELD(boundTo), GAME_FIELD(expires), GAME_FIELD(position),
              GAME_FIELD(isTradable), GAME_FIELD(stats))
};

// The `stats` count sets the size of the record; the rest is fixed, so runs with the same argument
// encode the same bytes.
std::shared_ptr<Item> MakeItem(int stats) {
  auto item = std::make_shared<Item>();
  item->id = "6f1c2a9e-44b1-4c1e-9a57-2d1b7c0e9f10";
  item->itemId = 1042;
  item->level = 12;
  item->madeBy = "(Limited Edition)";
  item->rareType = Rarity::Rare;
  item->equipmentType = 3;
  item->state = 1;
  item->sortingOrder = 17.5f;
  item->created = 638400000000000000;
  item->owner = "player_one_s3";
  item->note = "Forged in the northern mines, with an edge that never dulls.";
  item->price = 1250.75;
  item->slot = 4;
  item->durability = 870;
  item->boundTo = 77;
  item->expires = platform::DateTime(2025, 6, 1, 12, 30, 0);
  item->position = {12.5f, -3.25f};
  item->stats = List<std::shared_ptr<Stat>>{};
  for (int i = 0; i < stats; ++i) {
    auto s = std::make_shared<Stat>();
    s->statId = i;
    s->value = 1.5f * static_cast<float>(i);
    s->label = "stat " + std::to_string(i);
    item->stats.push_back(s);
  }
  return item;
}

void BM_WriteItem(benchmark::State& state) {
  const auto item = MakeItem(static_cast<int>(state.range(0)));
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(item);
    benchmark::DoNotOptimize(writer.ToSpan().data());
  }
  // Reset runs before each write, so the final position is the size of one record, not of the
  // whole run.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
  state.counters["bytes"] = static_cast<double>(writer.Position());
}
BENCHMARK(BM_WriteItem)->Arg(0)->Arg(8)->Arg(64);

void BM_ReadItem(benchmark::State& state) {
  const auto item = MakeItem(static_cast<int>(state.range(0)));
  platform::NetworkWriter writer;
  writer.Write(item);
  for (auto _ : state) {
    // Reading uses up the reader, so each pass needs a fresh one; its span points into the writer,
    // which must stay alive and unchanged.
    platform::NetworkReader reader(writer.ToSpan());
    auto back = reader.Read<std::shared_ptr<Item>>();
    benchmark::DoNotOptimize(back.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
}
BENCHMARK(BM_ReadItem)->Arg(0)->Arg(8)->Arg(64);

void BM_WriteList(benchmark::State& state) {
  List<std::shared_ptr<Item>> items;
  // Each item carries 4 stats and is a separate object, so the writer follows 100 pointers rather
  // than one repeated.
  for (int i = 0; i < state.range(0); ++i) items.push_back(MakeItem(4));
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(items);
    benchmark::DoNotOptimize(writer.ToSpan().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
}
BENCHMARK(BM_WriteList)->Arg(100);

// ---- the same record by hand ----

bool HandValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // Skips eight ASCII bytes at once: the mask picks the top bit of each byte, whatever the byte
    // order. A word with any such bit falls through to the byte path, which advances by one
    // character before the word test is tried again.
    if (i + 8 <= n) {
      uint64_t word;
      // memcpy because p + i may not be aligned for a 64-bit load.
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Checks the bound before the byte, so a sequence cut off at the end of the text is refused
    // without reading past it.
    auto tail = [&](std::size_t at) { return at < n && (p[at] & 0xC0) == 0x80; };
    // Starts at C2 because C0 and C1 could only encode ASCII in two bytes.
    if (b >= 0xC2 && b <= 0xDF) {
      if (!tail(i + 1)) return false;
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      // The second byte has a narrower range after two leads: E0 80 80 would be an overlong form,
      // and ED A0 80 would be the surrogate U+D800.
      const uint8_t lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
      if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi || !tail(i + 2)) return false;
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      // F0 needs at least 90 next, giving U+10000 and no overlong form; F4 allows at most 8F,
      // ending at U+10FFFF.
      const uint8_t lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
      if (i + 1 >= n || p[i + 1] < lo || p[i + 1] > hi || !tail(i + 2) || !tail(i + 3)) return false;
      i += 4;
    } else {
      // Left over are stray continuation bytes, C0, C1 and F5 to FF, none of which can start a
      // character.
      return false;
    }
  }
  return true;
}

class HandWriter {
 public:
  // Keeps the buffer, so later records of the same size need no allocation.
  void Reset() { size_ = 0; }
  // The view lasts until the next write, which may overwrite the bytes or move the buffer.
  std::span<const uint8_t> Bytes() const { return {buffer_.data(), size_}; }

  // Copies the value's bytes in the machine's own order, so T must be trivially copyable and its
  // width is the width on the wire. Callers name the type or cast where the source type is not the
  // wire type, as with bools and the enum.
  template <class T>
  void Put(T v) {
    Room(sizeof v);
    std::memcpy(buffer_.data() + size_, &v, sizeof v);
    size_ += sizeof v;
  }
  // The prefix is the length plus one, which leaves 0 for null: an empty text writes 1 and "ab"
  // writes 3. The sum must fit 16 bits, so the length limit is tested before the cast. A refused
  // text throws before any of its own bytes are written.
  void PutText(const Str& s) {
    if (s.IsNull()) return Put<uint16_t>(0);
    if (s.size() > platform::wire::kMaxStringBytes || !HandValidUtf8(s)) throw platform::WireWriteError("text");
    Put(static_cast<uint16_t>(s.size() + 1));
    Room(s.size());
    std::memcpy(buffer_.data() + size_, s.data(), s.size());
    size_ += s.size();
  }

 private:
  void Room(std::size_t n) {
    // At least doubles, so many small writes cost few copies: from 1,500 bytes, a need of 1,501
    // gives 3,000 and a need of 5,000 gives 5,000.
    if (size_ + n > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, size_ + n));
  }
  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(1500);
  std::size_t size_ = 0;
};

class HandReader {
 public:
  explicit HandReader(std::span<const uint8_t> data) : data_(data) {}
  // Cannot wrap below zero, since at_ advances only after Need has passed.
  std::size_t Left() const { return data_.size() - at_; }

  template <class T>
  T Get() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, data_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  // Reverses PutText: prefix 0 is null, 1 an empty text, 3 two bytes.
  Str GetText() {
    const uint16_t prefix = Get<uint16_t>();
    if (prefix == 0) return Str::Null();
    const std::size_t n = prefix - 1u;
    Need(n);
    const std::string_view text(reinterpret_cast<const char*>(data_.data() + at_), n);
    if (!HandValidUtf8(text)) throw platform::WireReadError("text");
    at_ += n;
    return Str(text);
  }

 private:
  // Compares with what is left rather than adding n to the position, so a large n cannot overflow
  // the sum.
  void Need(std::size_t n) const {
    if (n > Left()) throw platform::WireReadError("end of data");
  }
  std::span<const uint8_t> data_;
  std::size_t at_ = 0;
};

// The order of these calls is the format: no tags or names are written, so a swapped pair would be
// read back into the wrong fields.
void WriteByHand(HandWriter& w, const std::shared_ptr<Item>& item) {
  w.Put<uint8_t>(item != nullptr);
  if (!item) return;
  const Item& i = *item;
  w.Put(i.equipmentType);
  w.Put<uint8_t>(i.isLock);
  w.Put(i.state);
  w.Put(i.sortingOrder);
  w.Put(i.created);
  w.PutText(i.owner);
  w.PutText(i.note);
  w.Put(i.price);
  w.Put(i.slot);
  w.Put(i.durability);
  w.Put<uint8_t>(i.boundTo.has_value());
  if (i.boundTo) w.Put(*i.boundTo);
  w.Put(i.expires.ToOADate());
  w.Put(i.position.x);
  w.Put(i.position.y);
  w.Put<uint8_t>(i.isTradable);
  if (i.stats.IsNull()) {
    w.Put<int32_t>(-1);
  } else {
    w.Put(static_cast<int32_t>(i.stats.size()));
    for (const auto& s : i.stats) {
      w.Put<uint8_t>(s != nullptr);
      // A null entry is its zero byte alone, yet still counts in the size written above.
      if (!s) continue;
      w.Put(s->statId);
      w.Put(s->value);
      w.PutText(s->label);
    }
  }
  w.PutText(i.id);
  w.Put(i.itemId);
  w.Put(i.level);
  w.PutText(i.madeBy);
  w.Put(static_cast<int32_t>(i.rareType));
}

// Mirrors WriteByHand call for call. Short or malformed data throws WireReadError from the reader,
// and the half-filled item is freed by its shared_ptr.
std::shared_ptr<Item> ReadByHand(HandReader& r) {
  if (r.Get<uint8_t>() == 0) return nullptr;
  auto item = std::make_shared<Item>();
  Item& i = *item;
  i.equipmentType = r.Get<int32_t>();
  i.isLock = r.Get<uint8_t>() != 0;
  i.state = r.Get<int32_t>();
  i.sortingOrder = r.Get<float>();
  i.created = r.Get<int64_t>();
  i.owner = r.GetText();
  i.note = r.GetText();
  i.price = r.Get<double>();
  i.slot = r.Get<uint8_t>();
  i.durability = r.Get<int16_t>();
  if (r.Get<uint8_t>() != 0) i.boundTo = r.Get<int32_t>();
  i.expires = platform::DateTime::FromOADate(r.Get<double>());
  i.position.x = r.Get<float>();
  i.position.y = r.Get<float>();
  i.isTradable = r.Get<uint8_t>() != 0;
  const int32_t count = r.Get<int32_t>();
  // Any negative count reads as a null list, not just the -1 that the writer uses.
  if (count < 0) {
    i.stats = nullptr;
  } else {
    // Each stat takes at least its presence byte.
    if (static_cast<std::size_t>(count) > r.Left()) throw platform::WireReadError("count");
    // Comes after the count check, so a count of two billion with 100 bytes left throws before
    // memory is reserved for it.
    i.stats.reserve(static_cast<std::size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
      if (r.Get<uint8_t>() == 0) {
        i.stats.push_back(nullptr);
        continue;
      }
      auto s = std::make_shared<Stat>();
      s->statId = r.Get<int32_t>();
      s->value = r.Get<float>();
      s->label = r.GetText();
      i.stats.push_back(std::move(s));
    }
  }
  i.id = r.GetText();
  i.itemId = r.Get<int32_t>();
  i.level = r.Get<int32_t>();
  i.madeBy = r.GetText();
  // The cast takes any number, so a value without a name in Rarity, such as 1, is kept as it is.
  i.rareType = static_cast<Rarity>(r.Get<int32_t>());
  return item;
}

using Clock = std::chrono::steady_clock;

void BM_AgainstHandWritten(benchmark::State& state) {
  const auto item = MakeItem(static_cast<int>(state.range(0)));
  platform::NetworkWriter writer;
  HandWriter hand;
  writer.Write(item);
  WriteByHand(hand, item);
  // The four-iterator form also compares lengths, so a codec that stops early does not pass as
  // equal.
  if (!std::equal(writer.ToSpan().begin(), writer.ToSpan().end(), hand.Bytes().begin(), hand.Bytes().end())) {
    state.SkipWithError("the hand-written codec lays out other bytes");
    return;
  }
  {
    // Reads the field list's bytes, not the hand-written ones, to check the hand reader against
    // the other codec's output.
    HandReader r(writer.ToSpan());
    if (!platform::RecordEquals(*ReadByHand(r), *item)) {
      state.SkipWithError("the hand-written reader reads another record");
      return;
    }
  }
  // Batches, so the clock's own cost stays small beside them.
  constexpr int kBatch = 256;
  // Sums of seconds over all batches; each batch holds 256 write and read pairs, with the same
  // steps in both loops.
  double fieldList = 0, byHand = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < kBatch; ++k) {
      writer.Reset();
      writer.Write(item);
      platform::NetworkReader reader(writer.ToSpan());
      auto back = reader.Read<std::shared_ptr<Item>>();
      benchmark::DoNotOptimize(back.get());
    }
    const auto t1 = Clock::now();
    for (int k = 0; k < kBatch; ++k) {
      hand.Reset();
      WriteByHand(hand, item);
      HandReader reader(hand.Bytes());
      auto back = ReadByHand(reader);
      benchmark::DoNotOptimize(back.get());
    }
    const auto t2 = Clock::now();
    fieldList += std::chrono::duration<double>(t1 - t0).count();
    byHand += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * kBatch;
  state.counters["bytes"] = static_cast<double>(writer.Position());
  // Nanoseconds for one write plus one read: 2.56 s over 10,000 batches of 256 is 1,000.
  state.counters["fields_ns"] = fieldList / n * 1e9;
  state.counters["hand_ns"] = byHand / n * 1e9;
  state.counters["ratio"] = fieldList / byHand;
}
BENCHMARK(BM_AgainstHandWritten)->Arg(0)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
