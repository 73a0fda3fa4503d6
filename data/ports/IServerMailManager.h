#pragma once
// The server's mail store (`ServerMailManager`, server/datahub/) as the mail commands reach it:
// a changed mail filed under its receiver and written with the frame's other changes, so a reply
// sent from IDataHub::WhenStored covers it too. Bound on the server only; null elsewhere.
#include <memory>
#include <string_view>

namespace KDR::DataModels::BaseModels {
struct MailData;
}

class IServerMailManager {
 public:
  virtual ~IServerMailManager() = default;
  // Files the mail in place of the user's mail of the same id (a mail in state Deleted leaves the
  // list and stays in the store as Deleted) and writes it now. False, changing nothing, when the
  // mail is not that user's.
  virtual bool SaveMailData(std::string_view userName,
                            const std::shared_ptr<KDR::DataModels::BaseModels::MailData>& mailData) = 0;
};
