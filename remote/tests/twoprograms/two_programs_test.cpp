// Two copies of the test program, a caller and an answerer, play each other through the checking
// relay; each scenario ends with both programs back in local play, able to start a local match.
#include "CheckingRelay.h"
#include "Scenarios.h"
#include "TwoPrograms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "remote/LinkLayer.h"
#include "remote/modemlink/include/ModemLink.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <set>
#include <thread>

namespace {

using remotetest::CheckingRelay;
using remotetest::Outcome;
using remotetest::Play;
using remotetest::Scenario;
using remotetest::SideScript;

std::vector<std::string> Messages(const QJsonObject &report)
{
    std::vector<std::string> messages;
    for (const auto &message : report["messages"].toArray())
        messages.push_back(message.toString().toStdString());
    return messages;
}

// The case number of the abort message the side showed, or 0.
int AbortCase(const QJsonObject &report)
{
    for (const std::string &message : Messages(report)) {
        for (const char *text :
             {"An error occur during connection!,", "An error occur during connection!",
              "An Error occur during connection!", "The Other Side Has Ended the connection!, ",
              "there wase an error during connection!", "The connection have been canceled!",
              "The Other Side did not answer, the connection has been ended!"}) {
            const std::string prefix(text);
            if (message.size() > prefix.size() && message.compare(0, prefix.size(), prefix) == 0 &&
                std::isdigit(static_cast<unsigned char>(message[prefix.size()])))
                return std::stoi(message.substr(prefix.size()));
        }
    }
    return 0;
}

bool Said(const QJsonObject &report, const std::string &start)
{
    for (const std::string &message : Messages(report)) {
        if (message.rfind(start, 0) == 0)
            return true;
    }
    return false;
}

// Both programs ended without a fault of their own, back in local play (or left with "Exit").
void ExpectBothBackInLocalPlay(const Outcome &outcome)
{
    for (const auto &[side, report] :
         {std::pair{"caller", outcome.caller}, std::pair{"answerer", outcome.answerer}}) {
        SCOPED_TRACE(side);
        QJsonObject shown = report;
        shown.remove("matches");
        SCOPED_TRACE(QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(report["exitCode"].toInt(-1), 0) << report["failure"].toString().toStdString();
        EXPECT_TRUE(report["localMatchStarted"].toBool() || report["exited"].toBool())
            << "neither a local match after remote play nor an Exit";
    }
}

// A deal of a remote match in the caller's numbering (the caller deals): each seat's hand, whether
// it holds the layout game's excuse, and the holder of the seven of hearts (the first set's owner).
struct Deal
{
    std::array<std::set<int>, 4> hands;
    std::array<bool, 4> excused{};
    int sevenOfHearts = -1;
};

Deal DealAt(int clock, int repeat)
{
    ulvo::ResetProgramGlobal();
    ulvo::testing::RecordingHost host;
    ulvo::MatchEngine engine(host);
    engine.NewPlayers();
    engine.DealFromSeed(clock, repeat);
    Deal deal;
    for (int16_t seat = 0; seat < 4; ++seat) {
        for (int card = 1; card <= 52; ++card) {
            if (ulvo::CheckGotACard(seat, card))
                deal.hands[seat].insert(card);
        }
        deal.excused[seat] = ulvo::CheckRensCards(seat) != 0;
        if (ulvo::CheckGotACard(seat, ulvo::mycnstSevenHart))
            deal.sevenOfHearts = seat;
    }
    ulvo::ResetProgramGlobal();
    return deal;
}

// The seats other than the owner that hold the excuse.
std::set<int> ExcusedBesidesOwner(const Deal &deal, int owner)
{
    std::set<int> excused;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat != owner && deal.excused[seat])
            excused.insert(seat);
    }
    return excused;
}

// A clock reading whose first deal gives the excuse to the asked person's seat alone while the
// other person, who picks the first contract on offer (the layout game), owns the first set.
int ClockAskingFirst(int asked)
{
    const int owner = 2 - asked;
    for (int clock = 1; clock < 86'400; ++clock) {
        const Deal deal = DealAt(clock, 0);
        if (deal.sevenOfHearts == owner && ExcusedBesidesOwner(deal, owner) == std::set<int>{asked})
            return clock;
    }
    return -1;
}

