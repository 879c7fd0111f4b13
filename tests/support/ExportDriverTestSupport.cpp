// The golden trees live in tests/xmlxc/export/golden/trees/<name>: LISTING.txt and a copy of each
// XML and log file of the tree, scratch paths made stable.
#include "support/ExportDriverTestSupport.h"

#include "platform/codepage/CodePage932.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlShiftJis.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>

namespace dt::test {

namespace {

// Sorted because QDirIterator promises no order, and relative so that trees in different places
// give the same list. Hidden files are included.
QStringList relativeFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Picks the files whose contents are compared. The others are held only to their name and size,
// through the listing.
bool comparedByBytes(const QString &name)
{
    return name.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive) || name.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive);
}

// The printf-style callback that ValidateTree hands to libxml2. ctx is the validation context's
// userData, there the QString of one file's messages, and each call appends to it. vsnprintf cuts
// a single message at 511 bytes.
void collect(void *ctx, const char *format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<QString *>(ctx)->append(QString::fromUtf8(buffer));
}

} // namespace

QStringList TreeListing(const QString &folder)
{
    QStringList lines;
    const QStringList files = relativeFiles(folder);
    // A log holds paths of the machine it was written on: its size is not compared, its bytes are.
    for (const QString &file : files) {
        const bool log = file.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive);
        lines << file + u' ' + (log ? QStringLiteral("(bytes compared)") : QString::number(QFileInfo(folder + u'/' + file).size()));
    }
    // Empty folders count as well: the earlier family's folders are made empty.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // A folder that holds just an empty folder is not empty itself, so only the innermost one gets
    // a line.
    while (it.hasNext()) {
        const QString dir = it.next();
        if (QDir(dir).isEmpty())
            lines << QDir(folder).relativeFilePath(dir) + QStringLiteral("/ (empty)");
    }
    // Sorted again, so that the lines of empty folders fall in among those of the files.
    lines.sort();
    return lines;
}

// Gives paths that begin with `folder` as it was passed, in the iterator's order, unlike the
// relative and sorted lines of TreeListing.
QStringList TemporaryLeftovers(const QString &folder)
{
    QStringList left;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().startsWith(QStringLiteral("~tm")))
            left << path;
    }
    return left;
}

void ExpectGoldenTree(const QString &folder, const QString &goldenName, const QList<std::pair<QString, QString>> &replacements)
{
    const QString golden = QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/trees/") + goldenName;
    // Applied only to the written side when comparing, since the golden copies were stored already
    // stable. The text is decoded first so that the replacements match whole characters, then
    // encoded back. The temporary path is replaced from the last comma before it:
    // "a,/x/~tm1F.tmp,b" becomes "a,<TEMP>,b".
    auto stable = [&](const QByteArray &bytes) {
        QString text = codepage::FromCP932(bytes);
        // Made in the order given, each on the result of the one before, so a path that contains
        // another must come first in the list.
        for (const auto &[from, to] : replacements)
            text.replace(from, to);
        // The temporary files a run writes its XML into.
        text.replace(QRegularExpression(QStringLiteral("[^,]*~tm[0-9A-Fa-f]+\\.tmp")), QStringLiteral("<TEMP>"));
        return codepage::ToCP932(text);
    };
    const QStringList listing = TreeListing(folder);
    if (qEnvironmentVariableIsSet("DT_UPDATE_GOLDEN")) {
        // Removed first, so that files the run no longer writes do not stay in the golden tree.
        QDir(golden).removeRecursively();
        WriteFile(golden + QStringLiteral("/LISTING.txt"), listing.join(u'\n').toUtf8() + '\n');
        for (const QString &file : relativeFiles(folder))
            if (comparedByBytes(file))
                WriteFile(golden + u'/' + file, stable(ReadFile(folder + u'/' + file)));
        ADD_FAILURE() << "golden tree written: " << golden.toStdString();
        return;
    }
    const QString expected = QString::fromUtf8(ReadFile(golden + QStringLiteral("/LISTING.txt"))).trimmed();
    // Does not stop the test, so the contents are still compared after a listing that differs.
    // This is also where a golden file that the run did not write shows up, because the loop below
    // walks only the written files.
    EXPECT_EQ(listing.join(u'\n').toStdString(), expected.toStdString()) << goldenName.toStdString();
    for (const QString &file : relativeFiles(folder)) {
        if (!comparedByBytes(file))
            continue;
        const QByteArray written = stable(ReadFile(folder + u'/' + file));
        const QByteArray wanted = ReadFile(golden + u'/' + file);
        if (written == wanted)
            continue;
        const QList<QByteArray> a = written.split('\n'), b = wanted.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << goldenName.toStdString() << "/" << file.toStdString() << " differs at line " << i + 1
                              << ":\n  written: " << codepage::FromCP932(a.value(i)).toStdString()
                              << "\n  golden:  " << codepage::FromCP932(b.value(i)).toStdString();
                // Only the first differing line of each file is reported.
                break;
            }
        }
    }
}

