// DTXCHK3 as a component library: the factory that the component factory loads and asks for
// "DataCheck". The class lives here alone (no header) so that only the plugin carries it.
#include "common/mdlStringConv.h"
#include "platform/components/ComponentPlugin.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/viewer/CheckViewerWindows.h"

#include <QObject>

namespace dt::xmlcc {

class XmlccPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    // A converter this library cannot load is told of over the caller's owner window.
    XmlccPlugin() { SetConverterFeedback(&ui::Seam()); }

    QStringList classNames() const override { return {QStringLiteral("DataCheck")}; }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"DataCheck", Qt::CaseInsensitive) == 0) {
            // The component asks over its caller's owner window and shows its option windows and
            // result list in the viewer's windows.
            return new DataCheckComponent(ui::Seam(), &viewer::ProcessCheckWindows());
        }
        return nullptr;
    }
};

} // namespace dt::xmlcc

#include "XmlccPlugin.moc"
