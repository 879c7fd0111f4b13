// The contract between the component factory and a component library: each library is a Qt plugin
// exporting one ComponentFactory that creates its public classes by class name ("StringCtrl" for
// "DTSTRLIB3.StringCtrl"). The created object is a QObject that also implements the library's public
// interface from src/<lib>/api/; callers reach it with qobject_cast and own it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QtPlugin>

namespace dt::components {

class ComponentFactory
{
public:
    virtual ~ComponentFactory() = default;
    // The class names this library creates, without the library prefix.
    virtual QStringList classNames() const = 0;
    // A new instance of the class, or nullptr when the library has no such class.
    virtual QObject *create(const QString &className) = 0;
};

} // namespace dt::components

#define DT_COMPONENT_FACTORY_IID "jp.dovetrace.ComponentFactory/3.0"
Q_DECLARE_INTERFACE(dt::components::ComponentFactory, DT_COMPONENT_FACTORY_IID)
