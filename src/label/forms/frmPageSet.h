// The page set-up of the print preview: the printer's paper size, paper source and orientation
// (tab "ページ") and four margins that are checked but not used (tab "余白", with a page picture
// that marks in red the margin being entered). OK sets the printer;
// Edit() tells the preview whether it did.
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dt::label {

class MarginPicture;
class PrintDlg;

class frmPageSet : public QDialog
{
    Q_OBJECT

public:
    frmPageSet(PrintDlg &printer, QWidget *owner);

    bool Edit() const { return edit_; }
    QComboBox *cboPapar() const { return cboPapar_; }
    QComboBox *cboBin() const { return cboBin_; }
    QRadioButton *optOrientation(int index) const { return orientation_[size_t(index)]; }
    // The margin boxes: top, bottom, left, right.
    QLineEdit *txtMargin(int index) const { return margins_[size_t(index)]; }
    // The page picture of the margin page, and the margin (0 top ... 3 right) whose red guide line it
    // shows while the user is in that margin's box; -1 for none.
    QWidget *picMargin() const;
    int MarginGuide() const;

    void cmdOK_Click();
    // A margin box left: false (the focus stays) when its number lies outside 0 ... 100.
    bool CheckMargin(int index);
    void cmdReset_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PrintDlg &printer_;
    QComboBox *cboPapar_ = nullptr, *cboBin_ = nullptr;
    std::array<QRadioButton *, 2> orientation_{};
    std::array<QLineEdit *, 4> margins_{};
    MarginPicture *picture_ = nullptr;
    bool edit_ = false;
    bool checking_ = false;
};

} // namespace dt::label
