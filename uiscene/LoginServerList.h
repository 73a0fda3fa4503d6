#pragma once
// The login window's server choice: the regions' buttons, the switch between the new regions and
// all of them, and the chosen region's name (LoginServerList.cpp).
class LoginView;

namespace login_server_list {

void AddServerList(LoginView& login);

}  // namespace login_server_list
