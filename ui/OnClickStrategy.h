#pragma once
// A prioritised click handler: of the registered ones, the UI uses the one with the highest priority.
#include <cstdint>

#include "platform/engine/Component.h"

template <class TData, class TSource>
class OnClickStrategy : public platform::Component {
 public:
  int32_t priority = 0;
  virtual void OnClick(TData data, TSource source) = 0;
};
