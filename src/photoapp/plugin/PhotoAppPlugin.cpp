// DTPHOTO3 as a component library: the factory that the program's component factory loads and asks for
// "LKStart".
#include "photoapp/forms/LKStart.h"
#include "platform/components/ComponentPlugin.h"

#include <QObject>

namespace dt::photoapp {

class PhotoAppPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("LKStart")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"LKStart", Qt::CaseInsensitive) == 0)
            return new LKStart;
        return nullptr;
    }
};

} // namespace dt::photoapp

#include "PhotoAppPlugin.moc"
