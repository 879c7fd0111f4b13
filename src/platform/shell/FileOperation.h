// Copying and deleting files and folders the way the desktop's file operation does: targets
// replaced only with the user's consent (unless told not to ask), deletions into the trash when
// undo is allowed, and a result code that is 0 only when everything asked was done. The questions
// go to the feedback the caller gives, or through the message seam over the owner window.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dt::ui {
class Feedback;
}

namespace dt::shell {

// Operation flags as the callers pass them.
namespace fof {
inline constexpr int MultiDestFiles = 0x1;   // one target per source
inline constexpr int Silent = 0x4;           // no progress window
inline constexpr int NoConfirmation = 0x10;  // replace and delete without asking
inline constexpr int AllowUndo = 0x40;       // deletions go to the trash
inline constexpr int NoConfirmMkdir = 0x200; // make missing target folders without asking
} // namespace fof

// Results other than 0.
namespace foresult {
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int DiskFull = 112;
inline constexpr int SameFile = 0x71;
inline constexpr int BadTargets = 0x7c;
inline constexpr int Cancelled = 1223;
} // namespace foresult

enum class FileFunction { Copy = 2, Delete = 3 };

struct FileOperation
{
    FileFunction function = FileFunction::Copy;
    QStringList from;          // native paths
    QStringList to;            // native paths: one folder or file, or one per source
    int flags = 0;
    QWidget *owner = nullptr;
    QString progressTitle;     // title of the questions asked on the way
    ui::Feedback *feedback = nullptr; // asked those questions; none: the message seam over owner
};

int RunFileOperation(const FileOperation &op);

} // namespace dt::shell
