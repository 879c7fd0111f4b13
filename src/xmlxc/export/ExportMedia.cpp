// Sizes are exact byte counts. Every byte that goes on a medium is counted on it once: the index
// set of each medium, each document's DTD, XML file and style sheet where they are placed, and the
// data files; a document is tested for fit with its management files included.
#include "xmlxc/export/ExportMedia.h"
#include "platform/fs/FolderListing.h"

#include "common/basFileIO.h"
#include "exchange/ParallelCopies.h"
#include "exchange/mdlCopyFile.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/SaveFile.h"
#include "xmlxc/export/ExportCopiesAhead.h"
#include "xmlxc/export/IndexWriter.h"
#include "xmlxc/export/XMLExportWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace dt {

namespace {

// Where each document goes on a medium, its file category, the folder the earlier family creates
// for it when it has no files, and the progress value after it.
struct DocPlace
{
    DeliveryDoc doc;
    const char16_t *folder;
    std::int32_t category;
    const char16_t *earlierFolder;
    float progressAfter;
};

constexpr DocPlace kPlaces[] = {
    {DeliveryDoc::DrawingS, u"DRAWINGS", category::Drawings, u"DRAWINGS\\SPEC", 72},
    {DeliveryDoc::Spec, u"DRAWINGS\\SPEC", category::Drawings, nullptr, 74},
    {DeliveryDoc::Meet, u"MEET", category::Meet, u"MEET\\ORG", 78},
    {DeliveryDoc::Plan, u"PLAN", category::Plan, u"PLAN\\ORG", 82},
    {DeliveryDoc::DrawingF, u"DRAWINGF", category::DrawingF, u"DRAWINGF", 86},
    {DeliveryDoc::Photo, u"PHOTO", category::Photo, u"PHOTO", 92},
    {DeliveryDoc::Othrs, u"OTHRS", category::Othrs, u"OTHRS\\ORG", 96},
    {DeliveryDoc::Facility, u"FACILITY", category::Facility, u"FACILITY\\ORG", 99},
};

const DocPlace &placeOf(DeliveryDoc doc)
{
    for (const DocPlace &place : kPlaces)
        if (place.doc == doc)
            return place;
    return kPlaces[0];
}


const QString kOverflow = QStringLiteral("保存先にデータが収まらないため、提出データの作成を中断します。");
const QString kDiscTitle = QStringLiteral("メディアの挿入");
const QString kWriteProtected = QStringLiteral("ディスクに書き込みできません。\r\n\r\n書き込み保護されている場合は、書き込み可能な状態にしてディスクを挿入し直してください。");

// A source path in one form, however its separators were written.
QString sourceKey(const QString &path)
{
    return QDir::cleanPath(QString(path).replace(u'\\', u'/'));
}

} // namespace

std::int64_t FileLength(const QString &path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info = NativeFileInfo(path);
    return info.isFile() ? info.size() : 0;
}

ExportMedia::ExportMedia(ExportRun &run, MediaPlan plan) : run_(run), plan_(std::move(plan))
{
    for (const QString &source : plan_.missingIgnored)
        missingIgnored_.insert(sourceKey(source));
}

QString ExportMedia::MediumFolder(int medium) const
{
    if (plan_.divide && !plan_.removable)
        return plan_.saveFolder + QStringLiteral("\\DISK") + QString::number(medium);
    return plan_.saveFolder;
}

bool ExportMedia::overflow()
{
    run_.errors().AddMessage(kOverflow);
    return false;
}

std::int64_t ExportMedia::indexSetSpace() const
{
    std::int64_t space = FileLength(plan_.indexTemp) + FileLength(plan_.indexFiles.dtdSource);
    if (!plan_.indexFiles.styleName.isEmpty())
        space += FileLength(plan_.indexFiles.styleSource);
    if (plan_.options.styleSheetEx)
        space += GetExtensionSize(indexC(), EffectiveSectorSize(run_.owner()));
    return space;
}

