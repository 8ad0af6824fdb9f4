/*
 * Moves the option variables between the shared state that Global() returns and a GameOptions
 * value, using one field-by-field copy in both directions. LoadOptionsInto reads the options file
 * and puts the result in force. ProgramMessage shows a plain message box with the program's title.
 */
#include "table/OptionsInForce.h"

#include "engine/ProgramGlobal.h"
#include "table/ProgramFolder.h"

#include <QFile>
#include <QMessageBox>

namespace ulvo {

namespace {

// The options file's values and the shared state's option variables carry the same names.
template <class From, class To> void CopyOptions(const From &from, To &to)
{
    to.CrazyMode = from.CrazyMode;
    to.ShowTwos = from.ShowTwos;
    to.NoExcuseGarbel = from.NoExcuseGarbel;
    to.PartnersMode = from.PartnersMode;
    to.SoundOn = from.SoundOn;
    to.MusicOn = from.MusicOn;
    to.PlayersNames = from.PlayersNames;
    to.PlayersLevels = from.PlayersLevels;
}

} // namespace

GameOptions OptionsInForce()
{
    GameOptions options;
    CopyOptions(Global(), options);
    return options;
}

void PutOptionsInForce(const GameOptions &options)
{
    CopyOptions(options, Global());
}

QString OptionsFilePath()
{
    return ProgramFile(QString::fromLatin1(kOptionsFileName));
}

void LoadOptionsInto(const QString &path, const std::function<void()> &tellNoOptionFile)
{
    // QFile::encodeName converts the path to the local 8-bit form the file system expects. The
    // current levels are passed along so that a seat with no level flag keeps the level it has
    // now.
    PutOptionsInForce(
        ReadOptionsFile(QFile::encodeName(path).toStdString(), Global().PlayersLevels, tellNoOptionFile));
}

void ProgramMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
    box.exec();
}

} // namespace ulvo
