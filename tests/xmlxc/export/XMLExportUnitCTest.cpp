// The civil export driver run end to end on a fixture project: into a folder and into three media,
// compared with golden trees and validated against the DTDs on the media; the check mode; cancel at
// every question; a full disk, a file that cannot be copied, a file larger than a medium, a
// removable drive's disc prompts, and a project that cannot be read.
#include "xmlxc/export/XMLExportUnitC.h"

#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/FsInternal.h"
#include "platform/ui/MessageSeam.h"
#include "support/ExportDriverTestSupport.h"
#include "support/FolderNames.h"
#include "support/Waits.h"
#include "xmlxc/export/DocumentWriter.h"
#include "xmlxc/export/ExportFACILITY.h"
#include "xmlxc/export/ExportMedia.h"
#include "xmlxc/export/ExportPLAN.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace dt;

namespace DT_FILE_LOCAL {

// A writer of plans that lists one more file, which does not exist: the copy of it fails.
class PlanWithMissingFile : public ExportPLAN03
{
public:
    bool CreateXMLDoc() override
    {
        const bool built = ExportPLAN03::CreateXMLDoc();
        Files().Add(QStringLiteral("\\PLAN\\ORG\\GONE.PDF"), 1, 10, 0, QStringLiteral("/nonexistent/gone.pdf"), category::Plan);
        return built;
    }
};

// A photo writer as the driver sees it: each file of the project's PHOTO\PIC is one photo, placed
// on media in name order by the sizes the driver hands over; `failPlacing` makes the placing fail.
class FakePhotoWriter : public DocumentWriter
{
public:
    void setFirstMediaSize(std::int64_t bytes) { firstSize_ = bytes; }
    void setMediaSize(std::int64_t bytes) { mediaSize_ = bytes; }
    std::optional<std::int64_t> UseSpace() const { return use_; }
    std::int32_t NeedMediaCount() const { return last_; }
    std::int64_t NeedSpace() const { return need_; }
    bool CreateXMLDoc() override
    {
        const bool built = DocumentWriter::CreateXMLDoc();
        exportXml_ = true;
        return built;
    }
    bool UpdateXMLMediaNo()
    {
        if (failPlacing) {
            ErrorLogs().AddMessage(QStringLiteral("ディスク容量が少ないため作成できません。"));
            return false;
        }
        Files().Clear();
        const QString pic = GetParentPath(DatabaseFile()) + QStringLiteral("/PHOTO/PIC");
        int medium = FirstMediaNo();
        std::int64_t room = firstSize_;
        need_ = 0;
        int serial = 0;
        for (const QFileInfo &file : QDir(NativePath(pic)).entryInfoList(QDir::Files, QDir::Name)) {
            if (file.size() > room) {
                ++medium;
                room = mediaSize_;
            }
            room -= file.size();
            need_ += file.size();
            Files().Add(QStringLiteral("\\PHOTO\\PIC\\") + file.fileName(), medium, file.size(), ++serial, QString(), category::Photo);
        }
        last_ = medium;
        use_ = mediaSize_ - room;
        return true;
    }
    static inline bool failPlacing = false;

protected:
    QString rootName() const override { return QStringLiteral("photodata"); }
    QString dtdVersion() const override { return QStringLiteral("03"); }
    QString kindTitle() const override { return QStringLiteral("写真"); }
    QString deliveryFileName() const override { return QStringLiteral("PHOTO.XML"); }
    QStringList headerLines() const override { return {QStringLiteral("<!DOCTYPE photodata SYSTEM \"PHOTO03.DTD\">")}; }
    void buildContent(xml::Document &, xml::Node *, const dao::DatabasePtr &) override {}

private:
    std::int64_t firstSize_ = 1000000000000, mediaSize_ = 1000000000000, need_ = 0;
    std::optional<std::int64_t> use_;
    std::int32_t last_ = 0;
};

// A facility writer whose XML file cannot be written: it fails after the plans' files were listed.
class FacilityThatCannotBeSaved : public ExportFACILITY03
{
public:
    bool SaveXMLDoc(const QString &) { return false; }
};

// Every file below a folder (hidden ones too), relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

class ExportUnitCTest : public test::ExportProject
{
protected:
    void SetUp() override
    {
        test::ExportProject::SetUp();
        temp = QString::fromLocal8Bit(qgetenv("TMPDIR"));
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
    }

    void setStandards(std::int32_t indexC)
    {
        StandardTypes codes{};
        codes[standard::IndexC] = indexC;
        codes[standard::Photo] = indexC == 1 || indexC == 2 ? 2 : 5;
        codes[standard::DrawingS] = codes[standard::DrawingF] = indexC == 1 || indexC == 2 ? 2 : 6;
        WriteStandardTypes(GetProjectDB(), codes);
    }

