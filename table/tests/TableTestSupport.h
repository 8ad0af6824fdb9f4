#pragma once

// What the table's widget tests share: the program folder of testsupport/TableProgramFolder.h
// and a table window whose pauses are zero and whose sounds and drawing actions are recorded.
#include "engine/ProgramGlobal.h"
#include "table/Form1.h"
#include "testsupport/TableProgramFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabletest {

inline void PrepareProgramFolder()
{
    const QString error = ulvo::scripted::PrepareTableProgramFolder();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

struct Art
{
    int32_t action;
    int32_t card;
    int16_t seat;
    friend bool operator==(const Art &, const Art &) = default;
};

// A table window with zero pauses and recorders on its sounds, drawing actions and pauses.
struct TableFixture : ::testing::Test
{
    std::vector<int32_t> sounds;
    std::vector<Art> arts;
    std::vector<int> pauses;
    std::unique_ptr<ulvo::Form1> form;

    void SetUp() override
    {
        PrepareProgramFolder();
        ulvo::ResetProgramGlobal();
        form = std::make_unique<ulvo::Form1>();
        ASSERT_TRUE(form->LoadError().isEmpty()) << form->LoadError().toStdString();
        form->SetPauseFunction([this](int ms) { pauses.push_back(ms); });
        // Every deal comes from the same clock reading, so a failure can be replayed.
        form->SetTimeOfDayFunction([] { return 43200.0; });
        form->SetSoundRecorder([this](int32_t code) { sounds.push_back(code); });
        form->SetArtRecorder([this](int32_t a, int32_t c, int16_t s) { arts.push_back({a, c, s}); });
    }
    void TearDown() override
    {
        form.reset();
        ulvo::ResetProgramGlobal();
    }
};

} // namespace tabletest
