#pragma once

// Two copies of the test program remote_peer, caller and answerer, play one scenario through a
// checking relay; what each reported and what the relay saw.
#include "CheckingRelay.h"
#include "Scenarios.h"

#include <QJsonObject>

#include <string>
#include <vector>

namespace remotetest {

struct Outcome
{
    QJsonObject caller, answerer;
    std::vector<CheckingRelay::Logged> log;
    std::vector<std::string> problems;
    double seconds = 0;
    int heartbeats = 0; // passed on by the relay, in both directions
    // The relay's injection: records written, and when it began and ended (the machine's
    // monotonic clock in ms, as the programs report times).
    int injected = 0;
    double injectionStartedMs = 0, injectionEndedMs = 0;
    // The programs' own exit codes: nonzero also when the leak checker found a leak at exit.
    int callerExit = -1, answererExit = -1;
};

// peer: the path of remote_peer. Each program gets at most 105 s.
Outcome Play(const Scenario &scenario, const QString &peer);

} // namespace remotetest
