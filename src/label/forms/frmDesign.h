// The label designer's main window: the frame in which one sheet of the open layout is shown on a
// canvas, with its saved placement, title and page status, its menus and toolbars built from the
// command table, and the window-level commands that open, save and close layouts and sheets, print
// them, preview them and set the print positions. Editing on the canvas is the canvas controller's;
// this window feeds it and shows what it asks for. One designer window per process; its close ends
// the designer.
#pragma once

#include "label/forms/PrintDlg.h"
#include "label/model/CanvasController.h"
#include "label/model/DesignCommands.h"
#include "label/model/PrintPositions.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace dt::label {

struct DesignerState;
class DesignCanvas;
class DesignRuler;
class frmPreviewSheet;

class frmDesign : public QMainWindow, private CanvasHost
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
    DesignRuler *picTop2() const { return picTop2_; }
    DesignRuler *picLeft() const { return picLeft_; }
    QLabel *statusPanel(int panel) const { return panel == 1 ? panel1_ : panel2_; }
    frmPreviewSheet *preview() const;
    bool SheetShown() const { return sheetShown_; }
    CommandState commandState() const { return commandState_; }
    double ZoomFactor() const { return zoomFactor_; }
    CanvasController &canvas() { return *canvas_; }
    QMenu *menu(const QString &key) const { return menus_.value(key); }
    QToolBar *toolbar(const QString &toggleKey) const { return toolbars_.value(toggleKey); }
    // The toolbar's boxes: font name, font size, zoom, and the four position fields with captions.
    QComboBox *fontBox() const { return fontBox_; }
    QComboBox *fontSizeBox() const { return fontSizeBox_; }
    QComboBox *zoomBox() const { return zoomBox_; }
    QLineEdit *positionField(int i) const { return posEdits_.at(std::size_t(i)); }
    QLabel *positionCaption(int i) const { return posCaptions_.at(std::size_t(i)); }
    QPlainTextEdit *txtLabelEdit() const { return txtLabelEdit_; }
    // The move bar while it is open.
    QWidget *moveBar() const { return moveBar_.data(); }

    // Runs the command of a key as its menu entry or tool does; false for a key without a command.
    bool runCommand(const QString &key);

    // Opens the project's layout file (without a project: the one the user chooses), copying the
    // default layout into the project's style folder when it has none; with selectAfter a sheet of
    // it is then shown.
    void mnuStyleOpen_Click(bool selectAfter);
    // The layout selection: edit, new, preview or cancel.
    void mnuSelectLayout_Click();
    // Shows CurrentSheetName on the canvas.
    void OpenSheetInDesigner();
    // The window toolbar's close: asks to save a changed layout, leaves the canvas empty and shows
    // the layout selection again; a cancelled save question keeps the sheet shown.
    void CloseShownSheet();
    void mnuStyleOverWrite_Click();
    void mnuFilePrint_Click();
    // The print command, wherever it is started (the toolbar, the menu, the preview): the notice when
    // no printer is installed, the sheet's paper set on the printer when `sheetPaper` (the preview
    // keeps the paper its page set-up chose), the printer dialog over `owner` and the job; an open
    // preview takes the printer's paper afterwards. The dialog's result (0 cancelled).
    int PrintSheet(QWidget *owner, bool sheetPaper);
    void mnuFilePreview_Click();
    void mnuFilePrtPos_Click();
    void mnuToolOption_Click();

    // The save question before a changed layout is closed, and the closing of the designer's other
    // windows. The layout's LayoutChanged still set afterwards means: stop (cancelled or not saved).
    void ConfirmCloseLayout(bool closeOthers, int flags);
    void SetDsgnFormName();
    void SetSize();
    // The grabs and the selection's frame placed again after the property window moved or sized
    // the selected elements.
    void SetGrabPos();
    // The font tools show the current label's or data box's font; the position fields show the
    // current element's place and size.
    void SetTlbFont();
    void SetTlbXYWidthHeight();
    // Told after every rebuild of the property window; no command depends on it.
    void SheetMnuSts() {}
    void ApplyCommandState(CommandState state);
    // Repaints the canvas.
    void Form_Paint();
    // Zoom in percent: the canvas and the grabs follow.
    void ViewZoom(int percent);

    // The editing commands.
    void fncCut();
    void fncCopy();
    void fncPaste();
    void fncUndo();
    void mnuEditDelete_Click();
    void SelectAll();
    void mnuAlignLeft_Click();
    void mnuAlignRight_Click();
    void mnuAlignTop_Click();
    void mnuAlignBottom_Click();
    void mnuOrderBringToFront_Click();
    void mnuOrderSendToBack_Click();
    void mnuFormatLockControl_Click();
    void mnuFormatLabelEdit_Click();
    void mnuFormatViewPicture_Click();
    void mnuViewToolbarCaptions_Click();
    void mnuFontZoom(int step);
    // The font boxes and buttons applied to the selected labels and data boxes.
    void ApplyFontName(const QString &name);
    void ApplyFontSize(const QString &text);
    void ToggleFontBold();
    void ToggleFontItalic();
    void ToggleFontUnderline();
    void mnuHelpTopic_Click();
    void mnuFileExit_Click();

    // The 複写 and ズーム dialogs and the move bar.
    void mnuEditFukusha_Click();
    void mnuViewZoom_Click();
    void mnuViewMoveTool_Click();

    // The commands that open the property window, the background picture, the label project
    // information and the layout management dialogs.
    void mnuFileNew_Click();
    void mnuFileRefer_Click();
    void mnuEditSheet_Click();
    void ShowPropertyWindow();
    // 背景図: the picture file the user chooses becomes the current page's background.
    void InsertBackgroundPicture();
    // The current page's background from a file the user chose (copied into the layout's folder
    // when it lies where the designer reads no pictures); a file that is no picture is refused
    // with a message and changes nothing. False when refused.
    bool setBackPicture(const QString &chosen);
    // The last background picture path accepted.
    const QString &BackPicture() const { return backPicture_; }
    void mnuFormatPicture_Click();
    void mnuToolKoji_Click();

    // The in-place text box over the current label; its Enter or the focus leaving it ends it.
    void BeginLabelEdit(CLabelPrintStyle &label) override;
    void EndLabelEdit();

