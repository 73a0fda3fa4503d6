#pragma once
// Hands out the lowest free slot number and turns it into a T through the owner's hook. Slots are
// numbered from 0; the table only grows.
#include <cstddef>
#include <vector>

template <class T>
class BaseAllocator {
 public:
  virtual ~BaseAllocator() = default;

  T Acquire(int& idx) {
    idx = ClaimFree();
    return ProcessAcquired(idx);
  }
  // Frees the slot when it is one of the table; ProcessRelease runs in every case.
  void Release(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < busy.size()) busy[static_cast<std::size_t>(index)] = false;
    ProcessRelease(index);
  }

 protected:
  virtual T ProcessAcquired(int index) = 0;
  virtual void ProcessRelease(int index) = 0;

  std::vector<bool> busy;

 private:
  int ClaimFree() {
    for (std::size_t i = 0; i < busy.size(); ++i)
      if (!busy[i]) return Claim(static_cast<int>(i));
    busy.push_back(true);
    return Claim(static_cast<int>(busy.size() - 1));
  }
  int Claim(int idx) {
    busy[static_cast<std::size_t>(idx)] = true;
    return idx;
  }
};
