#include "devtools/DeveloperWindows.h"

#include "devtools/Form2.h"
#include "devtools/Form3.h"
#include "table/Form1.h"

namespace ulvo {

DeveloperWindows::DeveloperWindows() = default;
DeveloperWindows::~DeveloperWindows() = default;

void DeveloperWindows::Install(Form1 &table)
{
    table_ = &table;
    table.SetDeveloperWindows([this, &table] { return std::make_unique<Form2>(table, passCounter_); },
                              [this] { return ShowTuner(); });
}

// The one tuner of the run, created when first shown; it lays out whichever table window is
// loaded at the time of a press.
Form3 *DeveloperWindows::ShowTuner()
{
    if (!tuner_) {
        tuner_ = std::make_unique<Form3>(ProgramLayoutCoefficients(), [this] {
            if (table_)
                table_->Form_Resize();
        });
    }
    return tuner_.get();
}

} // namespace ulvo
