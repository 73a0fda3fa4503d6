// Mail, friend, chat and moderation records on the wire.
#include <gtest/gtest.h>

#include "data/records/CharacterKinds.h"
#include "data/records/ChatRecords.h"
#include "data/records/FriendRecords.h"
#include "data/records/MailRecords.h"
#include "data/tests/WireTestSupport.h"
#include "platform/records/Json.h"

namespace wire_social_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// outgoingPending is left unset on purpose: its -1 lies between the zero counts of incomingPending
// and blocked, so the three lists cannot be confused with one another.
TEST(WireSocial, FriendReplyIsFlaggedButItsSnapshotIsInline) {
  auto response = std::make_shared<AddFriendResponse>();
  response->ErrorCode = ErrorCode::DataAlreadyExisted;
  response->OwnerCharacterName = "A";
  response->TargetCharacterName = "B";
  // The constructor takes the number before the brief, but the wire has the name, the brief's 00,
  // the number 2.5 and then the bool.
  response->Snapshot.friends = {FriendEntry("f", 2.5f, nullptr, true)};
  response->Snapshot.incomingPending = {};
  response->Snapshot.blocked = {};
  response->OperationType = FriendOperationType::HasBeenRemove;
  const Bytes bytes = Encode(response);
  // The entry has no flag of its own; its brief has one.
  EXPECT_EQ(bytes, Cat({Hex("01"), I32(14), Text("A"), Text("B"), I32(1), Text("f"), Hex("00"), F32(2.5f), Hex("01"),
                        I32(0), I32(-1), I32(0), I32(8)}));
  auto back = Decode<std::shared_ptr<AddFriendResponse>>(bytes);
  EXPECT_TRUE(back->Snapshot.outgoingPending.IsNull());
  EXPECT_FALSE(back->Snapshot.incomingPending.IsNull());
  EXPECT_TRUE(platform::FieldEquals(back, response));
  ExpectEveryTruncationFails<std::shared_ptr<AddFriendResponse>>(bytes);
}

// The item comes before the texts, so its 00 follows DialogId directly. The 00 00 after the
// sender's name is a text the test leaves unset, which defaults to null.
TEST(WireSocial, ChatLineWithoutItemHasAZeroByteInItsPlace) {
  auto chat = std::make_shared<ChatData>();
  chat->ChatId = ChatID::Global;
  chat->IndexDataHolder = 3;
  chat->DialogId = -1;
  chat->SenderCharacterName = "S";
  chat->PlayerChat = "hi";
  chat->TimeSend = "t";
  EXPECT_EQ(Encode(chat),
            Cat({Hex("01"), I32(12), I32(3), I32(-1), Hex("00"), Text("S"), Text(nullptr), Text("hi"), Text("t")}));
  EXPECT_EQ(RoundTrip(chat)->Equipment, nullptr);
}

TEST(WireSocial, AnnouncementCountIsOneByte) {
  platform::NetworkWriter writer;
  writer.Write(std::shared_ptr<ChatData>());
  // The cast selects the one-byte form; a plain 200 is an int and would be written as four bytes.
  // 200 is C8, above the signed byte range, so the count has to be read as unsigned.
  writer.Write(static_cast<uint8_t>(200));
  EXPECT_EQ(writer.ToArray(), Hex("00 C8"));
}

TEST(WireSocial, MailLayoutAndReplies) {
  auto pack = std::make_shared<ItemPack>();
  pack->itemClass = ItemClass::BaseItem;
  pack->itemId = 4;
  pack->number = 10;
  pack->rareType = RareType::Rare;
  pack->level = 2;
  auto mail = std::make_shared<MailData>();
  mail->id = "m";
  mail->sender = "s";
  mail->receiver = "r";
  mail->created = "c";
  mail->lastUpdate = nullptr;
  mail->mailState = MailState::Claimed;
  mail->title = "T";
  mail->description = "";
  mail->itemPacks = {pack};
  // Kept apart so the replies below can embed it. The pack's flag follows the count 1, and the -1
  // after that flag is ItemClass::BaseItem, not a null list.
  const Bytes mailBytes =
      Cat({Hex("01"), Text("m"), Text("s"), Text("r"), Text("c"), Text(nullptr), I32(3), Text("T"), Text(""), I32(1),
           Hex("01"), I32(-1), I32(4), I32(10), I32(static_cast<int32_t>(RareType::Rare)), I32(2)});
  EXPECT_EQ(Encode(mail), mailBytes);

  // The replies are plain values without flags, so the first byte of this one is the mail's own 01
  // and the error code closes it. In the list reply, a null mail shortens to 00 but still counts
  // towards the 2.
  CreateMailDataResponse created{mail, ErrorCode::Success};
  EXPECT_EQ(Encode(created), Cat({mailBytes, I32(0)}));
  InitMailDatasResponse init;
  init.MailDatas = {mail, nullptr};
  init.ErrorCode = ErrorCode::Unknown;
  EXPECT_EQ(Encode(init), Cat({I32(2), mailBytes, Hex("00"), I32(1)}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(init), init));
  // A default reply is not empty on the wire: its null list takes four bytes and its error code,
  // 0, takes four more.
  EXPECT_EQ(Encode(DeleteAllMailDatasResponse{}), Cat({I32(-1), I32(0)}));
}

// The pass code has to reach the other end of the wire, so the bytes contain it in full. The JSON
// text is produced under different rules.
TEST(WireSocial, GiftRequestTravelsWholeButItsPassCodeStaysOutOfClientJson) {
  auto gift = std::make_shared<FriendSendGiftData>();
  gift->equipmentId = "e";
  gift->reciever = "r";
  gift->passCode = "1234";
  EXPECT_EQ(Encode(gift), Cat({Hex("01"), Text("e"), Text("r"), Text("1234")}));
  // Has to be alive while ToJsonText runs, so it is declared first and lasts until the end of the
  // test. The search then confirms that the digits appear nowhere in the text.
  platform::JsonForClients scope;
  EXPECT_EQ(platform::ToJsonText(*gift).find("1234"), std::string::npos);
}

// Neither value needs more than one byte, but the width comes from the type: 4 is written as 04 00
// 00 00.
TEST(WireSocial, RoleAndJailRejectionAreFourBytes) {
  EXPECT_EQ(Encode(CharacterRole::Admin), I32(4));
  EXPECT_EQ(Encode(JailUnlockRules::Rejection::NoSentence), I32(3));
}

}  // namespace wire_social_test
