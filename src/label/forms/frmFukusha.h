// The 複写 dialog: copies of the designer's selection laid out at an offset typed in millimetres,
// once per 実行 press, with a small picture of the sheet showing where the copy lands.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace dt::label {

class frmDesign;

class frmFukusha : public QDialog
{
    Q_OBJECT

public:
    explicit frmFukusha(frmDesign &designer);

    bool pbCancel() const { return cancelled_; }
    // The offsets in twips.
    double psngFukushaX() const { return offset_[0]; }
    double psngFukushaY() const { return offset_[1]; }
    QLineEdit *txt(int i) const { return txt_.at(std::size_t(i)); }

    // Applies a box: its text as millimetres, kept within 90 either way, shown as "0.00".
    void ApplyBox(int i);
    // 実行: copies the selection and duplicates it by the offsets.
    void cmdAction_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmDesign &designer_;
    std::array<QLineEdit *, 2> txt_{};
    std::array<double, 2> offset_{};
    QWidget *picBack_ = nullptr;
    bool cancelled_ = false;
};

} // namespace dt::label
