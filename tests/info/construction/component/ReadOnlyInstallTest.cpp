// The shipped masters are only read: over a copy of the install folder, every picker opened on its
// master, the construction-information window shown and the main program's start with its master
// leave the folder exactly as it was, whether the folder can be written or not, and also with masters
// that an earlier build left in write-ahead mode.
#include "info/construction/InfoTestProject.h"

#include "common/mdlUserData.h"
#include "database/mdlMasterDB.h"
#include "info/construction/component/Info.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/KojiInfoFormBase.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKeyword.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <sqlite3.h>

#include <functional>
#include <memory>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Works on a copy of the masters and points the application path at it, so the real folder is not
// involved. A case sets the journal mode and the permissions, clears the user's copies, takes a
// snapshot, runs the three readers and compares with a second snapshot.
class ReadOnlyInstall : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        install = NewScratchFolder(QStringLiteral("install"));
        QDir().mkpath(install + QStringLiteral("/Data"));
        const QDir app(QStringLiteral(DT_APP_DIR));
        // QFile::copy does not overwrite, so the target has to be a fresh folder. Only the .dat
        // files of the application folder and of its Data folder are taken.
        for (const QString &name : app.entryList({QStringLiteral("*.dat")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(app.filePath(name), install + QLatin1Char('/') + name)) << name.toStdString();
        for (const QString &name : QDir(app.filePath(QStringLiteral("Data"))).entryList({QStringLiteral("*.dat")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(app.filePath(QStringLiteral("Data/") + name), install + QStringLiteral("/Data/") + name));
        // The setting is written before the caches are reset, so that the next question for the
        // application path is answered from the new value.
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), install);
        detail::ResetAppIdentityCaches();
        // The user's copies are made afresh from this install folder.
        QDir(GetUserDataFolder()).removeRecursively();
    }
    void TearDown() override
    {
        // Nothing can be deleted from a folder without write permission, so the rights are given
        // back before the base class tears down.
        setWritable(true);
        InfoTestBase::TearDown();
    }

    // Every file of the folder with its bytes and time, and every name in it.
    QStringList snapshot() const
    {
        QStringList seen;
        // Hidden and system entries are listed as well, so a side file that SQLite leaves behind,
        // such as one ending in -wal, -shm or -journal, adds a line and fails the comparison.
        QDirIterator it(install, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // Cut to the part below the install folder: install/Data/a.dat becomes /Data/a.dat.
            QString line = info.filePath().mid(install.size());
            // A folder adds only its name; bytes and time are taken for files.
            if (info.isFile()) {
                QFile f(info.filePath());
                f.open(QIODevice::ReadOnly);
                // With the time in milliseconds, rewriting a file with the same bytes is noticed
                // too.
                line += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex())
                        + QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
            }
            seen << line;
        }
        // QDirIterator promises no order, so two snapshots can be compared only after sorting.
        seen.sort();
        return seen;
    }

    void setWritable(bool writable)
    {
        // The execute bits stay set in both states: without them the files inside a folder could
        // not be reached even for reading.
        const auto dirBits = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::ExeOther;
        const auto fileBits = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString &folder : {install, install + QStringLiteral("/Data")}) {
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                QFile::setPermissions(folder + QLatin1Char('/') + name, writable ? fileBits | QFileDevice::WriteOwner : fileBits);
            // The right on the folder decides whether new files can appear beside the masters, the
            // right on a file whether its bytes can change. Both are switched together.
            QFile::setPermissions(folder, writable ? dirBits | QFileDevice::WriteOwner : dirBits);
        }
    }

    // What an install made by an earlier build holds: the masters left in write-ahead mode, no log.
    void leaveMastersInWriteAheadMode()
    {
        QDirIterator it(install, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            // This mode is stored in the database file, so it outlasts the connection. Closing the
            // last connection then removes the log, which leaves the state described above.
            sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
            // Byte 18 of the SQLite header holds the write version, which is 2 for write-ahead
            // mode. The result of the exec call is not looked at, so a failed switch shows up
            // here.
            ASSERT_EQ(ReadFile(path).at(18), 2) << path.toStdString();
        }
    }

    // Opens every picker on the master it reads and reads its first list; the names of the pickers
    // that showed no entry.
    QStringList openEveryPicker()
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const struct
        {
            const char *name;
            // A factory instead of a finished form, so each picker is built only when its turn
            // comes.
            std::function<std::unique_ptr<CodePickerForm>()> make;
            // Belongs to the row and not to the form class: frmSelectRosen, for one, is opened
            // once on the TECRIS codes and once on the NN codes.
            QString master;
        } pickers[] = {
            {"orderer", [&] { return std::make_unique<frmSelectOrder>(ws); }, GetCurrentOrderMasterPath()},
            {"ministry orderer", [&] { return std::make_unique<frmSelectNNOrder>(ws); }, GetCurrentNNOrderMasterPath()},
            {"address", [&] { return std::make_unique<frmSelectAddress>(ws); }, GetAddressMasterPath()},
            {"work type", [&] { return std::make_unique<frmSelectKosyu>(ws); }, GetCorinsCodePath()},
            {"route", [&] { return std::make_unique<frmSelectRosen>(ws); }, GetTecrisCodePath()},
            {"ministry route", [&] { return std::make_unique<frmSelectRosen>(ws); }, GetNNCodePath()},
            {"keyword", [&] { return std::make_unique<frmSelectKeyword>(ws); }, GetTecrisCodePath()},
            {"ministry keyword", [&] { return std::make_unique<frmSelectNNKeyword>(ws); }, GetNNCodePath()},
            {"field", [&] { return std::make_unique<frmSelectBunya>(ws); }, GetTecrisCodePath()},
            {"ministry field", [&] { return std::make_unique<frmSelectNNBunya>(ws); }, GetNNCodePath()},
        };
        // Collecting names lets one run report all failing pickers instead of stopping at the
        // first.
        QStringList empty;
        for (const auto &p : pickers) {
            // Destroyed at the end of each round, so no picker is left when the shared workspace
            // is closed.
            std::unique_ptr<CodePickerForm> picker = p.make();
            // The list is read only if the master opened; a failed opening and an empty list both
            // add the name.
            if (!picker->OpenDatabase(p.master) || picker->lstData(0)->count() == 0)
                empty << QString::fromLatin1(p.name);
        }
        ws->Close();
        return empty;
    }

    // The 03 window shown by the component and closed; the number of work fields it listed.
    int showConstructionWindow()
    {
        const QString project = MakeOpenedProject(Standards(6));
        // Stays -1 if no window showed, which the caller's check for more than 0 rejects just like
        // an empty list.
        int fields = -1;
        QObject lookout;
        QTimer::singleShot(0, &lookout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<KojiInfoFormBase *>(w); form && form->isVisible()) {
                    fields = form->cboKojiBunya->count();
                    form->cmdCancel->click();
                }
        });
        Info info;
        info.setDataFile(project);
        info.Show(nullptr);
        return fields;
    }

    // The main program's start, which opens its candidate master read-only, and its end.
    static bool startMainDatabase()
    {
        DatabaseHooks hooks;
        InstallMasterDatabaseHooks(hooks);
        // The hooks are in place before the engine starts and are cleared only after the shutdown,
        // so they cover its whole life and none is left for a later test.
        SetDatabaseHooks(hooks);
        InitDatabaseEngine(ui::Seam());
        // Only a bool is kept, so no connection is held across the shutdown.
        const bool opened = GetMasterDB() != nullptr;
        ShutdownDatabase();
        SetDatabaseHooks({});
        return opened;
    }

    QString install;
};

