// The link layer over a real line (a socket pair between two modem-link objects): the records it
// builds, the token after each kind, the handshake and the failures of its helpers.

#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "remote/LinkLayer.h"
#include "remote/modemlink/ModemLinkObject.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace ulvo::testing {
namespace {

using modemlink::ModemLinkObject;

// What the peer sent or did is seen by the line once its own thread has read it, which may be
// under way at the moment of the call: true once the condition holds, within 2 s.
bool SoonTrue(const std::function<bool()> &condition)
{
    // Polls once a millisecond for up to 2 s, sleeping between checks so the line's own thread can
    // run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is tested once more after the deadline, so one that became true during the
    // last sleep still counts.
    return condition();
}

// Each test gets a reset program state and a connected socket pair: one end is the program's own
// line in Global().CommObject, the other is the peer the test drives directly.
class LinkLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramGlobal();
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // The global line owns fds[0] and is let go through Release rather than delete; the peer
        // object owns fds[1].
        Global().CommObject.reset(new ModemLinkObject(fds[0], 200),
                                  [](ModemLinkLib::_ModemLink *l) { l->Release(); });
        peer = std::make_unique<ModemLinkObject>(fds[1], 200);
        // The raw descriptor lets a test write bytes past the peer object, as the partial-record
        // test does.
        peerFd = fds[1];
    }
    void TearDown() override { ResetProgramGlobal(); }

    // A failed read records a test failure but still returns the zeroed record, so the comparison
    // that follows fails as well.
    LinkRecord PeerReceives()
    {
        LinkRecord record{};
        EXPECT_EQ(peer->ReceiveBuffer(record), Project1::S_OK);
        return record;
    }
    // ASSERT_EQ in a void helper ends only the helper, not the calling test.
    void PeerSends(LinkRecord record) { ASSERT_EQ(peer->SendBuffer(record), Project1::S_OK); }
    // The tests treat destroying the peer object as the peer hanging up the line.
    void PeerHangsUp() { peer.reset(); }

    RecordingHost host;
    std::unique_ptr<ModemLinkObject> peer;
    int peerFd = -1;
};

TEST_F(LinkLayerTest, RecordsAreFreshWithTheirDataInPlace)
{
    ASSERT_TRUE(SendACard(host, 27));
    LinkRecord card = PeerReceives();
    EXPECT_EQ(card[0], 55);
    EXPECT_EQ(card[1], 27);
    EXPECT_TRUE(std::all_of(card.begin() + 2, card.end(), [](uint8_t b) { return b == 0; }));

    LinkDealCards deal{};
    // The cards run 52 down to 1, none of them zero, so the record's nonzero bytes are exactly the
    // kind plus 52 cards, which gives the 53 counted below.
    for (int i = 0; i < 52; ++i) {
        deal[i] = static_cast<uint8_t>(52 - i);
    }
    ASSERT_TRUE(SendAllCards(host, deal));
    LinkRecord dealt = PeerReceives();
    EXPECT_EQ(dealt[0], 56);
    EXPECT_TRUE(std::equal(deal.begin(), deal.end(), dealt.begin() + 1));
    EXPECT_EQ(std::count_if(dealt.begin(), dealt.end(), [](uint8_t b) { return b != 0; }), 53);

    ASSERT_TRUE(SendRedealAnswerRecord(kFalse));
    ASSERT_TRUE(SendRedealAnswerRecord(kTrue));
    EXPECT_EQ(PeerReceives(), NewLinkRecord(LinkRedealAnswer, RedealNo));
    EXPECT_EQ(PeerReceives(), NewLinkRecord(LinkRedealAnswer, RedealYes));
    ASSERT_TRUE(SendMssg(0x100 + LinkIdle)); // only the low byte goes
    EXPECT_EQ(PeerReceives(), NewLinkRecord(LinkIdle));
}

TEST_F(LinkLayerTest, EverySendPassesTheTokenAndEveryReceiveTakesIt)
{
    ProgramGlobal &g = Global();
    const std::function<bool()> sends[] = {
        [] { return SendMssg(LinkIdle); },
        [this] { return SendACard(host, 1); },
        [this] { return SendAllCards(host, LinkDealCards{}); },
        [] { return SendRedealAnswerRecord(kTrue); },
    };
    // The token is handed back before each send so that each helper on its own is seen to clear
    // it; PeerReceives takes that record so the next one is read alone.
    for (const auto &send : sends) {
        g.CanSend = kTrue;
        ASSERT_TRUE(send());
        EXPECT_FALSE(g.CanSend);
        PeerReceives();
    }
    // A kind with an offset, LinkContract + 3, comes back from GetMssg unchanged.
    PeerSends(NewLinkRecord(LinkContract + 3));
    EXPECT_EQ(GetMssg(), LinkContract + 3);
    EXPECT_TRUE(g.CanSend);

    // The token is cleared first so that the receive is seen to set it.
    g.CanSend = kFalse;
    PeerSends(NewLinkRecord(LinkIdle));
    LinkDealCards cards{};
    int32_t data = 0;
    EXPECT_EQ(GetMessageAndData(host, cards, data), LinkIdle);
    EXPECT_TRUE(g.CanSend);
}

