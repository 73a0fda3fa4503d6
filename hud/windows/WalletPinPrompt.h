#pragma once
// Opens the wallet PIN window for a paid or guarded action; `onSuccess` runs once the PIN is
// accepted and replaces any earlier success callback. Closing the PIN window without a valid PIN
// runs nothing.
#include <functional>

class BaseView;

namespace WalletPinPrompt {

void Open(BaseView& sender, std::function<void()> onSuccess);

}  // namespace WalletPinPrompt
