// The check list of the construction information forms (twenty items), for CORINS and TECRIS files
// alike: above the items the registry system's name and version, whose captions the CORINS read-in
// sets and the TECRIS read-in leaves empty.
#pragma once

#include "info/construction/readin/ReadCheckDialog.h"

namespace dt {

class frmCorinsC : public ReadCheckDialog
{
    Q_OBJECT

public:
    explicit frmCorinsC(QWidget *owner = nullptr);

    QString SystemName() const { return list_.SystemName(); }
    void setSystemName(const QString &text);
    QString SystemVersion() const { return list_.SystemVersion(); }
    void setSystemVersion(const QString &text);
    // The captions in front of the two values ("システム名 :", "バージョン :").
    void setSystemNameLabel(const QString &caption);
    void setSystemVersionLabel(const QString &caption);
    QString SystemNameLabel() const;
    QString SystemVersionLabel() const;

    void setList(const ReadCheckList &list) override;
};

} // namespace dt