// The deal the first game is played with once the asked person has said Yes: the first one after
// it in which nobody but the owner holds the excuse (the computer players always ask for a redeal).
int RepeatPlayedAfterYes(int clock, int owner)
{
    int repeat = 1;
    while (!ExcusedBesidesOwner(DealAt(clock, repeat), owner).empty())
        ++repeat;
    return repeat;
}

// The cards the seat (caller's numbering) laid in the first game of the caller's first match.
std::set<int> LaidInFirstGame(const QJsonObject &report, int seat)
{
    std::set<int> laid;
    const QJsonObject firstGame = report["matches"][0]["sets"][0]["games"][0].toObject();
    for (const auto &pass : firstGame["passes"].toArray()) {
        const int card = pass.toArray()[seat].toInt();
        if (card >= 1 && card <= 52)
            laid.insert(card);
    }
    return laid;
}

int Asked(const QJsonObject &report)
{
    int asked = 0;
    for (const std::string &message : Messages(report))
        asked += message == "هل تريد إعادة توزيع الورق" ? 1 : 0;
    return asked;
}

// The redeal question came to the asked person only, and the first game was played with the deal
// the answer called for, on both machines alike.
void ExpectTheRedealAnswerHonoured(const Scenario &scenario, const Outcome &outcome)
{
    const int asked = scenario.redealAsked;
    const int owner = 2 - asked;
    const bool askedIsCaller = asked == 0;
    const SideScript &script = askedIsCaller ? scenario.caller : scenario.answerer;
    EXPECT_GE(Asked(askedIsCaller ? outcome.caller : outcome.answerer), 1) << "the excused person was asked";
    EXPECT_EQ(Asked(askedIsCaller ? outcome.answerer : outcome.caller), 0) << "the owner is never asked";
    const auto answerCrossed = std::find_if(outcome.log.begin(), outcome.log.end(), [&](const auto &record) {
        return record.kind == ulvo::LinkRedealAnswer && record.fromCaller == askedIsCaller;
    });
    EXPECT_NE(answerCrossed, outcome.log.end()) << "the answer went to the other machine";
    const QJsonObject firstGame = outcome.caller["matches"][0]["sets"][0]["games"][0].toObject();
    EXPECT_EQ(firstGame["type"].toInt(), ulvo::GameRens);
    EXPECT_EQ(outcome.caller["matches"][0]["sets"][0]["owner"].toInt(), owner);
    const std::set<int> laid = LaidInFirstGame(outcome.caller, asked);
    ASSERT_FALSE(laid.empty());
    const std::set<int> kept = DealAt(scenario.clock, 0).hands[asked];
    if (script.redeal == 1) {
        const std::set<int> dealt =
            DealAt(scenario.clock, RepeatPlayedAfterYes(scenario.clock, owner)).hands[asked];
        EXPECT_TRUE(std::includes(dealt.begin(), dealt.end(), laid.begin(), laid.end()))
            << "played with the new deal";
        EXPECT_FALSE(std::includes(kept.begin(), kept.end(), laid.begin(), laid.end()));
    } else {
        EXPECT_TRUE(std::includes(kept.begin(), kept.end(), laid.begin(), laid.end())) << "the deal was kept";
    }
}

