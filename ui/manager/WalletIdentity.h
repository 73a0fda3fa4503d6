#pragma once
// Which contact a wallet or market action needs of an account: a phone number where the
// Vietnamese publisher's rules apply, else a valid e-mail address.
#include "data/records/AccountInfo.h"

namespace WalletIdentity {

// `vietnamRequired`: the server's publisher is the Vietnamese one and the remote country is "VN".
bool HasRequired(const KDR::DataModels::BaseModels::AccountInfo* accountInfo, bool vietnamRequired);
bool HasValidEmail(const KDR::DataModels::BaseModels::AccountInfo* accountInfo);
// Case ignored.
bool IsVietnamCode(std::string_view countryCode);

}  // namespace WalletIdentity
