// The two layer lists of a building-works delivery (of the drawing files and of their original
// files), kept as PDF files under fixed names in the project's B_DRAWF\LAYERL: each slot registers a
// chosen file (a copy under the slot's name), opens it or sends it to the trash; a button opens the
// spreadsheet template a layer list is made from.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace dt {

// The slot's registered file, and whether it is there.
struct LayerListSlot
{
    bool registered = false;
    QString text; // the file's name, or "(未登録)"
};
LayerListSlot ReadLayerListSlot(int slot);
// Copies the chosen file onto the slot's file (the folder made first); false when it failed.
bool RegisterLayerListFile(int slot, const QString &source);
// The template in the install folder's Doc folder: "LyrLstBF.xlt" under photo standard 8, else
// "LyrLstB.xlt".
QString LayerListTemplateName(int photoRule);

class frmBuildLayerList : public QDialog
{
    Q_OBJECT

public:
    explicit frmBuildLayerList(QWidget *parent = nullptr);

    QLineEdit *txtLayerList(int slot) const { return txt_[std::size_t(slot)]; }
    QPushButton *cmdSelect(int slot) const { return select_[std::size_t(slot)]; }
    QPushButton *cmdDelete(int slot) const { return delete_[std::size_t(slot)]; }
    QPushButton *cmdOpen(int slot) const { return open_[std::size_t(slot)]; }

    void cmdSelect_Click(int slot);
    void cmdDelete_Click(int slot);
    void cmdOpen_Click(int slot);
    void cmdTemplate_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void refresh(int slot);
    void notFound(const QString &text);

    std::array<QLineEdit *, 2> txt_{};
    std::array<QPushButton *, 2> select_{}, delete_{}, open_{};
};

} // namespace dt