// The program that the relay flooded cut the line as a fault within moments, and its memory stayed
// near that of the other program, which ran the same code unflooded. In a match its window's own
// timer went on ticking all the while, and remote play ended with a lost line; while it waited
// for the caller's first record (its window held by that wait, as ever) the wait ended long
// before its own time-out of a minute.
void ExpectTheFloodCut(const Scenario &scenario, const Outcome &outcome)
{
    const bool inPlay = scenario.injection.afterRecords > 0;
    const QJsonObject &flooded = scenario.injection.toCaller ? outcome.caller : outcome.answerer;
    const QJsonObject &other = scenario.injection.toCaller ? outcome.answerer : outcome.caller;
    const double started = outcome.injectionStartedMs;
    ASSERT_GT(started, 0) << "the flood began";
    // The ms from the flood's start to the moment the report names (never, when it names none).
    const auto after = [&flooded, started](const char *moment) {
        return flooded[moment].toDouble(std::numeric_limits<double>::infinity()) - started;
    };
    EXPECT_LT(outcome.injected, scenario.injection.count) << "the flooded side closed the line first";
    std::printf("flooded: peak %d kB (the other %d kB), %d records injected in %.0f ms\n",
                flooded["peakRssKb"].toInt(), other["peakRssKb"].toInt(), outcome.injected,
                outcome.injectionEndedMs - started);
    EXPECT_LT(flooded["peakRssKb"].toInt(), other["peakRssKb"].toInt() + 16 * 1024) << "kB at the peak";
    if (!inPlay) {
        EXPECT_LT(after("connectFailedMs"), 5000);
        return;
    }
    // The longest gap of the window's timer since the flood began, as it was (1) and without the
    // time the window only waited for a processor on a busy machine (2).
    const auto longestGap = [started](const QJsonObject &report, int told) {
        double longest = 0;
        for (const auto &gap : report["windowTimerGaps"].toArray()) {
            if (gap.toArray()[0].toDouble() > started)
                longest = std::max(longest, gap.toArray()[told].toDouble());
        }
        return longest;
    };
    EXPECT_LE(longestGap(flooded, 2), 500)
        << "ms the window's timer stood still, not waiting for a processor (in all " << longestGap(flooded, 1)
        << " ms; the other program's " << longestGap(other, 1) << " ms)";
    EXPECT_LT(after("remotePlayEndedMs"), 3000);
    // Junk may be read as a record of no kind before the line finds the flood.
    const bool junk = scenario.injection.kind == CheckingRelay::Injection::Junk;
    for (const int seen : {AbortCase(flooded), AbortCase(other)})
        EXPECT_TRUE(seen == 8 || seen == 9 || seen == 10 || (junk && seen == 11)) << "a lost line, " << seen;
}

class TwoPrograms : public ::testing::TestWithParam<std::string>
{
};