std::int64_t ExportMedia::managementSpace(const MediaDocument &doc) const
{
    if (doc.doc == DeliveryDoc::Spec)
        return plan_.options.styleSheetEx ? FileLength(doc.xmlTemp) : 0;
    std::int64_t space = FileLength(doc.files.dtdSource) + FileLength(doc.xmlTemp);
    if (!doc.files.styleName.isEmpty())
        space += FileLength(doc.files.styleSource);
    return space;
}

bool PrepareFirstDisc(ExportRun &run, const QString &saveFolder, const QString &indexPath, const QString &indexTemp)
{
    for (;;) {
        ui::Answer answer;
        {
            QString text = QStringLiteral("'1 枚目' のディスクを挿入して下さい。\r\n準備ができたら [OK] をクリックしてください。");
            answer = run.feedback().message(text, QStringLiteral("ディスクの準備"), ui::Icon::Information, ui::Buttons::OkCancel);
            fs::ForgetKeptListings(); // another disc may stand at the same path now
        }
        if (answer != ui::Answer::Ok) {
            if (run.declined())
                return false;
            continue;
        }
        if (!run.drive().IsReady(saveFolder))
            continue;
        if (PathExists(indexPath)) {
            run.feedback().message(QStringLiteral("ディスクには既にインデックスファイルが存在しています。"),
                                   QStringLiteral("ディスクの準備"), ui::Icon::Warning);
            continue;
        }
        // The write probe: the index file copied onto the disc and taken away again.
        const bool written = CopyFileWithShell(indexTemp, indexPath, true);
        const bool removed = written && QFile::remove(NativePath(indexPath));
        if (written && removed)
            return true;
        run.feedback().message(kWriteProtected, QStringLiteral("ディスクの準備"), ui::Icon::Warning);
    }
}

bool ExportMedia::PrepareCapacity()
{
    if (plan_.removable) {
        if (!PrepareFirstDisc(run_, plan_.saveFolder, plan_.saveFolder + u'\\' + plan_.indexName, plan_.indexTemp))
            return false;
        capacity_ = std::int64_t(double(run_.drive().FreeBytes(plan_.saveFolder)) * 0.95);
        return true;
    }
    if (plan_.divide) {
        capacity_ = run_.owner() ? run_.owner()->DiskSizeFix() : 0;
        if (capacity_ <= 0) {
            run_.errors().AddMessage(QStringLiteral("分割メディアサイズが指定されていないため、提出データの作成を中断します。"));
            return false;
        }
    } else {
        capacity_ = 1000000000000;
    }
    return true;
}

bool ExportMedia::CheckFileSizes()
{
    run_.status(QString(), QStringLiteral("ファイルサイズを確認しています..."));
    run_.progress(70);
    if (run_.ask())
        return false;
    bool tooLarge = false;
    for (const MediaDocument &doc : plan_.docs) {
        const bool asks = doc.doc != DeliveryDoc::DrawingS && doc.doc != DeliveryDoc::Spec;
        if (asks && run_.ask())
            return false;
        if (!doc.writer)
            continue;
        // What an empty medium holds for the data files of this document.
        const std::int64_t room = capacity_ - indexSetSpace() - managementSpace(doc);
        for (const CFile &file : doc.writer->Files()) {
            if (file.SrcFileName.isEmpty() && file.FileLen == kFolderRecordLength && doc.doc != DeliveryDoc::Photo)
                continue;
            if (file.FileLen > room) {
                const QString name = GetFileNamePart(file.SrcFileName.isEmpty() ? file.FileName : file.SrcFileName);
                run_.errors().AddMessage(QStringLiteral("’") + name + QStringLiteral("' のファイルサイズが分割メディアサイズを超えています。"));
                tooLarge = true;
            }
        }
    }
    if (run_.ask())
        return false;
    return !tooLarge;
}