TEST_F(ReadOnlyInstall, EveryMasterIsReadWithoutChangingTheInstallFolder)
{
    const struct
    {
        const char *name;
        // The write-ahead cases must come last: the copies are converted in place and are not
        // turned back, so a case after them would no longer see the masters as shipped.
        bool writeAhead;
        bool writable;
    } cases[] = {
        {"as shipped", false, true},
        {"as shipped, the folder read-only", false, false},
        {"left in write-ahead mode", true, true},
        {"left in write-ahead mode, the folder read-only", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the folder locked, as the second does for the third, and
        // the switch to write-ahead mode has to write to the files.
        setWritable(true);
        if (c.writeAhead)
            leaveMastersInWriteAheadMode();
        setWritable(c.writable);
        // Without this, copies made in an earlier case would be used again and the masters would
        // not be read in their present state.
        QDir(GetUserDataFolder()).removeRecursively();
        // Taken after the preparation, because the switch of mode itself changes bytes and times.
        const QStringList before = snapshot();
        ui::ScriptedAnswerer answers;

        EXPECT_EQ(openEveryPicker(), QStringList{});
        EXPECT_GT(showConstructionWindow(), 0);
        EXPECT_TRUE(startMainDatabase());
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
        // Everything has been closed by now, so changes made while closing would be seen as well.
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
