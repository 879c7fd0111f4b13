// Every step of Show passes over its own faults: whatever fails, the databases are closed and the
// caller gets 0.
#include "info/construction/component/Info.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "info/construction/component/InfoForm.h"
#include "info/construction/db/mdlDT1DB.h"
#include "platform/ui/MessageSeam.h"

#include <QDialog>
#include <QWidget>

namespace dt {

// Runs one information command from start to end: the constructor makes the database workspace and
// installs the conversion hooks, Show opens the project, picks the form and runs it, and the
// destructor closes what is left. The applied standards read from the project decide both which
// pair of masters is opened and which form appears. DataFile and the edit modes must be set before
// Show, which reads them on its way. The database and form stages are wrapped one by one in
// Ignoring, so that a fault in one still lets the closing stages run.
Info::Info(QObject *parent) : QObject(parent)
{
    CreateInfoWorkspace();
    SetAutoConvertTest(&IsInfoAutoConvert);
    SetConverterFeedback(&ui::Seam());
}

Info::~Info()
{
    CloseInfoDatabases();
}

int Info::Show(QObject *OwnerForm, int CursorPos, int Flags1, int Flags2)
{
    Q_UNUSED(Flags1);
    Q_UNUSED(Flags2);
    QWidget *owner = OwnerWindowOf(OwnerForm);
    InfoDBReporter reporter;
    reporter.runtimeFault = [](const RuntimeError &fault) { ReportRuntimeError(fault); };
    reporter.warning = [owner](const QString &text) { ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner); };
    SetInfoDBReporter(reporter);

    Ignoring([&] { OpenInfoProject(dataFile_); });
    // Stays all zero when the project did not open, since GetInfoStandardTypes throws without a
    // connection.
    StandardTypes standards{};
    Ignoring([&] { standards = GetInfoStandardTypes(); });
    const Guideline guideline(standards);

    if (!guideline.IsDecided()) {
        ui::MsgBox(QStringLiteral("適用する要領・基準(案)が確定していません。\r\n"
                                  "[ファイル]メニューの[適用する要領・基準(案)の選択]から要領・基準(案)を選択してください。 "),
                   QStringLiteral("管理情報の表示"), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
    } else {
        // Kept for the whole branch, so that the pair of masters closed below is the pair opened
        // here.
        const bool construction = !guideline.HasNoIndexC();
        Ignoring([&] {
            if (construction) {
                OpenKojiMasterDB(true);
                OpenCorinsCodeDB(true);
            } else {
                OpenDesignMasterDB(true);
                OpenTecrisCodeDB(true);
            }
        });
        std::unique_ptr<InfoForm> form;
        Ignoring([&] { form = CreateInfoForm(guideline, owner); });
        if (form) {
            Ignoring([&] {
                if (readOnly_)
                    form->setReadOnly(true);
                if (isPortal_)
                    form->setIsPortal(true);
            });
            Ignoring([&] {
                std::int32_t position = CursorPos;
                form->SetFocusPos(position);
                PointerDefault pointer;
                QDialog *window = form->Window();
                // The caller keeps its window disabled while the form is up; the form it owns must
                // not be disabled with it.
                window->setEnabled(true);
                window->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
                window->exec();
            });
            if (owner)
                Ignoring([&] { RefreshOwnerWindow(owner); });
            // Destroyed here, while the project and the masters it worked on are still open.
            form.reset();
        }
        Ignoring([&] {
            if (construction) {
                CloseKojiMasterDB();
                CloseCorinsCodeDB();
            } else {
                CloseDesignMasterDB();
                CloseTecrisCodeDB();
            }
        });
    }
    Ignoring([] { CloseInfoProject(); });
    // Cleared only after the project is closed, because closing can still warn about an unfinished
    // save. The warning function holds the owner pointer, which must not stay in the library's
    // state after this call.
    SetInfoDBReporter({});
    return 0;
}

} // namespace dt