void ExportMedia::openMedium()
{
    used_.push_back(indexSetSpace());
}

void ExportMedia::placeManagement(const MediaDocument &doc, int medium, bool count, const QString &folder)
{
    const QString base = MediumFolder(medium) + u'\\' + folder + u'\\';
    const std::int32_t category = placeOf(doc.doc).category;
    auto place = [&](const QString &name, const QString &source) {
        const std::int64_t length = FileLength(source);
        list_.Add(base + name, medium, length, 0, source, category, 1);
        if (count)
            used_[medium - 1] += length;
    };
    place(doc.files.dtdName, doc.files.dtdSource);
    place(GetDeliveryXmlName(doc.doc), doc.xmlTemp);
    if (!doc.files.styleName.isEmpty())
        place(doc.files.styleName, doc.files.styleSource);
}

bool ExportMedia::placeDataFiles(const MediaDocument &doc, const std::function<void()> &onNewMedium)
{
    for (const CFile &file : doc.writer->Files()) {
        const std::int64_t length = file.SrcFileName.isEmpty() ? 0 : file.FileLen;
        if (used_.back() + length > capacity_) {
            if (!plan_.divide)
                return overflow();
            openMedium();
            onNewMedium();
        }
        used_.back() += length;
        const int medium = MediaCount();
        list_.Add(MediumFolder(medium) + file.FileName, medium, file.FileLen, 0, file.SrcFileName, file.Category);
    }
    return true;
}

void ExportMedia::addFolderRecord(const QString &relative, std::int32_t category, int medium)
{
    list_.Add(MediumFolder(medium) + u'\\' + relative, medium, kFolderRecordLength, 0, QString(), category);
}

bool ExportMedia::placeDocument(const MediaDocument &doc)
{
    const DocPlace &place = placeOf(doc.doc);
    const QString folder = QString::fromUtf16(place.folder);
    KindWriter &writer = *doc.writer;
    if (writer.ExportXML()) {
        if (used_.back() + managementSpace(doc) + writer.NeedSpace() > capacity_) {
            if (!plan_.divide)
                return overflow();
            if (placed_)
                openMedium();
        }
        placed_ = true;
        placeManagement(doc, MediaCount(), true, folder);
        if (!plan_.dataCheck && !placeDataFiles(doc, [&] { placeManagement(doc, MediaCount(), true, folder); }))
            return false;
    }
    if (earlierFamily() &&
        (doc.doc == DeliveryDoc::DrawingS || writer.Files().Count() == 0 || plan_.dataCheck))
        addFolderRecord(QString::fromUtf16(place.earlierFolder), place.category, MediaCount());
    return true;
}

bool ExportMedia::placeSpec(const MediaDocument &doc)
{
    KindWriter &writer = *doc.writer;
    const bool page = plan_.options.styleSheetEx && !doc.xmlTemp.isEmpty() && FileExists(doc.xmlTemp);
    const std::int64_t pageLength = page ? FileLength(doc.xmlTemp) : 0;
    // The list page goes with the files it lists: onto the medium where they begin, and again
    // onto every medium they continue on.
    auto placePage = [&] {
        if (!page)
            return;
        const int medium = MediaCount();
        list_.Add(MediumFolder(medium) + QStringLiteral("\\DRAWINGS\\SPEC\\SPECLIST.HTM"), medium, pageLength, 0, doc.xmlTemp,
                  category::Drawings, 1);
        used_.back() += pageLength;
    };
    if (used_.back() + pageLength + writer.NeedSpace() > capacity_) {
        if (!plan_.divide)
            return overflow();
        if (placed_)
            openMedium();
    }
    placePage();
    if (writer.Files().Count() > 0)
        placed_ = true;
    return plan_.dataCheck || placeDataFiles(doc, placePage);
}

