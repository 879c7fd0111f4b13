// DTSXF3 as a component library: the factory that the check library's component factory loads and
// asks for "CheckMain". The class lives here alone (no header) so that only the plugin carries it.
#include "platform/components/ComponentPlugin.h"
#include "sxf/CheckMain.h"

#include <QObject>

namespace dt::sxf {

class SxfPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("CheckMain")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"CheckMain", Qt::CaseInsensitive) == 0)
            return new CheckMain;
        return nullptr;
    }
};

} // namespace dt::sxf

#include "SxfPlugin.moc"
