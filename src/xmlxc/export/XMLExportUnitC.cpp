// The writer pass of a civil export, then the media stage. The writers run in a fixed order, each
// behind its status line and the cancel question; which class writes a kind follows the guideline
// code of that kind (the earlier family for the low codes), and the facility file exists only for
// the telecommunication codes. A project that cannot be read, or an index that cannot be written,
// stops the run: a delivery never goes out without its index.
#include "xmlxc/export/XMLExportUnitC.h"

#include "common/basFileIO.h"
#include "exchange/mdlCopyFile.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/fs/FileOps.h"
#include "xmlxc/export/ExportCopiesAhead.h"
#include "xmlxc/export/ExportINDEX_C02.h"
#include "xmlxc/export/ExportINDEX_C03.h"
#include "xmlxc/export/ExportMedia.h"
#include "xmlxc/export/mdlXMLExport.h"

#include <optional>

namespace dt {

namespace {

// The document kinds in the order of the writer pass, with the code that selects the writer, the
// highest code of the earlier family, the progress shown before the kind and its texts.
struct KindStep
{
    DeliveryDoc doc;
    int codeSlot;
    std::int32_t earlierUpTo;
    float progressBefore;
    const char16_t *status;    // nullptr: the drawing kind text + "データ作成の準備をしています..."
    const char16_t *noData;    // nullptr: the drawing kind message
};

constexpr KindStep kSteps[] = {
    {DeliveryDoc::DrawingS, standard::DrawingS, 3, 8, nullptr, nullptr},
    {DeliveryDoc::Spec, standard::DrawingS, 0, 14, u"", u""},
    {DeliveryDoc::Meet, standard::IndexC, 2, 16, u"打合せ簿データ作成の準備をしています...",
     u"打合せ簿データがないため、打合せ簿管理ファイル (MEET.XML) は作成されませんでした。"},
    {DeliveryDoc::Plan, standard::IndexC, 2, 24, u"施工計画書データ作成の準備をしています...",
     u"施工計画書データがないため、施工計画書管理ファイル (PLAN.XML) は作成されませんでした。"},
    {DeliveryDoc::DrawingF, standard::DrawingF, 3, 32, nullptr, nullptr},
    {DeliveryDoc::Photo, standard::Photo, 4, 40, u"写真データ作成の準備をしています...",
     u"写真データがないため、写真管理の提出データは作成されませんでした。"},
    {DeliveryDoc::Othrs, standard::IndexC, 2, 54, u"その他資料データ作成の準備をしています...",
     u"その他資料データがないため、その他資料管理ファイル (OTHRS.XML) は作成されませんでした。"},
    {DeliveryDoc::Facility, standard::IndexC, 2, 62, u"設備図書データ作成の準備をしています...",
     u"設備図書データがないため、設備図書管理ファイル (FACILITY.XML) は作成されませんでした。"},
};

// "UpperStandardName" by IndexC: for the 03 drawing writers and the 03 photo writer (other than
// photo code 9), and for the photo writer with code 9.
struct UpperName
{
    std::int32_t indexC;
    const char16_t *drawing;
    const char16_t *photo9;
};
constexpr UpperName kUpperNames[] = {
    {1, u"土木200108-01", u"土木200108-01"},           {2, u"電通200307-01", u"電通200307-01"},
    {6, u"土木200406-01", u"土木200601-01"},           {7, u"電通200406-01", u"電通200601-01"},
    {10, u"農村振興土木200504-01", u"農村振興土木200504-01"}, {11, u"農村振興電通200504-01", u"農村振興電通200504-01"},
};

std::optional<QString> upperStandardName(std::int32_t indexC, bool photoCode9)
{
    for (const UpperName &row : kUpperNames)
        if (row.indexC == indexC)
            return QString::fromUtf16(photoCode9 ? row.photo9 : row.drawing);
    return std::nullopt;
}

QString drawingFolderName(DeliveryDoc doc) { return doc == DeliveryDoc::DrawingS ? QStringLiteral("DRAWINGS") : QStringLiteral("DRAWINGF"); }

const QString kNoConstructionInfo = QStringLiteral(
    "工事情報が入力されていないため、提出データを作成できません。先に工事情報を入力してから、もう一度作成して下さい。");

// The eight codes of the project, or nothing (with the reason) when index.dt cannot be read; and
// whether the construction information has been entered (its one row in tKOJI).
std::optional<StandardTypes> readStandardTypes(const QString &kojiFolder, QString *failure, bool *hasKoji)
{
    const QString path = kojiFolder + QStringLiteral("\\index.dt");
    if (!FileExists(path)) {
        *failure = QStringLiteral("見つかりません。");
        return std::nullopt;
    }
    const dao::WorkspacePtr ws = CreateExchangeWorkspace();
    const dao::DatabasePtr db = ws ? OpenExchangeDatabase(ws, path, true, failure) : nullptr;
    if (!db)
        return std::nullopt;
    try {
        *hasKoji = !db->OpenRecordset(QStringLiteral("SELECT ID FROM tKOJI"))->Eof();
    } catch (const RuntimeError &e) {
        *failure = e.Description;
        return std::nullopt;
    }
    return ReadStandardTypes(db);
}

// A data file offered to be copied ahead as the media stage will list it for a delivery into one
// folder: a photo from its place in the project, any other file from its source.
void offerDataFile(CopiesAhead &ahead, DeliveryDoc doc, const CFile &file, const QString &saveFolder, const QString &kojiFolder)
{
    if (doc == DeliveryDoc::Photo)
        ahead.Offer(saveFolder + file.FileName, kojiFolder + file.FileName, file.FileLen);
    else if (!file.SrcFileName.isEmpty())
        ahead.Offer(saveFolder + file.FileName, file.SrcFileName, file.FileLen);
}

// A settled document: its XML file counted, and those of its data files that the media stage will
// place and its writer did not tell of while listing them (a document's files when it is
// delivered, the special-provision files and the photos whatever the writer says).
void offerDataFiles(CopiesAhead &ahead, DeliveryDoc doc, KindWriter &writer, const QString &xmlTemp,
                    const QString &saveFolder, const QString &kojiFolder)
{
    ahead.Count(FileLength(xmlTemp));
    if (doc != DeliveryDoc::Photo && doc != DeliveryDoc::Spec && !writer.ExportXML())
        return;
    for (const CFile &file : writer.Files())
        offerDataFile(ahead, doc, file, saveFolder, kojiFolder);
}

} // namespace

ExportUnitC::ExportUnitC(ui::Feedback &feedback) : feedback_(feedback) {}
ExportUnitC::~ExportUnitC() = default;

bool ExportUnitC::ExportXML()
{
    fileList_.Clear();
    mediaCount_ = 0;
    const ExportDrive defaultDrive;
    ExportRun run(owner_, feedback_, errorLogs_, drive_ ? *drive_ : defaultDrive, confirm_);
    return this->run(run);
}

bool ExportUnitC::run(ExportRun &run)
{
    const QString kojiFolder = WithoutTrailingSeparators(kojiFolder_);
    const QString saveFolder = WithoutTrailingSeparators(saveFolder_);
    QString failure;
    bool hasKoji = false;
    const std::optional<StandardTypes> read = readStandardTypes(kojiFolder, &failure, &hasKoji);
    if (!read) {
        errorLogs_.AddMessage(QStringLiteral("プロジェクトのデータベース '") + DisplayPath(kojiFolder + QStringLiteral("\\index.dt")) +
                              QStringLiteral("' を読み込めないため、提出データを作成できません。") + failure);
        return false;
    }
    // Without the construction information the index lacks the groups every delivery must carry:
    // the user enters it first. The data check still runs, and its findings say what is missing.
    if (!hasKoji && !dataCheck_) {
        errorLogs_.AddMessage(kNoConstructionInfo);
        return false;
    }
    // What a killed run of ours left in the target goes before this one writes there.
    if (!dataCheck_)
        fs::RemoveAbandonedCopies(NativePath(saveFolder));
    const StandardTypes codes = *read;
    const Guideline guideline(codes);
    const std::int32_t indexC = guideline.IndexC();

    run.status(QStringLiteral("提出データ作成の準備をしています..."), QStringLiteral(" "));
    run.progress(0);
    const int driveType = run.drive().DriveType(saveFolder);
    const bool removable = driveType == drive::Removable;
    const bool divide = DivideModeOfDrive(owner_ && owner_->UserDivide() != 0, saveFolder, driveType);

    run.status(QString(), QStringLiteral("工事管理データ作成の準備をしています..."));
    run.progress(0);
    if (run.ask())
        return false;

    const QString indexDatabase = kojiFolder + QStringLiteral("\\index.dt");
    const QString photoDatabase = kojiFolder + QStringLiteral("\\photo.dt");
    const QString indexName = GetIndexFileName(indexC);

    // What the writers give back to the project (delivery names, file dates) goes in as one
    // transaction of a workspace of the run's own, unless the caller lends one: one commit instead
    // of one per file, and the project is never left with half of a run's names.
    dao::WorkspacePtr referWorkspace = referWorkspace_;
    dao::DatabasePtr writingDatabase;
    if (!referWorkspace && !dataCheck_) {
        referWorkspace = CreateExchangeWorkspace();
        QString openFailure;
        writingDatabase = referWorkspace ? OpenExchangeDatabase(referWorkspace, indexDatabase, false, &openFailure) : nullptr;
        if (writingDatabase)
            referWorkspace->BeginTrans();
        else
            referWorkspace.reset();
    }
    auto commitWriters = [&]() -> bool {
        if (!writingDatabase)
            return true;
        try {
            referWorkspace->CommitTrans();
        } catch (const RuntimeError &e) {
            errorLogs_.AddMessage(QStringLiteral("提出データ用ファイル名をプロジェクトに書き込めなかったため、提出データの作成を中断します。") +
                                  (IsLockFault(e) ? QStringLiteral("ほかのプログラムがプロジェクトのデータベースを使用中です。") : e.Description));
            return false;
        }
        writingDatabase.reset();
        return true;
    };

    // The index writer.
    std::unique_ptr<IndexWriter> index;
    ExportINDEX_C03 *index03 = nullptr;
    if (guideline.IsFamily02()) {
        index = std::make_unique<ExportINDEX_C02>();
    } else {
        auto current = std::make_unique<ExportINDEX_C03>();
        index03 = current.get();
        current->setExportMeet(meet_);
        current->setExportPlan(plan_);
        current->setExportOthrs(othrs_);
        current->setExportFacility(facility_);
        current->setExportDrawingS(drawingS_);
        current->setExportSpec(spec_);
        current->setExportDrawingF(drawingF_);
        current->setExportPhoto(photo_);
        current->setExportStyleSheet(styleSheet_);
        index = std::move(current);
    }
    index->setStandardType(indexC);
    index->setDataCheck(dataCheck_);
    index->setDatabaseFile(indexDatabase);
    index->setReferWorkspace(referWorkspace);
    const bool built = index->CreateXMLDoc();
    const QString indexTemp = run.newTempFile();
    if (indexTemp.isEmpty()) {
        errorLogs_.AddMessage(QStringLiteral("一時ファイルを作成できないため、提出データを作成できません。一時フォルダーの空き容量を確認して下さい。"));
        return false;
    }
    const bool saved = built && index->SaveXMLDoc(indexTemp) && FileLength(indexTemp) > 0;
    run.takeMessages(index->ErrorLogs());
    if (!saved) {
        errorLogs_.AddMessage(QStringLiteral("工事管理ファイル (") + indexName +
                              QStringLiteral(") を作成できなかったため、提出データの作成を中断します。"));
        return false;
    }

    // A delivery into one folder copies each document's data files while the next writers run.
    std::optional<CopiesAhead> ahead;
    if (!divide && !removable && !dataCheck_) {
        ahead.emplace(run, saveFolder);
        ahead->Count(FileLength(indexTemp));
    }

    // The document writers.
    const bool kinds[] = {drawingS_, spec_, meet_, plan_, drawingF_, photo_, othrs_, facility_};
    const KindWriterFactory &factory = factory_ ? factory_ : KindWriterFactory(&CreateKindWriter);
    const FileSetOptions options{styleSheet_, styleSheetEx_, photo04_ != 0};
    std::vector<std::unique_ptr<KindWriter>> writers;
    std::vector<DeliveryDoc> notDelivered; // chosen, but nothing of them goes on the media
    MediaPlan plan;
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const KindStep &step = kSteps[i];
        const std::int32_t code = codes[step.codeSlot];
        const bool drawing = step.doc == DeliveryDoc::DrawingS || step.doc == DeliveryDoc::DrawingF;
        const QString kindText = drawing ? GetDrawingKindText(code, step.doc == DeliveryDoc::DrawingF) : QString();
        if (drawing)
            run.status(QString(), kindText + QStringLiteral("データ作成の準備をしています..."));
        else if (*step.status)
            run.status(QString(), QString::fromUtf16(step.status));
        run.progress(step.progressBefore);
        if (run.ask())
            return false;

        MediaDocument doc;
        doc.doc = step.doc;
        doc.files = GetDeliveryFileSet(step.doc, codes, options);
        const bool facilityMade = guideline.HasFacility();
        std::unique_ptr<KindWriter> writer;
        if (kinds[i] && (step.doc != DeliveryDoc::Facility || facilityMade))
            writer = factory(step.doc, code >= 1 && code <= step.earlierUpTo);
        if (writer) {
            const bool photo = step.doc == DeliveryDoc::Photo;
            KindWriterSettings settings;
            settings.standardType = code;
            settings.dataCheck = dataCheck_;
            settings.databaseFile = photo ? photoDatabase : indexDatabase;
            if (step.doc == DeliveryDoc::DrawingS || step.doc == DeliveryDoc::Spec)
                settings.saveFolder = saveFolder;
            const bool currentFamily = !(code >= 1 && code <= step.earlierUpTo);
            if ((drawing || photo) && currentFamily)
                settings.upperStandardName = upperStandardName(indexC, photo && code == 9);
            settings.typeFinish = step.doc == DeliveryDoc::DrawingF;
            settings.styleSheet = styleSheet_;
            settings.mediaInfo = mediaInfo_;
            settings.photo04 = code == 9 ? photo04_ : 0;
            settings.referWorkspace = referWorkspace;
            settings.feedback = &feedback_;
            writer->configure(settings);
            // The files begin to copy as the writer lists them; the ones of a document that is
            // not delivered after all are removed again by the media stage.
            if (ahead) {
                writer->setFileListed([&, doc = step.doc](const CFile &file) {
                    offerDataFile(*ahead, doc, file, saveFolder, kojiFolder);
                });
            }
            writer->CreateXMLDoc();
            writer->setFileListed({});

            if (step.doc == DeliveryDoc::Spec) {
                if (styleSheetEx_) {
                    if (writer->Files().Count() > 0) {
                        doc.xmlTemp = run.newTempFile();
                        if (doc.xmlTemp.isEmpty())
                            return false;
                        writer->SaveXMLDoc(doc.xmlTemp);
                    } else {
                        errorLogs_.AddMessage(QStringLiteral("特記仕様書データがないため、提出データに出力されませんでした。"));
                    }
                }
            } else if (!writer->ExportXML()) {
                if (drawing) {
                    errorLogs_.AddMessage(kindText + QStringLiteral("データがないため、") + kindText + QStringLiteral("の図面管理ファイル (") +
                                          drawingFolderName(step.doc) + QStringLiteral(".XML) は作成されませんでした。"));
                } else {
                    errorLogs_.AddMessage(QString::fromUtf16(step.noData));
                }
            } else {
                doc.xmlTemp = run.newTempFile();
                if (doc.xmlTemp.isEmpty())
                    return false;
                if (!writer->SaveXMLDoc(doc.xmlTemp)) {
                    // A document that was built but cannot be written would leave its folder
                    // without its management file.
                    run.takeMessages(writer->ErrorLogs());
                    errorLogs_.AddMessage(GetDeliveryXmlName(step.doc) +
                                          QStringLiteral(" を書き込めなかったため、提出データの作成を中断します。一時フォルダーの空き容量を確認して下さい。"));
                    return false;
                }
            }
            run.takeMessages(writer->ErrorLogs());
            if (ahead)
                offerDataFiles(*ahead, step.doc, *writer, doc.xmlTemp, saveFolder, kojiFolder);
            const bool delivered = step.doc == DeliveryDoc::Spec ? writer->Files().Count() > 0 : writer->ExportXML();
            if (!delivered)
                notDelivered.push_back(step.doc);
        }
        doc.writer = writer.get();
        writers.push_back(std::move(writer));
        plan.docs.push_back(doc);
    }

