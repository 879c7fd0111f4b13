// The two classes the main program creates from the template library by name: "DTTMPL3.Master" shows
// the template window for managing the templates, "DTTMPL3.SelectFile" shows it for choosing one when a
// file is added and hands back the chosen path. Each translates the caller's standard type into the
// window's construction and design-work codes by a table of its own; every Show makes, shows and
// drops its own window.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace dt::tmpl {

// The window's codes for a caller's standard type.
struct TemplateCodes
{
    std::int32_t construction = 0;
    std::int32_t design = 0;
    friend bool operator==(const TemplateCodes &, const TemplateCodes &) = default;
};
TemplateCodes MasterCodes(std::int32_t stdType);
TemplateCodes SelectFileCodes(std::int32_t stdType);

class Master : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int StdType READ StdType WRITE setStdType)

public:
    explicit Master(QObject *parent = nullptr) : QObject(parent) {}

    int StdType() const { return stdType_; }
    void setStdType(int type) { stdType_ = type; }

    // Shows the window in management mode, modally over the owner when it is a window (the owner is
    // refreshed afterwards). Always 0: managing never chooses a template.
    Q_INVOKABLE int Show(QObject *Owner = nullptr);

private:
    int stdType_ = 0;
};

class SelectFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int StdType READ StdType WRITE setStdType)
    Q_PROPERTY(QString FileName READ FileName)

public:
    explicit SelectFile(QObject *parent = nullptr) : QObject(parent) {}

    int StdType() const { return stdType_; }
    void setStdType(int type) { stdType_ = type; }
    // The path of the template the last Show chose; empty when it chose none.
    QString FileName() const { return fileName_; }

    // Shows the window in selection mode, opened on the category key SelFolder when the tree holds it.
    // 1: a template was chosen (FileName); 2: the user asked for another file; 0: closed or cancelled.
    // Modal is accepted and not used: the window is always modal.
    Q_INVOKABLE int Show(QObject *Owner = nullptr, int Modal = 1, const QString &SelFolder = QString());

private:
    int stdType_ = 0;
    QString fileName_;
};

} // namespace dt::tmpl
