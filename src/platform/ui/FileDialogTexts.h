// The columns of Qt's own file dialog in Japanese whatever language the system runs in: Qt writes
// sizes and dates in the system's language ("0 bytes") and names types in English ("Folder") where
// its Japanese translation has no text for them.
#pragma once

#include <QFileDialog>
#include <QIdentityProxyModel>

namespace dt::ui {

// The dialog's model as the user reads it: size, type and date columns in Japanese.
class JapaneseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// Qt's file dialog showing its file list through JapaneseFileColumns once its widgets are made (a
// native dialog of the desktop keeps its own texts).
class JapaneseFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    void setVisible(bool visible) override;
};

} // namespace dt::ui
