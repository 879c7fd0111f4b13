// Copying the delivered documents into the new project. A name the delivery gives is refused when it
// leaves the medium or the project (a line in the log, never a silent skip), and a copy never
// replaces a file the project holds: a taken name gets "-1", "-2", ... before its extension.
#include "xmlxc/import/ImportFileCopy.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/MadeRecord.h"

#include "common/basFileIO.h"
#include "exchange/ParallelCopies.h"
#include "xmlxc/import/ImportINDEX_C.h"
#include "xmlxc/import/mdlDeliveredFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace dt {

namespace {

// The DTD version of an index file ("" when it cannot be read).
QString IndexVersion(const QString &file)
{
    xml::Document doc;
    if (!doc.load(file) || !doc.documentElement())
        return QString();
    return doc.documentElement()->getAttribute(QStringLiteral("DTD_version"));
}

// Removes a copy this import made under a name the project did not hold before; the run's record
// forgets it, so that a file the user saves there later stays.
void RemoveCopied(const QString &destination, const fs::CopyBatch &batch)
{
    const QString path = QString(destination).replace(u'\\', u'/');
    if (batch.record())
        batch.record()->RemoveFile(path);
    else
        QFile::remove(path);
}

} // namespace

// The photo copies begun during the read: by destination, the copy's place in the run and the folder
// it copies from; per medium, the folder found without asking (empty: the user will be asked). The
// photos listed are handed to the copy threads a few at a time, which wakes them once for several
// files rather than for every one.
struct ImportFileCopy::PhotosAhead
{
    struct Copy
    {
        std::size_t index;
        QString folder;
    };
    QHash<QString, Copy> copies;
    std::vector<std::pair<CFile, QString>> listed; // not handed over yet, each with its folder
    static constexpr std::size_t kHandOver = 16;
    QHash<std::int32_t, QString> folders;
    MediumFolders mediumFolders;
    // Two threads: on a large delivery they end a little after the read, their time going mostly to
    // the file system making each new file; more threads contend with the read for the processor
    // and with each other for the folder the photos land in.
    ParallelCopies running{std::vector<ParallelCopies::Copy>(), 2}; // last: its copies use the members above until it ends
};

ImportFileCopy::ImportFileCopy(IImportOwner &owner, IImportPrompts &prompts, CErrorLogs &log)
    : owner_(owner), prompts_(prompts), log_(log)
{
}

ImportFileCopy::~ImportFileCopy() = default;

void ImportFileCopy::setMediaDir(const QString &folder)
{
    mediaDir_ = RemoveTrailingBackslash(folder);
    if (!mediaFolders_.contains(mediaDir_))
        mediaFolders_ << mediaDir_;
}

void ImportFileCopy::addMediaFolder(const QString &folder)
{
    const QString f = RemoveTrailingBackslash(folder);
    if (!f.isEmpty() && !mediaFolders_.contains(f))
        mediaFolders_ << f;
}

bool ImportFileCopy::askStop(const QString &title)
{
    if (!prompts_.ConfirmStop(title,
                              QStringLiteral("ウィザードは完了していません。中断した場合は最初からやり直す必要があります。\n"
                                             "データの読み込みを中断しますか?")))
        return false;
    if (!stopLogText_.isEmpty())
        owner_.setLogText(stopLogText_);
    owner_.setCanceled(true);
    return true;
}

DiskPromptAnswer ImportFileCopy::askForMedium(const QString &message, const QString &path)
{
    const DiskPromptAnswer answer = prompts_.AskForMedium(message, path);
    // What the same path shows now may be another disc, down to the stamps of its folders.
    fs::ForgetKeptListings();
    return answer;
}

DiskPromptAnswer ImportFileCopy::askForFile(const QString &relative)
{
    // The name below the medium is shown from its text alone, for no medium holds it yet; the
    // medium's folder in the box is the one on the disk.
    return askForMedium(QStringLiteral("ファイル '%1' が見つかりません。\nメディアを交換するかまたは場所を指定し [続行] を選択して下さい。\n"
                                                "このファイルを読み込まない場合は [無視] を選択してください。")
                                     .arg(ShownName(relative)),
                                 DisplayPath(mediaDir_));
}

