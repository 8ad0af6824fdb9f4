// The library-wide counters and the hidden holder of the sheets; its own program, so that the
// holder is loaded when it starts.

#include "BackFiles.h"

#include "controls/ControlModule.h"
#include "controls/UserControl1.h"
#include "controls/UserControl2.h"

#include <gtest/gtest.h>

extern "C" Project1::HRESULT DllCanUnloadNow();

namespace {

TEST(ControlModule, HolderIsReleasedWithTheLastControlAndTheSheetsStay)
{
    const pavlune::ControlModule &m = pavlune::Module();
    auto card = std::make_unique<pavlune::UserControl1>();
    ASSERT_TRUE(m.Form1);
    ASSERT_TRUE(m.ClipBig && m.ClipSmall);
    auto stack = std::make_unique<pavlune::UserControl2>();
    EXPECT_EQ(m.CardInstances, 1);
    EXPECT_EQ(m.StackInstances, 1);
    EXPECT_EQ(DllCanUnloadNow(), Project1::S_FALSE);

    card.reset();
    EXPECT_EQ(m.CardInstances, 0);
    EXPECT_TRUE(m.Form1) << "a hidden hand still lives";
    stack.reset();
    EXPECT_EQ(m.StackInstances, 0);
    EXPECT_FALSE(m.Form1);
    EXPECT_EQ(DllCanUnloadNow(), Project1::S_OK);

    // The sheets outlive their holder: a later control still shows faces.
    pavlune::UserControl1 later;
    later.resize(70, 90);
    later.SetCard(Project1::mycnstAceHart);
    EXPECT_EQ(later.GetCard(), Project1::mycnstAceHart);
    EXPECT_EQ(later.Image1()->Picture().toImage(), m.ClipBig->GraphicCell(25).toImage());
    EXPECT_FALSE(m.Form1) << "the sheets are bound only once";
}

TEST(ControlModule, LastControlOfOneClassUnloadsNothingWhileTheOtherLives)
{
    const pavlune::ControlModule &m = pavlune::Module();
    pavlune::UserControl1 card;
    const bool loaded = static_cast<bool>(m.Form1);
    {
        pavlune::UserControl2 stack;
        pavlune::UserControl2 other;
    }
    EXPECT_EQ(m.StackInstances, 0);
    EXPECT_EQ(static_cast<bool>(m.Form1), loaded);
    EXPECT_EQ(m.CardInstances, 1);
}

} // namespace
