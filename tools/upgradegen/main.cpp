// upgradegen: the build's maker of the upgraded templates. Copies the project (or, with --photo, the
// photo) template and runs that database's upgrade on the copy, as an import does right after making
// a new project, so that the import can start from the result instead of making it again every time.
//   upgradegen [--photo] <template> <output file>
#include "common/RuntimeError.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// What the upgrade would show the user goes to the build's log, and fails the build.
struct BuildLogFeedback : dt::ui::Feedback
{
    bool told = false;
    dt::ui::Answer ask(const dt::ui::MessageRequest &request) override
    {
        QTextStream(stderr) << request.text << '\n';
        told = true;
        return {};
    }
};

bool upgradeCopy(const QString &file, bool photo, dt::ui::Feedback &feedback, QString &error)
{
    dt::dao::WorkspacePtr ws;
    bool ok = false;
    try {
        ws = dt::dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dt::dao::DatabasePtr db = ws->OpenDatabase(file, true, false);
        // One commit, as the import makes it.
        ws->BeginTrans();
        ok = photo ? dt::UpgradePhotoDatabase(db, ws, feedback) : dt::UpgradeProjectDB(db, ws, feedback);
        if (ok)
            ws->CommitTrans();
        else
            ws->Rollback();
    } catch (const dt::RuntimeError &e) {
        error = QStringLiteral("%1 (%2)").arg(e.Description).arg(e.Number);
        ok = false;
    }
    if (ws)
        ws->Close();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool photo = !args.isEmpty() && args.first() == QLatin1String("--photo");
    if (photo)
        args.removeFirst();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: upgradegen [--photo] <template> <output file>\n";
        return 2;
    }
    BuildLogFeedback log;
    const QString part = args.at(1) + QStringLiteral(".part");
    QFile::remove(part);
    QString error;
    bool ok = QFile::copy(args.at(0), part);
    if (!ok)
        error = QStringLiteral("%1 cannot be copied").arg(args.at(0));
    else
        ok = QFile(part).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
             && upgradeCopy(part, photo, log, error) && !log.told;
    if (ok) {
        QFile::remove(args.at(1));
        ok = QFile::rename(part, args.at(1));
        if (!ok)
            error = QStringLiteral("%1 cannot be replaced").arg(args.at(1));
    }
    if (!ok) {
        QFile::remove(part);
        err << args.at(1) << ": " << (error.isEmpty() ? QStringLiteral("the upgrade failed") : error) << '\n';
        return 1;
    }
    return 0;
}