ImportFileCopy::Located ImportFileCopy::LocateDeliveryFile(const QString &relative, bool askWhenMissing)
{
    for (;;) {
        bool refused = false;
        if (!FindDeliveredFile(mediaDir_, relative, &refused).isEmpty())
            return Located::Found;
        for (const QString &folder : mediaFolders_) {
            if (!FindDeliveredFile(folder, relative, &refused).isEmpty()) {
                setMediaDir(folder);
                return Located::Found;
            }
        }
        if (!askWhenMissing)
            return Located::Absent;
        const DiskPromptAnswer answer = askForFile(relative);
        switch (answer.kind) {
        case DiskPromptAnswer::Cancel:
            owner_.setCanceled(true);
            QCoreApplication::processEvents();
            if (owner_.QuestionCancel())
                return Located::Cancelled;
            break;
        case DiskPromptAnswer::Ignore:
            return Located::Ignored;
        case DiskPromptAnswer::Continue: {
            const QString location = acceptPromptLocation(answer.path);
            if (!location.isEmpty())
                setMediaDir(NativePath(location));
            break;
        }
        }
    }
}

QString ImportFileCopy::LocatedFile(const QString &relative) const
{
    bool refused = false;
    return FindDeliveredFile(mediaDir_, relative, &refused);
}

QString ImportFileCopy::acceptPromptLocation(const QString &path) const
{
    QString location = RemoveTrailingBackslash(path);
    bool refused = false;
    const QString index = u'\\' + indexFileTitle_;
    if (FindDeliveredFile(location, index, &refused).isEmpty()
        && !FindDeliveredFile(GetParentPath(location), index, &refused).isEmpty())
        location = GetParentPath(location);
    const QString indexFile = FindDeliveredFile(location, index, &refused);
    if (indexFile.isEmpty())
        return QString();
    std::unique_ptr<ImportINDEX_C> reader;
    if (IsVersion03(IndexVersion(indexFile)))
        reader = std::make_unique<ImportINDEX_C03>();
    else
        reader = std::make_unique<ImportINDEX_C02>();
    reader->setRootFile(indexFile);
    if (!reader->GetMediaInfo() || reader->MediaNo() < 1)
        return QString();
    return location;
}

QString ImportFileCopy::findSource(const QString &srcFileName, bool search, bool *refused, MediumFolders &folders)
{
    QString source = FindDeliveredFile(mediaDir_, srcFileName, refused, &folders);
    if (source.isEmpty() && search && !*refused)
        for (const QString &folder : mediaFolders_) {
            source = FindDeliveredFile(folder, srcFileName, refused, &folders);
            if (!source.isEmpty() || *refused)
                break;
        }
    return source;
}

ImportFileCopy::Outcome ImportFileCopy::copyOne(const QString &source, const CFile &file, QString destination,
                                                DestinationNames &names)
{
    for (;;) {
        if (destination.isEmpty() || fs::ExistsAsWritten(destination, true))
            destination = names.Claim(file.FileName);
        if (CopyIntoPlace(source, destination, batch_))
            return Outcome::Copied;
        const QString line = QStringLiteral("ファイル '%1' のコピーに失敗しました。").arg(DisplaySoughtPath(source));
        if (const std::optional<Outcome> outcome = afterFailure(line, line, QStringLiteral("提出データの読み込み")))
            return *outcome;
    }
}

std::optional<ImportFileCopy::Outcome> ImportFileCopy::afterFailure(const QString &line, const QString &logLine,
                                                                   const QString &stopTitle)
{
    if (!ignoreAll_) {
        switch (prompts_.CopyFailed(line)) {
        case CopyFailureAnswer::IgnoreAll:
            ignoreAll_ = true;
            break;
        case CopyFailureAnswer::Ignore:
            break;
        case CopyFailureAnswer::Retry:
            return std::nullopt;
        case CopyFailureAnswer::Stop:
            if (askStop(stopTitle))
                return Outcome::Stopped;
            return std::nullopt;
        }
    }
    log_.AddMessage(logLine);
    return Outcome::GivenUp;
}

