// The interval is the user's own setting: the machine-wide value of the same name is only read
// (until the user chooses), as the settings of all users are not the program's to change. The time
// of the last check is kept beside it for the same reason.
#include "services/frmUpdateInfo.h"

#include "common/basMoveForm.h"
#include "common/basRegCtrl2.h"
#include "common/mdlValueRules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <iterator>

namespace dt {

namespace {

// Tells the user of an update and keeps the interval between checks in the registry. The stored
// number of days is read, fitted to an entry of kUpdateIntervals and shown in the combo box, whose
// items carry their days as data. The buttons, Escape and the close box all end in finish(), which
// records the cancel flag and saves the shown interval before the dialog closes. SaveLastUpdate
// writes the time of a check under the same key and is not called by the dialog.
const QString kUpdateKey = QStringLiteral("Software\\Pelvorn Corporation\\Tiverlo Dovetrace Korvel\\Update");
const QString kIntervalValue = QStringLiteral("CheckInterval");

} // namespace

int StoredUpdateInterval()
{
    QVariant stored = ReadRegistryValue(HKEY_CURRENT_USER, kUpdateKey, kIntervalValue);
    // Only a missing user value lets the machine-wide one in; a user value that exists wins
    // whatever its text is.
    if (!stored.isValid())
        stored = ReadRegistryValue(HKEY_LOCAL_MACHINE, kUpdateKey, kIntervalValue);
    if (!stored.isValid())
        return 30;
    // The number the text begins with: a text without one reads as 0, a manual check.
    return int(std::clamp(Val(stored.toString()), -1.0, 30.0));
}

int UpdateIntervalIndex(int storedDays)
{
    // Relies on the table rising by days: walking down from the end, the first entry that fits is
    // the largest. For 10 days, 30 and 15 are too many and 7 fits, so the index is 3.
    for (int i = int(std::size(kUpdateIntervals)) - 1; i >= 0; --i)
        if (kUpdateIntervals[i].days <= storedDays)
            return i;
    // Reached for negative days, such as the -1 that StoredUpdateInterval lets through.
    return 0;
}

void SaveUpdateInterval(int days)
{
    WriteRegistryValue(HKEY_CURRENT_USER, kUpdateKey, kIntervalValue, QString::number(days));
}

void SaveLastUpdate(const QDateTime &when)
{
    WriteRegistryValue(HKEY_CURRENT_USER, kUpdateKey, QStringLiteral("LastUpdate"),
                       when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

frmUpdateInfo::frmUpdateInfo(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUpdateInfo"));
    setWindowTitle(QStringLiteral("アップデートの通知"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblTitle = new QLabel(QStringLiteral("最新のアップデートファイルが公開されています。アップデートファイルをインストールすることで、"
                                         "機能追加や既知の不具合が修正されます。今すぐダウンロードしてインストールしますか？"),
                          this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setWordWrap(true);
    lblTitle->setMinimumWidth(360);
    lblInterval = new QLabel(QStringLiteral("アップデートファイルのチェック間隔(&S):"), this);
    lblInterval->setObjectName(QStringLiteral("lblInterval"));
    cboInterval = new QComboBox(this);
    cboInterval->setObjectName(QStringLiteral("cboInterval"));
    // Items are added in table order, so an index from UpdateIntervalIndex is also the index in
    // the combo box.
    for (const UpdateInterval &entry : kUpdateIntervals)
        cboInterval->addItem(QString::fromUtf16(entry.caption), entry.days);
    cboInterval->setCurrentIndex(UpdateIntervalIndex(StoredUpdateInterval()));
    lblInterval->setBuddy(cboInterval);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(imgIcon, 0, 0, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1, 1, 2);
    grid->addWidget(lblInterval, 1, 1);
    grid->addWidget(cboInterval, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { finish(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(true); });
    adjustSize();
    CenterFormInWorkArea(this, 2, 2.8);
}

// The shown entry is saved even on cancel, so a stored 10, shown as 7 days, becomes 7 when the
// window closes, and a machine-wide interval becomes the user's own.
void frmUpdateInfo::finish(bool cancelled)
{
    cancelFlag_ = cancelled;
    // Without a current entry the data would read as 0 and be saved as a manual check.
    if (cboInterval->currentIndex() >= 0)
        SaveUpdateInterval(cboInterval->currentData().toInt());
    // The base class is named because a plain reject() would call the override, which calls
    // finish() again without end.
    if (cancelled)
        QDialog::reject();
    else
        accept();
}

void frmUpdateInfo::reject() { finish(true); }

void frmUpdateInfo::closeEvent(QCloseEvent *event)
{
    // finish(true) hides the dialog itself, so the event is turned down and not passed on to
    // QDialog.
    event->ignore();
    finish(true);
}

} // namespace dt
