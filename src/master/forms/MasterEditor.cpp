// The component's members over the library's slots and windows. Every window is made for one showing
// and released after it, so nothing of it survives but what it wrote to its database.
#include "master/forms/MasterEditor.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "common/mdlUserData.h"
#include "master/data/mdlMasterSlots.h"
#include "master/forms/frmCSVReadOption.h"
#include "master/forms/frmCandidate.h"
#include "master/forms/frmKSSMaster.h"
#include "master/model/mdlMasterConvert.h"
#include "platform/ui/MessageSeam.h"

#include <QWidget>
#include <memory>

namespace dt::master {

namespace {

// Turns a failed open into a plain False: the RuntimeError is reported here and goes no further,
// so the Open members built on this never throw it to their callers.
bool openSlot(Slot slot, const QString &path)
{
    try {
        OpenSlot(slot, GetUserDataFileFor(path));
        return true;
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
        return false;
    }
}

// Handed to frmCandidate so that its model can ask for a database by list kind. Every kind other
// than PhotoInfo is answered with the KojiInfo database.
dao::DatabasePtr databaseOf(ListDatabase d)
{
    return SlotDatabase(d == ListDatabase::PhotoInfo ? Slot::PicInfo : Slot::KojiInfo);
}

} // namespace

MasterEditor::MasterEditor(QObject *parent) : QObject(parent)
{
    UseMasterAutoConvert();
    SetConverterFeedback(&ui::Seam());
}

bool MasterEditor::OpenKojiInfo(const QString &FileName)
{
    // The slot is emptied before the new path is looked at, so a path that turns out not to exist
    // leaves no earlier database open behind the False.
    CloseSlot(Slot::KojiInfo);
    QString path = GetShortPath(FileName);
    // When no short form comes back, the name goes on as it was given.
    if (path.isEmpty())
        path = FileName;
    // Mapped before the existence test, so that the test looks at the user's copy where one
    // applies and not at the file the caller named.
    path = GetUserDataFileFor(path);
    if (!PathOrFileExists(path))
        return false;
    return openSlot(Slot::KojiInfo, path);
}

void MasterEditor::CloseKojiInfo() { CloseSlot(Slot::KojiInfo); }
bool MasterEditor::EditableKojiInfo() const { return SlotDatabase(Slot::KojiInfo) != nullptr; }
bool MasterEditor::OpenPicInfo(const QString &FileName) { return openSlot(Slot::PicInfo, FileName); }
void MasterEditor::ClosePicInfo() { CloseSlot(Slot::PicInfo); }
bool MasterEditor::EditablePicInfo() const { return SlotDatabase(Slot::PicInfo) != nullptr; }
bool MasterEditor::OpenFolder(const QString &FileName) { return openSlot(Slot::Folder, FileName); }
void MasterEditor::CloseFolder() { CloseSlot(Slot::Folder); }
bool MasterEditor::EditableFolder() const { return SlotDatabase(Slot::Folder) != nullptr; }

int MasterEditor::ShowMaster(QObject *Owner, int MasterNo, int Param)
{
    return ShowMasterEx(Owner, MasterNo, Param);
}

int MasterEditor::ShowMasterEx(QObject *Owner, int MasterNo, int lParam, const QString &sParam1, const QString &sParam2,
                               const QString &sParam3)
{
    // The cast gives null both for no owner and for an object that is not a widget; either way
    // nothing is opened or shown.
    auto *owner = qobject_cast<QWidget *>(Owner);
    if (!owner)
        return 0;
    int result = 0;
    try {
        switch (MasterNo) {
        case 1:
        case 5:
        case 6: {
            if (!SlotDatabase(Slot::KojiInfo))
                return 0;
            // 6 is the only number left for the last branch, as the case labels let in just 1, 5
            // and 6.
            const VariantDescriptor &variant = MasterNo == 1   ? CivilCandidateLists()
                                               : MasterNo == 5 ? DesignCandidateLists()
                                                               : BuildingCandidateLists();
            // The unique_ptr releases the window at the end of the case. Deleting it takes it off
            // its Qt parent, so the owner does not delete it a second time.
            auto window = std::make_unique<frmCandidate>(variant, &databaseOf, owner);
            // The tab comes first because setCurrentCombo works on the tab that is current. Its
            // item counts from 1, so the default lParam of 0 is ignored and the first list stays.
            window->setCurrentTab(1);
            window->setCurrentCombo(lParam);
            // Set before exec, so OK and Cancel give the same -1; an error raised while the window
            // is being made still gives 0.
            result = -1;
            window->exec();
            break;
        }
        case 3: {
            if (taikeiFile_.isEmpty())
                return 0;
            auto window = std::make_unique<frmCSVReadOption>(owner);
            window->exec();
            // The window holds the CSV it read, so the writing has to happen before the unique_ptr
            // lets it go.
            if (window->Finished())
                result = window->UpdateTaikeiData(taikeiFile_);
            break;
        }
        case 4: {
            const dao::DatabasePtr db = SlotDatabase(Slot::Folder);
            if (!db)
                return 0;
            auto window = std::make_unique<frmKSSMaster>(db, owner);
            // Levels count from 1 for callers and from 0 in the window: 1 to 3 become 0 to 2, and
            // anything else, such as 0 or 7, becomes 0.
            window->SetLevel(lParam >= 1 && lParam <= 3 ? lParam - 1 : 0, sParam1, sParam2, sParam3);
            window->exec();
            result = window->CancelSelect() ? 0 : -1;
            break;
        }
        default:
            return 0;
        }
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
    }
    return result;
}

} // namespace dt::master
