// The CORINS and TECRIS read-in of the design-work windows over files the tests write in the system
// code page and the shipped masters: the check list each file gives, the ticked values handed to the
// window converted in each version's fields, unticked items and Cancel changing nothing, and files
// that give no record refused with the design-work message before anything is shown or changed.
#include "info/construction/InfoTestProject.h"

#include "common/RuntimeError.h"
#include "info/design/readin/GyomuReadIn.h"
#include "platform/codepage/CodePage932.h"
#include "info/construction/readin/frmTecris.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// A window that notes every change, with each conversion shown as "field:text".
class RecordingForm : public GyomuReadInForm
{
public:
    explicit RecordingForm(GyomuVersion version) : version_(version) {}

    GyomuVersion ReadInVersion() const override { return version_; }
    QWidget *ReadInWindow() override { return window; }
    // The notice is recorded with the other calls so that its place in the order can be checked;
    // changes() leaves it out.
    void ShowPendingNotice() override { calls << QStringLiteral("notice"); }
    // The field number in front of the text shows which version's numbering was used. The text is
    // inserted last, so a percent sign in it is not taken for a place marker.
    QString ConvertReadInField(const QString &text, int field) override { return QStringLiteral("%1:%2").arg(field).arg(text); }
    void PutReadInText(const QString &control, const QString &text) override { calls << control + QStringLiteral("=") + text; }
    void PutReadInDate(const QString &control, const QDate &date) override
    {
        calls << control + QStringLiteral("=") + date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    void AddReadInAddress(const QString &code, const QString &name) override { calls << QStringLiteral("address ") + code + u' ' + name; }
    void AddReadInRoute(const QString &code, const QString &name) override { calls << QStringLiteral("route ") + code + u' ' + name; }
    // With refuseWorkContent set it throws before anything is recorded, like a window that cannot
    // select the name, so the failed item leaves no trace in calls.
    bool SelectReadInWorkContent(const QString &name) override
    {
        if (refuseWorkContent)
            throw RuntimeError(err::BadFileMode, QStringLiteral("test"), QStringLiteral("選べません"));
        calls << QStringLiteral("work ") + name;
        return true;
    }
    void AddReadInFieldCode(const QString &code) override { calls << QStringLiteral("field ") + code; }
    void AddReadInKeyword(const QString &keyword) override { calls << QStringLiteral("keyword ") + keyword; }

    QStringList changes() const
    {
        QStringList c = calls;
        c.removeAll(QStringLiteral("notice"));
        return c;
    }

    QStringList calls;
    bool refuseWorkContent = false;
    QWidget *window = nullptr;

private:
    GyomuVersion version_;
};

class GyomuReadInTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        masters.workspace = ws;
        masters.orderMaster = app("Order3.dat");
        masters.addressMaster = app("Address.dat");
        // Opens the code database on the first request, shared and read-only, and hands out the
        // same one afterwards. The lambda holds the fixture's this pointer, so it must not be
        // called once the fixture is gone.
        masters.tecrisCodes = [this] {
            if (!tecris)
                tecris = ws->OpenDatabase(app("Tecris.dat"), false, true);
            return tecris;
        };
        masters.standards = [] { return Guideline::OfIndexD(1).Codes(); };
        folder = NewScratchFolder(QStringLiteral("readin"));
    }
    void TearDown() override
    {
        if (tecris)
            tecris->Close();
        ws->Close();
        InfoTestBase::TearDown();
    }

    static QString app(const char *file) { return QStringLiteral(DT_APP_DIR) + QLatin1Char('/') + QLatin1String(file); }

    // Returns the path of a finished file: the local QFile closes on return, which flushes it
    // before the read-in opens it. The open is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A TECRIS file of 60 lines (counted from 0) with the given ones set.
    QString tecrisFile(const QList<std::pair<int, QString>> &set, const QString &name = QStringLiteral("KEIYAKU.FD"))
    {
        QStringList lines(60);
        for (const auto &[line, value] : set)
            lines[line] = value;
        return write(name, codepage::ToCP932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // A CORINS file with one record of 60 fields (positions from 1).
    QString corinsFile(const QList<std::pair<int, QString>> &set)
    {
        // Two header lines come before the record. The values are joined with commas and not
        // quoted, so a comma inside one would shift the fields after it.
        QStringList fields(60);
        for (const auto &[position, value] : set)
            fields[position - 1] = value;
        return write(QStringLiteral("K.CFD"),
                     codepage::ToCP932(QStringLiteral("CORINS,工事カルテ,6.0.0\r\n項目1,項目2\r\n") + fields.join(u',') + QStringLiteral("\r\n")));
    }

    // The read-in of `form` with the check list answered by `answer` (which sees the filled list).
    std::unique_ptr<GyomuReadIn> readIn(RecordingForm &form, std::function<void(ReadCheckList &)> answer)
    {
        // Answers the check list by a function instead of a window. The count of showings lets a
        // test tell a refusal before the list from a list that was answered. The form is passed by
        // reference and must outlive the returned object.
        auto r = std::make_unique<GyomuReadIn>(form);
        r->setMasters(masters);
        r->setCheckListShow([this, answer](ReadCheckList &list) {
            ++shown;
            answer(list);
        });
        return r;
    }

    // A full TECRIS record of a design-work contract.
    QString fullTecris(const QString &workContent = QStringLiteral("3"))
    {
        return tecrisFile({{7, "1234567890"}, {9, "0310"}, {13, "河川堤防設計業務"}, {14, "D-001"}, {16, "T0103001"},
                           {17, "東京国道事務所"}, {29, "20050401"}, {30, "20060331"}, {31, "13101"}, {32, "千代田区"},
                           {33, "11001"}, {35, "11002"}, {41, "0101"}, {42, "0102"}, {43, "0103"}, {44, "01"},
                           {45, "02"}, {49, "堤防の詳細設計"}, {53, workContent}});
    }

    dao::WorkspacePtr ws;
    dao::DatabasePtr tecris;
    RegistrationMasters masters;
    QString folder;
    int shown = 0;
};

TEST_F(GyomuReadInTest, ATecrisRecordFillsTheTickedItemsIntoTheVersion3Window)
{
    RecordingForm form(GyomuVersion::V3);
    ui::ScriptedAnswerer answers;
    answers.choose({fullTecris()});
    ReadCheckList seen(ReadCheckList::Kind::DesignWork);
    auto r = readIn(form, [&](ReadCheckList &list) {
        // Copied before the tick is removed, so the checks on seen describe what the file gave,
        // not what the user left.
        seen = list;
        list.setChecked(9, false); // the user keeps the office name as it is
        list.accept();
    });
    r->ReadTecrisFile();

    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Open);
    EXPECT_EQ(answers.fileRequests[0].filter, TecrisOpenFilter());
    EXPECT_TRUE(answers.messages.isEmpty());
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(form.calls.value(0), "notice");
    // The check list: names from the masters, the work content by its code's name, the system version.
    EXPECT_EQ(seen.Count(), 21);
    EXPECT_EQ(seen.Data(5), "千代田区");
    EXPECT_EQ(seen.Data(6), "利根川");
    EXPECT_EQ(seen.Data(7), "荒川");
    EXPECT_EQ(seen.Data(10), "設計");
    EXPECT_EQ(seen.Data(14), "堤防");
    EXPECT_EQ(seen.Data(20), "3.1.0");
    EXPECT_EQ(seen.Check(16), 0);
    EXPECT_FALSE(seen.Enabled(16));

    // Unticking item 9 is why no txtOrderName entry appears. The order code is put in both
    // txtOrderCodeKKD and txtOrderCodeNN with the same field number, the dates carry no number
    // because they skip text conversion, and the entries must come in this order.
    EXPECT_EQ(form.changes(), (QStringList{
                                  "txtGyomuNo=11:1234567890",
                                  "txtGyomuCode=12:D-001",
                                  "txtGyomuName=13:河川堤防設計業務",
                                  "dtpGyomuBegin=2005-04-01",
                                  "dtpGyomuEnd=2006-03-31",
                                  "address 20:13101 21:千代田区",
                                  "route 20:11001 21:利根川",
                                  "route 20:11002 21:荒川",
                                  "txtOrderCodeKKD=53:T0103001",
                                  "txtOrderCodeNN=53:T0103001",
                                  "work 62:設計",
                                  "field 12:0101",
                                  "field 12:0102",
                                  "field 12:0103",
                                  "keyword 61:堤防",
                                  "keyword 61:護岸",
                                  "txtGyomuGaiyo=62:堤防の詳細設計",
                                  "cboTecrisVer=3.1.0",
                              }));
}

