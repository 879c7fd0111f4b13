// The building-works export driver end to end on the fixture project: every kind into a folder and
// onto media, compared with golden trees and validated against the DTDs on the media; the check
// mode; an empty selection and a kind without data; data that does not fit, a file larger than a
// medium, a copy that fails, a kind continued on a further medium, a full target, a cancel and the
// discs of a removable drive.
#include "xmlxc/export/ExportUnitB.h"

#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/BuildTestProject.h"
#include "xmlxc/export/BuildWriter.h"
#include "xmlxc/export/DtdCheck.h"
#include "support/ExportDriverTestSupport.h"
#include "support/FolderReads.h"
#include "support/Waits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace dt;

namespace DT_FILE_LOCAL {

class ExportUnitBTest : public test::BuildProject
{
protected:
    void SetUp() override
    {
        test::BuildProject::SetUp();
        temp = QString::fromLocal8Bit(qgetenv("TMPDIR"));
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        owner.diskSize = 650000000;
    }

    std::unique_ptr<ExportUnitB> unit(const QString &saveFolder, bool everyKind = true)
    {
        auto u = std::make_unique<ExportUnitB>(ui::Seam());
        u->setOwner(&owner);
        u->setDrive(&drive);
        u->setKojiFolder(project);
        u->setSaveFolder(saveFolder);
        for (int kind = 1; kind <= kBuildKindCount; ++kind)
            u->setExportKind(kind, everyKind);
        // Files the documents name but the disk lacks: the user goes on ("無視").
        u->setConfirmDialog([this](int, const QString &message) {
            asked << message;
            return 0;
        });
        return u;
    }

    // The fixture lacks one original file of each document kind it fills ("missing.xls"): the
    // user is asked once before anything is written, goes on, gets the rest delivered and is told
    // that the delivery is not complete.
    void deliverWithoutTheMissingOriginals(ExportUnitB &u, int missing)
    {
        asked.clear();
        EXPECT_FALSE(u.ExportXML_B());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("提出データに含めるファイルのうち、次の %1 個が見つかりません。").arg(missing)))
            << asked[0].toStdString();
        const QStringList messages = Messages(u);
        EXPECT_EQ(messages.filter(QStringLiteral("missing.xls' が見つからないため、提出データに含まれていません。")).size(), missing);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), kIncomplete) << messages.join(u'\n').toStdString();
    }

    QList<std::pair<QString, QString>> stableWords(const QString &saveFolder) const
    {
        return {{saveFolder, QStringLiteral("<SAVE>")}, {project, QStringLiteral("<PROJECT>")},
                {QStringLiteral(DT_APP_DIR), QStringLiteral("<APP>")}, {temp, QStringLiteral("<TEMP>")}};
    }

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

    // Every delivered file of the project has the bytes of its source.
    void expectCopiesOfSources(const ExportUnitB &u)
    {
        for (const CFile &file : u.FileList()) {
            if (file.SrcFileName.isEmpty() || file.SrcFileName.contains(QStringLiteral("~tm")))
                continue;
            EXPECT_EQ(test::ReadFile(NativePath(file.FileName)), test::ReadFile(NativePath(file.SrcFileName)))
                << file.FileName.toStdString();
        }
    }

    static std::int64_t bytesBelow(const QString &folder)
    {
        std::int64_t bytes = 0;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            bytes += QFileInfo(it.next()).size();
        return bytes;
    }

    test::RecordingOwner owner;
    test::TestDrive drive;
    QString temp;
    QStringList asked; // the confirmation dialog's messages

    const QString kMissingQuestion = QStringLiteral("提出データに含めるファイルのうち、");
    const QString kIncomplete =
        QStringLiteral("見つからないファイルがあるため、提出データは完全ではありません。元のファイルを登録し直して、もう一度作成して下さい。");
};

TEST_F(ExportUnitBTest, EveryKindIsDeliveredIntoAFolderAsTheGoldenTree)
{
    fillBuilding(1000);
    const QString save = out + QStringLiteral("/delivery");
    auto u = unit(save);
    ASSERT_NO_FATAL_FAILURE(deliverWithoutTheMissingOriginals(*u, 9));

    EXPECT_EQ(u->MediaCount(), 1);
    test::ExpectGoldenTree(save, QStringLiteral("building-folder"), stableWords(save));
    expectFileList(QStringLiteral("building-folder-list"), save);
    EXPECT_EQ(test::ValidateTree(save), QStringList());
    expectCopiesOfSources(*u);
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());
    // The management files stand first, those of the kind placed last at the top.
    EXPECT_TRUE(u->FileList().Item(1)->FileName.endsWith(QStringLiteral("OTHRS\\OTHRS.XML")));
    EXPECT_TRUE(u->FileList().Item(2)->FileName.endsWith(QStringLiteral("OTHRS\\OTHR_B01.DTD")));
    EXPECT_EQ(owner.progress.last(), 100.0f);
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_MAINT ORDER BY vno")),
              QStringList({QStringLiteral("MAINT001.README"), QStringLiteral("MAINT002.PDF")}));
}

