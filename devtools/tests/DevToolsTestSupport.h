#pragma once

// What the developer windows' tests share: a shown table window with zero pauses (the table's own
// test fixture), the developer windows installed as the program installs them, and the program's
// layout coefficients back at their start-up state around each test.
#include "table/tests/TableTestSupport.h"
#include "table/tests/WhenShown.h"

#include "devtools/DeveloperWindows.h"
#include "devtools/Form2.h"
#include "devtools/Form3.h"
#include "engine/ProgramGlobal.h"
#include "table/LayoutCoefficients.h"
#include "table/Twips.h"
#include "testsupport/ScriptedPerson.h"

namespace devtest {

struct DevToolsFixture : tabletest::TableFixture
{
    std::unique_ptr<ulvo::DeveloperWindows> developer;

    void SetUp() override
    {
        ulvo::ProgramLayoutCoefficients() = {};
        tabletest::TableFixture::SetUp();
        developer = std::make_unique<ulvo::DeveloperWindows>();
        developer->Install(*form);
        form->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        tabletest::TableFixture::TearDown();
        developer.reset();
        ulvo::ProgramLayoutCoefficients() = {};
    }

    // Starts a match and lets a scripted person play until the current game has at least
    // `passes` finished passes; the person then makes no further move and the engine rests.
    void PlayUntilFinishedPasses(int passes)
    {
        const ulvo::ProgramGlobal &g = ulvo::Global();
        ASSERT_TRUE(ulvo::scripted::PlayMatchUntil(
            *form, [&g, passes] { return g.GameRunning && g.PassIndex >= passes; }, 60'000))
            << "the game did not get that far in time";
    }
};

// The geometry a control is given for a design place and size in twips.
inline QRect Twips(int left, int top, int width, int height)
{
    return ulvo::TwipsToRect(left, top, width, height);
}

} // namespace devtest
