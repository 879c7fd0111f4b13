// The file template store: one folder per delivery category under the user's Template folder, whose
// plain files are that category's templates. It has no index of its own: listing, counting, adding and
// deleting are file operations on those folders. The category tree of a guideline is data (which nodes,
// in which order, which are expanded and counted); the window draws it. Nothing here opens a window:
// the copy's replace question and the delete's confirmation are the shell file operation's own.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace dt::tmpl {

// The root of the store: this user's Template folder (made from the install folder's Template
// folder the first time, when the install folder ships one), as a native path.
QString GetTemplateRoot();

// The native path of a category key's folder; empty for a key the store does not know.
QString GetTemplateCategoryFolder(const QString &key);

// One node of the category tree, in tree order (a parent before its children).
struct TemplateNode
{
    QString key;
    QString caption;
    QString parent;  // empty for the root
    bool expanded = false;
    bool counted = false;
};

// The tree for a construction code and a design-work code: the construction tree for the civil codes,
// the building-works tree for building works, else the design-work tree for the design-work codes,
// else the root alone (not counted).
QList<TemplateNode> TemplateCategoryTree(std::int32_t stdTypeC, std::int32_t stdTypeD);

// The templates of a category folder (native path): its visible plain files, not those of its
// subfolders, as native paths ordered by name without regard to case. Nothing for a missing folder.
// A copy into the folder that is still being written is none; one that was stopped is removed.
QStringList EnumerateTemplates(const QString &folder);

// The count text of a category: "(n)" for n templates, empty for none. Nothing (not even an empty
// text) when the key has no existing folder, so that a node's earlier text stays.
bool TemplateCountText(const QString &key, QString &text);

// The size column: whole kilobytes rounded up ("#,##0"; 0 for an empty file), and that number padded
// on the left to `width` characters and followed by " KB".
QString TemplateSizeNumber(qint64 bytes);
QString TemplateSizeText(qint64 bytes, int width);

// Copies a file into a category. The shell file operation asks before it replaces a template of the
// same name; the source stays where it is.
struct AddTemplateResult
{
    enum Kind {
        Nothing,      // no category, or the source is not an existing file
        FolderFailed, // the category folder could not be made; nothing copied
        Added,        // a new template (`target`)
        Existed       // a template of that name was there before (replaced or kept by the user's answer)
    } kind = Nothing;
    QString target;   // native path of the template
};
AddTemplateResult AddTemplateFile(const QString &key, const QString &source, QWidget *owner);

// Sends a template to the trash after the shell's confirmation; true when the file is gone.
bool DeleteTemplateFile(const QString &path, QWidget *owner);

// The warning when a category folder cannot be made.
QString FolderNotCreatedMessage();

} // namespace dt::tmpl
