// The common error box: the table of Japanese texts for the frequent run-time error numbers and the
// prompt built from it, told through the feedback given or the message seam.
#include "common/basErrTrap.h"

#include "common/PointerGuard.h"
#include "common/mdlAppCommon.h"
#include "platform/ui/MessageSeam.h"

namespace dt {

namespace {
struct ErrorText
{
    long number;
    const char *text;
};

// Number 57 is a device I/O error, but on the users' machines it almost always means a full disk.
constexpr ErrorText kErrorTexts[] = {
    {err::OutOfMemory, "メモリが不足しています。\r\n他のウインドウを閉じてもう一度実行してください。"},
    {err::BadFileName, "ファイル名が正しくありません。"},
    {err::FileNotFound, "ファイルが見つかりません。"},
    {err::BadFileMode, "このアクセスモードではファイルを開けません。"},
    {err::FileAlreadyOpen, "ファイルは既に開いています。"},
    {err::DiskFull, "ディスクがいっぱいです。ディスクの空き容量を確認して下さい。"},
    {err::BadFileNameOrNumber, "ファイル名が正しくありません。"},
    {err::DeviceUnavailable, "デバイスが準備されていません。"},
    {err::DiskNotReady, "ディスクが準備されていません。"},
    {err::PathFileAccess, "指定されたファイルを上書きできません。\r\n他のアプリケーションで使われているか、読み取り専用です。"},
    {err::PathNotFound, "指定されたパスが存在しません。"},
    {err::CannotCreateObject, "アプリケーションが破損しているか、インストールが正しくおこなわれていません。\r\n"
                              "アプリケーションの再インストールをおこなって下さい。"},
};

QString textFor(long number, const QString &description)
{
    if (number == err::FileNameDetail)
        return description + QStringLiteral("\r\nファイル名、ディレクトリが正しいか確認して下さい。");
    for (const ErrorText &e : kErrorTexts)
        if (e.number == number)
            return QString::fromUtf8(e.text);
    return description;
}
} // namespace

QString RuntimeErrorPrompt(const RuntimeError &error)
{
    return textFor(error.Number, error.Description) + QStringLiteral(" (#") + QString::number(error.Number) + QLatin1Char(')');
}

void ReportRuntimeError(ui::Feedback &feedback, long number, const QString &source, const QString &description)
{
    if (number == 0 || number == err::DialogCancelled)
        return;
    const QString prompt = RuntimeErrorPrompt(RuntimeError(number, source, description));
    // The source names the part of the program that raised the fault ("DAO.Database"); the user
    // reads the box as a word from the program, so it carries the program's title.
    Q_UNUSED(source);
    feedback.message(prompt, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok);
    SetScreenMousePointer(MousePointer::Default);
}

void ReportRuntimeError(ui::Feedback &feedback, const RuntimeError &error)
{
    ReportRuntimeError(feedback, error.Number, error.Source, error.Description);
}

void ReportRuntimeError(long number, const QString &source, const QString &description)
{
    ReportRuntimeError(ui::Seam(), number, source, description);
}

void ReportRuntimeError(const RuntimeError &error)
{
    ReportRuntimeError(ui::Seam(), error);
}

} // namespace dt
