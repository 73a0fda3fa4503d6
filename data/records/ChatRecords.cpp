#include "data/records/ChatRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterChatWireTypes() {
  RegisterWireType<std::shared_ptr<ChatData>>("ChatData");
  RegisterWireType<ChatID>("ChatID");
  RegisterWireType<JailUnlockRules::Rejection>("JailUnlockRules.Rejection");
  RegisterWireType<platform::List<std::shared_ptr<ChatData>>>("List<ChatData>");
}

}  // namespace KDR::DataModels::BaseModels
