// The body goes straight into a temporary file of a name nobody else can hold, so its size costs no
// memory; an accepted file takes its link's name beside it in one rename, and keeps the owner's
// read and write permission only: it is a file handed to the desktop, never a program of ours.
#include "services/frmDownloadStatusModel.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "services/mdlUpdate.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Pairs a connection state with the text that the window shows for it.
struct StateText
{
    int state;
    const char16_t *text;
};

constexpr StateText kStateTexts[] = {
    {net::state::Resolving, u"アップデートサーバを探しています..."},
    {net::state::Resolved, u"アップデートサーバが見つかりました。"},
    {net::state::Connecting, u"アップデートサーバと接続を確立しています..."},
    {net::state::Connected, u"アップデートサーバに接続しました。"},
    {net::state::Disconnecting, u"アップデートサーバとの接続を解除しています..."},
    {net::state::Disconnected, u"アップデートサーバとの接続を解除しました。"},
    {net::state::Error, u"アップデートサーバとの通信中にエラーが発生しました。"},
};

// The source named in each fault that failWith records.
const QString kSource = QStringLiteral("frmDownloadStatus");

} // namespace

QString UpdateFileNameOf(const QString &link)
{
    // Without a slash lastIndexOf gives -1, and -1 + 1 = 0 takes the whole link; for "a/b.exe" it
    // gives 1 and the name starts at 2.
    const QString name = link.mid(link.lastIndexOf(u'/') + 1);
    return IsNameInsideFolder(name) ? name : QString();
}

// The first four characters are replaced without being looked at, so the link has to begin with
// "http" in some letter case. An "https" link keeps its "s", and QUrl lowers the scheme.
QUrl UpdateRequestUrl(const QString &link) { return QUrl(QStringLiteral("HTTP") + link.mid(4)); }

bool IsAcceptedDownload(qint64 announced, qint64 received)
{
    // For 1000 announced bytes, 991 to 1009 pass and 990 or 1010 do not. The first test refuses an
    // empty body even when fewer than 10 bytes were announced.
    return received > 0 && std::abs(announced - received) < 10;
}

QString KilobyteText(qint64 bytes)
{
    // Halves round away from zero: 1536 bytes are 1.5 and give "2", while 500 bytes give "0".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(qlonglong(std::llround(double(bytes) / 1024.0)));
}

QString DownloadStateText(int state)
{
    for (const StateText &entry : kStateTexts)
        if (entry.state == state)
            return QString::fromUtf16(entry.text);
    return QString();
}

frmDownloadStatusModel::frmDownloadStatusModel(QObject *parent) : QObject(parent)
{
    connect(&transfer_, &net::HttpGet::stateChanged, this, &frmDownloadStatusModel::onState);
    connect(&transfer_, &net::HttpGet::readyRead, this, &frmDownloadStatusModel::onReadyRead);
    connect(&transfer_, &net::HttpGet::finished, this, &frmDownloadStatusModel::onTransferEnded);
}

// The signals are cut before the cancel, so that no slot runs and no ended is emitted from an
// object being destroyed.
frmDownloadStatusModel::~frmDownloadStatusModel()
{
    // A window that goes while the transfer runs leaves nothing behind: the partial file goes with it.
    transfer_.disconnect(this);
    transfer_.cancel();
}

void frmDownloadStatusModel::Start()
{
    // Also covers a cancel that came before the start: the end is then set and no request goes
    // out.
    if (started_ || end_ != End::None)
        return;
    started_ = true;
    receiving_ = false;
    if (UpdateFileNameOf(url_).isEmpty()) {
        failWith(err::BadFileName, QStringLiteral("アップデートファイルの名前が正しくありません: ") + url_);
        transferEnded_ = true;
        finish();
        return;
    }
    // The announced size goes into the transfer's limits, so setFileSize has to come before Start.
    transfer_.start(UpdateRequestUrl(url_), InstallerTransferLimits(fileSize_));
}

void frmDownloadStatusModel::onState(int state)
{
    const QString text = DownloadStateText(state);
    // A state without a text leaves the former one standing, and nothing is overwritten after the
    // end.
    if (!text.isEmpty() && end_ == End::None) {
        status1_ = text;
        emit changed();
    }
    if (state == net::state::ResponseCompleted)
        beginReceiving();
}

void frmDownloadStatusModel::beginReceiving()
{
    // A repeated state must not get past here: it would replace the file and set the count back to
    // 0.
    if (receiving_ || end_ != End::None)
        return;
    receiving_ = true;
    status1_ = QStringLiteral("アップデートファイルをダウンロードしています...");
    received_ = 0;
    showAmount();
    const QString folder = GetTempFolder();
    file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("dtuXXXXXX.tmp"));
    emit receivingChanged(true);
    emit changed();
    // With an empty folder the template would name a file in the current directory. The check
    // follows receivingChanged(true), so finish can pair it with false.
    if (folder.isEmpty() || !file_->open()) {
        // The fault is recorded before the cancel, since finish looks at it first and would
        // otherwise report the end of the transfer instead of its cause.
        failWith(err::FileRefused, QStringLiteral("一時ファイルを作成できません。"));
        transfer_.cancel();
    }
}

