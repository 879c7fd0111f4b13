// A document checker with one of its files taken away once the document is read, as when the
// medium goes while the check runs: the file pass meets a file the record pass found.
#pragma once

#include "platform/xml/XmlDom.h"

#include <QFile>
#include <QString>

namespace dt::test {

template <class Checker>
class FileGoneDuringTheCheck : public Checker
{
public:
    QString gone;

protected:
    void CheckDocumentBody(const xml::Node *root) override
    {
        Checker::CheckDocumentBody(root);
        QFile::remove(gone);
    }
};

} // namespace dt::test
