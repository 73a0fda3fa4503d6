#pragma once
// Whether a typed text is the logged-in account's password, for the panels that ask for it before
// a change (the wallet PIN's creation). The session keeps no plain copy: the text is turned into
// the same digest the login sent (salted with the account name) and compared in constant time
// with the one the session holds. False while the session holds none.
#include <string_view>

class ClientManager;

bool MatchesAccountPassword(const ClientManager& session, std::string_view typed);
