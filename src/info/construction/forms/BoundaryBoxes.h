// The boundary-coordinate boxes of an information form's place page: four rows of degree, minute and
// second boxes that move on by themselves and step back on Backspace, the service and paste buttons,
// the no-region button where the form has one, and the caution line. What differs between forms (row
// order, field numbers, keys, the no-region button) comes from the form's BoundaryBoxLayout; the
// controls before and after the boxes in the focus chain are the form's.
#pragma once

#include "info/construction/kojiform/BoundaryBoxRules.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dt {

class BoundaryBoxes : public QWidget
{
    Q_OBJECT

public:
    BoundaryBoxes(const BoundaryBoxLayout &layout, QWidget *parent);

    const BoundaryBoxRules &rules() const { return rules_; }
    // How a box's text is converted when it is left, by its item (none: left as padded).
    void setConverter(std::function<QString(const QString &, int)> convert) { convert_ = std::move(convert); }
    // The controls Backspace in the first box goes back to and the last completed box moves on to.
    void setNeighbours(QWidget *before, QWidget *after);

    // Boxes by index (west, east, north, south; degrees, minutes, seconds), named txtPlaceDWDo ...
    const std::array<QLineEdit *, kBoundaryBoxes> &Boxes() const { return boxes_; }
    int BoxIndex(const QObject *box) const;
    BoundaryTexts Texts() const;
    // A side as stored ("1394536", "-0051020", "99999999", empty) and back; nothing for a side whose
    // degrees have more than three digits.
    std::optional<QString> StoredText(BoundaryBoxSide side) const;
    void setStoredText(BoundaryBoxSide side, const QString &stored);
    // The warning for the first side that cannot be stored as it stands; empty when every side can.
    QString SaveRefusal() const;

    // Refreshes the caution line from the boxes.
    void ShowCaution();
    // The question before a save, empty when every box is in range.
    QString RangeQuestion() const;
    // Fills every box with its no-region value.
    void ResetNoRegion();
    // When `widget` is one of the boxes, leaves it as moving the focus away does; false otherwise.
    bool LeaveBox(QWidget *widget);

    QPushButton *cmdRectService = nullptr, *cmdRectPaste = nullptr, *cmdResetKyokai = nullptr;
    QLabel *lblCaution = nullptr;

signals:
    // A box got the focus: the form shows the description.
    void BoxEntered(int description);
    // A box was left: the form empties the description.
    void BoxLeft();
    // A box's text was converted when left: the form starts its notice when the converter left notes.
    void Converted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CoordinateParts parts(BoundaryBoxSide side) const;
    void leave(int box);
    void textEdited(int box);
    bool backspaceToPrevious(int box);

    BoundaryBoxRules rules_;
    std::array<QLineEdit *, kBoundaryBoxes> boxes_{};
    std::function<QString(const QString &, int)> convert_;
    QWidget *before_ = nullptr;
    QWidget *after_ = nullptr;
};

} // namespace dt
