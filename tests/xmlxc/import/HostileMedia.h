// The hostile media every import is run against: management files that must never be taken in (a
// huge file, bytes that are no Shift_JIS, an entity expansion bomb, an external entity), a file on
// the medium that is a symbolic link to a file off it, and a listing of a folder's files to prove
// that nothing outside the new project was written; names that lead out of their folder or hide
// what they are, and the check that a log shows such a name plainly.
#pragma once

#include "common/HiddenControls.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace dt::test {

enum class HostileFile { Huge, BrokenShiftJis, EntityBomb, ExternalEntity };

// A management file with the root element given that the import must refuse.
inline QByteArray HostileManagementFile(HostileFile kind, const QByteArray &root)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n";
    switch (kind) {
    case HostileFile::Huge:
        return QByteArray(50 * 1024 * 1024, 'x');
    case HostileFile::BrokenShiftJis:
        return head + "<" + root + " DTD_version=\"03\">\x82</" + root + ">\r\n";
    case HostileFile::EntityBomb:
        return head + "<!DOCTYPE " + root + " [\r\n<!ENTITY a \"aaaaaaaaaa\">\r\n"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\r\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\r\n"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\r\n]>\r\n<" + root + " DTD_version=\"03\"><a>&d;</a></" + root + ">\r\n";
    case HostileFile::ExternalEntity:
        return head + "<!DOCTYPE " + root + " [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\r\n<" + root +
               " DTD_version=\"03\"><a>&x;</a></" + root + ">\r\n";
    }
    return {};
}

// A file of the medium that is a link to the target off the medium.
inline bool LinkOffMedium(const QString &target, const QString &link)
{
    QFile::remove(link);
    return QFile::link(target, link);
}

// Every file below the folder with its size, those below leaveOut left out.
inline QStringList Listing(const QString &folder, const QString &leaveOut)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(leaveOut))
            out << path + u' ' + QString::number(QFileInfo(path).size());
    }
    out.sort();
    return out;
}

// Names a delivery may give a file, as the text of an XML element: leading out of the folder, or
// with a tab, a line break, a C1 control, a line or paragraph separator, a right-to-left override or
// an isolate in them.
inline QStringList HostileNameTexts()
{
    return {QStringLiteral("..\\..\\evil.pdf"), QStringLiteral("evil&#x9;.pdf"),    QStringLiteral("evil&#xA;ok.pdf"),
            QStringLiteral("evil&#xD;ok.pdf"),    QStringLiteral("evil&#x85;.pdf"),   QStringLiteral("evil&#x2028;ok.pdf"),
            QStringLiteral("evil&#x2029;ok.pdf"), QStringLiteral("A&#x202E;FDP.EXE"), QStringLiteral("A&#x2067;FDP.EXE")};
}

// Every line shows its names in the system's own path form, with no character that hides or breaks
// the line: no backslash where the system writes slashes, no control or formatting character, and no
// line or paragraph separator. Told by the characters' Unicode categories, not by the rule it checks.
inline ::testing::AssertionResult ShowsNamesPlainly(const QStringList &lines)
{
    const auto breaksOrHides = [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    };
    for (const QString &line : lines)
        for (const QChar c : line)
            if ((c == u'\\' && QDir::separator() != c) || breaksOrHides(c))
                return ::testing::AssertionFailure() << "U+" << QString::number(c.unicode(), 16).toStdString() << " in: "
                                                     << line.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace dt::test
