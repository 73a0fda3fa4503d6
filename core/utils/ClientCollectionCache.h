#pragma once
// A client's copy of a list of server records, kept newest first and handed out page by page:
// one page of a list, a whole list replaced, one record replaced or dropped by its id. Every
// operation returns a new list and leaves the one it was given as it was, so a caller keeps its
// list in a field and assigns the result back; a failed call (a missing selector) throws
// std::invalid_argument naming the argument before any list is built.
//
//   auctions = ClientCollectionCache::ReplaceOne(auctions, changed, idOf, isClosed, lastUpdateOf);
//   auto shown = ClientCollectionCache::GetPage(auctions, page, 20);
#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/records/DateTime.h"

namespace Corvane::Testing {

namespace ClientCollectionCache {

template <class T>
using OrderSelector = std::function<platform::DateTime(const T&)>;
template <class T>
using IdSelector = std::function<std::string(const T&)>;
template <class T>
using Predicate = std::function<bool(const T&)>;

// Records (page - 1) x pageSize on, at most pageSize of them, in list order; empty for no list, a
// page or size below 1, or a page past the end.
template <class T>
std::vector<T> GetPage(const std::vector<T>* items, int32_t page, int32_t pageSize) {
  std::vector<T> out;
  if (!items || page <= 0 || pageSize <= 0 || items->empty()) return out;
  const int64_t start = (static_cast<int64_t>(page) - 1) * static_cast<int64_t>(pageSize);
  const auto count = static_cast<int64_t>(items->size());
  if (start >= count) return out;
  const int64_t take = std::min<int64_t>(pageSize, count - start);
  out.reserve(static_cast<std::size_t>(take));
  out.insert(out.end(), items->begin() + start, items->begin() + start + take);
  return out;
}
template <class T>
std::vector<T> GetPage(const std::vector<T>& items, int32_t page, int32_t pageSize) {
  return GetPage(&items, page, pageSize);
}

// Every incoming record, newest first; records of one date keep their incoming order.
template <class T>
std::vector<T> ReplaceAll(const std::vector<T>* incoming, const OrderSelector<T>& orderSelector) {
  if (!orderSelector) throw std::invalid_argument("orderSelector");
  if (!incoming) return {};
  // The dates are read once each, not at every comparison.
  std::vector<std::pair<platform::DateTime, std::size_t>> keys;
  keys.reserve(incoming->size());
  for (std::size_t i = 0; i < incoming->size(); ++i) keys.emplace_back(orderSelector((*incoming)[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<T> out;
  out.reserve(incoming->size());
  for (const auto& [date, index] : keys) out.push_back((*incoming)[index]);
  return out;
}
template <class T>
std::vector<T> ReplaceAll(const std::vector<T>& incoming, const OrderSelector<T>& orderSelector) {
  return ReplaceAll(&incoming, orderSelector);
}

// Every record with the incoming record's id (exact text) dropped; a record that reached its end
// (isTerminal) leaves the list, which keeps its order, any other takes its place and the list is
// ordered newest first again.
template <class T>
std::vector<T> ReplaceOne(const std::vector<T>* existing, const T* incoming, const IdSelector<T>& idSelector,
                          const Predicate<T>& isTerminal, const OrderSelector<T>& orderSelector) {
  if (!incoming) throw std::invalid_argument("incoming");
  if (!idSelector) throw std::invalid_argument("idSelector");
  if (!isTerminal) throw std::invalid_argument("isTerminal");
  std::vector<T> copy;
  const std::string id = idSelector(*incoming);
  if (existing) {
    copy.reserve(existing->size() + 1);
    for (const T& record : *existing)
      if (idSelector(record) != id) copy.push_back(record);
  }
  if (isTerminal(*incoming)) return copy;
  copy.push_back(*incoming);
  return ReplaceAll(&copy, orderSelector);
}
template <class T>
std::vector<T> ReplaceOne(const std::vector<T>& existing, const T& incoming, const IdSelector<T>& idSelector,
                          const Predicate<T>& isTerminal, const OrderSelector<T>& orderSelector) {
  return ReplaceOne(&existing, &incoming, idSelector, isTerminal, orderSelector);
}

}  // namespace ClientCollectionCache

}  // namespace Corvane::Testing
