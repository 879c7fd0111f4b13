// Validating a delivery file against the DTDs the install folder ships: the copies of a DTD in
// every folder of define, the document type line's DTD name, and libxml2's validator with its
// messages collected.
#pragma once

#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlShiftJis.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstdarg>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

namespace dt::test {

inline const QString kDefine = QStringLiteral(DT_APP_DIR "/define");

inline QStringList ShippedFiles(const QString &suffix)
{
    QStringList files;
    QDirIterator it(kDefine, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            files << path;
    }
    files.sort();
    return files;
}

inline void CollectMessage(void *ctx, const char *format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<QString *>(ctx)->append(QString::fromUtf8(buffer));
}

// Empty when the document validates against the DTD file; the validator's messages otherwise.
inline QString Validate(const QByteArray &xml, const QString &dtdPath)
{
    dt::xml::RegisterShiftJisEncoding();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well formed");
    xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar *>(QFile::encodeName(dtdPath).constData()));
    QString messages;
    if (!dtd) {
        messages = QStringLiteral("the DTD does not parse");
    } else {
        xmlValidCtxtPtr ctxt = xmlNewValidCtxt();
        ctxt->userData = &messages;
        ctxt->error = &CollectMessage;
        ctxt->warning = &CollectMessage;
        if (xmlValidateDtd(ctxt, doc, dtd) != 1 && messages.isEmpty())
            messages = QStringLiteral("invalid");
        xmlFreeValidCtxt(ctxt);
        xmlFreeDtd(dtd);
    }
    xmlFreeDoc(doc);
    return messages;
}

// The system identifier of the document type line.
inline QString DtdNameOf(const QByteArray &xml)
{
    dt::xml::Document doc;
    if (!doc.loadBytes(xml) || !doc.doctype())
        return QString();
    return doc.doctype()->getAttribute(QStringLiteral("SYSTEM"));
}

} // namespace dt::test
