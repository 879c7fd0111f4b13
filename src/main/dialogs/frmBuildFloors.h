// The floors and the work types of a building drawing, each edited as a list and handed back as one
// comma-separated text: frmBuildFloors with its item dialog frmBuildFloor, frmBuildKojiTypes with
// frmBuildKojiType. They store nothing themselves; the grid writes the text.
#pragma once

#include "dialogs/BuildListRules.h"
#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

class QComboBox;

namespace dt {

// The item dialog of both lists: one combo with the kind's candidates.
class frmBuildListItem : public frmFieldDialog
{
    Q_OBJECT

public:
    frmBuildListItem(BuildListKind kind, QWidget *parent = nullptr);

    QString Value() const;
    void setValue(const QString &value);
    QComboBox *cboValue() const { return cboValue_; }

protected:
    bool checkValues() override;
    bool okAllowed() const override;

private:
    BuildListKind kind_;
    QComboBox *cboValue_ = nullptr;
};

class frmBuildFloor : public frmBuildListItem
{
    Q_OBJECT

public:
    explicit frmBuildFloor(QWidget *parent = nullptr) : frmBuildListItem(BuildListKind::Floors, parent) {}
    QString Floor() const { return Value(); }
    void setFloor(const QString &floor) { setValue(floor); }
};

class frmBuildKojiType : public frmBuildListItem
{
    Q_OBJECT

public:
    explicit frmBuildKojiType(QWidget *parent = nullptr) : frmBuildListItem(BuildListKind::KojiTypes, parent) {}
    QString KojiType() const { return Value(); }
    void setKojiType(const QString &type) { setValue(type); }
};

// The list of both kinds.
class frmBuildList : public frmSubList
{
    Q_OBJECT

public:
    frmBuildList(BuildListKind kind, QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;

private:
    BuildListKind kind_;
};

class frmBuildFloors : public frmBuildList
{
    Q_OBJECT

public:
    explicit frmBuildFloors(QWidget *parent = nullptr) : frmBuildList(BuildListKind::Floors, parent) {}
    QString FloorArray() const { return Text(); }
    void setFloorArray(const QString &text) { setText(text); }
};

class frmBuildKojiTypes : public frmBuildList
{
    Q_OBJECT

public:
    explicit frmBuildKojiTypes(QWidget *parent = nullptr) : frmBuildList(BuildListKind::KojiTypes, parent) {}
    QString KojiTypeArray() const { return Text(); }
    void setKojiTypeArray(const QString &text) { setText(text); }
};

} // namespace dt
