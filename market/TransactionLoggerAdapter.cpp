/*
 * Turns a purchase record into one audit line and passes it to the log sink, keeping nothing
 * between records.
 */
#include "market/TransactionLoggerAdapter.h"

#include <string>

#include "platform/engine/Service.h"

namespace KDR::Shop::Logging {

AuditLogEntry AuditLogFactory::ToAuditLog(const Models::TransactionAuditEntry& tx) {
  AuditLogEntry entry;
  entry.Username = tx.Base.Username;
  entry.Server = tx.Base.Server;
  entry.Timestamp = tx.Base.Timestamp;
  entry.CharacterName = tx.Base.CharacterName;
  // This action type marks refused purchases too; the Success key in the description tells them
  // apart. BasePrice is not carried over.
  entry.ActionType = KDR::DataModels::BaseModels::LogAction::BuyMira;
  entry.Description = "Currency=" + tx.Currency.str() + ";Success=" + (tx.Success ? "True" : "False");
  entry.ActionValue = std::to_string(tx.FinalPrice);
  entry.ActionObject = "Item=" + std::to_string(tx.ItemId) + ";Shop=" + tx.ShopId.str() +
                       ";Promotion=" + tx.Promotion.str() + ";Reason=" + tx.Reason.str();
  return entry;
}

void TransactionLoggerAdapter::LogTransaction(const Models::TransactionAuditEntry& entry) {
  // A sink given at construction takes precedence over the service lookup.
  KDR::Log::ILogger* sink = logger ? logger : platform::Service<KDR::Log::ILogger>::Get();
  if (sink) sink->LogAudit(AuditLogFactory::ToAuditLog(entry));
}

}  // namespace KDR::Shop::Logging