QStringList ValidateTree(const QString &folder)
{
    // Must come before the parsing below, as libxml2 looks up a declared encoding among its
    // registered handlers.
    xml::RegisterShiftJisEncoding();
    QStringList failures;
    for (const QString &file : relativeFiles(folder)) {
        if (!file.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive))
            continue;
        const QString path = folder + u'/' + file;
        const QByteArray bytes = ReadFile(path);
        xml::Document dom;
        QString dtdName;
        // A file that does not load and one without a document type both leave dtdName empty, and
        // both are reported as having no document type.
        if (dom.loadBytes(bytes) && dom.doctype())
            dtdName = dom.doctype()->getAttribute(QStringLiteral("SYSTEM"));
        if (dtdName.isEmpty()) {
            failures << file + QStringLiteral(": no document type");
            continue;
        }
        const QString dtdPath = QFileInfo(path).absolutePath() + u'/' + dtdName;
        // Without a DTD-loading option this parse only builds the tree, and the DTD is applied
        // separately below. NONET keeps the parser off the network.
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        // The DTD is read from its bytes: its path, taken as an address, would end at a '#' or '%'
        // of a folder's name.
        const QByteArray dtdBytes = ReadFile(dtdPath);
        xmlParserInputBufferPtr dtdInput =
            dtdBytes.isEmpty() ? nullptr : xmlParserInputBufferCreateMem(dtdBytes.constData(), int(dtdBytes.size()), XML_CHAR_ENCODING_NONE);
        // xmlIOParseDTD frees the input buffer whether or not it succeeds, so dtdInput must not be
        // freed here.
        xmlDtdPtr dtd = dtdInput ? xmlIOParseDTD(nullptr, dtdInput, XML_CHAR_ENCODING_NONE) : nullptr;
        QString messages;
        if (!doc || !dtd) {
            messages = !doc ? QStringLiteral("not well formed") : QStringLiteral("no DTD beside it: ") + dtdName;
        } else {
            xmlValidCtxtPtr ctxt = xmlNewValidCtxt();
            ctxt->userData = &messages;
            ctxt->error = &collect;
            // Warnings go to the same text as errors, so a warning alone makes the file fail.
            ctxt->warning = &collect;
            // A result of 1 means valid. The plain word stands in when libxml2 refuses the
            // document without giving a message.
            if (xmlValidateDtd(ctxt, doc, dtd) != 1 && messages.isEmpty())
                messages = QStringLiteral("invalid");
            xmlFreeValidCtxt(ctxt);
        }
        // The DTD was parsed on its own and never attached to the document, so xmlFreeDoc would
        // not release it.
        if (dtd)
            xmlFreeDtd(dtd);
        if (doc)
            xmlFreeDoc(doc);
        if (!messages.isEmpty())
            failures << file + QStringLiteral(": ") + messages;
    }
    return failures;
}

} // namespace dt::test