    // The construction information of a road project, with a work type, an address and a route.
    void fillConstruction()
    {
        exec(QStringLiteral(
                 "INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiName, CorinsVersion, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, "
                 "KojiNaiyo, Land, PlaceDW, PlaceDE, PlaceDN, PlaceDS, OrderName1, OrderName2, OrderName3, "
                 "UseKKOrderCode, OrderCode, NNOrderCode, CompName, KojiRosen) "
                 "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("2023"), QStringLiteral("K-0001"), QStringLiteral("一般国道1号 改良工事"), QStringLiteral("5.0"),
              QStringLiteral("道路"), QStringLiteral("土木一式工事"), QStringLiteral("20230401"), QStringLiteral("20240229"),
              QStringLiteral("改良工事一式"), QStringLiteral("01"), QStringLiteral("1350000"), QStringLiteral("1350100"),
              QStringLiteral("0350000"), QStringLiteral("0345900"), QStringLiteral("国土交通省"), QStringLiteral("関東地方整備局"),
              QStringLiteral("横浜国道事務所"), 0, QStringLiteral("12345678"), QStringLiteral("87654321"),
              QStringLiteral("株式会社テスト建設"), QStringLiteral("国道1号")});
        exec(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (1, '道路改良', '改良工', 1)"));
        exec(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (1, '14100', '横浜市', 1)"));
        exec(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (1, '国道1号', '現道', 1)"));
    }

    // Plans and facility documents with original files of `size` bytes each: plan 5 with three
    // files, plan 12 with none, facility 7 with two files.
    void fill(int size)
    {
        fillConstruction();
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画 <A&B>', 1)"));
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (2, '12', '品質管理計画', 2)"));
        exec(QStringLiteral("INSERT INTO tFACILITY (FacilityID, SerialNo, FacilityName, vno) VALUES (1, '7', '受変電設備', 1)"));
        const QString planOrg = QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, SoftwareName, Naiyo, vno) VALUES (?, 1, ?, 'Acrobat', ?, 1)");
        const QString fclOrg = QStringLiteral("INSERT INTO tFACILITY_ORGFILES (ID, FacilityID, FileName, SoftwareName, Naiyo, vno) VALUES (?, 1, ?, 'Excel', ?, 1)");
        const char *plans[] = {"本文.pdf", "工程表.xlsx", "体制図.pdf"};
        const char *facilities[] = {"機器表.xlsx", "系統図.pdf"};
        for (int i = 0; i < 3; ++i) {
            exec(planOrg, {i + 1, QString::fromUtf8(plans[i]), QStringLiteral("内容%1").arg(i + 1)});
            orgFile(QStringLiteral("PLAN"), QString::fromUtf8(plans[i]), QByteArray(size, char('a' + i)),
                    QDateTime(QDate(2023, 5, 1 + i), QTime(9, 0)));
        }
        for (int i = 0; i < 2; ++i) {
            exec(fclOrg, {i + 1, QString::fromUtf8(facilities[i]), QStringLiteral("設備%1").arg(i + 1)});
            orgFile(QStringLiteral("FACILITY"), QString::fromUtf8(facilities[i]), QByteArray(size, char('p' + i)),
                    QDateTime(QDate(2023, 6, 1 + i), QTime(9, 0)));
        }
    }

    std::unique_ptr<ExportUnitC> unit(const QString &saveFolder)
    {
        auto u = std::make_unique<ExportUnitC>(ui::Seam());
        u->setOwner(&owner);
        u->setDrive(&drive);
        u->setKojiFolder(project);
        u->setSaveFolder(saveFolder);
        u->setExportMeet(true);
        u->setExportPlan(true);
        u->setExportOthrs(true);
        u->setExportFacility(true);
        u->setExportDrawingS(true);
        u->setExportSpec(true);
        u->setExportDrawingF(true);
        u->setExportPhoto(true);
        return u;
    }

    // A run into `saveFolder` whose writer of the current family's `replaced` document is a W.
    template <class W>
    std::unique_ptr<ExportUnitC> unitWith(const QString &saveFolder, DeliveryDoc replaced)
    {
        auto u = unit(saveFolder);
        u->setWriterFactory([replaced](DeliveryDoc doc, bool earlier) -> std::unique_ptr<KindWriter> {
            return doc == replaced && !earlier ? MakeKindWriter<W>() : CreateKindWriter(doc, earlier);
        });
        return u;
    }

    // How many questions a whole run into `out`/whole asks; the file list it wrote is removed again.
    int questionsOfAWholeRun()
    {
        auto u = unit(out + QStringLiteral("/whole"));
        EXPECT_TRUE(u->ExportXML());
        QFile::remove(project + QStringLiteral("/xmlFileList.log"));
        return owner.questions;
    }

    QList<std::pair<QString, QString>> stableWords(const QString &saveFolder) const
    {
        return {{saveFolder, QStringLiteral("<SAVE>")}, {project, QStringLiteral("<PROJECT>")},
                {QStringLiteral(DT_APP_DIR), QStringLiteral("<APP>")}};
    }

    // The file list of the run, compared as a golden tree of its own.
    void expectFileList(const QString &goldenName, const QString &saveFolder)
    {
        const QString list = project + QStringLiteral("/xmlFileList.log");
        ASSERT_TRUE(QFileInfo::exists(list));
        const QString folder = test::NewScratchFolder(QStringLiteral("list"));
        QFile::copy(list, folder + QStringLiteral("/xmlFileList.log"));
        // The list holds its paths with backslashes only.
        QList<std::pair<QString, QString>> words;
        for (const auto &[from, to] : stableWords(saveFolder))
            words.append({StoredPath(from), to});
        test::ExpectGoldenTree(folder, goldenName, words);
    }

    // Every delivered original file has the bytes of its source.
    void expectCopiesOfSources(const ExportUnitC &u)
    {
        for (const CFile &file : u.FileList()) {
            if (file.SrcFileName.isEmpty() || file.SrcFileName.contains(QStringLiteral("~tm")))
                continue;
            EXPECT_EQ(test::ReadFile(NativePath(file.FileName)), test::ReadFile(NativePath(file.SrcFileName)))
                << file.FileName.toStdString();
        }
    }

    test::RecordingOwner owner;
    test::TestDrive drive;
    QString temp;
};

TEST_F(ExportUnitCTest, AProjectIsDeliveredIntoAFolderAsTheGoldenTree)
{
    setStandards(7);
    fill(1000);
    const QString save = out + QStringLiteral("/delivery");
    auto u = unit(save);
    u->setExportStyleSheet(true);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();

    EXPECT_EQ(u->MediaCount(), 1);
    test::ExpectGoldenTree(save, QStringLiteral("folder"), stableWords(save));
    expectFileList(QStringLiteral("folder-list"), save);
    EXPECT_EQ(test::ValidateTree(save), QStringList());
    expectCopiesOfSources(*u);
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());
    EXPECT_EQ(owner.progress.last(), 100.0f);

    // Delivered again into the same folder, over the files of the first run.
    auto again = unit(save);
    again->setExportStyleSheet(true);
    ASSERT_TRUE(again->ExportXML()) << Messages(*again).join(u'\n').toStdString();
    test::ExpectGoldenTree(save, QStringLiteral("folder"), stableWords(save));
    expectCopiesOfSources(*again);
}

// A project in a folder of any name the folder box allows is delivered into a folder of such a name
// as the golden tree, its file list naming both.
TEST_F(ExportUnitCTest, AProjectInAFolderOfAnyAllowedNameIsDeliveredAsTheGoldenTree)
{
    fill(1000);
    const QString scratch = test::NewScratchFolder(QStringLiteral("named"));
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        CloseProjectDB();
        const QString named = scratch + QStringLiteral("/工事 ") + name + u'/' + name;
        QDir().mkpath(QFileInfo(named).absolutePath());
        ASSERT_TRUE(QDir().rename(project, named));
        project = named;
        ASSERT_TRUE(OpenProjectDB(project));
        setStandards(7);
        const QString save = scratch + QStringLiteral("/納品 ") + name + u'/' + name;
        auto u = unit(save);
        u->setExportStyleSheet(true);
        ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
        test::ExpectGoldenTree(save, QStringLiteral("folder"), stableWords(save));
        // A path with a comma is quoted in the list (AFileListPathWithACommaIsQuoted).
        if (!name.contains(u','))
            expectFileList(QStringLiteral("folder-list"), save);
        EXPECT_EQ(test::ValidateTree(save), QStringList());
        expectCopiesOfSources(*u);
    }
}

// A run killed while it copied leaves its copies in progress in the target: the next run into the
// target removes them before it writes, and leaves the user's own files alone.
TEST_F(ExportUnitCTest, WhatAKilledRunLeftInTheTargetGoesBeforeTheNextRunWrites)
{
    setStandards(7);
    fill(10);
    const QString save = out + QStringLiteral("/again");
    test::WriteFile(save + QStringLiteral("/~tmAb12Cd"), "killed");
    test::WriteFile(save + QStringLiteral("/PLAN/ORG/~tm1x2y3z-3"), "killed");
    test::WriteFile(save + QStringLiteral("/notes.txt"), "mine");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
    EXPECT_EQ(test::TemporaryLeftovers(save), QStringList());
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/notes.txt")));
}

// Run as a child of the next test: an export run that has made its temporary files, killed while
// it works.
TEST(ExportRunTemporaryFiles, KilledRunChild)
{
    const QByteArray temp = qgetenv("DT_EXPORT_TEMP");
    if (temp.isEmpty())
        GTEST_SKIP() << "runs only as the killed run of the next test";
    qputenv("TMPDIR", temp);
    CErrorLogs errors;
    const ExportDrive drive;
    ExportRun run(nullptr, ui::Seam(), errors, drive, {});
    const QString file = run.newTempFile();
    ASSERT_FALSE(file.isEmpty());
    test::WriteFile(file, QByteArray(100000, 'x'));
    std::fputs(qPrintable(QStringLiteral("temp=%1\n").arg(file)), stdout);
    std::fflush(stdout);
    QThread::sleep(60);
}

// The temporary files of a killed run stay in the temporary folder until the next run begins,
// which removes them; those of a run still at work and other programs' files stay.
TEST(ExportRunTemporaryFiles, WhatAKilledRunLeftInTheTemporaryFolderGoesWhenTheNextRunBegins)
{
    const QString temp = QDir::tempPath();
    QDir().mkpath(temp);
    test::WriteFile(temp + QStringLiteral("/~tm0042.tmp"), "another program's");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DT_EXPORT_TEMP"), temp);
    test::StartChildTest(child, QStringLiteral("ExportRunTemporaryFiles.KilledRunChild"), env);
    QByteArray out;
    while (!out.contains("temp=") || !out.mid(out.indexOf("temp=")).contains('\n')) {
        if (!child.waitForReadyRead(test::kStateWaitMs))
            break;
        out += child.readAllStandardOutput();
    }
    const int at = out.indexOf("temp=");
    ASSERT_GE(at, 0) << out.toStdString();
    const QString killedFile = QString::fromLocal8Bit(out.mid(at + 5).split('\n').value(0));
    ASSERT_TRUE(QFileInfo::exists(killedFile));

    CErrorLogs errors;
    const ExportDrive drive;
    auto alive = std::make_unique<ExportRun>(nullptr, ui::Seam(), errors, drive, ConfirmDialog());
    const QString aliveFile = alive->newTempFile();
    EXPECT_TRUE(QFileInfo::exists(killedFile)); // its run is still at work
    child.kill();
    child.waitForFinished();
    {
        ExportRun next(nullptr, ui::Seam(), errors, drive, {});
        EXPECT_FALSE(QFileInfo::exists(killedFile));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(killedFile).path()));
        EXPECT_TRUE(QFileInfo::exists(aliveFile));
    }
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/~tm0042.tmp")));
    alive.reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(aliveFile).path()));
}