TEST_F(LinkLayerTest, GetMessageAndDataFillsOnlyWhatTheKindCarries)
{
    LinkDealCards cards{};
    // Cards filled with 9 and data set to -5 show which of them a kind overwrites: a card record
    // sets data to 33 and leaves cards[0] at 9.
    cards.fill(9);
    int32_t data = -5;
    PeerSends(NewLinkRecord(LinkCard, 33));
    EXPECT_EQ(GetMessageAndData(host, cards, data), LinkCard);
    EXPECT_EQ(data, 33);
    EXPECT_EQ(cards[0], 9);

    LinkRecord deal = NewLinkRecord(LinkDeal);
    // Bytes 1 to 52 hold 1 to 52, so cards[0] == 1 and cards[51] == 52 show that the deal is read
    // from byte 1 on.
    for (int i = 1; i <= 52; ++i) {
        deal[i] = static_cast<uint8_t>(i);
    }
    PeerSends(deal);
    EXPECT_EQ(GetMessageAndData(host, cards, data), LinkDeal);
    EXPECT_EQ(cards[0], 1);
    EXPECT_EQ(cards[51], 52);
    EXPECT_EQ(data, 33);

    // OptionsDone carries 44 in its data byte, yet data stays 33 and the cards stay as the deal
    // left them.
    LinkRecord other = NewLinkRecord(OptionsDone, 44);
    PeerSends(other);
    EXPECT_EQ(GetMessageAndData(host, cards, data), OptionsDone);
    EXPECT_EQ(data, 33);
    EXPECT_EQ(cards[0], 1);
}

TEST_F(LinkLayerTest, ALostLineReadsAsQuit)
{
    PeerSends(NewLinkRecord(LinkCard, 5));
    PeerHangsUp();
    // The record that came before the hang-up is still read; then the line is lost.
    LinkDealCards cards{};
    int32_t data = 0;
    EXPECT_EQ(GetMessageAndData(host, cards, data), LinkCard);
    // The hang-up is noticed by the line's own thread, so the status is polled rather than read
    // once.
    EXPECT_TRUE(SoonTrue([] { return LinkStatus() != 0; }));
    EXPECT_EQ(GetMssg(), LinkQuit);
    EXPECT_TRUE(IsConnectionLost(LinkIdle));
}

TEST_F(LinkLayerTest, EachHelperSaysWhenItFails)
{
    ProgramGlobal &g = Global();
    PeerHangsUp();
    EXPECT_FALSE(SendACard(host, 3));
    EXPECT_FALSE(SendAllCards(host, LinkDealCards{}));
    g.CanSend = kFalse;
    LinkDealCards cards{};
    int32_t data = 7;
    // Zero is the failure result here, and data keeps the 7 it had.
    EXPECT_EQ(GetMessageAndData(host, cards, data), 0);
    EXPECT_FALSE(g.CanSend) << "a failed receive leaves the token where it was";
    EXPECT_EQ(data, 7);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"SystemMsgBox Error Send ACard", "SystemMsgBox Erorr Send All Cards",
                                        "SystemMsgBox Error GetMessage and data"}));
}

TEST_F(LinkLayerTest, AWholeRecordIsTakenOnlyOnceAllOfItCame)
{
    LinkRecord record = NewLinkRecord(LinkCard, 12);
    record[255] = 0x7F;
    // The record goes out in pieces of 1, 199 and 56 bytes, 256 in all; before each write nothing
    // may be waiting yet.
    for (const auto &[from, to] : {std::pair{0, 1}, {1, 200}, {200, 256}}) {
        EXPECT_FALSE(LinkRecordWaiting());
        ASSERT_EQ(write(peerFd, record.data() + from, to - from), to - from);
    }
    EXPECT_TRUE(SoonTrue([] { return LinkRecordWaiting(); }));
    LinkDealCards cards{};
    int32_t data = 0;
    EXPECT_EQ(GetMessageAndData(host, cards, data), LinkCard);
    EXPECT_EQ(data, 12);
    // Taking the record leaves nothing waiting behind it.
    EXPECT_FALSE(LinkRecordWaiting());
}

// ---- The handshake ----

