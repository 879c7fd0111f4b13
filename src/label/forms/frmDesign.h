// The label designer's main window: the frame in which one sheet of the open layout is shown on a
// canvas, with its saved placement, title and page status, and the window-level commands that open,
// save and close layouts and sheets, print them, preview them and set the print positions. One
// designer window per process; its close ends the designer.
#pragma once

#include "label/forms/PrintDlg.h"
#include "label/model/DesignCommands.h"
#include "label/model/PrintPositions.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace dt::label {

struct DesignerState;
class DesignCanvas;
class frmPreviewSheet;

class frmDesign : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmDesign(DesignerState &state, QWidget *parent = nullptr);
    ~frmDesign() override;

    DesignerState &state() { return state_; }
    PrintDlg &pdlg() { return pdlg_; }
    CPrintPositions &PrintPositions() { return positions_; }
    void setPrintPositions(CPrintPositions positions) { positions_ = std::move(positions); }

    // The command of a key ("IDM_MNUFILEPRINT"), its action standing in the menus.
    QAction *command(const QString &key) const { return commands_.value(key); }
    QToolBar *tlb() const { return tlb_; }
    DesignCanvas *picEdit() const { return picEdit_; }
    QScrollArea *vpBack() const { return vpBack_; }
    QLabel *statusPanel(int panel) const { return panel == 1 ? panel1_ : panel2_; }
    frmPreviewSheet *preview() const;
    bool SheetShown() const { return sheetShown_; }
    CommandState commandState() const { return commandState_; }
    double ZoomFactor() const { return zoomFactor_; }

    // Opens the project's layout file (without a project: the one the user chooses), copying the
    // default layout into the project's style folder when it has none; with selectAfter a sheet of
    // it is then shown.
    void mnuStyleOpen_Click(bool selectAfter);
    // The layout selection: edit, new, preview or cancel.
    void mnuSelectLayout_Click();
    // Shows CurrentSheetName on the canvas.
    void OpenSheetInDesigner();
    // The window toolbar's close: asks to save a changed layout, then leaves the canvas empty.
    void CloseShownSheet();
    void mnuStyleOverWrite_Click();
    void mnuFilePrint_Click();
    void mnuFilePreview_Click();
    void mnuFilePrtPos_Click();
    void mnuToolOption_Click();

    // The save question before a changed layout is closed, and the closing of the designer's other
    // windows. The layout's LayoutChanged still set afterwards means: stop (cancelled or not saved).
    void ConfirmCloseLayout(bool closeOthers, int flags);
    void SetDsgnFormName();
    void SetSize();
    void ApplyCommandState(CommandState state);
    // Repaints the canvas.
    void Form_Paint();

signals:
    // The window has unloaded: the designer ends.
    void Unloaded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildCommands();
    void BuildWindowToolbar();
    void restorePlacement();
    void savePlacement();
    void paintPage(QImage &image);
    bool warnWithoutPrinter();
    void runCommand(const QString &key);

    DesignerState &state_;
    PrintDlg pdlg_;
    CPrintPositions positions_;
    QHash<QString, QAction *> commands_;
    QToolBar *tlb_ = nullptr;
    QWidget *picTop2_ = nullptr, *picLeft_ = nullptr;
    QPushButton *cmdCorner_ = nullptr;
    QScrollArea *vpBack_ = nullptr;
    DesignCanvas *picEdit_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
    QPointer<QWidget> preview_;
    QAction *labeledit_ = nullptr, *picview_ = nullptr;
    CommandState commandState_ = StateStartup;
    QString shownSheetName_;
    double zoomFactor_ = 1.0;
    bool sheetShown_ = false;
    bool firstActivation_ = true;
    bool closing_ = false;
    bool DirectLabelEdit_ = false;
};

} // namespace dt::label
