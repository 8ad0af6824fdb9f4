#pragma once

// The scenarios two copies of the test program play through the checking relay: what the person
// on each side does, and what the relay does to the line.
#include "CheckingRelay.h"

#include "remote/LinkLayer.h"
#include "remote/modemlink/include/ModemLink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace remotetest {

// What the scripted person on one side does beyond playing its cards and closing notices.
struct SideScript
{
    // The moves that meet a move of the other side (the dialog and the command at a click stop,
    // the person who leaves and the "End match" that waits for them) count the cards laid: a pass
    // in the layout game is drawn on one machine only, so counting it would set the two sides
    // apart by a card, and each would wait for the other.
    // Negotiation changes, one per turn: "seat0".."seat3", "normal", "crazy", "partners",
    // "nopartners", "smart", "medium", "weak", "noexcuse" (toggle), "showtwos" (toggle), "cancel",
    // "escape" (the Escape key), "closebox" (the window's close box).
    std::vector<std::string> moves;
    bool pressOk = false;        // presses "Ok" once its moves are made
    std::vector<int> agreement;  // answers to the agreement question in turn (1 Yes, 2 No, 3 Cancel)
    bool cutConnection = false;  // "Cut Connection" in the waiting window
    int replay = 1;              // the continue question: 1 Yes, 2 No
    int newLocal = 2;            // "Do you wont a new match?": 1 Yes, 2 No
    int redeal = 1;              // the redeal question: 1 Yes, 2 No
    int endMatchAfterCards = -1; // "End match" once this many cards of the match are down
    int exitAfterCards = -1;     // "Exit" once this many cards of match number exitInMatch are down
    int exitInMatch = 1;
    // The first trick stop with at least this many cards of the match laid whose next trick the
    // caller's machine leads (its person or a computer seat): holdAtStop: the table is not clicked
    // there while remote play lasts; leaveAtStop: the table is clicked, and once that lead is down
    // and the engine waits on the link, leaveCommand: "exit" ("Exit", and again a moment later),
    // "end" ("End match") or "new" ("New match").
    int holdAtStop = -1;
    int leaveAtStop = -1;
    std::string leaveCommand = "exit";
    // At a trick stop of the first match, once this many cards are down, opens "results"
    // ("Match Results") or "options" ("Game Options") and leaves it open (mark "dialog").
    std::string openAtClick;
    int openAtClickAfterCards = -1;
    // At such a stop, once the other side has its dialog open, chooses "end" ("End match") or
    // "new" ("New match").
    std::string endAtClick;
    int endAtClickAfterCards = -1;
    // Keeps the first game's result sheet open while remote play lasts (mark "sheet").
    bool holdResultSheet = false;
    // Lays no card of its own any more once this many are down (the person has left).
    int stopPlayingAfterCards = -1;
    // "End match" while its engine waits for the other person's card.
    int endMatchWhileWaitingAfterCards = -1;
    // The start-up window's clock, which decides when a closed table comes back.
    int startUpTickMs = 50;
    // Answers the agreement question only once the other side has cut the connection.
    bool agreeAfterOtherCut = false;
    // Answers the continue question only once remote play has ended (the other side said No).
    bool replayAfterOtherLeaves = false;
};

struct Scenario
{
    std::string name;
    SideScript caller;
    SideScript answerer;
    int cutAfterRecords = -1;
    int silenceAfterRecords = -1;
    bool tamper = false;
    CheckingRelay::Tamper tampering;
    // The caller's seat (its person's 0 or the answerer's person's 2) that must be asked whether to
    // redeal the first deal of the match; -1 for none. The test finds a clock reading whose deal
    // does it and passes it to both programs (clock).
    int redealAsked = -1;
    int clock = -1; // the seconds since midnight the deals of remote play are seeded from; -1: the real clock
    bool cutWhenSheetsHeld = false;     // the relay cuts the line once both sides hold their result sheet
    CheckingRelay::Injection injection; // records the relay writes to one side in place of the other
};

