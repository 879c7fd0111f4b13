// What a PDF file a test printed holds, as the poppler tools read it: its page count and its text.
#pragma once

#include <QString>

namespace dt::test {

// The pages pdfinfo counts; -1 when the file cannot be read.
int PdfPageCount(const QString &path);
// The text pdftotext finds; empty when the file cannot be read.
QString PdfText(const QString &path);

} // namespace dt::test