    if (ahead)
        ahead->Close();
    // The index names the folders the media hold: a document whose every record was left out
    // (completion drawings without a delivery name, photos none of which is delivered) has none.
    if (index03 && !dataCheck_ && !notDelivered.empty()) {
        for (DeliveryDoc doc : notDelivered)
            index03->setExportDocument(doc, false);
        const bool rebuilt = index03->CreateXMLDoc() && index03->SaveXMLDoc(indexTemp) && FileLength(indexTemp) > 0;
        run.takeMessages(index03->ErrorLogs());
        if (!rebuilt) {
            errorLogs_.AddMessage(QStringLiteral("工事管理ファイル (") + indexName +
                                  QStringLiteral(") を作成できなかったため、提出データの作成を中断します。"));
            return false;
        }
    }
    if (!commitWriters())
        return false;

    plan.saveFolder = saveFolder;
    plan.kojiFolder = kojiFolder;
    plan.divide = divide;
    plan.removable = removable;
    plan.dataCheck = dataCheck_;
    plan.options = options;
    plan.codes = codes;
    plan.indexName = indexName;
    plan.indexFiles = GetDeliveryFileSet(DeliveryDoc::Index, codes, options);
    plan.indexTemp = indexTemp;
    plan.ahead = ahead ? &*ahead : nullptr;
    plan.missingIgnored = missingIgnored_;

    ExportMedia media(run, std::move(plan));
    if (!media.PrepareCapacity())
        return false;
    if (!dataCheck_ && !media.CheckFileSizes())
        return false;
    const bool assigned = media.AssignMedia();
    if (assigned) {
        mediaCount_ = media.MediaCount();
        for (const CFile &file : media.FileList())
            fileList_.Add(file.FileName, file.MediaNo, file.FileLen, file.SerialNo, file.SrcFileName, file.Category);
    }
    if (!assigned || !media.WriteMedia(*index))
        return false;
    if (ahead)
        ahead->Keep();
    return true;
}

} // namespace dt