QString ImportFileCopy::acceptLocation(const QString &path, const QString &srcFileName)
{
    QString location = RemoveTrailingBackslash(path);
    bool refused = false;
    if (FindDeliveredFile(location, srcFileName, &refused).isEmpty()) {
        // A location inside the file's own folder on the medium stands for the medium's root.
        QString folderPart = GetParentPath(srcFileName);
        while (!folderPart.isEmpty() && folderPart != QStringLiteral("\\")) {
            const QString ending = QString(folderPart).replace(u'\\', u'/');
            if (QString(location).replace(u'\\', u'/').endsWith(ending, Qt::CaseInsensitive)) {
                location.chop(ending.size());
                break;
            }
            folderPart = GetParentPath(folderPart);
        }
    }
    const QString index = NativePath(location + u'\\' + indexFileTitle_);
    if (!QFileInfo(index).isFile() || FindDeliveredFile(location, srcFileName, &refused).isEmpty())
        return QString();
    std::unique_ptr<ImportINDEX_C> reader;
    if (IsVersion03(IndexVersion(index)))
        reader = std::make_unique<ImportINDEX_C03>();
    else
        reader = std::make_unique<ImportINDEX_C02>();
    reader->setRootFile(index);
    if (!reader->GetMediaInfo() || reader->MediaNo() < 1) {
        if (!prompts_.AcceptMismatchedIndex(QStringLiteral("インデックス ファイル '%1' の内容が現在読み込み中のデータと一致していません。\n"
                                                           "このままファイルの読み込みを続けますか?")
                                                .arg(indexFileTitle_)))
            return QString();
    }
    return location;
}

bool ImportFileCopy::CopyDeliveredFiles(const CFiles &files, double low, double high)
{
    std::vector<const CFile *> pending;
    for (const CFile &file : files) {
        // A file the delivery lists twice is one file: its records name the one copy, and a second
        // copy under a free name would be a file no record names.
        if (!listed_.insert(file.SrcFileName.toCaseFolded() + u'\n' + file.FileName.toCaseFolded()).second) {
            log_.AddMessage(QStringLiteral("ファイル '%1' は管理ファイルに重複して記載されているため、2 回目以降はコピーしません。")
                                .arg(ShownName(file.SrcFileName)));
            continue;
        }
        pending.push_back(&file);
    }
    const double n = double(pending.size());
    int copied = 0;
    bool search = hardDisk_;
    while (!pending.empty()) {
        std::vector<const CFile *> left;
        MediumFolders folders; // the media stay in place until the next prompt
        DestinationNames names; // those copied in an earlier pass are on the disk
        // The files on the current medium are copied on a few threads ahead of this loop, which
        // takes their outcomes in list order; a file whose copy did not go so is handled here as
        // when the files were copied one by one: looked for on the other media, asked for, or
        // tried again as the user answers. Each file's name in the project is given beforehand, in
        // list order.
        std::vector<QString> destinations;
        std::vector<ParallelCopies::Copy> copies;
        destinations.reserve(pending.size());
        copies.reserve(pending.size());
        for (const CFile *file : pending) {
            const QString destination = IsInsideProject(projectFolder_, file->FileName) ? names.Claim(file->FileName) : QString();
            destinations.push_back(destination);
            copies.push_back([this, &folders, file, destination, medium = mediaDir_] {
                return !destination.isEmpty() && copyFound(medium, *file, destination, folders);
            });
        }
        ParallelCopies running(std::move(copies));
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const CFile *file = pending[i];
            pumpEvents_();
            if (owner_.QuestionCancel())
                return false;
            owner_.UpdateStatus(QStringLiteral("ファイルをコピーしています..."), GetFileNamePart(file->SrcFileName));
            owner_.UpdateProgress(float(low + copied / n * (high - low)));
            if (running.Outcome(i)) {
                ++copied;
                continue;
            }
            if (!IsInsideProject(projectFolder_, file->FileName)) {
                refused_ = true;
                log_.AddMessage(
                    QStringLiteral("ファイル '%1' はプロジェクトの外を指しているため読み込みません。").arg(ShownName(file->FileName)));
                continue;
            }
            bool refused = false;
            const QString source = findSource(file->SrcFileName, search, &refused, folders);
            if (refused) {
                refused_ = true;
                log_.AddMessage(
                    QStringLiteral("ファイル '%1' はメディアの外を指しているため読み込みません。").arg(ShownName(file->SrcFileName)));
                continue;
            }
            if (source.isEmpty()) {
                search = false;
                left.push_back(file);
                continue;
            }
            const Outcome outcome = copyOne(source, *file, destinations[i], names);
            if (outcome == Outcome::Stopped)
                return false;
            if (outcome == Outcome::Copied)
                ++copied;
        }
        pending = std::move(left);
        // Ask for a medium for the first file still missing, until a location is taken or it is given up.
        while (!pending.empty()) {
            const CFile *file = pending.front();
            const DiskPromptAnswer answer = askForFile(file->SrcFileName);
            if (answer.kind == DiskPromptAnswer::Cancel) {
                owner_.setCanceled(true);
                QCoreApplication::processEvents();
                if (owner_.QuestionCancel())
                    return false;
                continue;
            }
            if (answer.kind == DiskPromptAnswer::Ignore) {
                log_.AddMessage(QStringLiteral("ファイル '%1' のコピーに失敗しました。").arg(DisplaySoughtPath(mediaDir_ + file->SrcFileName)));
                pending.erase(pending.begin());
                continue;
            }
            const QString location = acceptLocation(answer.path, file->SrcFileName);
            if (location.isEmpty())
                continue;
            setMediaDir(location);
            break;
        }
    }
    return true;
}