TEST_P(TwoPrograms, EndsWithBothInLocalPlay)
{
    Scenario scenario = *remotetest::FindScenario(GetParam());
    if (scenario.redealAsked >= 0) {
        scenario.clock = ClockAskingFirst(scenario.redealAsked);
        ASSERT_GE(scenario.clock, 0) << "no clock reading deals the excuse as the scenario needs";
    }
    const Outcome outcome = Play(scenario, QStringLiteral(REMOTE_PEER));
    std::printf("%s: %.1f s, %zu records, %d heartbeats\n", scenario.name.c_str(), outcome.seconds,
                outcome.log.size(), outcome.heartbeats);
    std::string sequence;
    for (const auto &record : outcome.log)
        sequence += (record.fromCaller ? " C" : " A") + std::to_string(record.kind);
    SCOPED_TRACE("records:" + sequence.substr(0, 600));
    ExpectBothBackInLocalPlay(outcome);
    EXPECT_EQ(outcome.callerExit, 0) << "the caller's program ended cleanly, nothing leaked";
    EXPECT_EQ(outcome.answererExit, 0) << "the answerer's program ended cleanly, nothing leaked";
    if (!scenario.tamper) {
        EXPECT_EQ(outcome.problems, std::vector<std::string>{}) << "every record checked by the relay";
    }
    if (scenario.injection.afterRecords != 0) {
        EXPECT_GT(outcome.heartbeats, 0) << "heartbeats interleaved with the game's records";
    }
    // The send token makes the line strictly alternate, through replays and negotiations too; only
    // the negotiation's "Cancel" (also by Escape or the close box) speaks out of turn.
    if (scenario.name != "cancel" && scenario.name != "escape_options" &&
        scenario.name != "closebox_options") {
        for (std::size_t i = 1; i < outcome.log.size(); ++i) {
            EXPECT_NE(outcome.log[i].fromCaller, outcome.log[i - 1].fromCaller)
                << "two records in a row at " << i;
        }
    }
    const std::string &name = scenario.name;
    const int callerCase = AbortCase(outcome.caller), answererCase = AbortCase(outcome.answerer);
    if (name == "normal_partners" || name == "crazy_no_partners" || name == "crazy_partners_redeal" ||
        scenario.redealAsked >= 0) {
        const QJsonArray callerMatches = outcome.caller["matches"].toArray();
        ASSERT_EQ(callerMatches.size(), 1);
        ASSERT_EQ(outcome.answerer["matches"].toArray().size(), 1);
        EXPECT_EQ(callerMatches[0].toObject()["sets"].toArray().size(), 4);
        EXPECT_EQ(callerMatches[0], outcome.answerer["matches"].toArray()[0])
            << "the two match records, scores and places agree in the caller's numbering";
        EXPECT_EQ(outcome.caller["options"].toObject()["crazy"],
                  outcome.answerer["options"].toObject()["crazy"]);
        EXPECT_EQ(outcome.caller["options"].toObject()["partners"],
                  outcome.answerer["options"].toObject()["partners"]);
        const bool callerDeclined = scenario.caller.replay == 2;
        EXPECT_EQ(callerCase, callerDeclined ? 0 : 6) << "the side that declined told the other";
        EXPECT_EQ(answererCase, callerDeclined ? 6 : 0) << "the side that declined told the other";
        if (scenario.redealAsked >= 0)
            ExpectTheRedealAnswerHonoured(scenario, outcome);
    } else if (name == "negotiation_refusal_exit") {
        const QJsonObject callerOptions = outcome.caller["options"].toObject();
        EXPECT_EQ(callerOptions,
                  (QJsonObject{{"crazy", -1},
                               {"partners", 1},
                               {"showTwos", -1},
                               {"noExcuse", 0},
                               {"level", 1},
                               {"seats", QJsonArray{"local", "computer", "remote", "computer"}},
                               {"callersSeatZero", 0}}));
        QJsonObject answererOptions = outcome.answerer["options"].toObject();
        EXPECT_EQ(answererOptions["seats"], (QJsonArray{"local", "computer", "remote", "computer"}));
        answererOptions.remove("seats");
        answererOptions.remove("callersSeatZero");
        QJsonObject expected = callerOptions;
        expected.remove("seats");
        expected.remove("callersSeatZero");
        EXPECT_EQ(answererOptions, expected);
        EXPECT_TRUE(outcome.caller["exited"].toBool());
        EXPECT_EQ(answererCase, 6);
    } else if (name == "cancel" || name == "cut_connection") {
        EXPECT_EQ(callerCase, 0);
        EXPECT_EQ(outcome.caller["matchesStarted"].toInt(), 1) << "only the local match";
        if (name == "cancel") {
            EXPECT_EQ(answererCase, 0);
        }
    } else if (name == "end_match_replay_yes" || name == "end_match_slow_relaunch") {
        EXPECT_TRUE(Said(outcome.caller,
                         "You'v choosed to End the match, Do you wont to continue playing throw modem?"));
        EXPECT_TRUE(
            Said(outcome.answerer, "The Other Side Has ended the match, Do you wont to continue playing"));
        EXPECT_EQ(outcome.answerer["matchesStarted"].toInt(), 2);
        EXPECT_TRUE(outcome.answerer["exited"].toBool());
        EXPECT_EQ(callerCase, 6);
    } else if (name == "end_match_replay_no" || name == "end_match_replay_no_slow_yes") {
        EXPECT_TRUE(Said(outcome.answerer, "Do you wont a new match?"));
        EXPECT_EQ(callerCase, 6);
        EXPECT_EQ(answererCase, 0) << "the side that declined told the other and lost nothing";
        EXPECT_FALSE(Said(outcome.caller, "Do you wont a new match?"));
    } else if (name == "peer_silent") {
        for (int seen : {callerCase, answererCase})
            EXPECT_TRUE(seen == 8 || seen == 9 || seen == 10) << seen;
        EXPECT_EQ(static_cast<int>(outcome.log.size()), scenario.silenceAfterRecords + 1)
            << "the record that met the silence is logged, nothing after it left either side";
        EXPECT_LT(outcome.seconds, 30) << "found lost on the short silence limit";
    } else if (scenario.injection.thenClose) {
        // The caller ends remote play within 2 s of the close, whatever its line still holds, with
        // the case's message: one of the lost line's in play, none when the negotiation ends.
        EXPECT_EQ(outcome.injected, scenario.injection.count) << "the whole burst went in";
        const double ended = outcome.caller["remotePlayEndedMs"].toDouble();
        EXPECT_TRUE(ended > 0 && ended - outcome.injectionEndedMs < 2000)
            << "remote play ended " << ended - outcome.injectionEndedMs << " ms after the close";
        if (name == "burst_then_close_in_play") {
            EXPECT_TRUE(callerCase == 5 || callerCase == 8 || callerCase == 9 || callerCase == 10)
                << callerCase;
        } else {
            EXPECT_EQ(callerCase, 0);
            EXPECT_EQ(outcome.caller["matchesStarted"].toInt(), 1) << "only the local match";
        }
    } else if (name.rfind("line_cut", 0) == 0) {
        for (int seen : {callerCase, answererCase})
            EXPECT_TRUE(seen == 5 || seen == 8 || seen == 9 || seen == 10) << seen;
    } else if (name == "escape_options" || name == "closebox_options") {
        const bool callerLeft = name == "escape_options";
        EXPECT_TRUE(
            Said(callerLeft ? outcome.caller : outcome.answerer, "Do you realy wont to cut the connection?"))
            << "asked as \"Cancel\" asks";
        EXPECT_TRUE(std::any_of(outcome.log.begin(), outcome.log.end(), [callerLeft](const auto &record) {
            return record.kind == ulvo::LinkQuit && record.fromCaller == callerLeft;
        })) << "the other side was told";
        EXPECT_EQ(callerCase, 0);
        EXPECT_EQ(answererCase, 0);
        for (const QJsonObject &report : {outcome.caller, outcome.answerer})
            EXPECT_EQ(report["matchesStarted"].toInt(), 1) << "only the local match, nothing unagreed";
    } else if (scenario.caller.leaveAtStop >= 0) {
        EXPECT_GE(outcome.answerer["stopAtCards"].toInt(), scenario.answerer.holdAtStop);
        EXPECT_EQ(outcome.caller["stopAtCards"], outcome.answerer["stopAtCards"]) << "both at the same stop";
        const double leftAt = outcome.caller["leftMs"].toDouble();
        ASSERT_GT(leftAt, 0) << "the command was given";
        EXPECT_TRUE(answererCase == 6 || answererCase == 8)
            << "the other side was told or found the line lost, " << answererCase;
        if (scenario.caller.leaveCommand == "exit") {
            EXPECT_EQ(outcome.caller["exitsPressed"].toInt(), 2);
            for (const QJsonObject &report : {outcome.caller, outcome.answerer})
                EXPECT_LT(report["endedMs"].toDouble() - leftAt, 10'000)
                    << "ended within 10 s of the first Exit";
            EXPECT_LE(std::count_if(outcome.log.begin(), outcome.log.end(),
                                    [](const auto &record) { return record.kind == ulvo::LinkQuit; }),
                      1)
                << "the repeated Exit adds nothing";
        } else {
            for (const QJsonObject &report : {outcome.caller, outcome.answerer}) {
                const double ended = report["remotePlayEndedMs"].toDouble();
                EXPECT_TRUE(ended > leftAt && ended - leftAt < 10'000)
                    << "remote play ended within 10 s of the command, " << ended - leftAt << " ms";
            }
            EXPECT_EQ(callerCase, 12) << "told that the other side did not answer";
            EXPECT_TRUE(std::none_of(outcome.log.begin(), outcome.log.end(), [](const auto &record) {
                return record.kind == ulvo::LinkMatchEnded;
            })) << "nothing sent without the token";
            // Local play at once, no relaunch: "New match" starts a match by itself, "End match"
            // leaves the table to the person.
            const QJsonArray unasked = outcome.caller["afterAbort"].toArray();
            EXPECT_EQ(unasked.contains(QStringLiteral("art %1").arg(ulvo::ArtNewMatch)),
                      scenario.caller.leaveCommand == "new");
            EXPECT_FALSE(Said(outcome.caller, "You'v choosed") || Said(outcome.caller, "You have choosed"));
        }
    } else if (name == "ok_answered_cancel") {
        ASSERT_GE(outcome.log.size(), 2u);
        const auto &offer = outcome.log[outcome.log.size() - 2], &answer = outcome.log.back();
        EXPECT_TRUE(offer.fromCaller && offer.kind == ulvo::OptionsDone);
        EXPECT_TRUE(!answer.fromCaller && answer.kind == ulvo::LinkQuit);
        EXPECT_EQ(callerCase, 0);
        EXPECT_EQ(answererCase, 0);
        for (const QJsonObject &report : {outcome.caller, outcome.answerer})
            EXPECT_EQ(report["matchesStarted"].toInt(), 1) << "only the local match";
    } else if (name.rfind("corrupt", 0) == 0) {
        EXPECT_EQ(answererCase, 11) << "the answerer refuses what it cannot apply";
        EXPECT_TRUE(callerCase == 5 || callerCase == 8 || callerCase == 9 || callerCase == 10) << callerCase;
    } else if (!scenario.caller.openAtClick.empty()) {
        EXPECT_TRUE(outcome.caller["dialogHeld"].toBool()) << "the dialog was open when the match ended";
        EXPECT_TRUE(
            Said(outcome.caller, "The Other Side Has ended the match, Do you wont to continue playing"));
        const std::string cause = scenario.answerer.endAtClick == "new"
                                      ? "You have choosed to play a new match,"
                                      : "You'v choosed to End the match, ";
        EXPECT_TRUE(Said(outcome.answerer, cause + "Do you wont to continue playing throw modem?"));
        EXPECT_EQ(callerCase, 6) << "told that the other side declined";
        EXPECT_TRUE(outcome.caller["optionsFileKept"].toBool());
    } else if (name == "abort_with_result_sheets_open") {
        for (const QJsonObject &side : {outcome.caller, outcome.answerer}) {
            EXPECT_TRUE(side["sheetHeld"].toBool());
            const int seen = AbortCase(side);
            EXPECT_TRUE(seen == 8 || seen == 9 || seen == 10) << seen;
            EXPECT_EQ(
                QJsonDocument(side["afterAbort"].toArray()).toJson(QJsonDocument::Compact).toStdString(),
                "[]")
                << "nothing of the dead match dealt, asked, shown or played";
        }
    } else if (name == "end_match_while_waiting") {
        EXPECT_TRUE(outcome.caller["endedWhileWaiting"].toBool());
        EXPECT_TRUE(Said(outcome.caller, "You'v choosed to End the match, Do you wont to continue playing"));
        EXPECT_TRUE(
            Said(outcome.answerer, "The Other Side Has ended the match, Do you wont to continue playing"));
        EXPECT_EQ(callerCase, 6) << "told that the other side declined";
    } else if (scenario.injection.afterRecords >= 0) {
        ExpectTheFloodCut(scenario, outcome);
    }
}

std::vector<std::string> ScenarioNames()
{
    std::vector<std::string> names;
    for (const Scenario &scenario : remotetest::Scenarios())
        names.push_back(scenario.name);
    return names;
}

using Record = std::array<uint8_t, ulvo::LinkRecordSize>;

// A record of the kind, zero but for one byte (byte 1 to 255) when `value` is given.
Record MakeRecord(int kind, int byteIndex = 1, int value = 0)
{
    Record record{};
    record[0] = static_cast<uint8_t>(kind);
    record[byteIndex] = static_cast<uint8_t>(value);
    return record;
}

// The records that reach the answerer's end within `waitMs`.
std::vector<Record> Received(int fd, int waitMs)
{
    std::vector<uint8_t> bytes;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, waitMs) > 0) {
        uint8_t buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::vector<Record> records(bytes.size() / ulvo::LinkRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::copy_n(bytes.begin() + i * ulvo::LinkRecordSize, ulvo::LinkRecordSize, records[i].begin());
    return records;
}

// The relay on its own, between the test's two plain sockets in place of the programs.
class CheckingRelayAlone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::listen(listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        relay = std::make_unique<CheckingRelay>(ntohs(address.sin_port));
        caller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in relayAddress = address;
        relayAddress.sin_port = htons(relay->CallerPort());
        ASSERT_EQ(::connect(caller, reinterpret_cast<const sockaddr *>(&relayAddress), sizeof relayAddress),
                  0);
        pollfd accepting{listener, POLLIN, 0};
        ASSERT_GT(::poll(&accepting, 1, 10'000), 0);
        answerer = ::accept(listener, nullptr, nullptr);
    }
    void TearDown() override
    {
        relay.reset();
        for (int fd : {caller, answerer, listener})
            ::close(fd);
    }

    static void Send(int fd, const Record &record)
    {
        ASSERT_EQ(::send(fd, record.data(), record.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(record.size()));
    }

    std::unique_ptr<CheckingRelay> relay;
    int listener = -1, caller = -1, answerer = -1;
};

// A heartbeat goes through unlogged and uncounted until the line is silenced; a kind-59 record
// carrying anything is no heartbeat.
TEST_F(CheckingRelayAlone, HeartbeatsPassUnloggedAndAreDroppedOnceSilenced)
{
    relay->SilenceAfter(3);
    const int heartbeat = ModemLinkLib::HeartbeatKind;
    const Record sent[] = {
        MakeRecord(heartbeat), MakeRecord(ulvo::LinkCard, 1, 7), MakeRecord(heartbeat, 255, 1),
        MakeRecord(heartbeat), MakeRecord(ulvo::LinkCard, 1, 8), MakeRecord(heartbeat)};
    for (const Record &record : sent)
        Send(caller, record);
    const std::vector<Record> passed = Received(answerer, 1000);
    // Everything up to the third counted record (the carrying kind-59 one counts); after it the
    // silence drops heartbeats too.
    EXPECT_EQ(passed, std::vector<Record>(sent, sent + 5));
    const std::vector<CheckingRelay::Logged> log = relay->Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, ulvo::LinkCard);
    EXPECT_EQ(log[1].kind, heartbeat);
    EXPECT_EQ(log[2].kind, ulvo::LinkCard);
    EXPECT_EQ(relay->Forwarded(), 3);
    EXPECT_EQ(relay->HeartbeatsForwarded(), 2);
    const std::vector<std::string> problems = relay->Problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "caller sent unknown kind 59") << "only the carrying kind-59 record is flagged";
}

// Once two records have crossed, the caller's end gets the injected records in place of the
// answerer's, nothing more crosses either way, and both ends are closed after the last.
TEST_F(CheckingRelayAlone, InjectsInPlaceOfTheOtherSideThenClosesBoth)
{
    relay->InjectAfter({2, true, ulvo::LinkIdle, 5, true});
    const Record first = MakeRecord(ulvo::LinkCard, 1, 7), second = MakeRecord(ulvo::LinkCard, 1, 8);
    Send(caller, first);
    ASSERT_EQ(Received(answerer, 200), std::vector<Record>{first});
    Send(answerer, second);
    while (relay->Forwarded() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Send(caller, MakeRecord(ulvo::LinkCard, 1, 9));
    std::vector<Record> expected{second};
    expected.resize(6, MakeRecord(ulvo::LinkIdle));
    EXPECT_EQ(Received(caller, 5000), expected);
    EXPECT_EQ(Received(answerer, 5000), std::vector<Record>{}) << "the third record was not passed on";
    for (int fd : {caller, answerer}) {
        uint8_t byte = 0;
        EXPECT_EQ(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "closed";
    }
    EXPECT_EQ(relay->Forwarded(), 2);
    EXPECT_EQ(relay->Injected(), 5);
    EXPECT_TRUE(relay->Cut());
    EXPECT_GT(relay->InjectionEndedMs(), 0);
    EXPECT_GE(relay->InjectionEndedMs(), relay->InjectionStartedMs());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TwoPrograms, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto &info) { return info.param; });

} // namespace
