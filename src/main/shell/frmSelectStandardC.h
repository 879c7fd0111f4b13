// The applied-standards dialog: which guideline editions the open project follows, chosen by a
// preset per client and edition or box by box. OK writes the record into the project at once and
// remembers the choice as the default for new projects and the other components.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QPushButton;

namespace dt {

class frmSelectStandardC : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectStandardC(QWidget *parent = nullptr);

    // True only after OK has written the record.
    bool Edit() const { return edit_; }
    // True once the dialog has written the project's record, by OK or already at opening, when it
    // filled a record still incomplete: what depends on the record must follow it even when the
    // user then cancels.
    bool RecordWritten() const { return recordWritten_; }

    // The boxes, for the caller's tests of the wiring.
    QComboBox *cboSetting() const { return cboSetting_; }
    QComboBox *cboIndex() const { return cboIndex_; }
    QComboBox *cboDrawings() const { return cboDrawings_; }
    QComboBox *cboDrawingf() const { return cboDrawingf_; }
    QComboBox *cboBDrawings() const { return cboBDrawings_; }
    QComboBox *cboBDrawingf() const { return cboBDrawingf_; }
    QComboBox *cboPhoto() const { return cboPhoto_; }
    QPushButton *cmdOK() const { return cmdOK_; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void selectRecord();
    void selectRecord(const std::array<std::int32_t, 8> &record);
    void cboSetting_Click();
    void cboIndex_Click();
    void detailChanged(QComboBox *box);
    void matchPreset();
    bool isBuilding() const;
    QComboBox *activeDrawingS() const;
    QComboBox *activeDrawingF() const;

    bool edit_ = false;
    bool recordWritten_ = false;
    // While the dialog sets boxes itself, a preset it selects must not be applied back, and the
    // preset match waits until every box of a preset is set.
    int quiet_ = 0;
    QComboBox *cboSetting_ = nullptr;
    QComboBox *cboIndex_ = nullptr;
    QComboBox *cboDrawings_ = nullptr;
    QComboBox *cboDrawingf_ = nullptr;
    QComboBox *cboBDrawings_ = nullptr;
    QComboBox *cboBDrawingf_ = nullptr;
    QComboBox *cboPhoto_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

} // namespace dt
