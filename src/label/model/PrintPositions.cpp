// The print-position list and its file. Fields are read as the older designer wrote them: quoted
// or bare, separated by commas, one record a line; a quote doubled inside a quoted field is one
// quote, so that a name holding quotes reads back as it was written.
#include "label/model/PrintPositions.h"

#include "common/basFileIO.h"
#include "common/mdlUserData.h"
#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace dt::label {

namespace {

// Stores the list of print positions as quoted, comma-separated text and reads it back.
// LoadPrintPositions settles the path and checks the size, then ParsePrintPositions takes the text
// line by line through SplitFields and WholeNumber; SavePrintPositions writes what
// PrintPositionsBytes builds with Quoted. Loading adds to the list it is given without clearing
// it, so a caller who wants just the file's entries passes an empty one.
const QString kBaseName = QStringLiteral("印刷位置");
const QString kSource = QStringLiteral("DTLABEL3");

QString Quoted(const QString &text)
{
    // The text is copied first because replace works in place. A name a"b is written as "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The fields of one line.
QStringList SplitFields(const QString &line)
{
    QStringList fields;
    int i = 0;
    const int n = int(line.size());
    // The body also runs at the end of the line, so a comma in last place yields one more empty
    // field. The line "a""b" x, 5 , gives three fields: a"b, then 5, then an empty one.
    while (true) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        QString field;
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Whatever stands between the closing quote and the next comma is dropped. Blanks
            // inside the quotes are kept, whereas a bare field is trimmed.
            while (i < n && line[i] != u',')
                ++i;
        } else {
            const int start = i;
            while (i < n && line[i] != u',')
                ++i;
            field = line.mid(start, i - start).trimmed();
        }
        fields << field;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

// Fractions and exponents are accepted, so "1e2" is 100. Empty text is no number, which is how a
// field absent from a line is noticed.
std::optional<std::int32_t> WholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const std::int32_t rounded = CLngRound(value, &ok);
    if (!ok)
        return std::nullopt;
    return rounded;
}

PrintPositionsResult Failure(long number, const QString &text)
{
    return {false, number, text};
}

} // namespace

std::shared_ptr<CPrintPosition> CPrintPositions::Add(std::shared_ptr<CPrintPosition> member, std::int32_t index,
                                                     const QString &key, const QString &name)
{
    if (!member) {
        member = std::make_shared<CPrintPosition>();
        // CreateName runs before the new member is placed, so the first position of an empty list
        // gets the name without a number.
        member->setName(name.isEmpty() ? CreateName() : name);
    } else if (!name.isEmpty()) {
        member->setName(name);
    }
    return Place(member, index, key);
}

QString CPrintPositions::CreateName() const
{
    if (Count() == 0)
        return kBaseName;
    // With "標準印刷位置" and "印刷位置1" in the list the result is "印刷位置2". The plain name is not tried
    // once the list has a member.
    for (int n = 1;; ++n) {
        const QString candidate = kBaseName + QString::number(n);
        bool taken = false;
        for (const auto &p : *this)
            taken = taken || p->Name().compare(candidate, Qt::CaseInsensitive) == 0;
        if (!taken)
            return candidate;
    }
}

QString PrintPositionsPath()
{
    return GetUserDataFile(QStringLiteral("Data\\PrtPos.dat"));
}

QByteArray PrintPositionsBytes(const CPrintPositions &positions)
{
    // The reader skips this line, so its titles have no effect on loading; the order X, then y is
    // what ParsePrintPositions relies on.
    QString text = Quoted(QStringLiteral("登録名")) + u',' + Quoted(QStringLiteral("上位置")) + u',' +
                   Quoted(QStringLiteral("下位置")) + QStringLiteral("\r\n");
    for (const auto &p : positions)
        text += Quoted(p->Name()) + u',' + Quoted(QString::number(p->Margin().X)) + u',' +
                Quoted(QString::number(p->Margin().y)) + QStringLiteral("\r\n");
    return codepage::ToCP932(text);
}

PrintPositionsResult ParsePrintPositions(const QByteArray &bytes, CPrintPositions &positions)
{
    // The bytes are decoded before splitting, so quotes and commas are matched as characters.
    // Splitting at LF and then dropping a CR lets lines with either ending be read.
    QStringList lines = codepage::FromCP932(bytes).split(QStringLiteral("\n"));
    bool header = true;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // The first line that is not blank counts as the header whatever it contains, so a file
        // without one would lose its first position.
        if (header) {
            header = false;
            continue;
        }
        QStringList fields = SplitFields(line);
        // Padding keeps the indexes below valid; a missing number then fails as empty text. Fields
        // after the third are ignored.
        while (fields.size() < 3)
            fields << QString();
        // The position joins the list before its numbers are checked, so a bad number leaves it
        // there with its name, and with its X if only y was bad.
        auto position = positions.Place(std::make_shared<CPrintPosition>());
        position->setName(fields[0]);
        for (int i = 1; i <= 2; ++i) {
            const auto value = WholeNumber(fields[i]);
            if (!value)
                return Failure(13, QStringLiteral("型が一致しません。"));
            (i == 1 ? position->Margin().X : position->Margin().y) = *value;
        }
    }
    return {};
}

PrintPositionsResult LoadPrintPositions(CPrintPositions &positions, const QString &path)
{
    const QString file = NativePath(path.isEmpty() ? PrintPositionsPath() : path);
    CreateFolderPath(GetParentPath(file));
    fs::RemoveAbandonedSaves(QFileInfo(file).absolutePath());
    const QFileInfo info(file);
    // isFile is false for a missing path and for a folder, and both count as having no file. The
    // size test comes before opening, so an oversized file is never read into memory.
    if (!info.isFile() || info.size() > kMaxPrintPositionsFileBytes) {
        // The standard position is added before the outcome is decided, so the list has an entry
        // even when the failure for an oversized file is returned.
        auto standard = positions.Add(nullptr, 0, QString(), kStandardPositionName);
        standard->Margin() = CPoint{};
        if (info.isFile())
            return Failure(75, QStringLiteral("%1 は印刷位置のファイルとしては大きすぎるため、読み込みません。").arg(DisplayPath(file)));
        return {};
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Failure(75, QStringLiteral("%1 を開けません。\r\n%2").arg(DisplayPath(file), in.errorString()));
    return ParsePrintPositions(in.readAll(), positions);
}

PrintPositionsResult SavePrintPositions(const CPrintPositions &positions, const QString &path)
{
    const QString file = NativePath(path.isEmpty() ? PrintPositionsPath() : path);
    CreateFolderPath(GetParentPath(file));
    const QByteArray bytes = PrintPositionsBytes(positions);
    fs::SaveFile out(file);
    // The order of the tests matters: nothing is written unless the file opened, and commit is
    // reached only after the full number of bytes was accepted, so a short write is not committed.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Failure(out.error() == QFileDevice::ResourceError ? 57 : 75,
                       QStringLiteral("%1 に保存できませんでした。\r\n%2").arg(DisplayPath(file), out.errorString()));
    return {};
}

} // namespace dt::label