bool ExportMedia::placePhoto(const MediaDocument &doc)
{
    KindWriter &writer = *doc.writer;
    const int first = MediaCount();
    const std::int64_t management = managementSpace(doc);
    PhotoMediaLayout layout;
    layout.saveFolder = plan_.saveFolder;
    if (plan_.divide) {
        layout.firstMediaNo = first;
        layout.firstMediaSize = capacity_ - used_.back() - management;
        layout.mediaSize = capacity_ - indexSetSpace() - management;
        layout.sectorSize = plan_.removable ? run_.drive().BytesPerSector(plan_.saveFolder) : EffectiveSectorSize(run_.owner());
    }
    writer.setMediaLayout(layout);
    const bool placedAll = writer.UpdateXMLMediaNo();
    run_.takeMessages(writer.ErrorLogs());
    if (!placedAll) {
        run_.errors().AddMessage(QStringLiteral("写真をメディアに割り当てられなかったため、提出データの作成を中断します。"));
        return false;
    }
    const int last = std::max(first, int(writer.NeedMediaCount()));
    if (!plan_.divide && (last > first || used_.back() + management + writer.NeedSpace() > capacity_))
        return overflow();
    while (MediaCount() < last)
        openMedium();

    const bool delivered = writer.ExportXML();
    if (delivered) {
        // The document carries the media numbers now: written anew where one differs from the
        // file the writer pass saved.
        const bool saved = !doc.xmlTemp.isEmpty() && writer.SavedAsItStands();
        if (!saved)
            run_.removeTempFile(doc.xmlTemp);
        if (!saved && (doc.xmlTemp.isEmpty() || !writer.SaveXMLDoc(doc.xmlTemp))) {
            run_.takeMessages(writer.ErrorLogs());
            run_.errors().AddMessage(QStringLiteral("写真管理ファイル (PHOTO.XML) を作成できなかったため、提出データの作成を中断します。"));
            return false;
        }
        for (int k = first; k <= last; ++k) {
            placeManagement(doc, k, true, QStringLiteral("PHOTO"));
            addFolderRecord(QStringLiteral("PHOTO\\PIC"), category::Photo, k);
            addFolderRecord(QStringLiteral("PHOTO\\DRA"), category::Photo, k);
        }
    } else if (earlierFamily()) {
        addFolderRecord(QStringLiteral("PHOTO"), category::Photo, first);
    }
    if (plan_.dataCheck)
        return true;
    for (const CFile &file : writer.Files()) {
        const int medium = std::clamp(int(file.MediaNo), first, last);
        list_.Add(MediumFolder(medium) + file.FileName, medium, file.FileLen, file.SerialNo, plan_.kojiFolder + file.FileName,
                  file.Category);
        used_[medium - 1] += file.FileLen;
    }
    return true;
}

bool ExportMedia::AssignMedia()
{
    run_.status(QString(), QStringLiteral("ファイルリストを作成しています"));
    run_.progress(70);
    used_.clear();
    list_.Clear();
    openMedium();
    placed_ = false;
    for (const DocPlace &place : kPlaces) {
        const auto it = std::find_if(plan_.docs.begin(), plan_.docs.end(), [&](const MediaDocument &d) { return d.doc == place.doc; });
        if (it != plan_.docs.end() && it->writer) {
            if (run_.ask())
                return false;
            bool ok = true;
            switch (place.doc) {
            case DeliveryDoc::Spec: ok = placeSpec(*it); break;
            case DeliveryDoc::Photo: ok = placePhoto(*it); break;
            default: ok = placeDocument(*it); break;
            }
            if (!ok)
                return false;
        }
        run_.progress(place.progressAfter);
    }
    return true;
}

