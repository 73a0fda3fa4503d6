#pragma once
// A pool that takes back objects which expire by themselves.
template <class T>
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  virtual void Release(T* item) = 0;
};
