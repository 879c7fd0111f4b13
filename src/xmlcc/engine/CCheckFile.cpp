// The file content check. Text files are scanned as code page 932 bytes, so that each character is
// judged by the code Windows gives it (the vendor rows included). The converter runs with an
// argument list, on a private copy in a folder of its own, and within a time limit; the copy and
// its text go with that folder.
#include "xmlcc/engine/CCheckFile.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/RunFolder.h"
#include "platform/shell/Process.h"

#include <QFile>
#include <QMetaObject>
#include <QVariant>

namespace dt::xmlcc {

namespace {

const QString kConvertedDocuments = QStringLiteral(".doc/.xls/.htm/.html/.pdf/");
const QString kPictures = QStringLiteral(".jpg/.jpeg/.bmp/.tif/.tiff/.png/.gif/.emf/.wmf/");
const QString kNotExamined = QStringLiteral("のファイル内容のチェックは行いませんでした。");
const QString kProgramNotStarted = QStringLiteral("一部のプログラムが起動しなかったため");

// The full-width forms of ASCII symbols that the guideline wants written half-width.
constexpr int kWideSymbols[] = {0x8143, 0x8144, 0x8146, 0x8147, 0x8148, 0x8149, 0x814D, 0x814F, 0x8150, 0x8151, 0x815E,
                                0x8162, 0x8167, 0x8168, 0x8169, 0x816A, 0x816D, 0x816E, 0x816F, 0x8170, 0x817B, 0x8181,
                                0x8183, 0x8184, 0x818F, 0x8190, 0x8193, 0x8194, 0x8195, 0x8196, 0x8197};

struct CodeRange
{
    int first, last;
};
constexpr CodeRange kFlaggedRanges[] = {
    {0xA1, 0xDF},     {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A},
    {0x8540, 0x889E}, {0xED40, 0xEEFC}, {0xFA40, 0xFC4B}, {0xF040, 0xF9FC},
};

// A regular file we may open: devices, pipes and sockets are never read.
bool IsReadableFile(const QString &path)
{
    return FileExists(path) && !IsSystemFile(path);
}

// "." + the lower-case text after the last dot (the whole path when there is none).
QString ExtensionOf(const QString &path)
{
    QString ext = GetExtensionPart(path).toLower();
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    return ext;
}

bool ListHolds(const QString &list, const QString &extension)
{
    return list.contains(extension + QLatin1Char('/'));
}

} // namespace

QString DocumentConverterName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("xdoc2txt.exe");
#else
    return QStringLiteral("xdoc2txt");
#endif
}

bool IsFlaggedCharacterCode(int code)
{
    for (const CodeRange &r : kFlaggedRanges)
        if (code >= r.first && code <= r.last)
            return true;
    for (int symbol : kWideSymbols)
        if (code == symbol)
            return true;
    return false;
}

QString CCheckFile::noteFlagged(int code, const QString &character)
{
    if (!IsFlaggedCharacterCode(code) || found_.contains(character))
        return QString();
    found_.insert(character);
    return QStringLiteral("「") + character + QStringLiteral("」");
}

QString CCheckFile::CheckCharacter(const QString &text)
{
    QString result;
    for (QChar ch : text) {
        const int code = codepage::CodeOf(ch.unicode());
        if (code >= 0)
            result += noteFlagged(code, QString(ch));
    }
    return result;
}

int CCheckFile::CheckFile()
{
    if (filePath_.isEmpty() || !FileExists(filePath_))
        return check_file::NotChecked;
    const QString extension = ExtensionOf(filePath_);
    if (ListHolds(kConvertedDocuments, extension)) {
        const int result = ExtractTextWithConverter(filePath_);
        typeMsg_ = kProgramNotStarted;
        return result;
    }
    if (extension == QLatin1String(".txt") || extension == QLatin1String(".xml"))
        return CheckTextFileCharacters(filePath_);
    if (extension == QLatin1String(".p21") || extension == QLatin1String(".sfc"))
        return CheckSxfFile();
    if (ListHolds(kPictures, extension))
        return check_file::Checked;
    typeMsg_ = kNotExamined;
    return check_file::NotChecked;
}

int CCheckFile::CheckTextFileCharacters(const QString &path)
{
    if (!IsReadableFile(path))
        return check_file::Failed;
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return check_file::Failed;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return check_file::Failed;
        // Each character by the code the code page gives it; a lead byte without its trail byte
        // stands alone, as the system reads it.
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n;) {
            const auto b = static_cast<unsigned char>(line[i]);
            const bool pair = codepage::IsLeadByte(b) && i + 1 < n
                              && codepage::IsTrailByte(static_cast<unsigned char>(line[i + 1]));
            const int length = pair ? 2 : 1;
            const int code = pair ? (b << 8) | static_cast<unsigned char>(line[i + 1]) : b;
            if (IsFlaggedCharacterCode(code))
                returnMsg_ += noteFlagged(code, codepage::FromCP932(line.mid(i, length)));
            i += length;
        }
    }
    return check_file::Checked;
}

int CCheckFile::ExtractTextWithConverter(const QString &path)
{
    const QString converter = NativePath(GetAppPath() + QLatin1Char('\\') + DocumentConverterName());
    if (!IsReadableFile(converter))
        return check_file::ProgramMissing;
    if (!IsReadableFile(path))
        return check_file::Failed;
    // A folder of our own for the copy and its text: nobody else can hold or foresee the names, and
    // a check that is killed while the converter runs leaves it to the next start to remove.
    const std::unique_ptr<fs::RunFolder> work = fs::RunFolder::Make(QStringLiteral("check"));
    if (!work)
        return check_file::Failed;
    const QString name = GetFileNamePart(path);
    const QString copy = work->Path() + u'/' + name;
    if (!QFile::copy(NativePath(path), copy))
        return check_file::Failed;
    const shell::ProgramRun run = shell::RunProgram(converter, {QStringLiteral("-f"), copy},
                                                    NativePath(GetAppPath()), kConverterTimeLimitMs);
    if (!run.started)
        return check_file::ProgramMissing;
    if (run.timedOut || run.crashed)
        return check_file::Failed;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString text = work->Path() + u'/' + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".txt");
    if (!QFile::exists(text))
        return check_file::Failed;
    return CheckTextFileCharacters(text);
}

int CCheckFile::CheckSxfFile()
{
    // The layer checker is bound late, by its class name and members, as a component library.
    const std::unique_ptr<QObject> checker =
        CreateComponent(QStringLiteral("DTSXF3.CheckMain"), ComponentLibraryPath(QStringLiteral("DTSXF3")));
    if (!checker)
        return check_file::Failed;
    checker->setProperty("StandardType", drawingStandard_);
    QMetaObject::invokeMethod(checker.get(), "ClearLayer");
    int read = 0;
    if (!QMetaObject::invokeMethod(checker.get(), "CheckFile", Q_RETURN_ARG(int, read), Q_ARG(QString, filePath_))
        || read == 0)
        return check_file::Failed;
    errLayer_ = checker->property("ErrLayer").toString();
    discussLayer_ = checker->property("DisscussLayer").toString();
    returnMsg_ = checker->property("ErrString").toString();
    return check_file::Checked;
}

} // namespace dt::xmlcc