LinkRecord Hello(uint8_t kind, bool marker)
{
    // Without the marker, the marker bytes stay as NewLinkRecord left them.
    LinkRecord record = NewLinkRecord(kind);
    if (marker) {
        std::copy(LinkMarker.begin(), LinkMarker.end(), record.begin() + LinkMarkerAt);
    }
    return record;
}

TEST_F(LinkLayerTest, TheCallerSaysHelloAndTakesTheTokenOnAGoodReply)
{
    struct Row
    {
        const char *what;
        bool replies;
        LinkRecord reply;
        bool succeeds;
    };
    LinkRecord badMarker = Hello(LinkHelloReply, true);
    // Flipping one bit of the third marker byte makes a marker that differs from the good one in
    // that bit alone.
    badMarker[LinkMarkerAt + 2] ^= 1;
    const Row rows[] = {
        {"good reply", true, Hello(LinkHelloReply, true), true},
        {"wrong marker", true, badMarker, false},
        {"wrong kind", true, Hello(LinkHello, true), false},
        {"no reply", false, {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a new socket pair and program state, so no record or token is
        // carried over from the row before.
        TearDown();
        SetUp();
        ProgramGlobal &g = Global();
        g.IamCaller = kTrue;
        g.CanSend = kFalse;
        // In the no-reply row the peer sends nothing, and CheckConnection must still return, with
        // false.
        if (row.replies) {
            PeerSends(row.reply);
        }
        EXPECT_EQ(CheckConnection(), row.succeeds);
        EXPECT_EQ(g.CanSend != 0, row.succeeds);
        // The caller's hello goes out in every row, whether or not the reply is good.
        EXPECT_EQ(PeerReceives(), Hello(LinkHello, true));
    }
}

TEST_F(LinkLayerTest, TheAnswererSendsBackAGoodHelloAndNothingElse)
{
    ProgramGlobal &g = Global();
    g.IamCaller = kFalse;
    g.CanSend = kTrue;
    LinkRecord hello = Hello(LinkHello, true);
    hello[100] = 42; // the rest of the caller's record comes back unchanged
    PeerSends(hello);
    EXPECT_TRUE(CheckConnection());
    EXPECT_FALSE(g.CanSend);
    // The expected reply is the caller's record with only byte 0 changed to LinkHelloReply.
    LinkRecord reply = hello;
    reply[0] = LinkHelloReply;
    EXPECT_EQ(PeerReceives(), reply);

    // A hello without the marker, and a reply sent where a hello belongs, are both refused;
    // RecordWaiting staying at 0 shows that no reply went back.
    for (const LinkRecord &bad : {Hello(LinkHello, false), Hello(LinkHelloReply, true)}) {
        PeerSends(bad);
        EXPECT_FALSE(CheckConnection());
        EXPECT_EQ(peer->RecordWaiting(), 0) << "no reply to a bad hello";
    }
}

TEST(LinkKinds, TheTableHoldsEveryCodeOfTheProtocolOnce)
{
    int named = 0;
    for (int32_t code = 0; code < 256; ++code) {
        // Codes 50 to 56 make 7 kinds and 60 to 87 make 28, which gives the 35 counted.
        const bool kind = (code >= 50 && code <= 56) || (code >= 60 && code <= 87);
        EXPECT_EQ(LinkKindName(code) != nullptr, kind) << code;
        named += kind;
    }
    EXPECT_EQ(named, 35);
    EXPECT_STREQ(LinkKindName(72), "OptSeat");
    EXPECT_STREQ(LinkKindName(80), "LinkContract");
    // 73 maps to seat 3, and 74, just after it, to -1.
    EXPECT_EQ(SeatOfCode(73), 3);
    EXPECT_EQ(SeatOfCode(74), -1);
}

TEST(LinkKinds, AWholeDealHoldsEveryCardOnce)
{
    LinkDealCards deal{};
    for (int i = 0; i < 52; ++i) {
        // Since 5 and 52 share no factor, i * 5 % 52 visits each of 0 to 51 once, so each card
        // from 1 to 52 appears once.
        deal[i] = static_cast<uint8_t>((i * 5) % 52 + 1);
    }
    EXPECT_TRUE(IsWholeDeal(deal));
    // Position 3 gets in turn 0, 53, 255 and a copy of deal[4]: two cards out of range, one far
    // out, and one repeated; the 0 + promotes deal[4] to int so that each pair has the same type.
    for (const auto &[at, card] : {std::pair{3, 0}, {3, 53}, {3, 255}, {3, 0 + deal[4]}}) {
        LinkDealCards bad = deal;
        bad[at] = static_cast<uint8_t>(card);
        EXPECT_FALSE(IsWholeDeal(bad)) << int(card);
    }
}

} // namespace
} // namespace ulvo::testing
