// The check engine reads the drawing standards from the program's settings, so they are written
// before every run; the other standards travel on the check object itself.
#include "shell/mdlDataCheck.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmCheckBusy.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace dt {

namespace {

bool Always(int) { return true; }
// Used by the FC row alone, so whether facility documents take part is asked of the guideline on
// each call, not fixed in the table.
bool FacilityOffered(int rule) { return Guideline::OfIndexC(rule).HasFacility(); }

} // namespace

const std::vector<CheckTarget> &CheckTargetsOf(int indexRule)
{
    // Rows follow the display order, not the bit order, so 0x2 and 0x10 come last. With every
    // switch on, the flags add up to 0xDF, or 0x5F where facility documents are not offered.
    static const std::vector<CheckTarget> civil = {
        {"CheckEnabledIC", 0x1, Always},  {"CheckEnabledME", 0x4, Always},  {"CheckEnabledPL", 0x8, Always},
        {"CheckEnabledOT", 0x40, Always}, {"CheckEnabledFC", 0x80, FacilityOffered},
        {"CheckEnabledDS", 0x2, Always},  {"CheckEnabledDF", 0x10, Always},
    };
    // Apart from 0x1, which both families use, these bits start at 0x100, clear of the civil ones.
    // All eleven together give 0x3FF01.
    static const std::vector<CheckTarget> building = {
        {"CheckEnabledB01", 0x1, Always},    {"CheckEnabledBPL", 0x100, Always},  {"CheckEnabledBSC", 0x200, Always},
        {"CheckEnabledBME", 0x400, Always},  {"CheckEnabledBMR", 0x800, Always},  {"CheckEnabledBPR", 0x1000, Always},
        {"CheckEnabledBIN", 0x2000, Always}, {"CheckEnabledBSA", 0x4000, Always}, {"CheckEnabledBMA", 0x10000, Always},
        {"CheckEnabledBOT", 0x20000, Always}, {"CheckEnabledBDF", 0x8000, Always},
    };
    return Guideline::OfIndexC(indexRule).IsBuildingWorks() ? building : civil;
}

std::int32_t ReadCheckTargetFlags(int indexRule)
{
    std::int32_t flags = 0;
    for (const CheckTarget &t : CheckTargetsOf(indexRule)) {
        // Tested before the setting is read, so a switch left on under another standard cannot add
        // its bit here.
        if (!t.offered(indexRule))
            continue;
        if (ReadAppSettingLong(QStringLiteral("xmlchk"), QString::fromLatin1(t.value), 1) != 0)
            flags |= t.bit;
    }
    return flags;
}

void SetCheckStandards(QObject *check, const StandardTypes &record)
{
    // The order must match the indexes of StandardTypes, because the loop pairs names[i] with
    // record[i]. Qt stores an undeclared name as a dynamic property, so a misspelt one raises no
    // error.
    static const char *const names[] = {"StandardTypeIndexC",  "StandardTypeIndexD",   "StandardTypePhoto",
                                        "StandardTypeDrawing", "StandardTypeDrawingS", "StandardTypeDrawingF",
                                        "StandardTypeSurvey",  "StandardTypeBoring"};
    for (int i = 0; i < 8; ++i)
        check->setProperty(names[i], record[std::size_t(i)]);
}

void RunDataCheck(const DataCheckHost &host)
{
    const QString path = GetProjectDBPath();
    if (path.isEmpty() || !FileExists(path)) {
        ui::MsgBox(QStringLiteral("データが開かれていません。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, host.owner);
        return;
    }
    // A host without the callback is treated like one whose callback returns nullptr.
    QObject *check = host.checkObject ? host.checkObject() : nullptr;
    if (!check) {
        ui::MsgBox(QStringLiteral("データチェック機能がインストールされていません。"), GetAppTitle(), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, host.owner);
        return;
    }
    // The previous run's list is put away before the documents are chosen, so a cancelled choice
    // still leaves the list hidden and the button enabled but not pressed.
    Ignoring([&] {
        if (host.setListButton)
            host.setListButton(true, false);
        QMetaObject::invokeMethod(check, "HideCheckList", Qt::DirectConnection);
    });
    std::int32_t flags = 0;
    if (host.targets) {
        if (!host.targets(flags))
            return;
    } else {
        flags = ReadCheckTargetFlags(GetIndexRule());
    }

    // Value-initialised, so if reading the standards fails the run goes on with the initial codes.
    StandardTypes record{};
    Ignoring([&] { record = GetStandardTypes(); });
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingSVersion"), record[standard::DrawingS]);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), record[standard::DrawingF]);

    // The owner stays disabled until the busy window's scope has closed. Every early return lies
    // before this point, so none can leave it disabled.
    if (host.owner)
        host.owner->setEnabled(false);
    {
        // Shown by the check's first event, gone with the run.
        frmCheckBusy busy;
        busy.setDataCheck(check);
        busy.setOwner(host.owner);
        Ignoring([&] {
            SetCheckStandards(check, record);
            // A direct connection runs Start to its end before the call returns, which is why the
            // results can be read straight afterwards. The argument types must match the
            // component's signature, as the method is looked up by name at run time.
            QMetaObject::invokeMethod(check, "Start", Qt::DirectConnection, Q_ARG(QString, path), Q_ARG(QString, QString()),
                                      Q_ARG(QString, QString()), Q_ARG(int, flags), Q_ARG(int, 0));
        });
    }
    if (host.owner)
        host.owner->setEnabled(true);

    // A missing property reads as 0, and a missing RunCompleted as false, so a component without
    // them never leads to the clean-pass message.
    const int findings = check->property("ErrorLogsCount").toInt();
    if (findings <= 0) {
        if (host.setListButton)
            host.setListButton(false, false);
        // A run that was cancelled or could not export found nothing because it checked nothing; the
        // check has already said why, and only a run checked to its end is a clean pass.
        if (!check->property("RunCompleted").toBool())
            return;
        ui::MsgBox(QStringLiteral("提出データチェックの設定に従ってデータのチェックを完了しました。\n"
                                  "チェックした項目に問題点は見つかりませんでした。"),
                   QStringLiteral("提出データチェック"), ui::Icon::Information, ui::Buttons::Ok, 0, host.owner);
        return;
    }
    // Findings are shown even when the run did not complete, since RunCompleted is consulted only
    // when there are none.
    if (host.setListButton)
        host.setListButton(true, true);
    Ignoring([&] {
        QMetaObject::invokeMethod(check, "ShowCheckList", Qt::DirectConnection, Q_ARG(QObject *, host.owner),
                                  Q_ARG(QString, QString()), Q_ARG(QString, QString()), Q_ARG(int, 0), Q_ARG(int, 0));
    });
}

} // namespace dt
