// The modeless search window: the text to search with its history, all folders or the current one,
// "次を検索" and "閉じる". It keeps whether the criteria changed since the last step and tells the
// main window through its events; the search itself is the main window's (TextSearch).
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace dt {

// The history after a search for `text`: the text first, each text once, most recent first.
QStringList PromotedSearchHistory(const QStringList &history, const QString &text);

class frmSearch : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearch(QWidget *owner);

    QString SearchText() const;
    void setSearchText(const QString &text);
    // 0 all folders, 1 the current folder only; a value outside is taken as the nearest.
    int SearchTarget() const;
    void setSearchTarget(int target);
    // True when the text or the target changed since the last "next".
    bool FlagUpdate() const { return flagUpdate_; }
    void setFlagUpdate(bool on) { flagUpdate_ = on; }

    QComboBox *cboSearchText() const { return cboSearchText_; }
    QRadioButton *optSearchTarget(int index) const { return index == 0 ? optAll_ : optCurrent_; }
    QPushButton *cmdSearchNext() const { return cmdSearchNext_; }
    QPushButton *cmdClose() const { return cmdClose_; }

    void cmdSearchNext_Click();
    void cmdClose_Click();

signals:
    void SearchNext(int changed);
    void HideForm();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void reject() override { cmdClose_Click(); }

private:
    void textChanged(const QString &text);

    QTabWidget *tabs_ = nullptr;
    QComboBox *cboSearchText_ = nullptr;
    QRadioButton *optAll_ = nullptr;
    QRadioButton *optCurrent_ = nullptr;
    QPushButton *cmdSearchNext_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    bool flagUpdate_ = false;
    bool focusPending_ = false;
};

} // namespace dt
