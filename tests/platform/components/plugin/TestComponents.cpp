// A component library for the factory's tests: it creates "Greeter" (whose code runs in the
// library) and "Latecomer", and nothing else.
#include <QObject>
#include <QtPlugin>

#include "platform/components/ComponentPlugin.h"

class Greeter : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString greet() const { return QStringLiteral("こんにちは"); }
};

class Latecomer : public QObject
{
    Q_OBJECT
};

class TestComponents : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)
public:
    QStringList classNames() const override
    {
        return {QStringLiteral("Greeter"), QStringLiteral("Latecomer")};
    }

    QObject *create(const QString &className) override
    {
        if (className == QLatin1String("Greeter"))
            return new Greeter;
        if (className == QLatin1String("Latecomer"))
            return new Latecomer;
        return nullptr;
    }
};

#include "TestComponents.moc"
