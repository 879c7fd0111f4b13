// DTXCHG3 as a component library: the factory that the program's component factory loads and asks
// for "XMLExport", "XMLImport", "PhotoImport" and "XMLCheck".
#include "common/mdlStringConv.h"
#include "platform/components/ComponentPlugin.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/XMLCheck.h"
#include "xmlxc/wizard/XMLExport.h"
#include "xmlxc/wizard/PhotoImport.h"
#include "xmlxc/wizard/XMLImport.h"

#include <QObject>

namespace dt::xmlxc {

class XmlxcPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    // A converter this library cannot load is told of over the caller's owner window.
    XmlxcPlugin() { SetConverterFeedback(&ui::Seam()); }

    QStringList classNames() const override
    {
        return {QStringLiteral("XMLExport"), QStringLiteral("XMLImport"), QStringLiteral("PhotoImport"), QStringLiteral("XMLCheck")};
    }

    // The caller owns what it gets; class names compare without regard to case.
    QObject *create(const QString &className) override
    {
        if (className.compare(u"XMLExport", Qt::CaseInsensitive) == 0)
            return new XMLExport;
        if (className.compare(u"XMLImport", Qt::CaseInsensitive) == 0)
            return new XMLImport;
        if (className.compare(u"PhotoImport", Qt::CaseInsensitive) == 0)
            return new PhotoImport;
        if (className.compare(u"XMLCheck", Qt::CaseInsensitive) == 0)
            return new XMLCheck(ui::Seam()); // its questions go over the caller's owner window
        return nullptr;
    }
};

} // namespace dt::xmlxc

#include "XmlxcPlugin.moc"
