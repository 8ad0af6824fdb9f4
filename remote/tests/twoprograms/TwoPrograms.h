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
};

// peer: the path of remote_peer. Each program gets at most 105 s.
Outcome Play(const Scenario &scenario, const QString &peer);

} // namespace remotetest
