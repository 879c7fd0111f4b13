// The export component that the main program creates by name ("DTXCHG3.XMLExport"): it carries the
// paths of the open project into the export wizard and shows the wizard over the caller's window.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace dt {

class XMLExport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CurrentEditDTFile MEMBER currentEditDTFile)
    Q_PROPERTY(QString CurrentEditLKFile MEMBER currentEditLKFile)
    Q_PROPERTY(int Portal MEMBER portal)

public:
    using QObject::QObject;
    // Runs the wizard modally over the owner; after it the owner's Refresh is called when it has one.
    Q_INVOKABLE void StartWizard(QWidget *owner = nullptr);

    QString currentEditDTFile;
    QString currentEditLKFile;
    int portal = 0;
};

} // namespace dt
