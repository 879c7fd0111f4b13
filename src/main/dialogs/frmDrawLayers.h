// The new layers of one drawing (layers its drawing standard does not define): the list
// frmDrawLayers and the item dialog frmDrawLayer, which builds the name from life cycle, object and
// constituent and takes the note from the layer-note candidates.
#pragma once

#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <cstdint>

class QComboBox;

namespace dt {

class frmDrawLayer : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmDrawLayer(QWidget *parent = nullptr);

    QString LayerName() const;
    void setLayerName(const QString &name);
    QString LayerNote() const;
    void setLayerNote(const QString &note);
    std::int32_t FolderType() const { return folderType_; }
    // Every setting refills the combos, also with the value it had.
    void setFolderType(std::int32_t folderType);

    QComboBox *cboLifeCycle() const { return cboLifeCycle_; }
    QComboBox *cboObject() const { return cboObject_; }
    QComboBox *cboConstituent() const { return cboConstituent_; }
    QComboBox *cboNote() const { return cboNote_; }

protected:
    bool checkValues() override;
    void accepted() override;
    QWidget *refusedFocus() const override;
    bool okAllowed() const override;

private:
    std::int32_t folderType_ = 0;
    QComboBox *cboLifeCycle_ = nullptr;
    QComboBox *cboObject_ = nullptr;
    QComboBox *cboConstituent_ = nullptr;
    QComboBox *cboNote_ = nullptr;
};

class frmDrawLayers : public frmDrawingSubList
{
    Q_OBJECT

public:
    explicit frmDrawLayers(QWidget *parent = nullptr);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;
};

} // namespace dt
