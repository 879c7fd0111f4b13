// The file list of Qt's own file dialog as the user reads it: the columns in Japanese whatever
// language the system runs in (Qt writes sizes and dates in the system's language, "0 bytes", and
// names types in English, "Folder", where its Japanese translation has no text for them), and
// without the work folder and the database side files a project folder holds for the program alone.
#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QSortFilterProxyModel>

namespace dt::ui {

// The dialog's model as the user reads it: size, type and date columns in Japanese, the project's
// work folder and its database's side files left out. Sorting stays the file system model's own (folders first, sizes by value).
class JapaneseFileColumns : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

// Qt's file dialog showing its file list through JapaneseFileColumns once its widgets are made, its
// size and date columns wide enough for whole texts in the view's font and the dialog as wide as its
// columns need (a native dialog of the desktop keeps its own texts and widths).
class JapaneseFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    void setVisible(bool visible) override;
    // An instruction shown above the dialog's lists, for what is too long for its title. Only Qt's
    // own dialog shows it, so a dialog with one does not hand over to the desktop's.
    void setPrompt(const QString &prompt);

private:
    void showPrompt();

    QString prompt_;
    QLabel *promptLabel_ = nullptr;
};

} // namespace dt::ui
