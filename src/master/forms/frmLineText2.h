// The two-line input dialog of the master editor: a name with a second text (its note or reading),
// each box with its own label, input method, conversion and byte limit, which also limits the box.
#pragma once

#include "master/forms/LineTextDialog.h"

namespace dt::master {

class frmLineText2 : public LineTextDialog
{
    Q_OBJECT

public:
    explicit frmLineText2(QWidget *owner = nullptr);

    QString Kana() const { return kana_; }
    void setKana(const QString &kana);
    int KanaIMEMode() const { return ime_[1]; }
    void setKanaIMEMode(int mode);
    int StringTypeKana() const { return type_[1]; }
    void setStringTypeKana(int type) { type_[1] = type; }
    int StrLenKana() const { return bytes_[1]; }
    void setStrLenKana(int bytes);
    void setStrLenText(int bytes) override;
    // The box labels; reading one gives its caption up to "(&" ("名称(&N):" reads "名称").
    QString TextLabel() const;
    void setTextLabel(const QString &label);
    QString KanaLabel() const;
    void setKanaLabel(const QString &label);

    QLineEdit *txtKana() const { return boxes_.value(1); }
    QLabel *lblKana() const { return lblKana_; }

signals:
    // The confirmed texts; Cancel 0 accepts, 1 keeps the dialog open on the name, 2 on the second box.
    void Enter(QString &Text, QString &Kana, int &Cancel);

protected:
    int raiseEnter() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *lblKana_ = nullptr;
};

} // namespace dt::master