bool AcceptDisc(ExportRun &run, const QString &drive, int medium, const QString &indexPath, std::int64_t need)
{
    // The first disc was prepared with the capacity; it is asked for again only when it has
    // gone since.
    bool prompt = medium > 1;
    for (;;) {
        if (prompt) {
            const QString text = QStringLiteral("新しいメディアを挿入して [OK] をクリックしてください。\r\n\r\nメディアは '") +
                                 QString::number(medium) + QStringLiteral(" 枚目'  になります。");
            const ui::Answer answer = run.feedback().message(text, kDiscTitle, ui::Icon::Information, ui::Buttons::OkCancel);
            fs::ForgetKeptListings(); // another disc may stand at the same path now
            if (answer != ui::Answer::Ok && run.declined())
                return false;
        }
        prompt = true;
        if (run.ask())
            return false;
        const std::int64_t freeBytes = run.drive().FreeBytes(drive);
        if (!run.drive().IsReady(drive))
            continue;
        QString problem;
        if (PathExists(indexPath))
            problem = QStringLiteral("ディスクには既にインデックスファイルが存在しています。別のディスクを挿入してください。");
        else if (freeBytes < need)
            problem = QStringLiteral("ディスクの空き容量が足りません。別のディスクを挿入してください。");
        else if (!CreateFolderPath(GetParentPath(indexPath)))
            problem = kWriteProtected;
        if (problem.isEmpty())
            return true;
        if (run.feedback().message(problem, kDiscTitle, ui::Icon::Information, ui::Buttons::OkCancel) != ui::Answer::Ok && run.declined())
            return false;
    }
}

bool ExportMedia::acceptDisc(int medium, const QString &indexPath)
{
    return AcceptDisc(run_, plan_.saveFolder, medium, indexPath, used_[medium - 1]);
}

std::int64_t ExportMedia::spaceFrom(int medium) const
{
    std::int64_t need = 0;
    for (int k = medium; k <= MediaCount(); ++k)
        need += used_[k - 1];
    return need;
}

bool ExportMedia::checkFreeSpace(int medium)
{
    if (run_.drive().FreeBytes(plan_.saveFolder) >= spaceFrom(medium))
        return true;
    for (;;) {
        if (run_.confirm(1, QStringLiteral("ディスクの空き容量が足りません。")) == 0)
            return true;
        const QString text = QStringLiteral("提出データの読み込みは完了していません。中断した場合は作成をやり直す必要があります。\r\n\r\n"
                                            "提出データのコピーを中断しますか?");
        if (run_.feedback().message(text, QStringLiteral("提出データの読み込み"), ui::Icon::Question, ui::Buttons::YesNo, 1) == ui::Answer::Yes) {
            if (run_.owner())
                run_.owner()->setCanceled(true);
            run_.errors().AddMessage(QStringLiteral("保存先の空き容量が足りないため、提出データの作成を中断しました。"));
            return false;
        }
    }
}

bool ExportMedia::copyFailed(const QString &target)
{
    return run_.copyFailed(target);
}

// Only a file the user already knew to be missing, and that is missing still, is passed over: one
// that went since, or that is there but does not copy, is a failure the delivery cannot hide.
bool ExportMedia::ignoredAsMissing(const QString &source) const
{
    return missingIgnored_.contains(sourceKey(source)) && !PathExists(source);
}

