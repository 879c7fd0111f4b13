// DTINFO3 as a component library: the factory that the program's component factory loads and asks
// for "Info". The class lives here alone (no header) so that only the plugin carries it.
#include "info/construction/component/Info.h"
#include "platform/components/ComponentPlugin.h"

#include <QObject>

namespace dt::info {

class InfoPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("Info")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"Info", Qt::CaseInsensitive) == 0)
            return new Info;
        return nullptr;
    }
};

} // namespace dt::info

#include "InfoPlugin.moc"
