#pragma once
// The package suggestion (`PackageSuggestView`). The UI manager finds and opens it by this interface.
#include <memory>

#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
struct BoxSuggestion;
}

class IPackageSuggestWindow {
 public:
  virtual ~IPackageSuggestWindow() = default;
  // The session's box offers changed; the window shows this list.
  virtual void SetBoxSuggesttion(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion>>& offers) = 0;
};