TEST_F(ExportUnitCTest, ADividedDeliveryGoesOntoThreeMediaEachWithItsOwnIndex)
{
    setStandards(7);
    fill(100000);
    owner.divide = true;
    owner.diskSize = 250000;
    const QString save = out + QStringLiteral("/media");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();

    ASSERT_EQ(u->MediaCount(), 3);
    test::ExpectGoldenTree(save, QStringLiteral("media"), stableWords(save));
    expectFileList(QStringLiteral("media-list"), save);
    EXPECT_EQ(test::ValidateTree(save), QStringList());
    expectCopiesOfSources(*u);
    for (int disk = 1; disk <= 3; ++disk) {
        std::int64_t bytes = 0;
        QDirIterator it(save + QStringLiteral("/DISK%1").arg(disk), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            bytes += QFileInfo(it.next()).size();
        EXPECT_LE(bytes, 250000) << disk;
    }
}

TEST_F(ExportUnitCTest, TheCheckModeDeliversOnlyTheManagementFilesAndTheFoldersOfTheEarlierFamily)
{
    setStandards(2);
    fill(10);
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"), "before");
    const QString save = out + QStringLiteral("/check");
    auto u = unit(save);
    u->setDataCheck(true);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();

    const QStringList listing = test::TreeListing(save);
    // The documents have files, yet their folders are made empty for the check.
    EXPECT_TRUE(listing.contains(QStringLiteral("PLAN/ORG/ (empty)"))) << listing.join(u'\n').toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("FACILITY/ORG/ (empty)")));
    EXPECT_TRUE(listing.filter(QStringLiteral("PLAN/PLAN.XML")).size() == 1);
    EXPECT_TRUE(listing.filter(QStringLiteral(".PDF")).isEmpty());
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/xmlFileList.log")), QByteArray("before"));
    EXPECT_EQ(test::ValidateTree(save), QStringList());
    // Nothing was written into the project.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tPLAN_ORGFILES WHERE OutputFileName <> ''")), QStringList());
}

// Cancel at each question a whole run asks, over media and into one folder (where the data files
// are copied while the writers still run): no temporary or partial file, no file list, no medium
// with an index that lacks a file, and nothing of the run left in the one folder.
TEST_F(ExportUnitCTest, CancelAtAnyQuestionStopsTheRunAndLeavesNoTemporaryOrPartialFile)
{
    setStandards(7);
    fill(100000);
    for (const bool divide : {true, false}) {
        SCOPED_TRACE(divide ? "media" : "one folder");
        owner.divide = divide;
        owner.diskSize = divide ? 250000 : 0;
        owner.questions = 0;
        owner.cancelAt.reset();
        const int questions = questionsOfAWholeRun();
        ASSERT_GT(questions, divide ? 20 : 10);
        for (int at = 1; at <= questions; ++at) {
            owner.questions = 0;
            owner.cancelAt = at;
            const QString save = out + QStringLiteral("/cancel%1-%2").arg(divide).arg(at);
            auto u = unit(save);
            EXPECT_FALSE(u->ExportXML()) << at;
            EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList()) << at;
            EXPECT_EQ(test::TemporaryLeftovers(save), QStringList()) << at;
            // A medium with an index file is complete: every file assigned to it is there, whole.
            for (const CFile &file : u->FileList()) {
                const QString disk = save + QStringLiteral("/DISK%1").arg(file.MediaNo);
                if (!QFileInfo::exists(disk + QStringLiteral("/INDEX_EC.XML")) || file.SrcFileName.isEmpty())
                    continue;
                EXPECT_EQ(QFileInfo(NativePath(file.FileName)).size(), file.FileLen) << at << " " << file.FileName.toStdString();
            }
            if (!divide) {
                EXPECT_EQ(filesBelow(save), QStringList()) << at;
            }
            EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log"))) << at;
        }
    }
}

