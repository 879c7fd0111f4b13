// The read check list window ("読み込み確認") after a CORINS or TECRIS file was read: one row per item
// of the information form, a tick box with the item's caption and the value the file gave. The
// window only shows the ReadCheckList it holds and takes the user's ticks; the caller fills it and
// takes over the ticked values after OK. frmCorinsC and frmTecris are its two variants.
#pragma once

#include "info/construction/readers/ReadCheckList.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dt {

class ReadCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // True after OK.
    bool Edit() const { return list_.Edit(); }
    // 1 when the item is ticked, 0 when not.
    int Check(int index) const { return list_.Check(index); }
    // The value shown, or an empty text for an item without data.
    QString Data(int index) const { return list_.Data(index); }
    // Shows a value: a text that is empty after trimming spaces unticks and disables the item and
    // shows "(読み込みデータがありません)"; any other ticks and enables it.
    void setData(int index, const QString &value);

    // The whole list as it stands (the user's ticks and Edit included), and a filled list taken over.
    const ReadCheckList &List() const { return list_; }
    virtual void setList(const ReadCheckList &list);
    // Where a read-in shows it: centred across the screen, a third of the free height above it.
    void PlaceOnScreen();

    QList<QCheckBox *> chkTitle;
    QList<QLabel *> lblDetails;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    // A window of `kind` with its designed size in twips; `systemLabels` adds the system name and
    // version lines above the items.
    ReadCheckDialog(ReadCheckList::Kind kind, double widthTwips, double heightTwips, bool systemLabels, QWidget *owner);

    void showItem(int index);

    ReadCheckList list_;
    QLabel *lblSystemNameLabel = nullptr, *lblSystemVersionLabel = nullptr;
    QLabel *lblSystemName = nullptr, *lblSystemVersion = nullptr;
};

} // namespace dt