bool ExportMedia::copyMedium(int medium, const QString &folder, const QString &indexTemp, int &counted)
{
    if (run_.ask())
        return false;
    const int total = list_.Count();
    // An index left in the folder by an earlier delivery vouches for files this run is about to
    // overwrite: it goes before the first of them, so that a run that fails half-way leaves a
    // folder that does not claim to be complete.
    if (const QString earlier = NativePath(folder + u'\\' + plan_.indexName); QFileInfo::exists(earlier) && !QFile::remove(earlier))
        return copyFailed(folder + u'\\' + plan_.indexName);
    // The folders first, each made and looked up on the disk once, not once for each file; then
    // the data files, copied on a few threads and taken in list order. They go on the disk
    // together, before the index set that vouches for them.
    fs::CopyBatch batch;
    run_.noteCopiesIn(batch);
    std::vector<const CFile *> files;
    std::vector<ParallelCopies::Copy> copies;
    QHash<QString, QString> madeFolders;
    for (const CFile &file : list_) {
        if (file.MediaNo != medium)
            continue;
        files.push_back(&file);
        const QString parent = file.SrcFileName.isEmpty() ? file.FileName : GetParentPath(file.FileName);
        auto made = madeFolders.constFind(parent);
        if (made == madeFolders.constEnd()) {
            if (!run_.makeTargetFolder(parent))
                return copyFailed(file.FileName);
            made = madeFolders.insert(parent, NativePath(parent));
        }
        if (file.SrcFileName.isEmpty())
            continue;
        // The source as the list names it first; looked for without regard to case only when it
        // is not there. The paths are made when the copy runs, so that tens of thousands of copies
        // waiting their turn do not each hold two more of them (the list stands until all are done).
        copies.push_back([&batch, ahead = plan_.ahead, record = &file, folder = *made] {
            if (ahead && ahead->Claim(record->FileName, record->SrcFileName))
                return true;
            const QString source = QString(record->SrcFileName).replace(u'\\', u'/');
            const QString target = folder + u'/' + GetFileNamePart(record->FileName);
            if (batch.Copy(source, target))
                return true;
            const QString found = NativePath(record->SrcFileName);
            return found != source && batch.Copy(found, target);
        });
    }
    ParallelCopies running(std::move(copies));
    std::size_t next = 0;
    for (const CFile *file : files) {
        if (run_.ask())
            return false;
        run_.status(QStringLiteral("ファイルをコピーしています..."), QStringLiteral(" "));
        run_.status(QString(), GetFileNamePart(file->SrcFileName));
        ++counted;
        run_.progress(20.0f + 80.0f * float(counted) / float(total));
        if (!file->SrcFileName.isEmpty() && !running.Outcome(next++)) {
            if (!ignoredAsMissing(file->SrcFileName))
                return copyFailed(file->FileName);
            run_.tellCopyFailed(file->FileName);
        }
    }
    if (!batch.Flush() || (plan_.ahead && !plan_.ahead->Settle()))
        return copyFailed(folder);
    // The index set last: a medium with its index file holds everything assigned to it.
    auto copy = [&](const QString &source, const QString &target) {
        const bool existed = PathExists(target);
        if (!run_.makeTargetFolder(GetParentPath(target)) || !CopyFileWithShell(source, target))
            return copyFailed(target);
        if (!existed)
            run_.madeInTarget(target);
        return true;
    };
    if (!copy(plan_.indexFiles.dtdSource, folder + u'\\' + plan_.indexFiles.dtdName))
        return false;
    if (!plan_.indexFiles.styleName.isEmpty() &&
        !copy(plan_.indexFiles.styleSource, folder + u'\\' + plan_.indexFiles.styleName))
        return false;
    if (plan_.options.styleSheetEx) {
        for (const ExtensionPage &page : GetExtensionPages(indexC())) {
            if (FileExists(page.source) && !copy(page.source, folder + u'\\' + page.target))
                return false;
        }
    }
    return copy(indexTemp, folder + u'\\' + plan_.indexName);
}