QString ImportFileCopy::findPhotoFolder(std::int32_t m, const QString &firstSource, QString &photoFolder, bool &search,
                                        bool *stopped)
{
    *stopped = false;
    // A folder holds the entry also when the entry is refused there: the copy then tells why.
    const auto holds = [&](const QString &folder) {
        bool refused = false;
        return !FindDeliveredFile(folder, firstSource, &refused).isEmpty() || refused;
    };
    for (;;) {
        QCoreApplication::processEvents();
        if (owner_.QuestionCancel()) {
            *stopped = true;
            return QString();
        }
        if (search) {
            if (holds(photoFolder))
                return photoFolder;
            const QString sibling = siblingPhotoFolder(m);
            if (holds(sibling)) {
                photoFolder = sibling;
                return photoFolder;
            }
            search = false;
            continue;
        }
        if (holds(photoFolder))
            return photoFolder;
        const QString nested = photoFolder + QStringLiteral("\\PHOTO");
        if (holds(nested)) {
            photoFolder = nested;
            return photoFolder;
        }
        const DiskPromptAnswer answer = askForMedium(
            QStringLiteral("'%1 枚目' のディスクを挿入し [続行] をクリックしてください。\n読み込み元が異なる場合は場所を指定してください。").arg(m),
            DisplayPath(photoFolder_.isEmpty() ? GetParentPath(photoFolder) : photoFolder));
        owner_.setCanceled(answer.kind == DiskPromptAnswer::Cancel);
        if (answer.kind == DiskPromptAnswer::Ignore)
            return QString();
        if (answer.kind == DiskPromptAnswer::Continue)
            photoFolder = photoFolder_.isEmpty() ? RemoveTrailingBackslash(answer.path) + QStringLiteral("\\PHOTO") : RemoveTrailingBackslash(answer.path);
    }
}

bool ImportFileCopy::copyFound(const QString &folder, const CFile &file, const QString &destination, MediumFolders &folders)
{
    bool refused = false;
    const QString source = FindDeliveredFile(folder, file.SrcFileName, &refused, &folders);
    return !source.isEmpty() && IsInsideProject(projectFolder_, file.FileName) && CopyIntoPlace(source, destination, batch_);
}