inline const std::vector<Scenario> &Scenarios()
{
    static const std::vector<Scenario> all = [] {
        std::vector<Scenario> list;
        auto add = [&list](Scenario s) { list.push_back(std::move(s)); };
        auto named = [](const char *name) {
            Scenario s;
            s.name = name;
            return s;
        };
        // Whole matches: the caller moves to seat 1 (normal, partners) and declines to go on, so
        // the answerer is told with case 6; the answerer moves to seat 3 (Crazy, no partners, weak).
        {
            Scenario s = named("normal_partners");
            s.caller.moves = {"seat1"};
            s.caller.pressOk = true;
            s.caller.replay = 2;
            add(s);
        }
        {
            Scenario s = named("crazy_no_partners");
            s.caller.moves = {"crazy"};
            s.answerer.moves = {"seat3", "nopartners", "weak"};
            s.answerer.pressOk = true;
            s.answerer.replay = 2;
            add(s);
        }
        // A whole Crazy match with redeals allowed, which the caller declines to go on with. The
        // caller's person answers the redeal question as given, the answerer's Yes; asked names
        // the seat that must be asked at the first deal (-1: whoever the deals make so).
        const struct
        {
            const char *name;
            int callerRedeal, asked;
        } redeals[] = {
            {"crazy_partners_redeal", 2, -1},
            // The first deal gives one person the layout game's excuse while the other, its owner,
            // picks that game: the answerer's person asks for a new deal, the caller's keeps it.
            {"redeal_asked_answerer_yes", 1, 2},
            {"redeal_asked_caller_no", 2, 0},
        };
        for (const auto &r : redeals) {
            Scenario s = named(r.name);
            s.caller.moves = {"crazy", "noexcuse"};
            s.caller.pressOk = true;
            s.caller.replay = 2;
            s.caller.redeal = r.callerRedeal;
            s.redealAsked = r.asked;
            add(s);
        }
        // The negotiation: every option, a seat change, "Show Twos" while "No Partners" is agreed,
        // a refusal then an agreement; then the caller leaves with "Exit" (case 6 on the other side).
        {
            Scenario s = named("negotiation_refusal_exit");
            s.caller.moves = {"nopartners", "showtwos", "showtwos", "crazy",
                              "smart",      "weak",     "noexcuse", "seat3"};
            s.caller.pressOk = true;
            s.caller.exitAfterCards = 4;
            s.answerer.moves = {"seat1", "normal", "crazy"};
            s.answerer.agreement = {2, 1};
            add(s);
        }
        {
            Scenario s = named("cancel");
            s.answerer.moves = {"cancel"};
            add(s);
        }
        {
            Scenario s = named("cut_connection");
            s.caller.pressOk = true;
            s.caller.cutConnection = true;
            s.answerer.agreeAfterOtherCut = true;
            add(s);
        }
        // "End match" in the middle of a game, the continue question answered Yes on both sides: a
        // second match, which the answerer leaves with "Exit".
        {
            Scenario s = named("end_match_replay_yes");
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.caller.endMatchAfterCards = 9;
            s.answerer.exitAfterCards = 5;
            s.answerer.exitInMatch = 2;
            add(s);
        }
        {
            Scenario s = named("end_match_replay_no");
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.answerer.endMatchAfterCards = 9;
            s.answerer.replay = 2;
            s.answerer.newLocal = 1;
            add(s);
            s.name = "end_match_replay_no_slow_yes";
            s.caller.replayAfterOtherLeaves = true;
            add(s);
        }
        // For the screenshots: a few changes, "Ok", the agreement, some cards, then "Exit".
        {
            Scenario s = named("screenshots");
            s.caller.moves = {"crazy", "seat1"};
            s.caller.pressOk = true;
            s.caller.exitAfterCards = 12;
            add(s);
        }
        // The line cut after some records of a match.
        for (int after : {40, 41, 75}) {
            Scenario s = named("line_cut_");
            s.name += std::to_string(after);
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.cutAfterRecords = after;
            add(s);
        }
        // The relay stops forwarding in the middle of a match but keeps both sockets: each side
        // finds the line lost when nothing, not even a heartbeat, comes any more.
        {
            Scenario s = named("peer_silent");
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.silenceAfterRecords = 60;
            add(s);
        }
        // In place of the answerer, the relay sends the caller a burst of records as fast as its
        // line takes them and closes the line: in play, and in the negotiation.
        {
            Scenario s = named("burst_then_close_in_play");
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.injection = {40, true, ulvo::LinkIdle, 3000, true};
            add(s);
        }
        {
            Scenario s = named("burst_then_close_in_negotiation");
            s.injection = {4, true, ulvo::LinkIdle, 1000, true};
            add(s);
        }
        // The answerer checks what the caller sends: a record of no kind, an impossible card, a
        // deal with a card twice and a contract that was not on offer each end with case 11.
        const struct
        {
            const char *name;
            int kind, nth, byteIndex, value;
        } tampers[] = {
            {"unknown_kind", 55, 3, 0, 58},
            {"card_played_before", 55, 3, 1, CheckingRelay::Tamper::CopyPrevious},
            {"deal_card_twice", 56, 1, 2, CheckingRelay::Tamper::CopyByteOne},
            {"contract_not_offered", CheckingRelay::Tamper::AnyContract, 1, 0, 80},
        };
        for (const auto &t : tampers) {
            Scenario s = named("corrupt_");
            s.name += t.name;
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.tamper = true;
            s.tampering = {true, t.kind, t.nth, t.byteIndex, t.value};
            add(s);
        }
        // Leaving the options window by Escape or its close box: the person is asked as with
        // "Cancel" and, on Yes, the other side is told; no match starts on either side.
        {
            Scenario s = named("escape_options");
            s.caller.moves = {"crazy", "escape"};
            add(s);
        }
        {
            Scenario s = named("closebox_options");
            s.answerer.moves = {"seat1", "closebox"};
            add(s);
        }
        // "Exit" twice while the other side sits at a trick-click stop holding the caller's lead,
        // so that the send token does not come back: this side still ends within seconds.
        // "End match" or "New match" there: the token does not come either, so remote play ends
        // here within the same wait and the other side finds the line lost.
        const struct
        {
            const char *name, *command;
        } leaves[] = {{"exit_twice_at_trick_stop", "exit"},
                      {"end_match_at_trick_stop", "end"},
                      {"new_match_at_trick_stop", "new"}};
        for (const auto &leave : leaves) {
            Scenario s = named(leave.name);
            s.caller.pressOk = true;
            s.caller.leaveAtStop = 8;
            s.caller.leaveCommand = leave.command;
            s.answerer.holdAtStop = 8;
            add(s);
        }
        // "Cancel" answered to "Ok": the waiting window closes and both sides go back to local play.
        {
            Scenario s = named("ok_answered_cancel");
            s.caller.pressOk = true;
            s.answerer.agreement = {3};
            add(s);
        }
        // The other side ends the match while a dialog of the table is open here (both tables
        // at a trick-click stop). The side with the dialog goes on over the modem, the other
        // declines and plays locally.
        const struct
        {
            const char *name, *dialog, *command;
        } dialogs[] = {
            {"results_open_other_ends_match", "results", "end"},
            {"options_open_other_starts_new_match", "options", "new"},
        };
        for (const auto &d : dialogs) {
            Scenario s = named(d.name);
            s.caller.pressOk = true;
            s.caller.openAtClick = d.dialog;
            s.caller.openAtClickAfterCards = 4;
            s.answerer.endAtClick = d.command;
            s.answerer.endAtClickAfterCards = 4;
            s.answerer.replay = 2;
            s.answerer.newLocal = 1;
            // Deals whose first game is the layout game: it makes no trick stop, and its stop at the
            // end comes on one machine only (the caller's person lays the last card).
            s.clock = 3615;
            add(s);
        }
        // "End match", and the side that is told comes back a second later than the other (the
        // product's clock): the other side's LinkContinue waits on the line for its new table.
        {
            Scenario s = *std::find_if(list.begin(), list.end(),
                                       [](const Scenario &e) { return e.name == "end_match_replay_yes"; });
            s.name = "end_match_slow_relaunch";
            s.answerer.startUpTickMs = 1000;
            add(s);
        }
        // The line goes while both result sheets of the first game are open.
        {
            Scenario s = named("abort_with_result_sheets_open");
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.caller.holdResultSheet = true;
            s.answerer.holdResultSheet = true;
            s.cutWhenSheetsHeld = true;
            add(s);
        }
        // The answerer's person leaves the table; the caller ends the match while its engine waits
        // for that person's card.
        {
            Scenario s = named("end_match_while_waiting");
            s.caller.pressOk = true;
            s.caller.endMatchWhileWaitingAfterCards = 6;
            s.answerer.stopPlayingAfterCards = 6;
            s.answerer.replay = 2;
            s.answerer.newLocal = 1;
            s.clock = 3600; // a seat passes in the layout game before the sixth card
            add(s);
        }
        // In place of the other side, the relay floods one program, as fast as its socket takes
        // them, with records the game never sends so fast, and reads nothing from it: LinkIdle to
        // the caller once a match is under way, heartbeats and junk to the answerer in play, and
        // heartbeats while it waits for the caller's first record. A million records is far more
        // than a line may keep.
        const struct
        {
            const char *name;
            int after;
            bool toCaller;
            int kind;
        } floods[] = {
            {"flood_caller_in_play", 40, true, ulvo::LinkIdle},
            {"flood_answerer_in_play", 40, false, ModemLinkLib::HeartbeatKind},
            {"flood_answerer_junk_in_play", 40, false, CheckingRelay::Injection::Junk},
            {"flood_answerer_awaiting_call", 0, false, ModemLinkLib::HeartbeatKind},
        };
        for (const auto &f : floods) {
            Scenario s = named(f.name);
            s.caller.moves = {"crazy"};
            s.caller.pressOk = true;
            s.injection = {f.after, f.toCaller, f.kind, 1'000'000, false};
            add(s);
        }
        return list;
    }();
    return all;
}

inline const Scenario *FindScenario(const std::string &name)
{
    for (const Scenario &s : Scenarios()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

} // namespace remotetest
