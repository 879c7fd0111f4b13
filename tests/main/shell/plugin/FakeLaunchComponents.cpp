// Stand-ins for the check component and the master editor, for the main window's launch tests: they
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
    // The findings the next Start reports, as the test set them on the first object made.
    Q_INVOKABLE void Start(const QString &path, const QString &, const QString &, int flags1, int flags2)
    {
        setProperty("startPath", path);
        setProperty("startFlags", flags1);
        setProperty("startFlags2", flags2);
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

class FakeLaunchComponents : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)
public:
    QStringList classNames() const override { return {QStringLiteral("XMLCheck"), QStringLiteral("MasterEditor")}; }
    QObject *create(const QString &className) override
    {
        if (className.compare(u"XMLCheck", Qt::CaseInsensitive) == 0)
            return new XMLCheck;
        if (className.compare(u"MasterEditor", Qt::CaseInsensitive) == 0)
            return new MasterEditor;
        return nullptr;
    }
};

#include "FakeLaunchComponents.moc"
