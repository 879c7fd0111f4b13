// DTLABEL3 as a component library: the factory that the program's component factory loads and asks
// for "CDesign".
#include "label/forms/CDesign.h"
#include "platform/components/ComponentPlugin.h"

#include <QObject>

namespace dt::label {

class LabelPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("CDesign")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"CDesign", Qt::CaseInsensitive) == 0)
            return new CDesign;
        return nullptr;
    }
};

} // namespace dt::label

#include "LabelPlugin.moc"
