// A project of every category, filled through the category modules as its user fills it, exports
// every file of a delivery: each management file is written, validates against its DTD, and lists
// files that are there to be copied; the meeting names the drawings by the delivery names their
// writers gave them.
#include "platform/ui/MessageSeam.h"
#include "support/QtPrinters.h"
#include "xmlxc/export/DeliveryTestProject.h"
#include "xmlxc/export/DtdCheck.h"
#include "xmlxc/export/ExportDRAWING03.h"
#include "xmlxc/export/ExportFACILITY.h"
#include "xmlxc/export/ExportINDEX_C03.h"
#include "xmlxc/export/ExportMEET.h"
#include "xmlxc/export/ExportOTHRS03.h"
#include "xmlxc/export/ExportPHOTO03.h"
#include "xmlxc/export/ExportPLAN.h"
#include "xmlxc/export/ExportSpec.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// The agricultural works guideline: every kind of the delivery, the facility file among them.
constexpr std::int32_t kIndexRule = 7;
constexpr std::int32_t kDrawingRule = 5;
constexpr std::int32_t kPhotoRule = 6;

class FullDeliveryTest : public test::DeliveryTestProject
{
protected:
    void SetUp() override
    {
        DeliveryTestProject::SetUp();
        useGuidelines(kIndexRule, kDrawingRule);
    }

    // Saves the document into its folder of the output, checks it against its DTD and its file
    // records against the project; the written text.
    QString deliver(ExportWriter &writer, const QString &folder, const QString &name)
    {
        const QString path = out + u'/' + folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(writer.SaveXMLDoc(path)) << name.toStdString();
        const QByteArray bytes = test::ReadFile(path);
        const QString dtd = test::DtdNameOf(bytes);
        const QStringList copies = test::ShippedFiles(u'/' + dtd);
        EXPECT_FALSE(dtd.isEmpty() || copies.isEmpty()) << name.toStdString() << ": no DTD " << dtd.toStdString();
        for (const QString &copy : copies)
            EXPECT_EQ(test::Validate(bytes, copy).toStdString(), "") << name.toStdString() << " against " << copy.toStdString();
        for (const CErrorLog &record : writer.ErrorLogs())
            ADD_FAILURE() << name.toStdString() << ": " << record.DisplayText().toStdString();
        return codepage::FromCP932(bytes);
    }

    // The source of every file record exists; the records' delivery paths.
    QStringList listed(CFiles &files)
    {
        QStringList paths;
        for (const CFile &f : files) {
            const QString source = f.SrcFileName.isEmpty() ? project + f.FileName : f.SrcFileName;
            if (f.FileLen != kFolderRecordLength || !f.SrcFileName.isEmpty()) {
                EXPECT_TRUE(NativeFileInfo(source).isFile()) << source.toStdString();
            }
            paths << f.FileName;
        }
        return paths;
    }

    template <typename Writer>
    std::unique_ptr<Writer> build(std::int32_t code, const std::function<void(Writer &)> &set = {})
    {
        auto writer = std::make_unique<Writer>();
        writer->setStandardType(code);
        writer->setDatabaseFile(GetProjectDBPath());
        if (set)
            set(*writer);
        EXPECT_TRUE(writer->CreateXMLDoc());
        if constexpr (!std::is_same_v<Writer, ExportINDEX_C03>) {
            EXPECT_TRUE(writer->ExportXML());
        }
        return writer;
    }

    ui::ScriptedAnswerer answers;
};

