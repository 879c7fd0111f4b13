// The shipped drawing-kind master Drawing.dat as the drawing picker reads it: its standards, the
// groups of a standard and the drawing kinds of a group, each with its code and note. A master that
// is missing or cannot be read gives empty lists.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

struct CatalogEntry
{
    QString text;
    std::int32_t code = 0;
    QString note;
};

class DrawingCatalog
{
public:
    // Opens the install folder's Drawing.dat read-only on the program's workspace.
    DrawingCatalog();

    bool isOpen() const;
    std::vector<CatalogEntry> Standards() const;
    std::vector<CatalogEntry> Groups(std::int32_t code1) const;
    // Text: the two-letter code, a tab and the drawing's name.
    std::vector<CatalogEntry> Kinds(std::int32_t code1, std::int32_t code2) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// The two-letter code of a listed kind ("PL\t平面図" → "PL"); empty for an entry without a tab or
// shorter than two characters.
QString CatalogKindCode(const QString &entry);

} // namespace dt
