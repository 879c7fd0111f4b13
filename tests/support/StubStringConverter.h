// The text converter a test hands the conversion client in place of DTSTRLIB3: everything but the
// conversion itself is answered here, so each test says only how its stand-in converts.
#pragma once

#include "strlib/api/StringCtrl.h"

#include <QObject>
#include <QString>

namespace dt::test {

class StubStringConverter : public QObject, public StringCtrl
{
    Q_OBJECT
    Q_INTERFACES(dt::StringCtrl)
public:
    // A change is reported exactly when the latest conversion left a note.
    int LastResult() const override { return note_.isEmpty() ? 0 : -1; }
    QString LastDescription() const override { return note_; }
    QString ReplaceCR() const override { return {}; }
    void setReplaceCR(const QString &) override {}
    QString ReplaceLF() const override { return {}; }
    void setReplaceLF(const QString &) override {}
    QString ReplaceCRLF() const override { return {}; }

protected:
    // The note of the latest conversion; empty when it changed nothing.
    QString note_;
};

} // namespace dt::test
