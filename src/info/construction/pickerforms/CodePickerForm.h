// The window of every code-table picker: one list per level of its model (lstData1 on the left, the
// deeper ones to its right), each with an optional label, the instruction under them, the choose
// button (the default) and the cancel button. The window shows what its model holds and hands it the
// user's clicks; choosing hides it (continuous mode keeps it open), and Cancel, Esc and the close box
// hide it with nothing chosen, so the caller keeps the picker for its next use.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace dt {

class CodePickerModel;

class CodePickerForm : public QDialog
{
    Q_OBJECT

public:
    struct Layout
    {
        QString caption;
        QStringList listLabels; // one per level, or empty for lists without labels
        QString instruction;    // empty: none
        int listWidth = 200;    // pixels, per list
    };

    CodePickerForm(CodePickerModel *model, const Layout &layout, QWidget *owner = nullptr);

    CodePickerModel *model() const { return model_; }

    // Opens the picker's master (see CodePickerModel::OpenDatabase).
    bool OpenDatabase(const QString &fileName);
    // The same for a calling form: when the master cannot be opened, the caller says so in a warning
    // titled with its own caption, and false comes back.
    bool OpenDatabaseFor(QWidget *callerForm, const QString &fileName);

    bool Selected() const;
    void setSelected(bool selected);

    QListWidget *lstData(int level) const { return lists_[level]; }
    QPushButton *cmdAdd() const { return cmdAdd_; }
    QPushButton *cmdClose() const { return cmdClose_; }

    // Esc: as the cancel button.
    void reject() override;

protected:
    // Continuous mode's captions ("追加(&A)", "閉じる(&C)") or single mode's ("OK", "キャンセル");
    // until a picker with continuous mode first sets it, the designed ones show.
    void setSuccessionCaptions(bool succession);
    void closeEvent(QCloseEvent *event) override;

private:
    void choose();
    void showLevel(int level);
    void showCurrent(int level);

    CodePickerModel *model_;
    QList<QListWidget *> lists_;
    QList<QLabel *> labels_;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
};

} // namespace dt