void WriteFileList(ExportRun &run, const QString &path, const CFiles &list)
{
    // Paths in the form stored data keeps them, with one separator whatever form the target and the
    // project folder were given in. A path holding a comma or a quote is written in quotes (inner
    // quotes doubled), so that the line still reads back as four fields.
    auto field = [](const QString &given) {
        const QString path = StoredPath(given);
        if (!path.contains(u',') && !path.contains(u'"'))
            return path;
        return u'"' + QString(path).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    };
    // A source is named as the disk spells it, in whatever case its record holds it (a list written
    // in upper case, a file put back in lower case): the list is read back to find the files that
    // were delivered, and the record's spelling may name a place that exists nowhere. A source no
    // longer found is named as held, never as a mix of the disk's folders and the record's name.
    auto source = [](const QString &held) {
        if (held.isEmpty())
            return held;
        const QFileInfo found = NativeFileInfo(held);
        return found.exists() ? found.filePath() : held;
    };
    // Encoded and written some lines at a time: the list of a large delivery, tens of thousands of
    // lines, is never held whole, neither as text nor as bytes.
    constexpr qsizetype kPieceBytes = 64 * 1024;
    fs::SaveFile out(NativePath(path));
    bool written = out.open(QIODevice::WriteOnly);
    QByteArray bytes;
    const auto writePiece = [&] {
        written = written && out.write(bytes) == bytes.size();
        bytes.resize(0);
    };
    codepage::AppendCP932(bytes, u' ' + QString::number(list.Count()) + QStringLiteral(" \r\n"));
    for (const CFile &file : list) {
        codepage::AppendCP932(bytes, QString::number(file.Category) + u',' + QString::number(file.SerialNo) + u',' +
                                         field(file.FileName) + u',' + field(source(file.SrcFileName)) + QStringLiteral("\r\n"));
        if (bytes.size() >= kPieceBytes)
            writePiece();
    }
    writePiece();
    if (!written || !out.commit()) {
        run.errors().AddMessage(QStringLiteral("ファイルリスト '") + DisplayPath(path) +
                                QStringLiteral("' を書き込めませんでした。プロジェクトのフォルダに書き込みできるか確認して下さい。"));
    }
}

void ExportMedia::writeFileList()
{
    WriteFileList(run_, plan_.kojiFolder + QStringLiteral("\\xmlFileList.log"), list_);
}

bool ExportMedia::WriteMedia(IndexWriter &index)
{
    run_.status(QStringLiteral("提出データをコピーしています..."), QStringLiteral(" "));
    if (run_.ask())
        return false;
    const int count = MediaCount();
    index.setNeedMediaCount(count);
    QStringList indexFiles;
    for (int i = 1; i <= count; ++i) {
        index.setMediaNo(i);
        const QString temp = run_.newTempFile();
        if (temp.isEmpty())
            return false;
        if (!index.SaveXMLDoc(temp) || FileLength(temp) == 0) {
            run_.takeMessages(index.ErrorLogs());
            run_.errors().AddMessage(QStringLiteral("工事管理ファイル (") + plan_.indexName +
                                     QStringLiteral(") を作成できなかったため、提出データの作成を中断します。"));
            return false;
        }
        indexFiles << temp;
    }
    run_.progress(100);

    int counted = 0;
    for (int i = 1; i <= count; ++i) {
        const QString folder = plan_.removable ? plan_.saveFolder : MediumFolder(i);
        const QString indexPath = folder + u'\\' + plan_.indexName;
        if (plan_.removable) {
            if (!acceptDisc(i, indexPath))
                return false;
            // A disc that was written is out of reach: only the one in the drive can be taken back.
            run_.keepTarget();
        } else {
            // Copies made while the writers ran stand only where the question would not have been
            // asked; else they go, and it is asked with nothing of the run in the folder.
            const bool roomAhead = plan_.ahead && plan_.ahead->Fits(spaceFrom(i));
            if (!roomAhead && plan_.ahead)
                plan_.ahead->TakeBack();
            if (!roomAhead && !checkFreeSpace(i))
                return false;
            if (!run_.makeTargetFolder(folder)) {
                const QString text = QStringLiteral("ディスクに書き込みできません。提出データ作成を中断します。");
                run_.feedback().message(text, QStringLiteral("提出データ作成"), ui::Icon::Critical);
                run_.errors().AddMessage(text);
                return false;
            }
        }
        // A medium that cannot be completed takes back what the run made in the target, on the
        // media written before it too while they are in reach.
        if (!copyMedium(i, folder, indexFiles[i - 1], counted)) {
            run_.takeBackTarget();
            return false;
        }
    }
    if (!plan_.dataCheck)
        writeFileList();
    return true;
}

} // namespace dt
