#pragma once

#include <QString>

namespace ulvo {

// The folder the program runs from; pictures, sounds and the options file are found relative to it.
// ULVO_PROGRAM_FOLDER, when set, names another folder (tests run from build/tests).
QString ProgramFolder();

// ProgramFolder() + "/" + relative.
QString ProgramFile(const QString &relative);

} // namespace ulvo
