// The StringCtrl class that DTSTRLIB3 creates: chooses the converter by conversion type, then checks
// a date's form and cuts to the byte limit. It keeps the notes of the last call and the CR and LF
// replacer texts; it has no windows and reads no files or settings.
#pragma once

#include "strlib/api/StringCtrl.h"

#include <QObject>

namespace dt::strlib {

class StringCtrlComponent : public QObject, public dt::StringCtrl
{
    Q_OBJECT
    Q_INTERFACES(dt::StringCtrl)

public:
    explicit StringCtrlComponent(QObject *parent = nullptr);

    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType,
                      int MaxLength = 0, ConvertStringFlags Flags = ConvertStringFlags::rsNormal) override;

    int LastResult() const override { return lastResult_; }
    QString LastDescription() const override { return lastDescription_; }

    QString ReplaceCR() const override { return replaceCR_; }
    void setReplaceCR(const QString &text) override { replaceCR_ = text; }
    QString ReplaceLF() const override { return replaceLF_; }
    void setReplaceLF(const QString &text) override { replaceLF_ = text; }
    QString ReplaceCRLF() const override { return replaceCR_ + replaceLF_; }

private:
    void setLastResult(int value) { lastResult_ = value; }
    void setLastDescription(const QString &text) { lastDescription_ = text; }
    void addNote(const QString &note);

    int lastResult_ = 0;
    QString lastDescription_;
    QString replaceCR_ = QStringLiteral("&#xD;");
    QString replaceLF_ = QStringLiteral("&#xA;");
};

// True when the text has the form CCYY-MM-DD that a delivery date needs (the form only: "2006-02-30"
// passes).
bool IsDateForm(QStringView text);

} // namespace dt::strlib
