// Stand-ins for the check component, the master editor and the label designer, for the main window's launch tests: they
// keep what the window handed them as properties of the object, where the test reads it.
#include "platform/components/ComponentPlugin.h"

#include <QObject>
#include <QCoreApplication>
#include <QVariant>
#include <QtPlugin>

class XMLCheck : public QObject
{
    Q_OBJECT
public:
    // The findings the next Start reports, as the test set them on the first object made. A run
    // raises a status and a progress event for each of the test's progress steps and stops at the
    // first event answered with a cancel, keeping the step in cancelledAt (-1: ran through).
    Q_INVOKABLE void Start(const QString &path, const QString &, const QString &, int flags1, int flags2)
    {
        setProperty("startPath", path);
        setProperty("startFlags", flags1);
        setProperty("startFlags2", flags2);
        setProperty("cancelledAt", -1);
        const QVariantList steps = property("progressSteps").toList();
        for (int i = 0; i < steps.size(); ++i) {
            bool cancel = false;
            emit StatusEvent(QStringLiteral("チェック中 %1").arg(i), QStringLiteral("%1 / %2").arg(i + 1).arg(steps.size()),
                             &cancel);
            if (!cancel)
                emit ProgressEvent(steps[i].toFloat(), &cancel);
            if (cancel) {
                setProperty("cancelledAt", i);
                break;
            }
        }
        emit Finish();
        setProperty("RunCompleted", property("cancelledAt").toInt() < 0);
        setProperty("DataChecked", true);
        setProperty("ErrorLogsCount", property("findingsToReport").toInt());
    }
    Q_INVOKABLE int ShowCheckList(QObject *owner, const QString &, const QString &, int, int)
    {
        setProperty("listOwner", QVariant::fromValue(owner));
        setProperty("listShown", property("listShown").toInt() + 1);
        return 1;
    }
    Q_INVOKABLE void HideCheckList() { setProperty("listHidden", property("listHidden").toInt() + 1); }
    Q_INVOKABLE void ShowCheckSetting(QObject *) { setProperty("settingShown", true); }

signals:
    void ProgressEvent(float progress, bool *cancel);
    void StatusEvent(const QString &status1, const QString &status2, bool *cancel);
    void Finish();
};

class MasterEditor : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool OpenKojiInfo(const QString &path)
    {
        setProperty("openedPath", path);
        return true;
    }
    Q_INVOKABLE void ShowMaster(QObject *, int master, int page)
    {
        // The object goes with the command: what it was asked is kept where the test finds it.
        qApp->setProperty("fakeMasterNumber", master);
        qApp->setProperty("fakeMasterPage", page);
        qApp->setProperty("fakeMasterPortal", property("Portal"));
        qApp->setProperty("fakeMasterPath", property("openedPath"));
    }
    Q_INVOKABLE void CloseKojiInfo() {}
};

class CDesign : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void Show() { setProperty("shown", true); }
    // What the user's closing the designer's window does.
    Q_INVOKABLE void CloseByUser() { emit AppTerminate(); }
    // Closing asked by the program: refused while "refuseClose" is set (the user cancelled the
    // save question), else as the user's close.
    Q_INVOKABLE bool Close()
    {
        if (property("refuseClose").toBool())
            return false;
        emit AppTerminate();
        return true;
    }

signals:
    void AppTerminate();
};

class FakeLaunchComponents : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)
public:
    QStringList classNames() const override { return {QStringLiteral("XMLCheck"), QStringLiteral("MasterEditor"), QStringLiteral("CDesign")}; }
    QObject *create(const QString &className) override
    {
        if (className.compare(u"XMLCheck", Qt::CaseInsensitive) == 0)
            return new XMLCheck;
        if (className.compare(u"MasterEditor", Qt::CaseInsensitive) == 0)
            return new MasterEditor;
        if (className.compare(u"CDesign", Qt::CaseInsensitive) == 0)
            return new CDesign;
        return nullptr;
    }
};

#include "FakeLaunchComponents.moc"
