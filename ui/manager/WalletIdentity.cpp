/*
 * Checks whether an account carries the contact it needs, a phone number or an e-mail address.
 */
#include "ui/manager/WalletIdentity.h"

#include "core/utils/Culture.h"
#include "core/utils/DataUtilsCommon.h"

namespace WalletIdentity {

bool IsVietnamCode(std::string_view countryCode) { return KDR::Culture::ToLower(countryCode) == "vn"; }

bool HasValidEmail(const KDR::DataModels::BaseModels::AccountInfo* a) {
  return a && !a->email.empty() && KDR::DataModel::Utils::DataUtils::IsValidEmail(a->email);
}

bool HasRequired(const KDR::DataModels::BaseModels::AccountInfo* a, bool vietnamRequired) {
  if (!a) return false;
  // A phone number with no country code takes the phone rule and passes; with both empty, the
  // e-mail decides.
  if (vietnamRequired || IsVietnamCode(a->countryCode) || (a->countryCode.empty() && !a->phoneNumber.empty()))
    return !a->phoneNumber.empty();
  return HasValidEmail(a);
}

}  // namespace WalletIdentity