// The target's folders fill with every copy: a copy that looked its file up in any case there would
// cost a listing of the folder, and the run as many listings more as it copies more files. The
// kernel counts the listings of the project's folders and of the target's, whatever layer reads them
// (a folder opened to flush a copy to the disk is not read); the target's folders are made empty
// before the run, as a first export made them, to be watched.
TEST_F(ExportUnitBTest, MoreDocumentsAreCopiedWithoutMoreListingsOfTheirTargetFolders)
{
    fillBuilding(100);
    QStringList targetFolders;
    {
        const QString shape = out + QStringLiteral("/shape");
        auto u = unit(shape);
        deliverWithoutTheMissingOriginals(*u, 9);
        for (QDirIterator it(shape, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            targetFolders << QDir(shape).relativeFilePath(it.next());
        ASSERT_TRUE(targetFolders.contains(QStringLiteral("PLAN")));
    }
    const auto listingsOfAnExport = [&](const QString &save) -> std::optional<std::int64_t> {
        QStringList folders{project, save};
        for (QDirIterator it(project, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            folders << it.next();
        for (const QString &folder : std::as_const(targetFolders)) {
            EXPECT_TRUE(QDir().mkpath(save + u'/' + folder));
            folders << save + u'/' + folder;
        }
        EXPECT_TRUE(test::WaitUntilSettled(folders));
        test::FolderReads reads(folders, test::FolderReads::Count::Listings);
        if (!reads.watching())
            return std::nullopt;
        auto u = unit(save);
        deliverWithoutTheMissingOriginals(*u, 9);
        expectCopiesOfSources(*u);
        std::int64_t listings = 0;
        for (const auto &[folder, count] : reads.take())
            listings += count;
        return listings;
    };
    const std::optional<std::int64_t> few = listingsOfAnExport(out + QStringLiteral("/few"));
    if (!few)
        GTEST_SKIP() << "folder reads cannot be watched here";

    constexpr int kDocuments = 40;
    for (int i = 3; i < 3 + kDocuments; ++i) {
        const QString file = QStringLiteral("plan%1.pdf").arg(i);
        exec(QStringLiteral("INSERT INTO ") + GetBuildKindTable(1) +
                 QStringLiteral(" (DataID, DataGroup1, DataGroup2, DataName, CreateDate, DataFileName, SoftwareName, vno) "
                                "VALUES (?, ?, '', ?, '2024-05-01', ?, 'Acrobat', ?)"),
             {i, GetBuildKindTitle(1), QStringLiteral("計画書%1").arg(i), file, i});
        kindFile(1, false, file, 100);
    }
    const QString save = out + QStringLiteral("/many");
    const std::optional<std::int64_t> many = listingsOfAnExport(save);
    ASSERT_TRUE(many);
    EXPECT_EQ(QDir(save + QStringLiteral("/PLAN")).entryList({QStringLiteral("*.PDF")}, QDir::Files).size(), kDocuments + 1);
    EXPECT_LT(*many, *few + kDocuments / 2) << *few << " listings of the folders for the fixture's documents";
}

TEST_F(ExportUnitBTest, ADividedDeliveryGoesOntoMediaEachWithItsOwnIndexAndNoneOverfull)
{
    fillBuilding(30000);
    owner.divide = true;
    owner.diskSize = 350000;
    const QString save = out + QStringLiteral("/media");
    auto u = unit(save);
    ASSERT_NO_FATAL_FAILURE(deliverWithoutTheMissingOriginals(*u, 9));

    ASSERT_EQ(u->MediaCount(), 5);
    test::ExpectGoldenTree(save, QStringLiteral("building-media"), stableWords(save));
    expectFileList(QStringLiteral("building-media-list"), save);
    EXPECT_EQ(test::ValidateTree(save), QStringList());
    expectCopiesOfSources(*u);
    for (int disk = 1; disk <= 5; ++disk) {
        const QString medium = save + QStringLiteral("/DISK%1").arg(disk);
        EXPECT_LE(bytesBelow(medium), 350000) << disk;
        // Every medium has the ten ORG folders whether its kinds are on it or not.
        EXPECT_TRUE(QFileInfo(medium + QStringLiteral("/SALVAGE/ORG")).isDir()) << disk;
        const QString index = codepage::FromCP932(test::ReadFile(medium + QStringLiteral("/INDEX_C.XML")));
        EXPECT_TRUE(index.contains(QStringLiteral("<メディア番号>%1</メディア番号>").arg(disk))) << disk;
        EXPECT_TRUE(index.contains(QStringLiteral("<メディア総枚数>5</メディア総枚数>"))) << disk;
    }
}

TEST_F(ExportUnitBTest, AKindWhoseFilesContinueOnAFurtherMediumTakesItsManagementFilesAlong)
{
    fillBuilding(60000);
    owner.divide = true;
    owner.diskSize = 250000;
    const QString save = out + QStringLiteral("/continued");
    auto u = unit(save, false);
    u->setExportBPlan(true);
    ASSERT_NO_FATAL_FAILURE(deliverWithoutTheMissingOriginals(*u, 1));
    ASSERT_EQ(u->MediaCount(), 2);
    for (int disk = 1; disk <= 2; ++disk) {
        const QString plan = save + QStringLiteral("/DISK%1/PLAN/").arg(disk);
        EXPECT_TRUE(QFileInfo::exists(plan + QStringLiteral("PLAN.XML"))) << disk;
        EXPECT_TRUE(QFileInfo::exists(plan + QStringLiteral("PLAN_B01.DTD"))) << disk;
    }
    EXPECT_EQ(test::ValidateTree(save), QStringList());
}

TEST_F(ExportUnitBTest, TheCheckModeWritesOnlyManagementFilesAndFoldersAndLeavesTheProjectAlone)
{
    fillBuilding(1000);
    const QString save = out + QStringLiteral("/check");
    auto u = unit(save);
    u->setDataCheck(true);
    ASSERT_TRUE(u->ExportXML_B()) << Messages(*u).join(u'\n').toStdString();

    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tBUILD_PLAN WHERE OutputFileName <> ''")), QStringList({QStringLiteral("0")}));
    QStringList files;
    QDirIterator it(save, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        files << name.mid(save.size() + 1);
    }
    files.sort();
    QStringList expected{QStringLiteral("DRAWINGF/LAYERL/FileList.log"), QStringLiteral("IDXC_B01.DTD"), QStringLiteral("INDEX_C.XML")};
    for (int kind = 1; kind <= kBuildKindCount; ++kind) {
        expected << GetBuildKindFolder(kind) + u'/' + QString::fromUtf16(GetBuildKindFormat(kind)->dtd)
                 << GetBuildKindFolder(kind) + u'/' + GetBuildKindXmlFile(kind);
    }
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(test::ReadFile(save + QStringLiteral("/PLAN/PLAN.XML")).contains("<!--"));
    EXPECT_EQ(test::ValidateTree(save), QStringList());
}

TEST_F(ExportUnitBTest, NothingChosenGivesTheIndexAndTheTenEmptyFoldersAndAKindWithoutDataOnlyItsFolder)
{
    setBuildStandards();
    fillConstruction();
    const QString save = out + QStringLiteral("/empty");
    auto u = unit(save, false);
    u->setExportBInspect(true); // no rows
    ASSERT_TRUE(u->ExportXML_B()) << Messages(*u).join(u'\n').toStdString();

    ASSERT_EQ(u->FileList().Count(), 1);
    EXPECT_EQ(u->FileList().Item(1)->FileName, save + QStringLiteral("\\INSPECT\\ORG"));
    EXPECT_TRUE(u->FileList().Item(1)->SrcFileName.isEmpty());
    QStringList files = test::TreeListing(save);
    files.removeIf([](const QString &line) { return line.endsWith(QStringLiteral("(empty)")); });
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("IDXC_B01.DTD ")));
    EXPECT_TRUE(files[1].startsWith(QStringLiteral("INDEX_C.XML ")));
    for (int kind = 1; kind <= kBuildKindCount; ++kind)
        EXPECT_TRUE(QFileInfo(save + u'/' + GetBuildKindFolder(kind) + QStringLiteral("/ORG")).isDir()) << kind;
    EXPECT_EQ(codepage::FromCP932(test::ReadFile(project + QStringLiteral("/xmlFileList.log"))).section(QStringLiteral("\r\n"), 0, 0).trimmed(),
              QStringLiteral("1"));
}

// A run killed while it copied leaves its copies in progress in the target: the next run into the
// target removes them before it writes, and leaves the user's own files alone.
TEST_F(ExportUnitBTest, WhatAKilledRunLeftInTheTargetGoesBeforeTheNextRunWrites)
{
    setBuildStandards();
    fillConstruction();
    const QString save = out + QStringLiteral("/again");
    test::WriteFile(save + QStringLiteral("/~tmAb12Cd"), "killed");
    test::WriteFile(save + QStringLiteral("/PLAN/~tm1x2y3z-3"), "killed");
    test::WriteFile(save + QStringLiteral("/notes.txt"), "mine");
    auto u = unit(save, false);
    ASSERT_TRUE(u->ExportXML_B()) << Messages(*u).join(u'\n').toStdString();
    EXPECT_EQ(test::TemporaryLeftovers(save), QStringList());
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral("/notes.txt")));
}