void frmDownloadStatusModel::onReadyRead()
{
    if (!file_ || !file_->isOpen() || end_ != End::None)
        return;
    for (QByteArray chunk = transfer_.read(1024); !chunk.isEmpty(); chunk = transfer_.read(1024)) {
        // A short write counts as a failure just as an error does; bytes are added to received_
        // only once written whole.
        if (file_->write(chunk) != chunk.size()) {
            failWith(err::DiskFull, file_->errorString());
            transfer_.cancel();
            return;
        }
        received_ += chunk.size();
    }
    showAmount();
    emit changed();
}

void frmDownloadStatusModel::showAmount()
{
    status2_ = KilobyteText(received_) + QStringLiteral("KB / ") + KilobyteText(fileSize_) + QStringLiteral("KB");
    // An announced size of 0 shows 0 rather than dividing by it. The clamp matters when more
    // arrives than announced: 1009 of 1000 bytes is 100.9, rounds to 101 and is shown as 100.
    progress_ = fileSize_ > 0 ? std::clamp(CLngRound(double(received_) / fileSize_ * 100.0), 0, 100) : 0;
}

void frmDownloadStatusModel::onTransferEnded()
{
    if (transfer_.outcome() == net::HttpGet::Outcome::Completed)
        onReadyRead(); // the last bytes, should any still wait
    transferEnded_ = true;
    // While the cancel question is open only the flag is kept, and release finishes later.
    if (!held_)
        finish();
}

// May emit ended before it returns, when the transfer ended during the hold.
void frmDownloadStatusModel::release()
{
    held_ = false;
    if (transferEnded_)
        finish();
}

void frmDownloadStatusModel::Cancel()
{
    if (end_ != End::None)
        return;
    cancelFlag_ = true;
    // A running transfer reaches finish through its finished signal and onTransferEnded. One that
    // is not running sends no further signal, so the end is marked below.
    if (transfer_.running()) {
        transfer_.cancel();
        return;
    }
    transferEnded_ = true;
    if (!held_)
        finish();
}

void frmDownloadStatusModel::failWith(long number, const QString &description)
{
    // The first fault is kept; what follows from it must not hide the cause.
    if (!fault_)
        fault_.emplace(number, kSource, description);
}

// Settles the end once, however many paths lead here. A fault outranks a cancel, and a cancel
// outranks the outcome: a download completed while the question was open is still dropped if the
// user then confirms.
void frmDownloadStatusModel::finish()
{
    if (end_ != End::None)
        return;
    if (fault_) {
        end_ = End::Fault;
    } else if (cancelFlag_) {
        end_ = End::Cancelled;
    } else {
        switch (transfer_.outcome()) {
        case net::HttpGet::Outcome::Completed:
            // received_ grows only after a write to the open file, so passing this test also means
            // that file_ exists for accept.
            if (IsAcceptedDownload(fileSize_, received_))
                accept();
            else
                end_ = End::Discarded;
            break;
        case net::HttpGet::Outcome::Failed:
        case net::HttpGet::Outcome::TimedOut:
            end_ = End::ConnectionFailed;
            break;
        default:
            end_ = End::Discarded;
            break;
        }
    }
    // What was not accepted is deleted with its temporary file.
    file_.reset();
    if (receiving_) {
        receiving_ = false;
        emit receivingChanged(false);
    }
    // Comes last, with the end fixed and the file closed, so a listener can read the result and
    // use the installer at once.
    emit ended();
}

void frmDownloadStatusModel::accept()
{
    const QString folder = GetTempFolder();
    const QString target = folder + UpdateFileNameOf(url_);
    // Buffered bytes may fail to reach the disk only now, so this is checked before the file takes
    // its final name.
    if (!file_->flush()) {
        failWith(err::DiskFull, file_->errorString());
        end_ = End::Fault;
        return;
    }
    // Any file of that name is replaced; the name itself never leaves the temporary folder.
    QFile::remove(target);
    // The result of the removal needs no check: QFile's rename does not overwrite, so a file still
    // in the way makes it fail here.
    if (folder.isEmpty() || !file_->rename(target)) {
        failWith(err::PathFileAccess, target);
        end_ = End::Fault;
        return;
    }
    // Only after the rename, so that on each failure above the temporary file still deletes
    // itself; left on, it would delete the accepted installer.
    file_->setAutoRemove(false);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    downloadFile_ = target;
    end_ = End::Accepted;
}

} // namespace dt
