// The texts of Qt's print dialogs that Qt's own Japanese translation leaves in English, in Japanese.
// A translator of the program's own, installed after Qt's so that it is asked first; it answers only
// for the texts it holds and leaves every other one to Qt's.
#pragma once

#include <QTranslator>

namespace dt::print {

class PrintDialogTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace dt::print
