// The designer's floating property window (プロパティ): a grid of the current sheet's or current
// element's properties whose value cells the user edits; an edit goes to every selected element of
// the current page that has the property. The rules are frmPropertyModel's; the window lays the
// rows out, opens one editor at a time and tells the designer what changed through its host.
#pragma once

#include "label/model/frmPropertyModel.h"
#include "common/basMoveForm.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace dt::label {

// What the property window asks of the designer it serves.
class PropertyHost
{
public:
    virtual ~PropertyHost() = default;
    // The current sheet, page and element.
    virtual PropertyTarget CurrentTarget() = 0;
    // Repaints the sheet.
    virtual void Refresh() = 0;
    // After a sheet's rename, size change and an arc's radius; after an edit of a label or data box
    // (the font tools follow); after every rebuild (the sheet's commands).
    virtual void SetDsgnFormName() = 0;
    virtual void SetSize() = 0;
    virtual void SetGrabPos() = 0;
    virtual void SetTlbFont() = 0;
    virtual void SheetMnuSts() = 0;
    // The picture file for the picture row; empty when the user cancelled.
    virtual QString OpenPictureFile() = 0;
    // The window has closed.
    virtual void PropertyWindowClosed() = 0;
};

class frmProperty : public QWidget
{
    Q_OBJECT

public:
    frmProperty(PropertyHost &host, QWidget *owner);
    ~frmProperty() override;

    // Rebuilds the grid for what the designer has current.
    void ShowProperty();
    // Makes the first row current and, on the sheet's name row, opens its editor.
    void EditGrid_LayoutName();
    // The row's value shown again as the model has it (a row changed from outside the window).
    void ChangePropertyDt(const QString &code);

    QTableWidget *faProperty() const { return grid_; }
    QToolButton *cmdPicture() const { return cmdPicture_; }
    // The row of a property code, -1 when it is not shown.
    int RowOf(const QString &code) const;
    // A click on a value cell: the second click on the same cell starts its edit.
    void ClickValue(int row);
    // Starts editing the row's value (a read-only row says so instead).
    void BeginEdit(int row);
    // The open editor (a line edit, or a combo box whose line edit is its editor); none when closed.
    QWidget *Editor() const { return editor_; }
    // Sets the open editor's text as the user would type it.
    void TypeIntoEditor(const QString &text);
    // Validates the open editor: applies the value, or keeps the editor open when it is refused.
    // True when the editor closed.
    bool CommitEdit();
    void CancelEdit();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restorePlacement();
    void savePlacement();
    void fitOuterSize();
    void placePictureButton();
    void choosePicture();
    QString editorText() const;
    // Whether the keyboard is still with the open editor (or the list it has opened).
    bool editorHasFocus() const;
    // After a message box: this window active again with the keys on its editor (or its grid).
    void takeKeysBack();
    void closeEditor();

    PropertyHost &host_;
    PropertyTarget target_;
    QTableWidget *grid_ = nullptr;
    QToolButton *cmdPicture_ = nullptr;
    QWidget *editor_ = nullptr;
    int editRow_ = -1;
    QString editCode_, before_;
    bool typed_ = false;
    bool committing_ = false;
    int lastClickRow_ = -1;
    QStringList fontNames_;
    // The stored outer size waits for the frame the window manager gives the shown window.
    TwipsRect outerSize_;
    bool outerSizePending_ = false;
};

} // namespace dt::label
