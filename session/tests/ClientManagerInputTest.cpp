// The typed-character filter of the chat, name and rename fields.
#include <gtest/gtest.h>

#include <string>

#include "session/ClientManager.h"

namespace client_manager_input_test {

TEST(ClientManagerInput, LineBreaksAndMarkupCharactersAreRefused) {
  const std::u32string refused = U"\n\r\u0085\u2028\u2029<>#*{}\"|[]/\\";
  for (char32_t c : refused) EXPECT_EQ(ClientManager::ValidateInput("abc", 3, c), U'\0') << static_cast<uint32_t>(c);
  const std::u32string kept = U"aZ09 _-.,!?'()@&%+=:;\t\u00E9\u4E2D\U0001F600";
  for (char32_t c : kept) EXPECT_EQ(ClientManager::ValidateInput("", 0, c), c) << static_cast<uint32_t>(c);
}

}  // namespace client_manager_input_test
