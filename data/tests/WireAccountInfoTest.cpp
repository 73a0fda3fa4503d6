/*
 * Fixes the bytes in which an account record is sent, alone and inside a reply. The main rule is
 * that the password and the two one-time codes go out as empty texts, keeping their place in the
 * layout while the record in memory stays unchanged. Other tests cover the explicit client copy, a
 * reply without an account, and how null texts and unset dates come back. Expected bytes are built
 * from small helpers, so a changed field order or width shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/records/AccountInfo.h"
#include "data/tests/WireTestSupport.h"

namespace wire_account_info_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Each secret is a distinctive text, so finding it in the encoded bytes can only mean that its
// field was written.
std::shared_ptr<AccountInfo> AccountWithSecrets() {
  auto account = std::make_shared<AccountInfo>();
  account->username = "ann";
  account->password = "hunter2-secret";
  account->email = "ann@example.org";
  account->emailOTP = "otp-mail-4711";
  account->phoneOTP = "otp-phone-0815";
  account->lastOTPTime = platform::DateTime(2024, 5, 6, 7, 8, 9);
  account->authenticateMethod = AuthenticateMethod::Google;
  account->banned = true;
  account->bannedReason = 3;
  account->accountState = AccountInfo::AccountState::TRANSFER_PENDING;
  account->identityInfo = std::make_shared<IdentityInfo>();
  account->identityInfo->fullName = "Ann A";
  return account;
}

// The string is built from the whole byte range, so zero bytes in the encoding do not cut the
// search short.
bool Contains(const Bytes& bytes, const std::string& text) {
  return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
}

TEST(WireAccountInfo, SecretsNeverLeaveTheServer) {
  auto account = AccountWithSecrets();
  AccountInfoResponse reply;
  reply.ResponseType = AccountInfoResponseType::VerifyAddEmail;
  reply.AccountInfo = account;
  // Both ways out are encoded: the account alone and within a reply. The 8 leading bytes compared
  // below are the flag (1), "ann" with its 2-byte length (5) and the emptied password (2).
  const Bytes bytes[] = {Encode(account), Encode(reply)};
  for (const Bytes& b : bytes) {
    EXPECT_FALSE(Contains(b, "hunter2-secret"));
    EXPECT_FALSE(Contains(b, "otp-mail-4711"));
    EXPECT_FALSE(Contains(b, "otp-phone-0815"));
    EXPECT_TRUE(Contains(b, "ann@example.org"));
  }
  // The three stay in the layout as empty texts: username, password, deviceId, ...
  EXPECT_EQ(Bytes(bytes[0].begin(), bytes[0].begin() + 8), Cat({Hex("01"), Text("ann"), Text("")}));
  // The record itself is untouched.
  EXPECT_EQ(account->password, "hunter2-secret");

  auto back = Decode<std::shared_ptr<AccountInfo>>(bytes[0]);
  EXPECT_EQ(back->password, "");
  // The reader must get an empty text and not null; the two are distinct on the wire.
  EXPECT_FALSE(back->password.IsNull());
  EXPECT_EQ(back->emailOTP, "");
  EXPECT_EQ(back->phoneOTP, "");
  EXPECT_EQ(back->email, "ann@example.org");
  EXPECT_EQ(back->identityInfo->fullName, "Ann A");
  EXPECT_EQ(back->lastOTPTime, account->lastOTPTime);
}

TEST(WireAccountInfo, ClientCopyHasEmptySecrets) {
  auto account = AccountWithSecrets();
  auto copy = AccountInfoForClient(*account);
  ASSERT_NE(copy, account);
  EXPECT_EQ(copy->password, "");
  EXPECT_EQ(copy->emailOTP, "");
  EXPECT_EQ(copy->phoneOTP, "");
  EXPECT_EQ(copy->username, "ann");
  EXPECT_NE(copy->identityInfo, account->identityInfo);  // a deep copy
  EXPECT_EQ(account->emailOTP, "otp-mail-4711");
  // A null account is allowed and stays null.
  EXPECT_EQ(AccountInfoForClient(std::shared_ptr<AccountInfo>()), nullptr);
  // Written as it is, the client copy gives the same bytes as the account.
  EXPECT_EQ(Encode(copy), Encode(account));
}

TEST(WireAccountInfo, FailedReplyCarriesANullAccount) {
  AccountInfoResponse reply;
  reply.ResponseType = AccountInfoResponseType::ForgotPassword;
  reply.ErrorCode = ErrorCode::OtpInvalid;
  Bytes bytes = Encode(reply);
  // Two 4-byte numbers, the reply type and the error code, then a single 00 for the null account:
  // 9 bytes in all.
  EXPECT_EQ(bytes, Cat({I32(9), I32(29), Hex("00")}));
  EXPECT_EQ(Decode<AccountInfoResponse>(bytes).AccountInfo, nullptr);
}

TEST(WireAccountInfo, DatesTailAndNulls) {
  auto account = std::make_shared<AccountInfo>();
  account->username = nullptr;  // the wire keeps null although the constructor gives ""
  Bytes bytes = Encode(account);
  // flag, 7 empty-or-null texts, then lastOTPTime: the zero date is 0.0.
  const std::size_t otpTimeAt = 1 + 2 + 6 * 2;
  // The date starts at byte 15: 1 for the flag, 2 for the null username and 6 * 2 for the empty
  // texts. It takes 8 bytes as a double.
  EXPECT_EQ(Bytes(bytes.begin() + otpTimeAt, bytes.begin() + otpTimeAt + 8), F64(0.0));
  // A null identityInfo: the record ends with accountState and the byte 00.
  EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), Cat({I32(0), Hex("00")}));

  auto back = Decode<std::shared_ptr<AccountInfo>>(bytes);
  EXPECT_TRUE(back->username.IsNull());
  EXPECT_FALSE(back->deviceId.IsNull());
  // The value 0.0 is day zero of OLE Automation dates, 30 December 1899, so an unset date comes
  // back as that day.
  EXPECT_EQ(back->lastOTPTime, platform::DateTime(1899, 12, 30));
  EXPECT_EQ(back->identityInfo, nullptr);
  ExpectEveryTruncationFails<std::shared_ptr<AccountInfo>>(bytes);
}

}  // namespace wire_account_info_test
