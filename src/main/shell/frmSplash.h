// The splash shown while the program starts, which is also the version window of the help menu:
// one borderless window in two modes. At start-up it only shows itself and goes away on a click;
// as the version window it offers OK, the system information viewer and the maker's addresses.
#pragma once

#include <QDialog>
#include <QLabel>

class QPushButton;

namespace dt {

// A caption that opens something when clicked and changes colour under the pointer.
class LinkPanel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkPanel(QWidget *parent = nullptr);

    void setHover(bool hover);
    bool isHover() const { return hover_; }

signals:
    void Click();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool hover_ = false;
};

class frmSplash : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool VersionInfoMode READ VersionInfoMode WRITE setVersionInfoMode)

public:
    // The maker's addresses shown on the window.
    static QString MakerUrl();
    static QString SupportMailAddress();
    // Text colours of the link panels: under the pointer, and otherwise.
    static QColor LinkHoverColour();
    static QColor LinkColour();

    explicit frmSplash(QWidget *owner = nullptr);

    bool VersionInfoMode() const { return versionInfoMode_; }
    void setVersionInfoMode(bool on);

    // The window's parts, for the forms that look at them.
    QLabel *lblVersion = nullptr;
    QLabel *lblSystemType = nullptr;
    // What "[ Korvel ]" is, for the user who reads the window.
    QLabel *lblSystemTypeNote = nullptr;
    QLabel *lblCorporation = nullptr;
    QLabel *lblURL = nullptr;
    QLabel *lblEMail = nullptr;
    QLabel *lblURLDammy = nullptr;
    QLabel *lblEMailDammy = nullptr;
    LinkPanel *pnlURL = nullptr;
    LinkPanel *pnlEMail = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *scmdOK = nullptr;
    QPushButton *scmdSysInfo = nullptr;

    // scmdSysInfo: the system information viewer, or the message that it cannot be used.
    void StartSystemInfo();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeDisclaimer();
    void openUrl();
    void openMail();

    bool versionInfoMode_ = false;
    bool shownOnce_ = false;
};

} // namespace dt
