// Shell operations over the desktop seam and the file operation of the platform layer. Paths
// arrive in stored form and become native here; the desktop never sees a command string.
#include "common/basShell.h"

#include "common/basFileIO.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/FileOperation.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace dt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSystemTitle = QStringLiteral("システム");

struct ShellErrorText
{
    int code;
    const char16_t *text;
};

// Keyed by the codes that the desktop's open call returns and searched by ShowShellError. Success
// is above 32, so no entry may use a higher code, or a successful open would show an error box.
constexpr ShellErrorText kShellErrors[] = {
    {2, u"指定されたファイルが見つかりませんでした。"},
    {3, u"指定されたパスが見つかりませんでした。"},
    {5, u"オペレーティングシステムによりアクセスが拒否されました。"},
    {8, u"操作を行うためのメモリまたはリソースが不足しています。"},
    {11, u"EXE ファイルが無効です。Win32 の EXE ではないか、EXE イメージ内にエラーがあります。"},
    {26, u"共有違反が発生しました。"},
    {27, u"ファイル名の関連付けが不完全または無効です。"},
    {28, u"要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。"},
    {29, u"DDE トランザクションが失敗しました。"},
    {30, u"ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。"},
    {31, u"指定されたファイル拡張子に関連付けられたアプリケーションがありません。"},
    {32, u"指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。"},
};

// The paths of a NUL-ended name list, native, without the empty entries of its ends.
QStringList splitNameList(const QString &list)
{
    // Skipping empty parts makes the closing NUL harmless, whether single, doubled or absent: "a",
    // NUL, "b", NUL, NUL gives two paths.
    QStringList paths;
    for (const QString &p : list.split(QChar(0), Qt::SkipEmptyParts))
        paths.append(NativePath(p));
    return paths;
}

// Shared by ShellOpenFile and OpenMadeFile. A missing path returns 0 before the desktop is asked,
// and without a message even when showError is set, so the caller has to act on the 0.
int openExisting(const QString &path, bool showError)
{
    if (!PathExists(path))
        return 0;
    // The desktop gets a URL, which has no current folder to resolve against, so a relative path
    // is made absolute first.
    const QString native = QFileInfo(NativePath(path)).absoluteFilePath();
    const int result = shell::desktop().open(QUrl::fromLocalFile(native));
    // Success needs no test here: ShowShellError stays silent for codes that are not in its table.
    if (showError)
        ShowShellError(result);
    return result;
}

// A "mailto:" link: no program for it means no mail program, which the user is told in the mail
// commands' own words.
int openMailLink(const QString &link, QWidget *owner, bool showError)
{
    // Tolerant parsing matters for OpenMailTo, which passes its address without encoding it; Qt
    // then corrects common slips such as a raw blank.
    const int result = shell::desktop().open(QUrl(link, QUrl::TolerantMode));
    if (!showError)
        return result;
    if (result == shell::code::NoAssociation)
        ShowMailProgramMissing(kSystemTitle, owner);
    else
        ShowShellError(result);
    return result;
}

// Replaces every occurrence, again and again, until the pattern is gone.
void replaceAll(QString &text, const QString &from, const QString &to)
{
    // The loop ends only if the replacement does not contain the pattern, which holds for each
    // pair EncodeMailText passes. Keep to that when adding one, or the loop never finishes.
    while (text.contains(from))
        text.replace(from, to);
}

} // namespace

QWidget *GetValidOwnerWindow(QWidget *owner) { return owner; }

QWidget *OwnerWindowOf(QObject *owner)
{
    auto *widget = qobject_cast<QWidget *>(owner);
    // A widget embedded in another window is turned down as well; its enclosing window is not
    // looked up.
    return widget && widget->isWindow() ? widget : nullptr;
}

