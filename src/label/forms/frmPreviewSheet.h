// The print preview: the current sheet page by page as it will come out of the printer, on a page
// the size of the printer's paper, with zoom steps, page moves, panning with the mouse, printing,
// the page set-up, and the choice and fine adjustment of the sheet's print position. The designer
// window opens it modeless and stays hidden while it is up.
#pragma once

#include "label/print/PreviewPager.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QPoint>
#include <QSizeF>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace dt::label {

class frmDesign;
class PreviewPage;

class frmPreviewSheet : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmPreviewSheet(frmDesign &designer);
    ~frmPreviewSheet() override;

    const PreviewPager &pager() const { return pager_; }
    QAction *button(const QString &key) const { return buttons_.value(key); }
    QComboBox *cboPrtposi() const { return cboPrtposi_; }
    QLineEdit *txtMargin(int index) const { return margins_[size_t(index)]; }
    QPushButton *cmdSetPosi() const { return cmdSetPosi_; }
    QLabel *statusPanel(int panel) const { return panel == 1 ? panel1_ : panel2_; }
    QWidget *picPrev() const;
    QScrollArea *vpPrev() const { return vpPrev_; }

    // The page sized from the printer's paper, zoom 100.
    void SetPic();
    // A toolbar button's command ("close", "print", "pageset", "page0" ... "page3", "zoom0", "zoom1").
    void tlb_ButtonClick(const QString &key);
    // The margin box's number limited to -300 ... 300 and applied to the sheet, as leaving it does.
    void ApplyMarginBox(int index);
    // Stores the boxes' offsets into the chosen print position after the user confirms.
    void cmdSetPosi_Click();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildPreviewToolbar();
    void FillPositionCombo();
    void positionChosen(int index);
    void applyBoxesToSheet();
    void RefreshPreviewPage();
    void ShowPageSetupFromPreview();
    void updateButtons();
    void updateStatus();
    void resizePage();

    frmDesign &designer_;
    PreviewPager pager_;
    QSizeF pageTwips_;
    QHash<QString, QAction *> buttons_;
    QComboBox *cboPrtposi_ = nullptr;
    std::array<QLineEdit *, 2> margins_{};
    QPushButton *cmdSetPosi_ = nullptr;
    QScrollArea *vpPrev_ = nullptr;
    PreviewPage *page_ = nullptr;
    QLabel *panel1_ = nullptr, *panel2_ = nullptr;
    bool filling_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
    // The designer's tool windows hidden while the preview is up.
    QPointer<QWidget> hiddenProperty_, hiddenMoveBar_;
};

} // namespace dt::label
