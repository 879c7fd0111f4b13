// Only the master's three queries are read, so the picker sees Drawing.dat as the drawing check does.
#include "database/DrawingCatalog.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"

namespace dt {

// Lists the rows of three queries on the drawing master as text, code and note. The constructor
// opens the database once, and Standards, Groups and Kinds each hand their SQL and column names to
// one shared reader. The codes lead downwards: a standard's code selects its groups, and that code
// with a group's code selects the kinds. Copies of a catalogue share the same open database
// through impl_. When the database did not open, the reader returns an empty list.
struct DrawingCatalog::Impl
{
    dao::DatabasePtr db;

    std::vector<CatalogEntry> read(const QString &sql, const QVariantList &params, const QString &textField,
                                   const QString &codeField, const QString &noteField, const QString &secondText = {}) const
    {
        std::vector<CatalogEntry> entries;
        if (!db)
            return entries;
        try {
            auto rs = db->OpenRecordset(sql, params);
            for (; !rs->Eof(); rs->MoveNext()) {
                // Null has to be tested before the conversion, since toString would turn it into
                // an empty text and the row would be listed blank.
                const QVariant text = rs->Value(textField);
                // Rows whose listed text is Null are not listed.
                if (text.isNull())
                    continue;
                CatalogEntry e;
                e.text = text.toString();
                if (!secondText.isEmpty())
                    e.text += QLatin1Char('\t') + DBText(rs->Value(secondText));
                e.code = DBLong(rs->Value(codeField));
                if (!noteField.isEmpty())
                    e.note = DBText(rs->Value(noteField));
                entries.push_back(e);
            }
        } catch (const RuntimeError &) {
            // A master table that cannot be read lists nothing: the list shows the entries read before.
        }
        return entries;
    }
};

DrawingCatalog::DrawingCatalog() : impl_(std::make_shared<Impl>())
{
    const QString path = GetAppPath() + QStringLiteral("\\Drawing.dat");
    const dao::WorkspacePtr ws = GetWorkspace();
    // Leaving here keeps db null, so isOpen answers false and the lists stay empty.
    if (!ws || !FileExists(path))
        return;
    try {
        impl_->db = ws->OpenDatabase(NativePath(path), false, true, QStringLiteral("MS Access;PWD="));
    } catch (const RuntimeError &) {
        impl_->db.reset();
    }
}

bool DrawingCatalog::isOpen() const { return impl_->db != nullptr; }

std::vector<CatalogEntry> DrawingCatalog::Standards() const
{
    return impl_->read(QStringLiteral("SELECT * FROM qFilter1 ;"), {}, QStringLiteral("要領・基準名"), QStringLiteral("Code1"), {});
}

std::vector<CatalogEntry> DrawingCatalog::Groups(std::int32_t code1) const
{
    return impl_->read(QStringLiteral("SELECT * FROM qFilter2 WHERE Code1=? ;"), {code1}, QStringLiteral("GroupName"),
                       QStringLiteral("Code2"), QStringLiteral("Note2"));
}

std::vector<CatalogEntry> DrawingCatalog::Kinds(std::int32_t code1, std::int32_t code2) const
{
    // The values fill the question marks in order, code1 first. FileName and ZumenName are joined
    // by a tab, the form CatalogKindCode takes apart.
    return impl_->read(QStringLiteral("SELECT * FROM qFilter3 WHERE Code1=? AND Code2=? ;"), {code1, code2},
                       QStringLiteral("FileName"), QStringLiteral("Code3"), QStringLiteral("Note3"), QStringLiteral("ZumenName"));
}

QString CatalogKindCode(const QString &entry)
{
    const int tab = int(entry.indexOf(QLatin1Char('\t')));
    if (entry.size() < 2 || tab < 0)
        return QString();
    // In "PL\t平面図" the tab stands at index 2, so the two characters before it are returned.
    return entry.left(tab).trimmed();
}

} // namespace dt