TEST_F(ExportUnitCTest, AFullDiskIsToldAndEndsTheRunWhenTheUserStops)
{
    setStandards(6);
    fill(1000);
    drive.freeBytes = [](const QString &) { return 10; };
    int confirms = 0;
    const QString save = out + QStringLiteral("/full");
    auto u = unit(save);
    u->setConfirmDialog([&](int type, const QString &message) {
        ++confirms;
        EXPECT_EQ(type, 1);
        EXPECT_EQ(message, QStringLiteral("ディスクの空き容量が足りません。"));
        return 1; // 中止
    });
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(u->ExportXML());
    EXPECT_EQ(confirms, 2);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データの読み込み"));
    EXPECT_TRUE(owner.Canceled());
    EXPECT_TRUE(Messages(*u).contains(QStringLiteral("保存先の空き容量が足りないため、提出データの作成を中断しました。")));
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));

    // "無視" goes on and delivers.
    owner.setCanceled(false);
    auto again = unit(out + QStringLiteral("/ignored"));
    again->setConfirmDialog([](int, const QString &) { return 0; });
    EXPECT_TRUE(again->ExportXML());
}

TEST_F(ExportUnitCTest, AFileThatCannotBeCopiedEndsTheRunAndTheMediumHasNoIndex)
{
    setStandards(6);
    fill(10);
    const QString save = out + QStringLiteral("/broken");
    auto u = unitWith<PlanWithMissingFile>(save, DeliveryDoc::Plan);
    EXPECT_FALSE(u->ExportXML());
    const QString target = save + QStringLiteral("/PLAN/ORG/GONE.PDF");
    EXPECT_TRUE(Messages(*u).contains(QStringLiteral("ファイル") + target + QStringLiteral("のコピーに失敗しました。")))
        << Messages(*u).join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(test::TemporaryLeftovers(save), QStringList());
    // The files copied before the failure are taken back.
    EXPECT_EQ(filesBelow(save), QStringList());
}

// A copy that fails on the second medium takes back what the run made: on a fixed drive every
// medium's files, indexes and folders; on a removable drive what is on the disc in the drive, while
// the first disc, out of the drive, keeps its complete medium.
TEST_F(ExportUnitCTest, AFileThatCannotBeCopiedOntoTheSecondMediumTakesBackWhatTheRunMade)
{
    setStandards(7);
    fill(100000);
    auto gone = [](const ExportUnitC &u) {
        for (const CFile &file : u.FileList())
            if (file.FileName.endsWith(QStringLiteral("GONE.PDF")))
                return file;
        return CFile();
    };
    {
        SCOPED_TRACE("fixed drive");
        owner.divide = true;
        owner.diskSize = 250000;
        const QString save = out + QStringLiteral("/media");
        test::WriteFile(save + QStringLiteral("/notes.txt"), "mine");
        auto u = unitWith<PlanWithMissingFile>(save, DeliveryDoc::Plan);
        EXPECT_FALSE(u->ExportXML());
        ASSERT_EQ(gone(*u).MediaNo, 2);
        EXPECT_TRUE(Messages(*u).contains(QStringLiteral("ファイル") + save + QStringLiteral("/DISK2/PLAN/ORG/GONE.PDFのコピーに失敗しました。")))
            << Messages(*u).join(u'\n').toStdString();
        EXPECT_EQ(filesBelow(save), QStringList(QStringLiteral("notes.txt")));
        EXPECT_EQ(QDir(save).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    }
    {
        SCOPED_TRACE("removable drive");
        owner.divide = false;
        owner.diskSize = 0;
        drive.type = 1;
        drive.freeBytes = [](const QString &) { return std::int64_t(260000); };
        const QString disc = out + QStringLiteral("/disc");
        QDir().mkpath(disc);
        class DiscChanger : public ui::ScriptedAnswerer
        {
        public:
            std::function<void()> onNewDisc;
            ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
            {
                if (request.text.startsWith(QStringLiteral("新しいメディアを挿入して")))
                    onNewDisc();
                return ui::ScriptedAnswerer::message(owner, request);
            }
        } answers;
        answers.onNewDisc = [&] {
            QDir().rename(disc, out + QStringLiteral("/written"));
            QDir().mkpath(disc);
            test::WriteFile(disc + QStringLiteral("/label.txt"), "the user's");
        };
        auto u = unitWith<PlanWithMissingFile>(disc, DeliveryDoc::Plan);
        EXPECT_FALSE(u->ExportXML());
        ASSERT_EQ(gone(*u).MediaNo, 2);
        EXPECT_EQ(filesBelow(disc), QStringList(QStringLiteral("label.txt")));
        EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/written/INDEX_EC.XML")));
        EXPECT_EQ(test::ValidateTree(out + QStringLiteral("/written")), QStringList());
    }
}

TEST_F(ExportUnitCTest, AFailedDeliveryIntoTheFolderOfAnEarlierOneLeavesNoIndexClaimingIt)
{
    setStandards(6);
    fill(10);
    const QString save = out + QStringLiteral("/again");
    ASSERT_TRUE(unit(save)->ExportXML());
    ASSERT_TRUE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));

    auto u = unitWith<PlanWithMissingFile>(save, DeliveryDoc::Plan);
    EXPECT_FALSE(u->ExportXML());
    EXPECT_FALSE(Messages(*u).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));
}

TEST_F(ExportUnitCTest, AWriterThatFailsAfterTheFirstFilesWereCopiedLeavesTheFolderWithoutThem)
{
    setStandards(7);
    fill(100000);
    const QString save = out + QStringLiteral("/writerfails");
    auto u = unitWith<FacilityThatCannotBeSaved>(save, DeliveryDoc::Facility);
    EXPECT_FALSE(u->ExportXML());
    EXPECT_TRUE(Messages(*u).contains(
        QStringLiteral("FACILITY.XML を書き込めなかったため、提出データの作成を中断します。一時フォルダーの空き容量を確認して下さい。")))
        << Messages(*u).join(u'\n').toStdString();
    EXPECT_EQ(filesBelow(save), QStringList());
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/PLAN")));
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());
}

// The free-space question comes, with its texts, before any file of the run is in the folder: when
// the drive is short from the first file, and when it turns out short only after the plans' files
// had begun to copy (they are taken back first).
TEST_F(ExportUnitCTest, TheFreeSpaceQuestionComesBeforeAnyFileOfTheRunIsInTheFolder)
{
    setStandards(7);
    fill(100000); // three plan files of 100,000 bytes, then two facility files
    struct Case
    {
        std::int64_t freeBytes;
        bool plansBegunFirst;
    };
    for (const Case c : {Case{10, false}, Case{350000, true}}) {
        const QString save = out + QStringLiteral("/short%1").arg(c.freeBytes);
        drive.freeBytes = [&](const QString &) { return c.freeBytes; };
        class WatchingOwner : public test::RecordingOwner
        {
        public:
            void UpdateStatus(const QString &status1, const QString &status2) override
            {
                if (status2 == QStringLiteral("設備図書データ作成の準備をしています..."))
                    planFolderBeforeFacility = QFileInfo(save + QStringLiteral("/PLAN/ORG")).isDir();
                test::RecordingOwner::UpdateStatus(status1, status2);
            }
            QString save;
            bool planFolderBeforeFacility = false;
        } watching;
        watching.save = save;
        QStringList filesAtQuestion{QStringLiteral("(not asked)")};
        auto u = unit(save);
        u->setOwner(&watching);
        u->setConfirmDialog([&](int type, const QString &message) {
            EXPECT_EQ(type, 1);
            EXPECT_EQ(message, QStringLiteral("ディスクの空き容量が足りません。"));
            filesAtQuestion = filesBelow(save);
            return 0; // 無視
        });
        ASSERT_TRUE(u->ExportXML()) << c.freeBytes << Messages(*u).join(u'\n').toStdString();
        EXPECT_EQ(watching.planFolderBeforeFacility, c.plansBegunFirst) << c.freeBytes;
        EXPECT_EQ(filesAtQuestion, QStringList()) << c.freeBytes;
        EXPECT_EQ(filesBelow(save).filter(QStringLiteral(".PDF")).size(), 3) << c.freeBytes;
        expectCopiesOfSources(*u);
    }
}