ImportFileCopy::Outcome ImportFileCopy::copyPhoto(const QString &photoFolder, const CFile &file)
{
    for (;;) {
        MediumFolders folders; // asked anew: the user may have put the medium right before trying again
        bool refused = false;
        const QString source = FindDeliveredFile(photoFolder, file.SrcFileName, &refused, &folders);
        if (refused) {
            refused_ = true;
            log_.AddMessage(QStringLiteral("ファイル '%1' はメディアの外を指しているため読み込みません。").arg(ShownName(file.SrcFileName)));
            return Outcome::GivenUp;
        }
        if (!IsInsideProject(projectFolder_, file.FileName)) {
            refused_ = true;
            log_.AddMessage(QStringLiteral("ファイル '%1' はプロジェクトの外を指しているため読み込みません。").arg(ShownName(file.FileName)));
            return Outcome::GivenUp;
        }
        const bool missing = source.isEmpty();
        // The photo reader gave every file a name the project does not hold yet, so a taken name
        // here is a failure, never a file to replace.
        if (!missing && CopyIntoPlace(source, file.FileName, batch_))
            return Outcome::Copied;
        const QString shown = DisplaySoughtPath(photoFolder + file.SrcFileName);
        const QString line = missing ? QStringLiteral("ファイル '%1' が見つかりません。").arg(shown)
                                     : QStringLiteral("ファイル %1 のコピーに失敗しました。").arg(shown);
        const QString logLine = missing ? QStringLiteral("ファイル %1 は見つかりませんでした。").arg(shown) : line;
        if (const std::optional<Outcome> outcome = afterFailure(line, logLine, QStringLiteral("データの読み込み")))
            return *outcome;
    }
}

QString ImportFileCopy::firstPhotoFolder() const
{
    return photoFolder_.isEmpty() ? mediaDir_ + QStringLiteral("\\PHOTO") : photoFolder_;
}

QString ImportFileCopy::siblingPhotoFolder(std::int32_t m) const
{
    const QString parent = photoFolder_.isEmpty() ? GetParentPath(mediaDir_) : GetParentPath(GetParentPath(photoFolder_));
    return parent + QStringLiteral("\\DISK") + QString::number(m) + QStringLiteral("\\PHOTO");
}

void ImportFileCopy::BeginPhotoCopies()
{
    photosAhead_ = std::make_unique<PhotosAhead>();
}

void ImportFileCopy::PhotoListed(const CFile &file)
{
    if (!photosAhead_)
        return;
    PhotosAhead &ahead = *photosAhead_;
    auto folder = ahead.folders.find(file.MediaNo);
    if (folder == ahead.folders.end()) {
        // Judged on the medium's first file, as the copy itself will judge it: the first photo
        // folder, else on a hard disk the medium's folder beside the current one.
        bool refused = false;
        QString found;
        for (const QString &candidate : {firstPhotoFolder(), hardDisk_ ? siblingPhotoFolder(file.MediaNo) : QString()})
            if (found.isEmpty() && !candidate.isEmpty() && !FindDeliveredFile(candidate, file.SrcFileName, &refused).isEmpty())
                found = candidate;
        folder = ahead.folders.insert(file.MediaNo, found);
    }
    if (folder->isEmpty())
        return;
    ahead.listed.emplace_back(file, *folder);
    if (ahead.listed.size() >= PhotosAhead::kHandOver)
        handOverListedPhotos();
}

void ImportFileCopy::handOverListedPhotos()
{
    PhotosAhead &ahead = *photosAhead_;
    std::vector<ParallelCopies::Copy> copies;
    copies.reserve(ahead.listed.size());
    for (const auto &[file, from] : ahead.listed)
        copies.push_back([this, &ahead, file, from] { return copyFound(from, file, file.FileName, ahead.mediumFolders); });
    std::size_t index = ahead.running.Add(std::move(copies));
    for (const auto &[file, from] : ahead.listed)
        ahead.copies.insert(file.FileName, {index++, from});
    ahead.listed.clear();
}

