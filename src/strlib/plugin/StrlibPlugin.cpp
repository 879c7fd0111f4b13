// DTSTRLIB3 as a component library: the factory that the program's component factory loads and asks
// for "StringCtrl". The class lives here alone (no header) so that only the plugin carries it.
#include "platform/components/ComponentPlugin.h"
#include "strlib/StringCtrlComponent.h"

#include <QObject>

namespace dt::strlib {

class StrlibPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("StringCtrl")}; }

    // The caller owns what it gets. Class names compare without regard to case, as registered
    // class names always have.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"StringCtrl", Qt::CaseInsensitive) == 0)
            return new StringCtrlComponent;
        return nullptr;
    }
};

} // namespace dt::strlib

#include "StrlibPlugin.moc"
