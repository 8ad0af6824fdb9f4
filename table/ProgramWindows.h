#pragma once

#include "table/FormMain.h"

#include <functional>
#include <memory>

namespace ulvo {

class Form1;

// The program's windows as ulvoEnglish runs them: the start-up window, which loads the table
// windows. configure, when given, sees every new table window before it is shown (tests inject
// their pauses there).
std::unique_ptr<FormMain> CreateProgramWindows(std::function<void(Form1 &)> configure = {});

} // namespace ulvo