void ImportFileCopy::DiscardPhotoCopies()
{
    if (!photosAhead_)
        return;
    // Every copy still listed here was made for no photo of the project: its file goes again.
    PhotosAhead &ahead = *photosAhead_;
    ahead.running.Stop();
    for (auto copy = ahead.copies.cbegin(); copy != ahead.copies.cend(); ++copy)
        if (ahead.running.Outcome(copy->index))
            RemoveCopied(copy.key(), batch_);
    photosAhead_.reset();
}

bool ImportFileCopy::CopyPhotoFiles(const CFiles &files, std::int32_t firstMedium, std::int32_t lastMedium, double low,
                                    double high)
{
    const bool copied = copyPhotoFiles(files, firstMedium, lastMedium, low, high);
    DiscardPhotoCopies();
    return copied;
}

bool ImportFileCopy::copyPhotoFiles(const CFiles &files, std::int32_t firstMedium, std::int32_t lastMedium, double low,
                                    double high)
{
    if (photosAhead_)
        handOverListedPhotos();
    if (files.Count() == 0)
        return true;
    QString photoFolder = firstPhotoFolder();
    bool search = hardDisk_;
    const double n = double(files.Count());
    int counter = 0;
    for (std::int32_t m = firstMedium; m <= lastMedium; ++m) {
        std::vector<const CFile *> onMedium;
        for (const CFile &file : files)
            if (file.MediaNo == m)
                onMedium.push_back(&file);
        if (onMedium.empty())
            continue;
        bool stopped = false;
        const QString folder = findPhotoFolder(m, onMedium.front()->SrcFileName, photoFolder, search, &stopped);
        if (stopped)
            return false;
        if (folder.isEmpty()) {
            // The user skipped this medium: each of its photos is told by name.
            for (const CFile *file : onMedium) {
                log_.AddMessage(QStringLiteral("ファイル '%1' は %2 枚目のディスクを読み込まなかったため、コピーしていません。")
                                    .arg(ShownName(QStringLiteral("PHOTO") + file->SrcFileName), QString::number(m)));
                photosNotCopied_.push_back(*file);
            }
            continue;
        }
        // The copies run on a few threads ahead of this loop, which takes their outcomes in list
        // order; a photo whose copy did not go as planned is tried once more here, where the user
        // is told why and asked what to do, as when the photos were copied one by one. A photo
        // copied during the read from this folder is not copied again.
        MediumFolders folders;
        std::vector<ParallelCopies::Copy> copies;
        std::vector<std::optional<std::size_t>> copiedAhead(onMedium.size());
        copies.reserve(onMedium.size());
        for (std::size_t i = 0; i < onMedium.size(); ++i) {
            const CFile *file = onMedium[i];
            if (photosAhead_) {
                if (const auto ahead = photosAhead_->copies.constFind(file->FileName); ahead != photosAhead_->copies.cend()) {
                    const PhotosAhead::Copy copy = *ahead;
                    photosAhead_->copies.erase(ahead);
                    if (copy.folder == folder) {
                        copiedAhead[i] = copy.index;
                        continue;
                    }
                    if (photosAhead_->running.Outcome(copy.index))
                        RemoveCopied(file->FileName, batch_);
                }
            }
            copies.push_back([this, &folder, &folders, file] { return copyFound(folder, *file, file->FileName, folders); });
        }
        ParallelCopies running(std::move(copies));
        std::size_t next = 0;
        for (std::size_t i = 0; i < onMedium.size(); ++i) {
            pumpEvents_();
            if (owner_.QuestionCancel())
                return false;
            owner_.UpdateStatus(QStringLiteral("ファイルをコピーしています..."), GetFileNamePart(onMedium[i]->SrcFileName));
            ++counter;
            owner_.UpdateProgress(float(low + counter / n * (high - low)));
            const bool whole = copiedAhead[i] ? photosAhead_->running.Outcome(*copiedAhead[i]) : running.Outcome(next++);
            if (whole)
                continue;
            const Outcome outcome = copyPhoto(folder, *onMedium[i]);
            if (outcome == Outcome::Stopped)
                return false;
            if (outcome == Outcome::GivenUp)
                photosNotCopied_.push_back(*onMedium[i]);
        }
    }
    return true;
}

} // namespace dt