#ifdef Q_OS_UNIX
TEST_F(ExportUnitCTest, ATargetThatRunsOutOfRoomEndsTheRunToldWithNoIndexAndNoTemporaryFile)
{
    setStandards(6);
    const rlim_t room = 1000000;
    fill(int(room) + 100000);
    const QString save = out + QStringLiteral("/full");
    auto u = unit(save);
    bool ran = false;
    {
        // A write past the limit fails as on a full disk (the signal is ignored, as a program that
        // checks its writes does).
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        ran = u->ExportXML();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    EXPECT_FALSE(ran);
    // Whichever write meets the full disk first (the project's delivery names or a copy), the run
    // says that it stopped.
    EXPECT_TRUE(Messages(*u).join(u'\n').contains(QStringLiteral("中断"))) << Messages(*u).join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(test::TemporaryLeftovers(save), QStringList());
    EXPECT_EQ(filesBelow(save), QStringList());
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());
}
#endif

TEST_F(ExportUnitCTest, AFileLargerThanAMediumIsReportedBeforeAnythingIsPlaced)
{
    setStandards(6);
    fill(300000);
    owner.divide = true;
    owner.diskSize = 250000;
    const QString save = out + QStringLiteral("/large");
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML());
    const QStringList messages = Messages(*u);
    // IndexC 6 has no facility file: the three plan files.
    EXPECT_EQ(messages.filter(QStringLiteral("のファイルサイズが分割メディアサイズを超えています。")).size(), 3);
    EXPECT_TRUE(messages.contains(QStringLiteral("’本文.pdf' のファイルサイズが分割メディアサイズを超えています。")))
        << messages.join(u'\n').toStdString();
    EXPECT_EQ(u->FileList().Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(save));
}

TEST_F(ExportUnitCTest, ACdRomTargetNeverDivides)
{
    setStandards(6);
    fill(10);
    drive.type = 4;
    owner.divide = true;
    owner.diskSize = 100;
    auto u = unit(out + QStringLiteral("/cdrom"));
    EXPECT_TRUE(u->ExportXML());
    EXPECT_EQ(u->MediaCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/cdrom/DISK1")));
}

TEST_F(ExportUnitCTest, NoKindChosenDeliversTheIndexSetAlone)
{
    setStandards(6);
    fill(10);
    const QString save = out + QStringLiteral("/index");
    ExportUnitC u(ui::Seam());
    u.setOwner(&owner);
    u.setDrive(&drive);
    u.setKojiFolder(project);
    u.setSaveFolder(save);
    ASSERT_TRUE(u.ExportXML());
    EXPECT_EQ(test::TreeListing(save).size(), 2) << test::TreeListing(save).join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/INDE_C03.DTD")));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/xmlFileList.log")), QByteArray(" 0 \r\n"));
}

TEST_F(ExportUnitCTest, AFileListPathWithACommaIsQuoted)
{
    setStandards(6);
    fill(10);
    const QString save = out + QStringLiteral("/a,b");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML());
    const QString list = codepage::FromCP932(test::ReadFile(project + QStringLiteral("/xmlFileList.log")));
    // Target and source each with one separator, however the target folder was given.
    EXPECT_TRUE(list.contains(QStringLiteral("3,0,\"") + StoredPath(save) + QStringLiteral("\\PLAN\\ORG\\PLA05_01.PDF\",") +
                              StoredPath(project) + QStringLiteral("\\PLAN\\ORG\\本文.pdf\r\n")))
        << list.toStdString();
    EXPECT_FALSE(list.contains(u'/')) << list.toStdString();
}

TEST_F(ExportUnitCTest, TheFileListNamesASourceAsTheDiskSpellsIt)
{
    // A record that names its file in upper case where the disk holds it in lower case (a list
    // written on Windows, a file put back from a stick that reads in lower case): the file is
    // delivered, and the list names the source where it lies, not a path that exists nowhere.
    setStandards(6);
    fill(10);
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, SoftwareName, Naiyo, vno) VALUES (4, 1, 'C1AE0010.P21', 'CAD', '図面', 1)"));
    const QString lower = orgFile(QStringLiteral("PLAN"), QStringLiteral("c1ae0010.p21"), "drawing", QDateTime(QDate(2023, 5, 9), QTime(9, 0)));
    const QString save = out + QStringLiteral("/spelled");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
    const QString list = codepage::FromCP932(test::ReadFile(project + QStringLiteral("/xmlFileList.log")));
    const QStringList lines = list.split(QStringLiteral("\r\n")).filter(QStringLiteral("PLA05_04"));
    ASSERT_EQ(lines.size(), 1) << list.toStdString();
    const QString source = lines.front().section(u',', 3);
    EXPECT_EQ(source, StoredPath(lower)) << list.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString(source).replace(u'\\', u'/')));
    EXPECT_EQ(test::ReadFile(save + QStringLiteral("/PLAN/ORG/PLA05_04.P21")), QByteArray("drawing"));
}