// A completion drawing whose 電子成果物の有無 nobody set goes without its file: the finish page names it
// and says why, and the run is no silent success. One on paper ("0") is the user's choice.
TEST_F(ExportUnitBTest, ADrawingWithoutItsDeliveryKindIsNamedOnTheFinishPage)
{
    setBuildStandards();
    fillConstruction();
    exec(QStringLiteral("INSERT INTO tBUILD_DRAWF (DataID, DataName, DataFileName, MediaType, vno) VALUES "
                        "(1, '配置図', 'site.sfc', NULL, 1), (2, '紙の図面', 'paper.sfc', '0', 2)"));
    kindFile(8, false, QStringLiteral("site.sfc"), 10);
    const QString save = out + QStringLiteral("/unset");
    auto u = unit(save, false);
    u->setExportKind(8, true);
    ASSERT_TRUE(u->ExportXML_B()) << Messages(*u).join(u'\n').toStdString();
    EXPECT_EQ(Messages(*u).filter(QStringLiteral("電子成果物の有無")),
              QStringList{QStringLiteral("完成図 '配置図' は電子成果物の有無が設定されていないため、図面ファイルを提出データに含めませんでした。")});
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/DRAWINGF/site.sfc")));
}

TEST_F(ExportUnitBTest, DataBeyondTheMediaSizeWithoutDivisionOrAFileLargerThanAMediumEndsTheRun)
{
    fillBuilding(30000);
    owner.divide = false;
    owner.diskSize = 200000;
    const QString save = out + QStringLiteral("/full");
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML_B());
    EXPECT_TRUE(Messages(*u).contains(QStringLiteral("保存先にデータが収まらないため、提出データの作成を中断します。")))
        << Messages(*u).join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/INDEX_C.XML")));
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());

    owner.divide = true;
    owner.diskSize = 20000;
    auto v = unit(save);
    EXPECT_FALSE(v->ExportXML_B());
    EXPECT_TRUE(Messages(*v).contains(QStringLiteral("’honbun.pdf' のファイルサイズが分割メディアサイズを超えています。")))
        << Messages(*v).join(u'\n').toStdString();
}