void RefreshOwnerWindow(QWidget *owner)
{
    if (!owner)
        return;
    // The meta-object lists only signals, slots and invokable methods, so a Refresh declared as a
    // plain C++ method is not found and the window is repainted instead. The direct connection
    // runs Refresh before this function returns.
    if (owner->metaObject()->indexOfMethod("Refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "Refresh", Qt::DirectConnection);
    else
        owner->repaint();
}

int ShellOpenFile(const QString &path, QWidget *owner, const QString &parameters, const QString &workingFolder,
                  bool showError)
{
    Q_UNUSED(owner);
    Q_UNUSED(parameters);
    Q_UNUSED(workingFolder);
    return openExisting(path, showError);
}

int OpenMadeFile(const QString &path, const QString &what, const QString &title, QWidget *owner)
{
    // Errors are kept quiet here because the missing-program case gets its own text below; passing
    // true would show two boxes for one failure.
    const int result = openExisting(path, false);
    if (result == shell::code::NoAssociation) {
        // A folder fails for want of a file manager and a file for want of an associated program,
        // so the advice differs.
        const bool folder = IsExistingFolder(path);
        const QString where = DisplayPath(path);
        const QString text =
            folder ? what + QStringLiteral("は次のフォルダに作成されています。") + kCrLf + where + kCrLf + kCrLf +
                         QStringLiteral("フォルダを表示するプログラム (ファイル マネージャ) が見つからないため、フォルダを開くことができませんでした。")
                   : what + QStringLiteral("は次の場所に作成されています。") + kCrLf + where + kCrLf + kCrLf +
                         QStringLiteral("このファイルを開くプログラムが見つからないため、ファイルを開くことができませんでした。") + kCrLf +
                         QStringLiteral("ファイルを開くプログラムをインストールするか、このファイルの種類に開くプログラムを設定して下さい。");
        ui::MsgBox(text, title, ui::Icon::Information, ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
    } else if (result > 0) {
        // A result of 0, the path that does not exist, stays silent, and so do success codes,
        // which ShowShellError does not know.
        ShowShellError(result);
    }
    return result;
}

int ShellExecuteDefault(const QString &path, QWidget *owner, const QString &parameters,
                        const QString &workingFolder, bool showError)
{
    return ShellOpenFile(path, owner, parameters, workingFolder, showError);
}

int ShowFileProperties(const QString &path, QWidget *owner)
{
    // Returns 0 without showing a box, so the caller must tell the user if that matters.
    if (!FileExists(path))
        return 0;
    const QFileInfo fi(NativePath(path));
    // A fixed locale keeps the digit grouping the same on every system: 1234567 is shown as
    // 1,234,567.
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QString exact = ja.toString(fi.size()) + QStringLiteral(" バイト");
    // Compared with the exact text further down, so a size whose readable form is the same text is
    // shown once and not repeated in brackets.
    const QString readable = FormatByteSize(QVariant::fromValue(fi.size()));
    QStringList attributes;
    if (IsReadOnlyFile(path))
        attributes << QStringLiteral("読み取り専用");
    if (IsHiddenFile(path))
        attributes << QStringLiteral("隠しファイル");

    QStringList lines;
    lines << QStringLiteral("名前: ") + fi.fileName()
          << QStringLiteral("種類: ") + GetFileTypeName(path)
          << QStringLiteral("場所: ") + QDir::toNativeSeparators(fi.absolutePath())
          << QStringLiteral("サイズ: ") + (readable == exact ? exact : readable + QStringLiteral(" (") + exact + u')')
          << QStringLiteral("更新日時: ") + fi.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // A file that is neither read-only nor hidden gets no attribute line at all, rather than an
    // empty one.
    if (!attributes.isEmpty())
        lines << QStringLiteral("属性: ") + attributes.join(u'、');
    ui::MsgBox(lines.join(kCrLf), fi.fileName() + QStringLiteral(" のプロパティ"), ui::Icon::Information,
               ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
    return 1;
}

void OpenExplorer(QWidget *owner, bool showError)
{
    const int result = shell::desktop().open(QUrl::fromLocalFile(QDir::homePath()));
    // The function returns nothing, so without showError a failure leaves no trace. Success is any
    // code above 32.
    if (!showError || result > 32)
        return;
    // A folder that exists is refused only when no program shows folders.
    if (result == shell::code::NoAssociation)
        ui::MsgBox(QStringLiteral("フォルダを表示するプログラム (ファイル マネージャ) が見つからないため、エクスプローラを開けませんでした。") + kCrLf +
                       QStringLiteral("ファイル マネージャをインストールするか、フォルダを開くプログラムを設定して下さい。"),
                   kSystemTitle, ui::Icon::Warning, ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
    else
        ShowShellError(result);
}

int OpenMailTo(const QString &address, QWidget *owner, bool showError)
{
    // Unlike SendMailTo, this joins the address as it stands, so "?" and "&" in it keep their
    // meaning as field separators. Text that must not add fields belongs in ComposeMailLink.
    return openMailLink(QStringLiteral("mailto:") + address, owner, showError);
}

QString MailProgramMissingMessage()
{
    return QStringLiteral("メールソフトを起動できませんでした。\nメールソフトが既定のアプリケーションとして設定されているか確認してください。");
}

void ShowMailProgramMissing(const QString &title, QWidget *owner)
{
    ui::MsgBox(MailProgramMissingMessage(), title, ui::Icon::Warning, ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
}

QString EncodeMailText(const QString &text)
{
    QString s = text;
    // "%" first, so that the escapes written below are not escaped again.
    s.replace(u'%', QStringLiteral("%25"));
    s.replace(u'&', QStringLiteral("%26"));
    s.replace(u'?', QStringLiteral("%3f"));
    s.replace(u'#', QStringLiteral("%23"));
    // The pair must go before the single characters: "a", CR, LF, "b" becomes a%0d%0ab here,
    // whereas replacing CR first would leave no pair to find.
    replaceAll(s, QStringLiteral("\r\n"), QStringLiteral("%0d%0a"));
    replaceAll(s, QStringLiteral("\r"), QStringLiteral("%0d "));
    replaceAll(s, QStringLiteral("\n"), QStringLiteral("%0a"));
    replaceAll(s, QStringLiteral(" "), QStringLiteral("%20"));
    return s;
}

QString ComposeMailLink(const QString &address, const QString &subject, const QString &body)
{
    QString link = QStringLiteral("mailto:") + (address.isEmpty() ? address : EncodeMailText(address));
    if (!subject.isEmpty())
        link += QStringLiteral("?subject=") + EncodeMailText(subject);
    // The first field opens with "?" and the next with "&", so a body without a subject takes the
    // "?". Subject "A b" with body "x&y" gives ?subject=A%20b&body=x%26y; the "&" of the body is
    // escaped and cannot be taken for a separator.
    if (!body.isEmpty())
        link += (subject.isEmpty() ? QStringLiteral("?body=") : QStringLiteral("&body=")) + EncodeMailText(body);
    return link;
}

int SendMailTo(const QString &address, const QString &subject, const QString &body, QWidget *owner, bool showError)
{
    return openMailLink(ComposeMailLink(address, subject, body), owner, showError);
}

int OpenUrl(const QString &address, QWidget *owner, bool showError)
{
    const int result = shell::desktop().open(QUrl::fromUserInput(address));
    if (result == shell::code::NoAssociation) {
        // No program takes web addresses: the user is told to open the page by hand.
        if (showError)
            ui::MsgBox(QStringLiteral("Web ブラウザが見つからないため、ページを表示できませんでした。") + kCrLf +
                           QStringLiteral("Web ブラウザを起動し、アドレスに ") + address + QStringLiteral(" を指定して下さい。"),
                       kSystemTitle, ui::Icon::Warning, ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
        return result;
    }
    // Only a refusal goes on to the fallback below; success and the remaining errors end here with
    // the desktop's own code.
    if (result != shell::code::AccessDenied) {
        if (showError)
            ShowShellError(result);
        return result;
    }
    // Refused: try the browser that every Windows installation carried.
    qint64 pid = 0;
    // The fallback needs both the program folder and the browser file; if either is missing, pid
    // stays 0 and the message below is shown.
    QString programFiles = GetSpecialFolderPath(csidl::ProgramFiles);
    if (!programFiles.isEmpty()) {
        // One trailing separator is removed because the appended part starts with its own.
        if (programFiles.endsWith(u'\\') || programFiles.endsWith(u'/'))
            programFiles.chop(1);
        const QString browser = programFiles + QStringLiteral("\\Internet Explorer\\IEXPLORE.EXE");
        if (FileExists(browser))
            pid = shell::desktop().startDetached(NativePath(browser), {address}, QString());
    }
    if (pid == 0 && showError)
        ui::MsgBox(QStringLiteral("オペレーティングシステムによりアクセスが拒否されたため表示できませんでした。") + kCrLf
                       + QStringLiteral("Web ブラウザを起動し、アドレスに ") + address + QStringLiteral(" を指定して下さい。"),
                   kSystemTitle, ui::Icon::Warning, ui::Buttons::Ok, 0, GetValidOwnerWindow(owner));
    // On this path the result is a process id, or 0 when nothing was started, and not a shell
    // code. The desktop's refusal code is not passed on.
    return int(pid);
}

void ShowShellError(int resultCode)
{
    // At most one box appears, and it has no owner window, because no owner reaches this function.
    for (const ShellErrorText &e : kShellErrors)
        if (e.code == resultCode) {
            ui::MsgBox(QString::fromUtf16(e.text), kSystemTitle, ui::Icon::Warning);
            return;
        }
}

int ShellCopyFiles(const QString &sourceList, const QString &targetList, int flags, QWidget *owner,
                   const QString &progressTitle)
{
    shell::FileOperation op;
    op.function = shell::FileFunction::Copy;
    // An empty source list is not caught here, unlike in deleteFiles; it goes to RunFileOperation
    // as an empty list.
    op.from = splitNameList(sourceList);
    op.to = splitNameList(targetList);
    op.flags = flags;
    op.owner = GetValidOwnerWindow(owner);
    op.progressTitle = progressTitle;
    return shell::RunFileOperation(op);
}

namespace {

// Common body of both ShellDeleteFiles overloads: one passes an owner and no feedback, the other a
// feedback and no owner, so an operation never carries both.
int deleteFiles(const QString &nameList, int flags, QWidget *owner, ui::Feedback *feedback, const QString &progressTitle)
{
    // Tested after splitting, so a list of nothing but NULs also counts as empty and returns 1
    // before an operation is set up.
    const QStringList names = splitNameList(nameList);
    if (names.isEmpty())
        return 1;
    shell::FileOperation op;
    op.function = shell::FileFunction::Delete;
    op.from = names;
    op.flags = flags;
    op.owner = GetValidOwnerWindow(owner);
    op.progressTitle = progressTitle;
    op.feedback = feedback;
    return shell::RunFileOperation(op);
}

} // namespace

int ShellDeleteFiles(const QString &nameList, int flags, QWidget *owner, const QString &progressTitle)
{
    return deleteFiles(nameList, flags, owner, nullptr, progressTitle);
}

int ShellDeleteFiles(ui::Feedback &feedback, const QString &nameList, int flags, const QString &progressTitle)
{
    return deleteFiles(nameList, flags, nullptr, &feedback, progressTitle);
}

// The caller owns the component, and each call makes a separate one, so no settings are shared
// between callers.
std::unique_ptr<shell::CSHBF> CreateFolderBrowser() { return std::make_unique<shell::CSHBF>(); }

} // namespace dt