TEST(ExportFileListTest, ASourceIsNamedAsTheDiskSpellsItAndOneNotFoundAsHeld)
{
    // Every level in any case is named as on the disk; a source whose folder is there in another
    // case but whose file is gone is named wholly as held, never as a mix of the two.
    QTemporaryDir folder;
    const QString root = StoredPath(folder.path());
    test::WriteFile(folder.path() + QStringLiteral("/drawings/c1ae0010.p21"), "x");
    test::WriteFile(folder.path() + QStringLiteral("/PLAN/本文.pdf"), "y");
    const struct
    {
        QString held, named;
    } cases[] = {
        {root + QStringLiteral("\\DRAWINGS\\C1AE0010.P21"), root + QStringLiteral("\\drawings\\c1ae0010.p21")},
        {root + QStringLiteral("\\drawings\\C1AE0010.P21"), root + QStringLiteral("\\drawings\\c1ae0010.p21")},
        {root + QStringLiteral("\\PLAN\\本文.pdf"), root + QStringLiteral("\\PLAN\\本文.pdf")},
        {root + QStringLiteral("\\DRAWINGS\\C1AE0099.P21"), root + QStringLiteral("\\DRAWINGS\\C1AE0099.P21")},
        {QString(), QString()},
    };
    CFiles list;
    QString expected = QStringLiteral(" %1 \r\n").arg(std::size(cases));
    int serial = 0;
    for (const auto &c : cases) {
        const QString target = QStringLiteral("C:\\納品\\F%1").arg(++serial);
        list.Add(target, 1, 1, 0, c.held, category::Drawings);
        expected += QStringLiteral("%1,0,").arg(category::Drawings) + target + u',' + c.named + QStringLiteral("\r\n");
    }
    CErrorLogs errors;
    const ExportDrive drive;
    ExportRun run(nullptr, ui::Seam(), errors, drive, {});
    WriteFileList(run, folder.path() + QStringLiteral("/xmlFileList.log"), list);
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(codepage::FromCP932(test::ReadFile(folder.path() + QStringLiteral("/xmlFileList.log"))), expected);
}

TEST(ExportFileListTest, ALongListIsWrittenWholeThoughPieceByPiece)
{
    // Thousands of records, well over one piece of the write, with Japanese names, quoted paths and
    // a character the code page lacks: the file holds every line once, in order, as the one
    // conversion of the whole text gives it.
    CFiles list;
    QString text = QStringLiteral(" 3000 \r\n");
    for (int i = 1; i <= 3000; ++i) {
        const QString target = QStringLiteral("C:\\納品\\PHOTO\\PIC\\P%1.JPG").arg(i, 7, 10, QLatin1Char('0'));
        const QString source = i % 500 == 0 ? QStringLiteral("C:\\工事,\"仮\"\\写真%1\U0001F600.JPG").arg(i)
                                            : QStringLiteral("C:\\工事\\写真%1.JPG").arg(i);
        list.Add(target, 1, 2048, i, source, category::Photo);
        const QString quoted = i % 500 == 0 ? QStringLiteral("\"C:\\工事,\"\"仮\"\"\\写真%1\U0001F600.JPG\"").arg(i) : source;
        text += QStringLiteral("5,%1,").arg(i) + target + u',' + quoted + QStringLiteral("\r\n");
    }
    QTemporaryDir folder;
    CErrorLogs errors;
    const ExportDrive drive;
    ExportRun run(nullptr, ui::Seam(), errors, drive, {});
    WriteFileList(run, folder.path() + QStringLiteral("/xmlFileList.log"), list);
    EXPECT_EQ(errors.Count(), 0);
    const QByteArray written = test::ReadFile(folder.path() + QStringLiteral("/xmlFileList.log"));
    EXPECT_GT(written.size(), 2 * 64 * 1024);
    EXPECT_EQ(written, codepage::ToCP932(text));
}

TEST_F(ExportUnitCTest, KindsWithoutDataAreToldAndTheFacilityFileOnlyForItsCodes)
{
    setStandards(6);
    fillConstruction();
    const QString save = out + QStringLiteral("/empty");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML());
    const QStringList messages = Messages(*u);
    EXPECT_TRUE(messages.contains(QStringLiteral("施工計画書データがないため、施工計画書管理ファイル (PLAN.XML) は作成されませんでした。")));
    // IndexC 6 has no facility file: no writer, no message, but its status line all the same.
    EXPECT_TRUE(messages.filter(QStringLiteral("FACILITY.XML")).isEmpty());
    EXPECT_TRUE(owner.statuses.contains(QStringLiteral("|設備図書データ作成の準備をしています...")));
    EXPECT_TRUE(owner.statuses.contains(QStringLiteral("|発注図データ作成の準備をしています...")));
}

// Completion drawings none of which has a delivery name deliver nothing: each is named on the finish
// page, and the index names no completion drawing folder, which no medium holds. The ordering drawing
// with its name is delivered and named.
TEST_F(ExportUnitCTest, AnIndexNamesNoFolderOfADocumentWhoseEveryRecordWasLeftOut)
{
    setStandards(6);
    fillConstruction();
    exec(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                        "VALUES (1, '平面図', 'plan.p21', '', '1', 1)"));
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                        "VALUES (1, '位置図', 'site.p21', 'S0PL001Z.P21', '1', 1)"));
    test::WriteFile(project + QStringLiteral("/DRAWINGF/plan.p21"), "ISO-10303-21;");
    test::WriteFile(project + QStringLiteral("/DRAWINGS/site.p21"), "ISO-10303-21;");
    const QString save = out + QStringLiteral("/nameless");
    auto u = unit(save);
    ASSERT_TRUE(u->ExportXML());
    const QStringList messages = Messages(*u);
    EXPECT_TRUE(messages.contains(QStringLiteral("完成図の図面名 '平面図' の図面ファイル名が設定されていないため、提出データに含まれませんでした。")))
        << messages.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/DRAWINGF")));
    const QString index = codepage::FromCP932(test::ReadFile(save + QStringLiteral("/INDEX_C.XML")));
    EXPECT_FALSE(index.contains(QStringLiteral("完成図フォルダ名"))) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("<発注図フォルダ名>DRAWINGS</発注図フォルダ名>"))) << index.toStdString();
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/DRAWINGS/DRAWINGS.XML")));
}

// A drawing whose file was deleted after it was registered: the copy onto the first of the divided
// media fails, and the user reads the target in the form of this system, as in every other text the
// run showed.
TEST_F(ExportUnitCTest, ADeletedDrawingFileIsToldWithItsTargetAsThisSystemWritesPaths)
{
    setStandards(6);
    fillConstruction();
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                        "VALUES (1, '平面図', 'plan.p21', 'D0PL0070.P21', '1', 1)"));
    const QString drawing = test::WriteFile(project + QStringLiteral("/DRAWINGS/plan.p21"), "ISO-10303-21;");
    ASSERT_TRUE(QFile::remove(drawing));
    owner.divide = true;
    owner.diskSize = 1000000;
    const QString save = out + QStringLiteral("/提出データ 1");
    ui::ScriptedAnswerer answers;
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML());
    const QStringList messages = Messages(*u);
    EXPECT_TRUE(messages.contains(QStringLiteral("ファイル") + save + QStringLiteral("/DISK1/DRAWINGS/D0PL0070.P21のコピーに失敗しました。")))
        << messages.join(u'\n').toStdString();
    QStringList shown = messages + owner.statuses;
    for (const ui::MessageRequest &request : answers.messages)
        shown << request.text;
    EXPECT_EQ(shown.filter(QStringLiteral("\\")), QStringList());
}

