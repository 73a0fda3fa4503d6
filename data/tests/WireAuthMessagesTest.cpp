#include <gtest/gtest.h>

#include "data/records/AuthMessages.h"
#include "data/tests/WireTestSupport.h"

namespace wire_auth_messages_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

TEST(WireAuthMessages, LoginWithEveryTextNullIsThirtyBytes) {
  Login1Msg msg;
  Bytes bytes = Encode(msg);
  EXPECT_EQ(bytes, Bytes(30, 0));  // 11 null texts, then loginType and authenticateMethod

  msg.loginType = LoginType::Phone;
  msg.authenticateMethod = AuthenticateMethod::Apple;
  EXPECT_EQ(Encode(msg), Cat({Bytes(22, 0), I32(5), I32(5)}));
  ExpectEveryTruncationFails<Login1Msg>(Encode(msg));
}

TEST(WireAuthMessages, LoginStartsWithAccountPasswordVersionPlatform) {
  Login1Msg msg;
  msg.account = "ann";
  msg.password = "pw";
  msg.version = "1.2.3";
  msg.platform = "Android";
  msg.email = "";  // empty, not null
  msg.otp = "123456";
  msg.loginType = LoginType::Register;
  Bytes bytes = Encode(msg);

  // The server reads the first four texts off the raw message before it decodes it.
  platform::NetworkReader peek(std::span<const uint8_t>(bytes.data(), bytes.size()));
  EXPECT_EQ(peek.ReadString(), "ann");
  EXPECT_EQ(peek.ReadString(), "pw");
  EXPECT_EQ(peek.ReadString(), "1.2.3");
  EXPECT_EQ(peek.ReadString(), "Android");

  Login1Msg back = Decode<Login1Msg>(bytes);
  EXPECT_TRUE(platform::RecordEquals(back, msg));
  EXPECT_FALSE(back.email.IsNull());
  EXPECT_TRUE(back.email.empty());
  EXPECT_TRUE(back.phoneNumber.IsNull());
}

TEST(WireAuthMessages, ErrorMessageIsFiveBytes) {
  ErrorMsg msg;
  msg.errorType = ErrorType::ServerMaintenance;
  msg.causesDisconnect = true;
  EXPECT_EQ(Encode(msg), Hex("04 00 00 00 01"));
  // Any non-zero byte reads as true; an unnamed error number is kept.
  ErrorMsg odd = Decode<ErrorMsg>(Hex("63 00 00 00 02"));
  EXPECT_EQ(static_cast<int32_t>(odd.errorType), 99);
  EXPECT_TRUE(odd.causesDisconnect);
  EXPECT_EQ(static_cast<int32_t>(ErrorType::PhoneOtpRateLimited), 22);
}

TEST(WireAuthMessages, ServerConfigIsTheOnlyFlaggedRecord) {
  LoginSuccessMsg none;
  none.currentServer = "abc";
  EXPECT_EQ(Encode(none), Hex("00 04 00 61 62 63"));
  EXPECT_EQ(Decode<LoginSuccessMsg>(Hex("00 04 00 61 62 63")).serverConfig, nullptr);

  PhoneLoginSuccessMsg msg;
  msg.serverConfig = std::make_shared<ServerConfig>();
  msg.serverConfig->serverIndex = "7";
  msg.serverConfig->gamePrefix = nullptr;
  msg.serverConfig->seasonId = 3;
  msg.serverConfig->startSeasonDate = "s";
  msg.serverConfig->endSeasonDate = "";
  msg.serverConfig->startServerDate = "d";
  msg.account = "p";
  EXPECT_EQ(Encode(msg), Cat({Hex("01"), Text("7"), Text(nullptr), I32(3), Text("s"), Text(""), Text("d"),
                              Text(nullptr), Text("p"), Text(nullptr), Text(nullptr)}));
  auto back = RoundTrip(msg);
  EXPECT_TRUE(platform::RecordEquals(back, msg));
  EXPECT_TRUE(back.serverConfig->gamePrefix.IsNull());  // null although the constructor says "mmo"
}

TEST(WireAuthMessages, FieldOrderOfTheAccountMessages) {
  // One text per field, each its own letter: the bytes show the order.
  VerifyForgetPasswordMsg verify{"a", "b", "c", "d", "e", "f", "g", "h"};
  EXPECT_EQ(Encode(verify),
            Cat({Text("a"), Text("b"), Text("c"), Text("d"), Text("e"), Text("f"), Text("g"), Text("h")}));
  LinkAccountMsg1 link{"acc", "old", "new", "newpw", "eu"};
  EXPECT_EQ(Encode(link), Cat({Text("acc"), Text("old"), Text("new"), Text("newpw"), Text("eu")}));
  ChangePassMsg1 change{"acc", nullptr, "", "r"};
  EXPECT_EQ(Encode(change), Cat({Text("acc"), Text(nullptr), Text(""), Text("r")}));
  EXPECT_TRUE(platform::RecordEquals(RoundTrip(change), change));
}

TEST(WireAuthMessages, AHostileTextLengthFailsTheRead) {
  // ChangePassSuccessMsg claims a 300-byte account with 2 bytes behind it.
  EXPECT_THROW(Decode<ChangePassSuccessMsg>(Hex("2D 01 61 62")), platform::WireReadError);
  // Invalid UTF-8 in a text.
  EXPECT_THROW(Decode<ChangePassSuccessMsg>(Hex("02 00 FF")), platform::WireReadError);
}

}  // namespace wire_auth_messages_test