TEST_F(FullDeliveryTest, AProjectOfEveryCategoryExportsEveryFileOfTheDelivery)
{
    ASSERT_NO_FATAL_FAILURE(fillEveryCategory(false));
    // The construction information, as its own dialog stores it.
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiName, KojiBegin, KojiEnd, OrderName1, OrderCode, CompName) "
                        "VALUES (1, '2025', 'K-1', '排水機場改修工事', '20250401', '20260331', '農林水産省', '12345', '株式会社テスト建設')"));

    auto plan = build<ExportPLAN03>(kIndexRule);
    deliver(*plan, QStringLiteral("PLAN"), QStringLiteral("PLAN.XML"));
    EXPECT_EQ(listed(plan->Files()).size(), 2);

    auto facility = build<ExportFACILITY03>(kIndexRule);
    deliver(*facility, QStringLiteral("FACILITY"), QStringLiteral("FACILITY.XML"));
    EXPECT_EQ(listed(facility->Files()).size(), 1);

    auto ordering = build<ExportDRAWING03>(kDrawingRule);
    deliver(*ordering, QStringLiteral("DRAWINGS"), QStringLiteral("DRAWINGS.XML"));
    auto completion = build<ExportDRAWING03>(kDrawingRule, [](ExportDRAWING03 &w) { w.setTypeFinish(true); });
    deliver(*completion, QStringLiteral("DRAWINGF"), QStringLiteral("DRAWINGF.XML"));
    // Each drawing file under its delivery name, with the image that came beside the user's file.
    EXPECT_EQ(listed(ordering->Files()), (QStringList{QStringLiteral("\\DRAWINGS\\D0PL001Z.P21"), QStringLiteral("\\DRAWINGS\\D0PL001Z.TIF")}));
    EXPECT_EQ(listed(completion->Files()), (QStringList{QStringLiteral("\\DRAWINGF\\D0PL001Z.P21"), QStringLiteral("\\DRAWINGF\\D0PL001Z.TIF")}));

    ExportSpec spec;
    spec.setStandardType(kIndexRule);
    spec.setSaveFolder(out + QStringLiteral("\\"));
    spec.setDatabaseFile(GetProjectDBPath());
    ASSERT_TRUE(spec.CreateSPECFiles());
    EXPECT_EQ(listed(spec.Files()), (QStringList{QStringLiteral("\\DRAWINGS\\SPEC\\SPEC01.PDF"), QStringLiteral("\\DRAWINGS\\SPEC\\SPEC02.PDF")}));
    QDir().mkpath(out + QStringLiteral("/DRAWINGS/SPEC"));
    ASSERT_TRUE(spec.SaveSpecList(out + QStringLiteral("/DRAWINGS/SPEC/SPECLIST.HTM")));

    auto meet = build<ExportMEET03>(kIndexRule);
    const QString meetXml = deliver(*meet, QStringLiteral("MEET"), QStringLiteral("MEET.XML"));
    EXPECT_EQ(listed(meet->Files()).size(), 1);
    EXPECT_EQ(meetXml.count(QStringLiteral(">D0PL001Z.P21<")), 2) << meetXml.toStdString();

    auto othrs = build<ExportOTHRS03>(kIndexRule);
    deliver(*othrs, QStringLiteral("OTHRS"), QStringLiteral("OTHRS.XML"));
    // The sub-folders a new project has, each made on the medium, and a file in the first two.
    EXPECT_EQ(listed(othrs->Files()),
              (QStringList{QStringLiteral("\\OTHRS\\ORG001"), QStringLiteral("\\OTHRS\\ORG001\\ORG01_01.PDF"),
                           QStringLiteral("\\OTHRS\\ORG002"), QStringLiteral("\\OTHRS\\ORG002\\ORG02_01.PDF"),
                           QStringLiteral("\\OTHRS\\ORG003")}));

    ExportPHOTO03 photo;
    photo.setStandardType(kPhotoRule);
    photo.setDatabaseFile(GetPhotoDBPath());
    ASSERT_TRUE(photo.CreateXMLDoc());
    ASSERT_TRUE(photo.UpdateXMLMediaNo());
    deliver(photo, QStringLiteral("PHOTO"), QStringLiteral("PHOTO.XML"));
    EXPECT_EQ(listed(photo.Files()).size(), 6 + 1);

    auto index = build<ExportINDEX_C03>(kIndexRule, [](ExportINDEX_C03 &w) {
        w.setExportMeet(true);
        w.setExportPlan(true);
        w.setExportOthrs(true);
        w.setExportFacility(true);
        w.setExportDrawingS(true);
        w.setExportSpec(true);
        w.setExportDrawingF(true);
        w.setExportPhoto(true);
    });
    const QString indexXml = deliver(*index, QString(), QStringLiteral("INDEX_C.XML"));
    EXPECT_TRUE(indexXml.contains(QStringLiteral("<写真フォルダ名>PHOTO</写真フォルダ名>"))) << indexXml.toStdString();
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace
