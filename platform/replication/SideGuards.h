#pragma once
// The side guards of server-only and client-only operations. On the wrong side they log
//   "[Server] function '<signature>' called when server was not active"
//   "[Client] function '<signature>' called when client was not active"
// as a warning and answer false; the caller then returns its default value.
#include <string_view>

namespace platform {

bool GuardServer(std::string_view signature);
bool GuardClient(std::string_view signature);

}  // namespace platform
