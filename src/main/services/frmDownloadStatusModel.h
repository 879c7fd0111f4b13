// The rules of the download window: the request a link makes, the connection texts, the amount
// received, and whether the received installer is accepted and kept in the temporary folder under
// the link's file name. It runs without the window; the window shows what it says.
#pragma once

#include "common/RuntimeError.h"
#include "platform/net/HttpGet.h"

#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>
#include <optional>

namespace dt {

// The name an installer is saved under: the link's part after its last "/" (the whole link without
// one); empty when that part is no plain file name (a separator of either kind, "..", a control
// character), so that no link can place or replace a file outside the temporary folder.
QString UpdateFileNameOf(const QString &link);
// The request of a link: "HTTP" followed by the link from its fifth character on.
QUrl UpdateRequestUrl(const QString &link);
// The rule for a received installer: something arrived, and less than 10 bytes away from the
// announced size either way (an error page in its place is discarded).
bool IsAcceptedDownload(qint64 announced, qint64 received);
// Bytes as whole kilobytes, rounded and thousands separated ("1,235").
QString KilobyteText(qint64 bytes);
// The text of the transfer control's connection state; empty for a state that changes nothing.
QString DownloadStateText(int state);

class frmDownloadStatusModel : public QObject
{
    Q_OBJECT

public:
    enum class End {
        None,             // still running (or not started)
        Accepted,         // the installer is in the temporary folder (DownloadFile)
        Discarded,        // the data was not the announced installer: dropped without a word
        Cancelled,        // the user cancelled
        ConnectionFailed, // the server could not be reached or stopped answering
        Fault,            // a file could not be written or named (see fault)
    };

    explicit frmDownloadStatusModel(QObject *parent = nullptr);
    ~frmDownloadStatusModel() override;

    QString URL() const { return url_; }
    void setURL(const QString &url) { url_ = url; }
    int FileSize() const { return fileSize_; }
    void setFileSize(int size) { fileSize_ = size; }

    bool CancelFlag() const { return cancelFlag_; }
    // The full path of the accepted installer; empty when none.
    QString DownloadFile() const { return downloadFile_; }

    bool started() const { return started_; }
    bool receiving() const { return receiving_; }
    QString status1() const { return status1_; }
    QString status2() const { return status2_; }
    int progress() const { return progress_; }
    qint64 received() const { return received_; }
    End end() const { return end_; }
    const std::optional<RuntimeError> &fault() const { return fault_; }

    // Sends the request (once).
    void Start();
    // While held (the cancel question is open) the end of the transfer waits for release.
    void hold() { held_ = true; }
    void release();
    // The user's cancel: ends the transfer and drops what arrived.
    void Cancel();

signals:
    // A text, the amount or the progress changed.
    void changed();
    // Receiving began (true) or ended (false): the icon circles meanwhile.
    void receivingChanged(bool receiving);
    // The download is over (see end); emitted once.
    void ended();

private:
    void onState(int state);
    void beginReceiving();
    void onReadyRead();
    void onTransferEnded();
    void finish();
    void accept();
    void failWith(long number, const QString &description);
    void showAmount();

    net::HttpGet transfer_;
    std::unique_ptr<QTemporaryFile> file_;
    QString url_;
    int fileSize_ = 0;
    bool cancelFlag_ = false;
    QString downloadFile_;
    bool started_ = false;
    bool receiving_ = false;
    bool held_ = false;
    bool transferEnded_ = false;
    QString status1_;
    QString status2_;
    int progress_ = 0;
    qint64 received_ = 0;
    End end_ = End::None;
    std::optional<RuntimeError> fault_;
};

} // namespace dt
