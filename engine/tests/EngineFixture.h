#pragma once

#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "testsupport/GameSetup.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/ScriptedMind.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A fresh shared state for every test.
class FreshStateTest : public ::testing::Test
{
protected:
    FreshStateTest() { ulvo::ResetProgramGlobal(); }
    ~FreshStateTest() override { ulvo::ResetProgramGlobal(); }
};

// A fresh shared state, a recording host and an engine for every test.
class EngineTest : public ::testing::Test
{
protected:
    EngineTest()
    {
        ulvo::ResetProgramGlobal();
        engine = std::make_unique<ulvo::MatchEngine>(host);
    }
    ~EngineTest() override
    {
        engine.reset();
        ulvo::ResetProgramGlobal();
    }

    // The first whole second from `from` on whose first deal satisfies the test; the hands are
    // left dealt. A fresh engine's first deal at that time of day deals the same hands.
    double FindDealTime(const std::function<bool()> &wanted, int32_t from = 1000)
    {
        ulvo::testing::EnsureSeatPlayers();
        for (int32_t second = from; second < from + 5000; ++second) {
            engine->DealFromSeed(second, 0);
            if (wanted()) {
                return second;
            }
        }
        ADD_FAILURE() << "no such deal";
        return from;
    }

    ulvo::testing::RecordingHost host;
    std::unique_ptr<ulvo::MatchEngine> engine;
};
