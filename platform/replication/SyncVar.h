#pragma once
// A synchronised variable of a networked component. Declared as a member, it takes the next dirty
// bit of its component (declaration order, from bit 0):
//
//   SyncVar<int32_t> health{this, 100, [this](int32_t o, int32_t n) { OnHealth(o, n); }};
//
// Setting a different value marks the bit, so the next delta carries it; an equal value changes
// nothing. The hook runs on clients when a value from the server differs from the one held.
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/replication/NetworkBehaviour.h"

namespace platform {

// Equality for change detection: records field by field, shared records by value, lists and
// optionals element by element.
template <class T>
bool SyncEquals(const T& a, const T& b) {
  if constexpr (IsList<T>::value || wire::IsVector<T>::value) {
    if constexpr (IsList<T>::value) {
      if (a.IsNull() != b.IsNull()) return false;
    }
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SyncEquals(a[i], b[i])) return false;
    return true;
  } else if constexpr (wire::IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a || SyncEquals(*a, *b);
  } else {
    return FieldEquals(a, b);
  }
}

class SyncVarBase {
 public:
  virtual ~SyncVarBase() = default;
  SyncVarBase(const SyncVarBase&) = delete;
  SyncVarBase& operator=(const SyncVarBase&) = delete;

  virtual void WriteValue(NetworkWriter& writer) const = 0;
  // Reads a value from the peer; a different one is stored and the hook runs.
  virtual void ReadValue(NetworkReader& reader) = 0;
  uint64_t dirtyBit() const { return uint64_t{1} << index_; }
  // Marks the variable for the next delta (after changing a shared record in place).
  void SetDirty() { owner_->SetSyncVarDirtyBit(dirtyBit()); }

 protected:
  explicit SyncVarBase(NetworkBehaviour* owner) : owner_(owner), index_(owner->RegisterSyncVar(this)) {}

 private:
  NetworkBehaviour* owner_;
  int index_;
};

template <class T>
class SyncVar final : public SyncVarBase {
 public:
  using Hook = std::function<void(const T& oldValue, const T& newValue)>;

  explicit SyncVar(NetworkBehaviour* owner, T initial = T{}, Hook hook = {})
      : SyncVarBase(owner), value_(std::move(initial)), hook_(std::move(hook)) {}

  const T& Value() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT: reads like the value
  const T* operator->() const { return &value_; }
  SyncVar& operator=(const T& v) {
    Set(v);
    return *this;
  }
  void Set(const T& v) {
    if (SyncEquals(value_, v)) return;
    value_ = v;
    SetDirty();
  }
  void SetHook(Hook hook) { hook_ = std::move(hook); }

  void WriteValue(NetworkWriter& writer) const override { writer.Write(value_); }
  void ReadValue(NetworkReader& reader) override {
    T incoming = reader.Read<T>();
    if (SyncEquals(value_, incoming)) return;
    T old = std::move(value_);
    value_ = std::move(incoming);
    if (hook_) hook_(old, value_);
  }

 private:
  T value_;
  Hook hook_;
};

}  // namespace platform
