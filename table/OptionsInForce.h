#pragma once

#include "table/OptionsFile.h"

#include <QString>

#include <functional>

namespace ulvo {

// The option variables of the shared state as one value, and back.
GameOptions OptionsInForce();
void PutOptionsInForce(const GameOptions &options);

// The options file in the program folder.
QString OptionsFilePath();

// Reads the options file into the option variables; when it is missing, empty or broken,
// `tellNoOptionFile` is called and all the defaults apply.
void LoadOptionsInto(const QString &path, const std::function<void()> &tellNoOptionFile);

// The plain system message box with the program's title as its caption and one OK button.
void ProgramMessage(const QString &text);

inline constexpr char kProgramTitle[] = "Ulvo 2000";

} // namespace ulvo
