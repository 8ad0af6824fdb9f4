#pragma once

// For programs that run the whole program's windows from the build tree (tests, the test peer,
// the screenshot tools): the start-up window shown and activated, and its clock ticked twice by
// hand, which launches the table window at once instead of after two seconds.
#include "table/FormMain.h"

namespace ulvo::scripted {

inline void ShowStartUpAndLaunchTable(FormMain &startUp)
{
    startUp.show();
    startUp.Form_Activate();
    startUp.Timer1_Timer();
    startUp.Timer1_Timer();
}

} // namespace ulvo::scripted