TEST_F(ExportUnitBTest, FilesTheDocumentsNameButTheDiskLacksArePutToTheUserBeforeAnythingIsWritten)
{
    fillBuilding(1000);
    const QString save = out + QStringLiteral("/lacking");
    auto u = unit(save);
    u->setConfirmDialog([&](int type, const QString &message) {
        EXPECT_EQ(type, 1);
        asked << message;
        return 1; // 中止
    });
    EXPECT_FALSE(u->ExportXML_B());
    ASSERT_EQ(asked.size(), 1);
    const QString planOriginal = DisplayPath(project + QStringLiteral("\\B_PLAN\\ORG\\missing.xls"));
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("提出データに含めるファイルのうち、次の 9 個が見つかりません。\r\n\r\n") + planOriginal))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("このまま作成すると、これらのファイルのない不完全な提出データになります。")));
    const QStringList messages = Messages(*u);
    EXPECT_TRUE(messages.contains(QStringLiteral("ファイル '") + planOriginal + QStringLiteral("' が見つからないため、提出データに含まれていません。")))
        << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages.last(),
              QStringLiteral("見つからないファイルがあるため、提出データの作成を中断しました。元のファイルを登録し直して、もう一度作成して下さい。"));
    // Every path the user read is in the form of this system.
    EXPECT_EQ((asked + messages).filter(QStringLiteral("\\")), QStringList());
    // Nothing was written: no target, no file list, no temporary file.
    EXPECT_FALSE(QFileInfo::exists(save));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());

    // A kind that is not delivered (no rows) or a project whose files are all there asks nothing.
    asked.clear();
    auto v = unit(out + QStringLiteral("/complete"), false);
    v->setExportKind(8, true);
    EXPECT_TRUE(v->ExportXML_B()) << Messages(*v).join(u'\n').toStdString();
    EXPECT_EQ(asked, QStringList());
}