// A drawing whose file the user was told is missing and chose to go on without is told as not
// copied, and the run delivers the rest, into one folder as onto media. A file that went missing
// since, or one the user was told of that is there again but cannot be copied, still ends the run.
TEST_F(ExportUnitCTest, AMissingFileTheUserWentOnWithoutIsToldAndTheRestDelivered)
{
    setStandards(6);
    fillConstruction();
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                        "VALUES (1, '平面図', 'plan.p21', 'D0PL0070.P21', '1', 1), (2, '縦断図', 'side.p21', 'D0PL0080.P21', '2', 2)"));
    const QString side = test::WriteFile(project + QStringLiteral("/DRAWINGS/side.p21"), "ISO-10303-21;");
    const QString told = project + QStringLiteral("\\DRAWINGS\\plan.p21");
    const QString stopped = QStringLiteral("提出データのコピーが完了していないため、作成を中断しました。保存先の空き容量と元のファイルを確認して、もう一度作成して下さい。");
    for (const bool divide : {false, true}) {
        owner.divide = divide;
        owner.diskSize = 1000000;
        const QString save = out + (divide ? QStringLiteral("/divided") : QStringLiteral("/folder"));
        const QString medium = divide ? save + QStringLiteral("/DISK1") : save;
        auto u = unit(save);
        u->setMissingFilesIgnored({told});
        EXPECT_TRUE(u->ExportXML()) << divide << Messages(*u).join(u'\n').toStdString();
        const QStringList messages = Messages(*u);
        EXPECT_TRUE(messages.contains(QStringLiteral("ファイル") + medium + QStringLiteral("/DRAWINGS/D0PL0070.P21のコピーに失敗しました。")))
            << messages.join(u'\n').toStdString();
        EXPECT_FALSE(messages.contains(stopped));
        EXPECT_EQ(test::ReadFile(medium + QStringLiteral("/DRAWINGS/D0PL0080.P21")), QByteArray("ISO-10303-21;"));
        EXPECT_FALSE(QFileInfo::exists(medium + QStringLiteral("/DRAWINGS/D0PL0070.P21")));
        EXPECT_TRUE(QFileInfo::exists(medium + QStringLiteral("/INDEX_C.XML")));
        EXPECT_EQ(test::ValidateTree(save), QStringList());
        EXPECT_TRUE(QFile::remove(project + QStringLiteral("/xmlFileList.log")));
    }

    // The other drawing's file goes after the check: its copy ends the run, as any other failure does.
    owner.divide = false;
    ASSERT_TRUE(QFile::remove(side));
    const QString later = out + QStringLiteral("/later");
    auto u = unit(later);
    u->setMissingFilesIgnored({told});
    EXPECT_FALSE(u->ExportXML());
    EXPECT_EQ(Messages(*u).mid(Messages(*u).size() - 2),
              QStringList({QStringLiteral("ファイル") + later + QStringLiteral("/DRAWINGS/D0PL0080.P21のコピーに失敗しました。"), stopped}));
    EXPECT_EQ(filesBelow(later), QStringList());
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));

    // The file the user was told of is there again, but its target cannot be written.
    test::WriteFile(side, "ISO-10303-21;");
    test::WriteFile(project + QStringLiteral("/DRAWINGS/plan.p21"), "ISO-10303-21;");
    const QString blocked = out + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/DRAWINGS/D0PL0070.P21")));
    auto v = unit(blocked);
    v->setMissingFilesIgnored({told});
    EXPECT_FALSE(v->ExportXML());
    EXPECT_EQ(Messages(*v).mid(Messages(*v).size() - 2),
              QStringList({QStringLiteral("ファイル") + blocked + QStringLiteral("/DRAWINGS/D0PL0070.P21のコピーに失敗しました。"), stopped}));
    EXPECT_FALSE(QFileInfo::exists(blocked + QStringLiteral("/INDEX_C.XML")));
}

// How the kept listings learn of the copies that fill a target folder: the kernel's watch (a local
// disk), or the folder's stamp alone (a network share), where each look at a folder that a copy has
// changed since reads it anew. A look the watch answers from a kept listing costs nothing on a local
// disk, so a bound on listings holds there even where the run looks: only the second way shows it.
class ExportUnitCListings : public ExportUnitCTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ExportUnitCTest::SetUp();
        if (GetParam() && !fs::detail::SystemPathBuilt())
            GTEST_SKIP() << "this build holds the portable path only";
        fs::detail::ForceUnwatched(GetParam());
    }
    void TearDown() override
    {
        fs::detail::ForceUnwatched(false);
        ExportUnitCTest::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Export, ExportUnitCListings, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Unwatched" : "Watched"; });

// Each file the user went on without is told by the path the run made for it, with no look at its
// target folder, which the copies beside it are still filling: more such files cost no more listings.
TEST_P(ExportUnitCListings, MoreFilesTheUserWentOnWithoutCostNoMoreListingsOfTheirTargetFolder)
{
    setStandards(6);
    fillConstruction();
    // Drawings whose files are there (odd ids) between drawings whose files are gone (even ids).
    constexpr int kThere = 40;
    QStringList gone;
    const auto addDrawing = [&](int id, bool there) {
        const QString file = QStringLiteral("zumen%1.p21").arg(id);
        exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {id, QStringLiteral("図面%1").arg(id), file, QStringLiteral("D0PL%10.P21").arg(id, 3, 10, QLatin1Char('0')), QString::number(id), id});
        if (there)
            test::WriteFile(project + QStringLiteral("/DRAWINGS/") + file, "ISO-10303-21;");
        else
            gone << project + QStringLiteral("\\DRAWINGS\\") + file;
    };
    for (int k = 0; k < kThere; ++k)
        addDrawing(2 * k + 1, true);
    // The drawings' folder as the user's disk holds it, settled, so that where no watch tells of
    // changes its kept listing is trusted by its stamp: the listings counted are those of the targets.
    ASSERT_TRUE(test::WaitUntilSettled({project + QStringLiteral("/DRAWINGS")}));
    const auto listingsOfAnExport = [&](const QString &save) {
        auto u = unit(save);
        u->setMissingFilesIgnored(gone);
        const quint64 before = fs::detail::FolderListingsRead();
        EXPECT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
        const quint64 listings = fs::detail::FolderListingsRead() - before;
        EXPECT_EQ(Messages(*u).filter(QStringLiteral("のコピーに失敗しました。")).size(), gone.size());
        EXPECT_EQ(QDir(save + QStringLiteral("/DRAWINGS")).entryList({QStringLiteral("*.P21")}, QDir::Files).size(), kThere);
        EXPECT_TRUE(QFile::remove(project + QStringLiteral("/xmlFileList.log")));
        return listings;
    };
    constexpr int kFew = 2;
    for (int k = 0; k < kFew; ++k)
        addDrawing(2 * k + 2, false);
    const quint64 few = listingsOfAnExport(out + QStringLiteral("/few"));
    for (int k = kFew; k < kThere; ++k)
        addDrawing(2 * k + 2, false);
    const quint64 many = listingsOfAnExport(out + QStringLiteral("/many"));
    EXPECT_LT(many, few + (kThere - kFew) / 2) << few << " listings with " << kFew << " files gone";
}

