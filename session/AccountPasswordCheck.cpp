#include "session/AccountPasswordCheck.h"

#include <openssl/crypto.h>

#include <string>

#include "core/utils/DataUtilsCommon.h"
#include "session/ClientManager.h"

namespace DataUtils = KDR::DataModel::Utils::DataUtils;

bool MatchesAccountPassword(const ClientManager& session, std::string_view typed) {
  // A typed password not yet sealed is still in the session: it is compared as its digest too.
  const std::string held = session.GetPassword();
  if (held.empty() || typed.empty()) return false;
  const std::string candidate = DataUtils::Md5Sum(session.myUsername + std::string(typed));
  return candidate.size() == held.size() && CRYPTO_memcmp(candidate.data(), held.data(), held.size()) == 0;
}