signals:
    // The window has unloaded: the designer ends.
    void Unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildCommands();
    QAction *makeCommand(const DesignCommand &c);
    void fillMenu(QMenu *menu, std::span<const CommandEntry> entries);
    void buildToolbars();
    void BuildWindowToolbar();
    void applyPositionField(int field);
    void applyZoomText();
    void applyFontSizeText();
    // After a font command: repaint and the property window's font rows; the layout counts as changed
    // when the command changed a font of it.
    void fontChanged(bool layoutChanged);

    // CanvasHost
    void Repaint() override;
    void SwitchCommands(const std::vector<CommandEnabling> &states) override;
    void CurrentElementChanged() override;
    void InsertToolReset() override;
    void ShowPopup(float x, float y) override;
    void Warn(const QString &text) override;
    void restorePlacement();
    void savePlacement();
    void paintPage(QImage &image);
    // Where the designer reads background pictures: the install folder, the project's and the
    // open layout's folder.
    QStringList PictureFolders() const;
    bool warnWithoutPrinter(QWidget *owner);

    DesignerState &state_;
    PrintDlg pdlg_;
    CPrintPositions positions_;
    QHash<QString, QAction *> commands_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, QToolBar *> toolbars_;
    std::unique_ptr<CanvasController> canvas_;
    QComboBox *fontBox_ = nullptr, *fontSizeBox_ = nullptr, *zoomBox_ = nullptr;
    std::array<QLabel *, 4> posCaptions_{};
    std::array<QLineEdit *, 4> posEdits_{};
    QPlainTextEdit *txtLabelEdit_ = nullptr;
    bool fontToolsUpdating_ = false;
    QPointer<QWidget> moveBar_;
    QToolBar *tlb_ = nullptr;
    DesignRuler *picTop2_ = nullptr, *picLeft_ = nullptr;
    QPushButton *cmdCorner_ = nullptr;
    QScrollArea *vpBack_ = nullptr;
    DesignCanvas *picEdit_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
    QPointer<QWidget> preview_;
    QAction *labeledit_ = nullptr, *picview_ = nullptr;
    CommandState commandState_ = StateStartup;
    QString shownSheetName_;
    QString backPicture_;
    double zoomFactor_ = 1.0;
    bool sheetShown_ = false;
    bool firstActivation_ = true;
    bool closing_ = false;
};

} // namespace dt::label
