/*
 * Holds the library's single shared state, loads the two face sheets once and releases their
 * holder when no card or stack control is left. Main builds the holder and copies its sheet
 * pointers into ClipBig and ClipSmall; these pointers are shared, so the sheets outlive a later
 * reset of the holder. The create and destroy functions keep the instance counters, and each
 * destroy checks whether both have reached zero. The library folder is worked out on its first
 * request and then reused.
 */
#include "controls/ControlModule.h"

#include "platform/ComponentServer.h"

#include <QFileInfo>
#include <QMessageBox>

namespace pavlune {

namespace {

// A sheet is 5 rows of 13 cells, so 65 cells in all.
constexpr int SheetRows = 5;
constexpr int SheetCols = 13;

// nullptr when the picture is missing or is not exactly the grid of cells, for example 910 x 450
// pixels for 70 x 90 cells.
std::shared_ptr<const PictureClip> LoadSheet(const QString &resource, QSize cell)
{
    auto clip = std::make_shared<const PictureClip>(PictureClip::Load(resource, SheetRows, SheetCols, cell));
    return clip->IsValid() ? clip : nullptr;
}

void UnloadFormWhenUnused()
{
    ControlModule &m = Module();
    // The holder goes only when both kinds of control are gone.
    if (m.CardInstances == 0 && m.StackInstances == 0) {
        m.Form1.reset();
    }
}

} // namespace

PictureForm::PictureForm()
{
    PictureClip1 = LoadSheet(":/Pavlune/BigFaces.png", QSize(70, 90));
    PictureClip2 = LoadSheet(":/Pavlune/SmallFaces.png", QSize(55, 75));
}

ControlModule &Module()
{
    // Created on the first call and kept for the library's life.
    static ControlModule module;
    return module;
}

void Main()
{
    ControlModule &m = Module();
    if (m.MainRan) {
        return;
    }
    // Set before the loading, so a failed load is never retried and its message appears once.
    m.MainRan = true;
    m.Form1 = std::make_unique<PictureForm>();
    // When either sheet fails, ClipBig and ClipSmall stay null.
    if (!m.Form1->PictureClip1 || !m.Form1->PictureClip2) {
        m.Form1.reset();
        QMessageBox box(QMessageBox::NoIcon, "Pavlune", "Control module : sub main", QMessageBox::Ok);
        box.exec();
        return;
    }
    m.ClipBig = m.Form1->PictureClip1;
    m.ClipSmall = m.Form1->PictureClip2;
}

QString LibraryFolder()
{
    ControlModule &m = Module();
    // An empty folder means it has not been worked out yet.
    if (m.LibraryFolder.isEmpty()) {
        m.LibraryFolder = QFileInfo(ulvo::ThisLibraryPath()).absolutePath();
    }
    return m.LibraryFolder;
}

void CardCreated()
{
    ++Module().CardInstances;
}

void CardDestroyed()
{
    --Module().CardInstances;
    UnloadFormWhenUnused();
}

void StackCreated()
{
    ++Module().StackInstances;
}

void StackDestroyed()
{
    --Module().StackInstances;
    UnloadFormWhenUnused();
}

} // namespace pavlune