TEST_F(GyomuReadInTest, Version2UsesItsOwnFieldsAndTakesNoSystemVersion)
{
    RecordingForm form(GyomuVersion::V2);
    ui::ScriptedAnswerer answers;
    // A work-content code that the code master lacks, and one written to change what is asked: no value.
    for (const QString &code : {QStringLiteral("9"), QStringLiteral("3' OR '1'='1")}) {
        SCOPED_TRACE(code.toStdString());
        form.calls.clear();
        answers.choose({fullTecris(code)});
        ReadCheckList seen(ReadCheckList::Kind::DesignWork);
        auto r = readIn(form, [&](ReadCheckList &list) {
            seen = list;
            list.accept();
        });
        r->ReadTecrisFile();
        // Item 10 is blank but enabled, because the file had a code and the master no name for it.
        // Item 20 is disabled and shows the no-data text, as version 2 takes no system version.
        EXPECT_EQ(seen.Shown(10), "");
        EXPECT_EQ(seen.Check(10), 0);
        EXPECT_TRUE(seen.Enabled(10));
        EXPECT_EQ(seen.Shown(20), NoReadDataText());
        EXPECT_FALSE(seen.Enabled(20));
        // The record matches the version 3 one except for the work content, but the numbers are
        // version 2's: the work name is field 16 instead of 13. The office name stays ticked here
        // and arrives as field 49, and there is no work entry because neither code found a name.
        EXPECT_EQ(form.changes(), (QStringList{
                                      "txtGyomuNo=14:1234567890",
                                      "txtGyomuCode=15:D-001",
                                      "txtGyomuName=16:河川堤防設計業務",
                                      "dtpGyomuBegin=2005-04-01",
                                      "dtpGyomuEnd=2006-03-31",
                                      "address 19:13101 20:千代田区",
                                      "route 19:11001 20:利根川",
                                      "route 19:11002 20:荒川",
                                      "txtOrderCodeKKD=48:T0103001",
                                      "txtOrderCodeNN=48:T0103001",
                                      "txtOrderName=49:東京国道事務所",
                                      "field 15:0101",
                                      "field 15:0102",
                                      "field 15:0103",
                                      "keyword 56:堤防",
                                      "keyword 56:護岸",
                                      "txtGyomuGaiyo=57:堤防の詳細設計",
                                  }));
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(GyomuReadInTest, ACorinsRecordOffersItsSixItemsAndARouteWithoutCode)
{
    RecordingForm form(GyomuVersion::V3);
    ui::ScriptedAnswerer answers;
    answers.choose({corinsFile({{3, "国道１号改良工事"}, {4, "一般国道１号"}, {31, "13101"}, {32, "千代田区"},
                                {58, "20050401"}, {59, "20070331"}})});
    ReadCheckList seen(ReadCheckList::Kind::DesignWork);
    auto r = readIn(form, [&](ReadCheckList &list) {
        seen = list;
        list.accept();
    });
    r->ReadCorinsFile();
    EXPECT_EQ(answers.fileRequests.value(0).filter, CorinsOpenFilter());
    // These fifteen of the 21 items must be disabled, which leaves 2 to 6 and 8. Item 8 brings no
    // change for this record, so five changes follow, not six.
    for (int item : {0, 1, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(seen.Check(item), 0);
        EXPECT_FALSE(seen.Enabled(item));
        EXPECT_EQ(seen.Shown(item), NoReadDataText());
    }
    // The route has a name but no code. The empty code is still converted, giving 20: with nothing
    // behind it, and the route is added rather than dropped.
    EXPECT_EQ(form.changes(), (QStringList{
                                  "txtGyomuName=13:国道１号改良工事",
                                  "dtpGyomuBegin=2005-04-01",
                                  "dtpGyomuEnd=2007-03-31",
                                  "address 20:13101 21:千代田区",
                                  "route 20: 21:一般国道１号",
                              }));
}

TEST_F(GyomuReadInTest, CancelUntickedItemsAndACancelledDialogChangeNothing)
{
    RecordingForm form(GyomuVersion::V3);
    ui::ScriptedAnswerer answers;
    // The answers are used up in order, one for each read: two files, then an empty list, which
    // stands for a cancelled file dialog.
    answers.choose({fullTecris()}).choose({fullTecris()}).choose({});
    auto cancelled = readIn(form, [](ReadCheckList &list) { list.reject(); });
    cancelled->ReadTecrisFile();
    auto noneTicked = readIn(form, [](ReadCheckList &list) {
        for (int i = 0; i < list.Count(); ++i)
            list.setChecked(i, false);
        list.accept();
    });
    noneTicked->ReadTecrisFile();
    EXPECT_EQ(shown, 2);
    // The dialog cancelled: no check list and no message.
    noneTicked->ReadTecrisFile();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(form.changes().isEmpty());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(GyomuReadInTest, AFileThatGivesNoRecordIsToldAndChangesNothing)
{
    RecordingForm form(GyomuVersion::V2);
    ui::ScriptedAnswerer answers;
    // This answer would accept at once, so a file wrongly let through would show up in both shown
    // and changes(). One read-in serves all six cases, so a refusal must also leave it usable.
    auto r = readIn(form, [](ReadCheckList &list) { list.accept(); });
    // The first three files bear accepted names, so it is their content that is refused. In the
    // last one 0x81 opens a two-byte character that a comma cannot complete, which makes the text
    // invalid Shift_JIS.
    const struct
    {
        const char *name;
        QString path;
        bool tecris;
    } cases[] = {
        {"an empty TECRIS file", write(QStringLiteral("HENKO.FD"), QByteArray()), true},
        {"an unrelated file named KEIYAKU.FD", write(QStringLiteral("KEIYAKU.FD"), QByteArrayLiteral("hello\r\nworld\r\n")), true},
        {"a line of 10 MB", write(QStringLiteral("KANRYO.FD"), QByteArray(10 * 1024 * 1024, '1')), true},
        {"a folder", folder, true},
        {"a CORINS file with its header only", write(QStringLiteral("H.CFD"), codepage::ToCP932(QStringLiteral("CORINS,K,6.0\r\nt\r\n"))), false},
        {"a CORINS file that is not Shift_JIS", write(QStringLiteral("S.CFD"), QByteArrayLiteral("CORINS,K,6.0\r\nt\r\n\x81,")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.messages.clear();
        answers.choose({c.path});
        c.tecris ? r->ReadTecrisFile() : r->ReadCorinsFile();
        // Fatal on failure, because last() must not be called on an empty list. Earlier messages
        // of the same case are not examined.
        ASSERT_FALSE(answers.messages.isEmpty());
        const ui::MessageRequest &last = answers.messages.last();
        EXPECT_EQ(last.icon, ui::Icon::Warning);
        if (c.tecris) {
            EXPECT_EQ(last.title, "TECRIS データ読み込み");
            EXPECT_EQ(last.text, "TECRIS ファイルからデータの読み込みに失敗しました。\r\n"
                                 "（読み込みができるファイル名はKEIYAKU,HENKO,KANRYOの3種類です。\r\n"
                                 "TECRIS.FDファイルは読込めません。）");
        } else {
            EXPECT_EQ(last.title, "CORINS データ読み込み");
            EXPECT_EQ(last.text, "CORINS ファイルからデータの読み込みに失敗しました。");
        }
    }
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(form.changes().isEmpty());
}

TEST_F(GyomuReadInTest, TheCheckListIsTheDesignWorkWindowShownModallyOverTheForm)
{
    QWidget owner;
    owner.show();
    RecordingForm form(GyomuVersion::V2);
    form.window = &owner;
    ui::ScriptedAnswerer answers;
    answers.choose({fullTecris()});
    // The user unticks the work name and confirms.
    int items = 0;
    QWidget *parent = nullptr;
    bool modal = false;
    // Answers the real window, since this test sets no function for the check list. The zero timer
    // puts the answer off until the event loop runs again, so OK is not pressed while the show
    // event is still being handled. With w as context the call is dropped if the window is gone.
    // Returning false lets the event go on to the window.
    struct Answer : QObject
    {
        std::function<void(frmTecris *)> onShow;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (auto *w = qobject_cast<frmTecris *>(watched); w && event->type() == QEvent::Show)
                QTimer::singleShot(0, w, [this, w] { onShow(w); });
            return false;
        }
    } answer;
    // The facts are copied into locals while the window is up, since it may no longer exist when
    // ReadTecrisFile returns. Clicking entry 2 takes the tick off the work name, and OK ends the
    // modal wait.
    answer.onShow = [&](frmTecris *w) {
        items = int(w->chkTitle.size());
        parent = w->parentWidget();
        modal = w->isModal();
        w->chkTitle[2]->click();
        w->cmdOK->click();
    };
    // A filter on qApp sees the events of the application's windows, so the check list is found
    // without a pointer to it. It goes in before ReadTecrisFile, which waits for the answer, and
    // comes out right after.
    qApp->installEventFilter(&answer);
    GyomuReadIn r(form);
    r.setMasters(masters);
    r.ReadTecrisFile();
    qApp->removeEventFilter(&answer);
    EXPECT_EQ(items, 21);
    EXPECT_EQ(parent, &owner);
    EXPECT_TRUE(modal);
    // Guards the next check, which an empty list of changes would also pass.
    EXPECT_FALSE(form.changes().isEmpty());
    EXPECT_FALSE(form.changes().join(u'|').contains(QStringLiteral("txtGyomuName")));
    EXPECT_TRUE(form.changes().contains(QStringLiteral("txtGyomuNo=14:1234567890")));
}

// Calls Apply directly on a list filled by hand. setData is enough to have an item applied, as 2
// and 19 show without a setChecked call. Item 3 is no date and item 10 makes the form throw; item
// 19 comes after both and must still arrive.
TEST_F(GyomuReadInTest, AValueThatCannotBeAppliedIsSkippedAndTheOthersAreApplied)
{
    RecordingForm form(GyomuVersion::V3);
    form.refuseWorkContent = true;
    GyomuReadIn r(form);
    ReadCheckList list(ReadCheckList::Kind::DesignWork);
    list.setData(2, QStringLiteral("業務"));
    list.setData(3, QStringLiteral("日付ではない"));
    list.setData(10, QStringLiteral("設計"));
    list.setData(19, QStringLiteral("概要"));
    list.accept();
    r.Apply(list, {});
    EXPECT_EQ(form.changes(), (QStringList{"txtGyomuName=13:業務", "txtGyomuGaiyo=62:概要"}));
}

} // namespace
