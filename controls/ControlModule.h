#pragma once

// The library-wide state of Pavlune: the two face sheets bound by Main, the instance counters
// and the hidden holder of the sheets. It lives as long as the library is loaded.

#include "controls/PictureClip.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace pavlune {

// The hidden holder of the two sheets. It is never shown, so it needs no window: a plain
// object keeps it safe to release at any time, also after the application has gone.
class PictureForm
{
public:
    PictureForm();

    const QString Caption = "Form1";

    std::shared_ptr<const PictureClip> PictureClip1; // large faces, 70 x 90 cells
    std::shared_ptr<const PictureClip> PictureClip2; // small faces, 55 x 75 cells
};

struct ControlModule
{
    // The sheets are shared with the holder, so they stay valid after the holder is unloaded:
    // Main binds them only once and later controls still cut their faces from them.
    std::shared_ptr<const PictureClip> ClipBig;
    std::shared_ptr<const PictureClip> ClipSmall;
    std::int16_t CardInstances = 0;
    std::int16_t StackInstances = 0;
    std::unique_ptr<PictureForm> Form1;
    bool MainRan = false;
    int ServerLocks = 0;
    // Where "Graphics/Group<g>/..." is looked up; the library's own folder unless set.
    QString LibraryFolder;
    // The card-back and hidden-hand pictures decoded so far, by file: one per design and size.
    // Images, not pixmaps, so that they may outlive the application.
    std::map<QString, QImage> BackPictures;
};

ControlModule &Module();

// Binds the sheets on the first use of the library; later calls do nothing.
void Main();

// The folder holding the library (found from the code's own address).
QString LibraryFolder();
QString LibraryPath();

// The instance counters: a terminating control that leaves both at 0 unloads the holder.
void CardCreated();
void CardDestroyed();
void StackCreated();
void StackDestroyed();

} // namespace pavlune