TEST_F(ExportUnitBTest, ACopyThatFailsEndsTheRunAndTakesBackWhatTheRunCopied)
{
    fillBuilding(1000);
    const QString save = out + QStringLiteral("/blocked");
    // An earlier delivery's index, and a folder where the second plan document belongs: its copy
    // fails after the management files and the first plan document were copied.
    test::WriteFile(save + QStringLiteral("/INDEX_C.XML"), "earlier");
    ASSERT_TRUE(QDir().mkpath(save + QStringLiteral("/PLAN/PLAN002.PDF")));
    auto u = unit(save);
    EXPECT_FALSE(u->ExportXML_B());
    const QStringList messages = Messages(*u);
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages[messages.size() - 2], QStringLiteral("ファイル") + save + QStringLiteral("/PLAN/PLAN002.PDFのコピーに失敗しました。"))
        << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages.last(), QStringLiteral("提出データのコピーが完了していないため、作成を中断しました。"
                                              "保存先の空き容量と元のファイルを確認して、もう一度作成して下さい。"));
    // What the run copied before is gone, and so is the earlier index: nothing claims a delivery.
    EXPECT_EQ(test::TreeListing(save), QStringList({QStringLiteral("PLAN/PLAN002.PDF/ (empty)")}));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(test::TemporaryLeftovers(save), QStringList());
}

TEST_F(ExportUnitBTest, AFullTargetAsksInTheExportsWordsAndStopsWhenTheUserSaysSo)
{
    fillBuilding(1000);
    drive.freeBytes = [](const QString &) { return std::int64_t(1000); };
    QList<int> confirmed;
    auto u = unit(out + QStringLiteral("/small"));
    u->setConfirmDialog([&](int type, const QString &message) {
        if (message.startsWith(kMissingQuestion))
            return 0; // 無視: the fixture's missing originals
        confirmed << type;
        EXPECT_EQ(message, QStringLiteral("ディスクの空き容量が足りません。"));
        return 1; // 中止
    });
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    EXPECT_FALSE(u->ExportXML_B());
    EXPECT_EQ(confirmed, QList<int>({1}));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データ作成"));
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("提出データの作成は完了していません。")));
    EXPECT_TRUE(owner.Canceled());
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
}

TEST_F(ExportUnitBTest, ACancelAtAnyQuestionEndsTheRunWithoutTemporaryFiles)
{
    fillBuilding(1000);
    for (int at : {1, 5, 30}) {
        SCOPED_TRACE(at);
        test::RecordingOwner canceller;
        canceller.diskSize = 650000000;
        canceller.cancelAt = at;
        auto u = unit(out + QStringLiteral("/cancel%1").arg(at));
        u->setOwner(&canceller);
        EXPECT_FALSE(u->ExportXML_B());
        EXPECT_EQ(test::TemporaryLeftovers(temp), QStringList());
        EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    }
}

TEST_F(ExportUnitBTest, ARemovableDriveDividesAndAsksForEveryFurtherDisc)
{
    fillBuilding(30000);
    drive.type = 1;
    drive.freeBytes = [](const QString &) { return std::int64_t(400000); };
    const QString disc = out + QStringLiteral("/disc");
    QDir().mkpath(disc);
    int discs = 1;
    // Changing the disc: the written one is put aside and an empty one put in.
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
        }
    };
    auto u = unit(disc);
    ASSERT_NO_FATAL_FAILURE(deliverWithoutTheMissingOriginals(*u, 9));
    ASSERT_GE(u->MediaCount(), 2);
    EXPECT_EQ(answers.messages.value(0).title, QStringLiteral("ディスクの準備"));
    EXPECT_EQ(answers.messages.size(), u->MediaCount());
    for (int n = 1; n < u->MediaCount(); ++n) {
        const QString written = out + QStringLiteral("/written%1").arg(n);
        EXPECT_TRUE(codepage::FromCP932(test::ReadFile(written + QStringLiteral("/INDEX_C.XML")))
                        .contains(QStringLiteral("<メディア番号>%1</メディア番号>").arg(n)));
        EXPECT_EQ(test::ValidateTree(written), QStringList());
    }
    EXPECT_EQ(test::ValidateTree(disc), QStringList());
}

} // namespace
