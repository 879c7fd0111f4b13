// The folder-selection component over the message seam's folder request.
#include "platform/shell/FolderBrowser.h"

#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFileInfo>

namespace dt::shell {

// Turns the stored title, caption and start path into a folder request, puts it to the answerer
// and keeps the first path of the reply.
QString CSHBF::Show(QWidget *owner)
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Folder;
    request.title = caption_.isEmpty() ? title_ : caption_;
    request.prompt = caption_.isEmpty() ? QString() : title_;
    const QString start = QDir::fromNativeSeparators(path_);
    // An empty or vanished start path falls back to the home folder, even with root -1.
    request.folder = rootId_ == -1 && QFileInfo(start).isDir() ? start : QDir::homePath();
    const ui::FileAnswer answer = ui::answerer().file(owner, request);
    path_ = answer.isEmpty() ? QString() : answer.front();
    return path_;
}

} // namespace dt::shell
