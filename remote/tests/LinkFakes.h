#pragma once

// Doubles for tests of the link layer and the pump: a scripted line in place of the component,
// a table window that records what remote play asks of it, and a pump with the remote match flows
// reduced to what the tests need.

#include "engine/ProgramGlobal.h"
#include "remote/LinkLayer.h"
#include "remote/LinkPump.h"
#include "remote/modemlink/include/ModemLink.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ulvo::testing {

// A line that holds the records the other side sent and writes down what this side sends.
// Status answers from statuses (one per call) while any are left, then status. As the component
// does, a lost line (status nonzero) says so whatever it still holds, still hands out what it holds
// and takes nothing more; a failed send loses the line. What a test reads after remote play
// released the line goes through pointers to the test's own variables.
struct FakeLine final : ModemLinkLib::_ModemLink
{
    std::deque<LinkRecord> incoming;
    std::vector<LinkRecord> sent;
    std::deque<int16_t> statuses;
    int16_t status = 0;
    bool sendFails = false;
    int *receives = nullptr;
    int *sends = nullptr;
    bool *released = nullptr;

    int16_t Status() override
    {
        if (statuses.empty()) {
            return status;
        }
        const int16_t next = statuses.front();
        statuses.pop_front();
        return next;
    }
    int16_t RecordWaiting() override { return incoming.empty() ? 0 : -1; }
    int32_t ListenPort() override { return 0; }
    int16_t Dial(std::string &, std::string &, int32_t &, int32_t &, int32_t &, float &, float &,
                 int32_t &) override
    {
        return 0;
    }
    int16_t AwaitCall(std::string &, int32_t &, int32_t &, int32_t &, float &, float &, int32_t &) override
    {
        return 0;
    }
    ModemLinkLib::HRESULT SendBuffer(ModemLinkLib::Record &record) override
    {
        if (sendFails || status != 0) {
            status = -1;
            return Project1::E_FAIL;
        }
        sent.push_back(record);
        if (sends) {
            ++*sends;
        }
        return Project1::S_OK;
    }
    ModemLinkLib::HRESULT ReceiveBuffer(ModemLinkLib::Record &record) override
    {
        if (receives) {
            ++*receives;
        }
        if (incoming.empty()) {
            ADD_FAILURE() << "a receive with no record waiting would block the window";
            return Project1::E_FAIL;
        }
        record = incoming.front();
        incoming.pop_front();
        return Project1::S_OK;
    }
    void Release() override
    {
        if (released) {
            *released = true;
        }
        delete this;
    }
};

// Puts a new fake line into CommObject; the pointer stays valid until the line is released.
inline FakeLine *InstallFakeLine()
{
    auto *line = new FakeLine;
    Global().CommObject.reset(line, [](ModemLinkLib::_ModemLink *l) { l->Release(); });
    return line;
}

// The table window as remote play sees it. ProcessEvents runs onProcess (a step of the other
// side, or of the timer); a wait that would never end fails the test instead of hanging.
struct FakeTable final : RemoteTable
{
    std::function<void()> onProcess;
    int processed = 0;
    bool unloading = false;
    int modemItemsEnabled = 0;
    int layouts = 0;
    int sheetsClosed = 0;
    std::vector<std::string> reloads;
    std::string status;
    GameHost *host = nullptr; // the window's messages and drawing

    void ProcessEvents() override
    {
        if (++processed > 1000) {
            throw std::runtime_error("a link wait did not end");
        }
        if (onProcess) {
            onProcess();
        }
    }
    bool Unloading() const override { return unloading; }
    void EnableModemItems() override { ++modemItemsEnabled; }
    void LayOut() override { ++layouts; }
    void CloseResultSheet() override { ++sheetsClosed; }
    void UnloadForReload(const std::string &ReloadCause) override { reloads.push_back(ReloadCause); }
    void SetStatusText(const std::string &text) override { status = text; }
    GameHost &Host() override
    {
        if (!host)
            throw std::logic_error("the fake table has no window host");
        return *host;
    }
};

// The remote match flows are not the pump's: the deal is taken as it came, the rest records.
struct TestPump final : LinkPump
{
    using LinkPump::LinkPump;
    LinkDealCards filed{};
    int finishAborts = 0;

    void FormGetCards() override
    {
        TakeMessage(LinkDeal);
        filed = Global().RemoteCards;
    }
    void FormSendCards() override
    {
        SendWithToken([this] { return SendAllCards(Table().Host(), Global().RemoteCards); });
    }
    void MatchFinishAbort() override { ++finishAborts; }
    void ReplayRemoteMatch(const std::string &) override {}
};

inline LinkRecord Record(int32_t kind, uint8_t data = 0)
{
    return NewLinkRecord(kind, data);
}

// A deal record: the cards 1..52 in order, or as given.
inline LinkRecord DealRecord(const LinkDealCards &cards)
{
    LinkRecord record = NewLinkRecord(LinkDeal);
    std::copy(cards.begin(), cards.end(), record.begin() + 1);
    return record;
}

inline LinkDealCards OrderedDeal()
{
    LinkDealCards cards{};
    for (int i = 0; i < 52; ++i) {
        cards[i] = static_cast<uint8_t>(i + 1);
    }
    return cards;
}

} // namespace ulvo::testing