TEST_F(ExportUnitCTest, AProjectThatCannotBeReadDeliversNothing)
{
    CloseProjectDB();
    test::WriteFile(project + QStringLiteral("/index.dt"), "this is no database");
    const QString save = out + QStringLiteral("/unreadable");
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML());
    ASSERT_FALSE(Messages(*u).isEmpty());
    EXPECT_TRUE(Messages(*u).first().contains(QStringLiteral("を読み込めないため、提出データを作成できません。")));
    EXPECT_FALSE(QFileInfo::exists(save));
}

TEST_F(ExportUnitCTest, AProjectWithoutConstructionInformationIsRefusedButStillChecked)
{
    setStandards(6);
    exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画', 1)"));
    const QString save = out + QStringLiteral("/nokoji");
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML());
    EXPECT_EQ(Messages(*u), QStringList{QStringLiteral(
                                "工事情報が入力されていないため、提出データを作成できません。先に工事情報を入力してから、もう一度作成して下さい。")});
    EXPECT_FALSE(QFileInfo::exists(save));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));

    // The data check's export goes on, so that the check can tell what the index lacks.
    auto check = unit(out + QStringLiteral("/nokoji-check"));
    check->setDataCheck(true);
    EXPECT_TRUE(check->ExportXML()) << Messages(*check).join(u'\n').toStdString();
}

TEST_F(ExportUnitCTest, ARemovableDriveAsksForEachDiscAndRefusesADiscThatHoldsAnIndex)
{
    setStandards(6);
    fill(100000);
    drive.type = 1;
    owner.diskSize = 0;
    const QString disc = out + QStringLiteral("/disc");
    QDir().mkpath(disc);
    // Each disc holds what the drive's free bytes say; the capacity is 95 % of the first.
    drive.freeBytes = [](const QString &) { return std::int64_t(260000); };
    int discs = 1;
    // Changing the disc: the written one is put aside. The second disc offered holds an index file.
    class DiscChanger : public ui::ScriptedAnswerer
    {
    public:
        std::function<void(const ui::MessageRequest &)> onAsk;
        ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
        {
            onAsk(request);
            return ui::ScriptedAnswerer::message(owner, request);
        }
    } answers;
    answers.onAsk = [&](const ui::MessageRequest &request) {
        if (request.text.startsWith(QStringLiteral("新しいメディアを挿入して"))) {
            QDir().rename(disc, out + QStringLiteral("/written%1").arg(discs++));
            QDir().mkpath(disc);
            if (discs == 2)
                test::WriteFile(disc + QStringLiteral("/INDEX_C.XML"), "old");
        } else if (request.text.startsWith(QStringLiteral("ディスクには既に"))) {
            QDir(disc).removeRecursively();
            QDir().mkpath(disc);
        }
    };
    auto u = unit(disc);
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
    ASSERT_GE(u->MediaCount(), 2);

    QStringList asked;
    for (const ui::MessageRequest &request : answers.messages)
        asked << request.title + u':' + request.text.section(u'\n', -1);
    EXPECT_EQ(asked.value(0), QStringLiteral("ディスクの準備:準備ができたら [OK] をクリックしてください。"));
    EXPECT_EQ(asked.value(1), QStringLiteral("メディアの挿入:メディアは '2 枚目'  になります。"));
    EXPECT_EQ(asked.value(2), QStringLiteral("メディアの挿入:ディスクには既にインデックスファイルが存在しています。別のディスクを挿入してください。"));
    EXPECT_EQ(asked.value(3), QStringLiteral("メディアの挿入:メディアは '2 枚目'  になります。"));
    // Each disc got its own index with its number, and the first disc's files stayed on it.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/written1/INDEX_C.XML")));
    EXPECT_TRUE(QFileInfo::exists(disc + QStringLiteral("/INDEX_C.XML")));
    EXPECT_EQ(test::ValidateTree(out + QStringLiteral("/written1")), QStringList());
    EXPECT_EQ(test::ValidateTree(disc), QStringList());
}

TEST_F(ExportUnitCTest, PhotosPlacedByTheirWriterGoOntoTheirMediaWithThePhotoFileOnEach)
{
    setStandards(6);
    fillConstruction();
    for (int i = 1; i <= 3; ++i)
        test::WriteFile(project + QStringLiteral("/PHOTO/PIC/P%1.JPG").arg(i), QByteArray(100000, char('0' + i)));
    owner.divide = true;
    owner.diskSize = 250000;
    const QString save = out + QStringLiteral("/photos");
    auto u = unit(save);
    u->setWriterFactory([](DeliveryDoc doc, bool earlier) -> std::unique_ptr<KindWriter> {
        return doc == DeliveryDoc::Photo ? MakeKindWriter<FakePhotoWriter>() : CreateKindWriter(doc, earlier);
    });
    ASSERT_TRUE(u->ExportXML()) << Messages(*u).join(u'\n').toStdString();
    ASSERT_EQ(u->MediaCount(), 2);
    for (int disk = 1; disk <= 2; ++disk) {
        const QString medium = save + QStringLiteral("/DISK%1").arg(disk);
        EXPECT_TRUE(QFileInfo::exists(medium + QStringLiteral("/PHOTO/PHOTO.XML"))) << disk;
        EXPECT_TRUE(QFileInfo::exists(medium + QStringLiteral("/PHOTO/PHOTO03.DTD"))) << disk;
        EXPECT_TRUE(QFileInfo(medium + QStringLiteral("/PHOTO/DRA")).isDir()) << disk;
        EXPECT_TRUE(QFileInfo::exists(medium + QStringLiteral("/INDEX_C.XML"))) << disk;
    }
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/DISK1/PHOTO/PIC/P2.JPG")));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/DISK2/PHOTO/PIC/P3.JPG")));
    expectCopiesOfSources(*u);
    const QString list = codepage::FromCP932(test::ReadFile(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_TRUE(list.contains(QStringLiteral("5,3,") + StoredPath(save) + QStringLiteral("\\DISK2\\PHOTO\\PIC\\P3.JPG,") +
                              StoredPath(project) + QStringLiteral("\\PHOTO\\PIC\\P3.JPG\r\n")))
        << list.toStdString();

    // A photo that cannot be placed ends the run.
    FakePhotoWriter::failPlacing = true;
    auto failing = unit(out + QStringLiteral("/photofail"));
    failing->setWriterFactory([](DeliveryDoc doc, bool earlier) -> std::unique_ptr<KindWriter> {
        return doc == DeliveryDoc::Photo ? MakeKindWriter<FakePhotoWriter>() : CreateKindWriter(doc, earlier);
    });
    EXPECT_FALSE(failing->ExportXML());
    FakePhotoWriter::failPlacing = false;
    EXPECT_TRUE(Messages(*failing).contains(QStringLiteral("写真をメディアに割り当てられなかったため、提出データの作成を中断します。")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/photofail/DISK1/INDEX_C.XML")));
}

} // namespace
