// The window "大系ファイルの読み込み": asks for a classification CSV, lets the user choose the
// separator and the first data line to take, previews the first 99 rows, and on 完了 leaves it to
// the caller to write the classification file with UpdateTaikeiData. The rules of reading, splitting
// and writing are mdlTaikeiCsv's.
#pragma once

#include "master/model/mdlTaikeiCsv.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace dt::master {

class frmCSVReadOption : public QDialog
{
    Q_OBJECT

public:
    explicit frmCSVReadOption(QWidget *owner = nullptr);

    // True when the window was closed with 完了.
    bool Finished() const { return finished_; }
    // Writes the rows of the last preview (all of them) to the file: -1 when written, 0 when nothing
    // was written (no row to take, told; a fault, told in the common error box).
    int UpdateTaikeiData(const QString &fileName);

    // Asks for a CSV and reads it (first: after the notice of what is taken); false when the user
    // cancelled and nothing changed.
    bool ChooseTaikeiCsv(bool first);
    // The start row the box now gives, and the separator chosen.
    int StartRow() const { return startRow_; }
    char Separator() const;

    QRadioButton *optComma() const { return optComma_; }
    QRadioButton *optTab() const { return optTab_; }
    QLineEdit *txtStartRow() const { return txtStartRow_; }
    QToolButton *udStartRowUp() const { return udUp_; }
    QToolButton *udStartRowDown() const { return udDown_; }
    QLabel *lblTable() const { return lblTable_; }
    QTableWidget *vfaTable() const { return vfaTable_; }
    QPushButton *cmdFileOpen() const { return cmdFileOpen_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    QPushButton *cmdFinish() const { return cmdFinish_; }

public slots:
    void cmdFinish_Click();
    void cmdCancel_Click();
    // Escape chooses another file, as the file button does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPreview();
    void startRowEdited();
    void stepStartRow(int step);

    QRadioButton *optComma_ = nullptr;
    QRadioButton *optTab_ = nullptr;
    QLineEdit *txtStartRow_ = nullptr;
    QToolButton *udUp_ = nullptr;
    QToolButton *udDown_ = nullptr;
    QLabel *lblTable_ = nullptr;
    QTableWidget *vfaTable_ = nullptr;
    QPushButton *cmdFileOpen_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdFinish_ = nullptr;
    TaikeiCsv csv_;
    QString initialFolder_;
    int startRow_ = 1;   // the start row last used
    int upDownValue_ = 1; // the up-down control's value
    bool finished_ = false;
    bool activated_ = false;
};

} // namespace dt::master
