// The rules of the data check's document selection without its widgets: the boxes of the civil and
// of the building family with their stored switches, the "all" box that follows them, when OK may be
// pressed, and what is stored. The civil family offers the facility box only under the standards
// that have facility documents; the photo box is never offered.
#pragma once

#include <QList>
#include <QString>

namespace dt {

struct SelectCheckBox
{
    QString caption;
    QString value;   // the switch in section xmlchk; empty for the photo box
    bool enabled = true;
    bool checked = false;
};

class frmSelectCheckModel
{
public:
    enum class AllState { Unchecked, Partial, Checked };

    // The boxes of the family (building for index code 14) read from their switches.
    explicit frmSelectCheckModel(bool building);

    bool building() const { return building_; }
    // Civil: the facility box follows the index code (offered under 2, 7 and 11).
    void setIndexC(int indexC);
    void Read();
    // OK: EveryCheck and every box's switch (disabled boxes too).
    void Store() const;

    QList<SelectCheckBox> &boxes() { return boxes_; }
    const QList<SelectCheckBox> &boxes() const { return boxes_; }
    bool everyCheck() const { return everyCheck_; }
    void setEveryCheck(bool on) { everyCheck_ = on; }

    AllState allState() const;
    // A click on the "all" box: every enabled box takes its new state.
    void setAll(bool checked);
    bool okEnabled() const;

    // After the check settings changed the index code: true when the other family's dialog is needed.
    bool familyChanged(int indexC) const;

private:
    bool building_;
    int indexC_ = 0;
    bool everyCheck_ = true;
    QList<SelectCheckBox> boxes_;
};

} // namespace dt
