// DTTMPL3 as a component library: the factory that the program's component factory loads and asks for
// "Master" and "SelectFile".
#include "platform/components/ComponentPlugin.h"
#include "tmpl/forms/TemplateComponents.h"

#include <QObject>

namespace dt::tmpl {

class TemplatePlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("Master"), QStringLiteral("SelectFile")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"Master", Qt::CaseInsensitive) == 0)
            return new Master;
        if (className.compare(u"SelectFile", Qt::CaseInsensitive) == 0)
            return new SelectFile;
        return nullptr;
    }
};

} // namespace dt::tmpl

#include "TemplatePlugin.moc"
