// Reader of the table-definition files in data/schema. The notation follows the engine's own words
// (Long, Long (1), AutoNumber, Text 255, Memo, Date, ...) so the files read like the layouts the
// program's upgrade steps use; see data/schema/README.md for the grammar.
#include "database/schema/SchemaSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace dt::schema {

namespace {

// Turns a schema text into a SchemaDef plus a list of error messages, and writes a field's type
// back in the same notation. ParseSchemaFile reads the bytes and hands them to ParseSchemaText,
// which runs one Parser over the lines. Unindented lines open a database, table or view entry;
// indented ones belong to the entry opened last, tracked in the parser's block state. A faulty
// line is reported and skipped while reading goes on, so one run can collect several errors and
// the schema beside them may be incomplete. Checks that need finished tables run after the last
// line.
struct TypeWord {
    const char *word;
    FieldType type;
};

// Read in both directions: parseField goes from word to type, FieldNotation from type to word, so
// a type should stand here once. Words are matched with exact letter case, so "long" is an unknown
// type.
constexpr TypeWord kTypeWords[] = {
    {"Long", FieldType::Long},       {"AutoNumber", FieldType::AutoNumber},
    {"Integer", FieldType::Integer}, {"Byte", FieldType::Byte},
    {"Boolean", FieldType::Boolean}, {"Double", FieldType::Double},
    {"Date", FieldType::Date},       {"Text", FieldType::Text},
    {"Memo", FieldType::Memo},       {"LongBinary", FieldType::LongBinary},
};

// Decides which types may carry a default in parentheses. AutoNumber, Date, Text, Memo and
// LongBinary may not, so "ID AutoNumber (1)" is refused.
bool isNumeric(FieldType t)
{
    return t == FieldType::Long || t == FieldType::Integer || t == FieldType::Byte ||
           t == FieldType::Boolean || t == FieldType::Double;
}

// Splits "code -- note" into the code and the note.
void splitNote(const QString &line, QString &code, QString &note)
{
    // The first "--" wins, in view queries too: "Name Text 255 -- shown -- printed" gives the note
    // "shown -- printed". The code part keeps its outer blanks; parseLine trims it.
    const qsizetype at = line.indexOf(QLatin1String("--"));
    code = at < 0 ? line : line.left(at);
    note = at < 0 ? QString() : line.mid(at + 2).trimmed();
}

const QRegularExpression &nameRe()
{
    // Static, so the pattern is compiled once, on first use.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

class Parser {
public:
    // The path is set before any line is read because the error messages start with it; nothing is
    // opened here.
    explicit Parser(const QString &path) { result.schema.sourcePath = path; }

    void run(const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            lineNo = i + 1;
            QString raw = lines.at(i);
            // Splitting at '\n' leaves the '\r' of a CRLF file at the end of the line.
            if (raw.endsWith(QLatin1Char('\r')))
                raw.chop(1);
            parseLine(raw);
        }
        // A view is normally closed by the next unindented entry; one that ends the text has no
        // such line and would be lost without this call.
        finishView();
        checkTables();
    }

    ParseResult result;

private:
    enum class Block { None, Table, View };

    // The three-argument arg() fills the places in a single pass, so a "%1" inside the path or the
    // message is not taken for a place to fill.
    void error(const QString &what) { result.errors << QStringLiteral("%1:%2: %3").arg(result.schema.sourcePath, QString::number(lineNo), what); }

    void parseLine(const QString &raw)
    {
        QString code, note;
        splitNote(raw, code, note);
        // Judged on the raw line, since trimming removes the very blanks that tell an entry's
        // content from a new entry.
        const bool indented = !raw.isEmpty() && (raw.at(0) == QLatin1Char(' ') || raw.at(0) == QLatin1Char('\t'));
        const QString trimmed = code.trimmed();
        // Query lines must be caught before the word checks below, or a line of SQL would be read
        // as a field or an index.
        if (block == Block::View && indented) {
            if (!trimmed.isEmpty())
                viewSql << trimmed;
            return;
        }
        // Blank and note-only lines leave the block as it is, so they may stand inside a table or
        // between the lines of a view, even unindented.
        if (trimmed.isEmpty())
            return;
        const QStringList words = trimmed.split(QRegularExpression(QStringLiteral("\\s+")));
        if (!indented) {
            // Has to come before block changes: finishView acts on the old state and stores the
            // view that this line ends.
            finishView();
            const QString &head = words.first();
            if (head == QLatin1String("database")) {
                if (words.size() != 2)
                    error(QStringLiteral("'database' takes one file name"));
                else
                    result.schema.fileName = words.at(1);
                block = Block::None;
            } else if (head == QLatin1String("table")) {
                startTable(words, note);
            } else if (head == QLatin1String("view")) {
                if (words.size() != 2 || !nameRe().match(words.at(1)).hasMatch()) {
                    error(QStringLiteral("'view' takes one name"));
                    block = Block::None;
                } else {
                    block = Block::View;
                    view = ViewDef{words.at(1), QString(), lineNo};
                }
            } else {
                error(QStringLiteral("expected 'database', 'table' or 'view', found '%1'").arg(head));
                block = Block::None;
            }
            return;
        }
        if (block != Block::Table) {
            error(QStringLiteral("indented line outside a table"));
            return;
        }
        // There is a last table whenever block is Table, because startTable sets that state only
        // after appending one.
        TableDef &table = result.schema.tables.last();
        // These three lower-case words are therefore not available as field names; "Index" with a
        // capital would be read as a field.
        if (words.first() == QLatin1String("index") || words.first() == QLatin1String("unique") ||
            words.first() == QLatin1String("primary"))
            parseIndex(table, words);
        else
            parseField(table, words, note);
    }

    void startTable(const QStringList &words, const QString &note)
    {
        // Stays None if the header is refused, so the indented lines that follow are reported
        // instead of being added to the previous table.
        block = Block::None;
        if (words.size() < 2 || words.size() > 3 || !nameRe().match(words.at(1)).hasMatch() ||
            (words.size() == 3 && words.at(2) != QLatin1String("upgrade"))) {
            error(QStringLiteral("expected 'table <name> [upgrade]'"));
            return;
        }
        if (result.schema.table(words.at(1))) {
            error(QStringLiteral("table %1 is defined twice").arg(words.at(1)));
            return;
        }
        TableDef table;
        table.name = words.at(1);
        table.byUpgrade = words.size() == 3;
        table.note = note;
        table.line = lineNo;
        result.schema.tables << table;
        block = Block::Table;
    }

    // Fields are looked up as the table stands now, so an index line must come after the fields it
    // names. For "index A, B upgrade" the trailing word is taken off, "A, B" is split at the
    // comma, and the index gets the fields A and B and the name "AB".
    void parseIndex(TableDef &table, const QStringList &words)
    {
        IndexDef index;
        index.line = lineNo;
        qsizetype at = 0;
        if (words.at(0) == QLatin1String("primary")) {
            if (words.size() < 3 || words.at(1) != QLatin1String("key")) {
                error(QStringLiteral("expected 'primary key <field>'"));
                return;
            }
            index.primary = index.unique = true;
            index.name = QStringLiteral("PrimaryKey");
            at = 2;
        } else {
            if (words.at(0) == QLatin1String("unique")) {
                index.unique = true;
                at = 1;
            }
            if (at >= words.size() || words.at(at) != QLatin1String("index")) {
                error(QStringLiteral("expected 'index <field>' or 'unique index <field>'"));
                return;
            }
            ++at;
        }
        QStringList rest = words.mid(at);
        // The size test keeps a lone "upgrade" as a field name: "index upgrade" indexes a field
        // called upgrade.
        if (rest.size() > 1 && rest.last() == QLatin1String("upgrade")) {
            index.byUpgrade = true;
            rest.removeLast();
        }
        const QString list = rest.join(QLatin1Char(' '));
        for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString fieldName = part.trimmed();
            if (!table.field(fieldName)) {
                error(QStringLiteral("index on %1, which %2 does not have").arg(fieldName, table.name));
                return;
            }
            // Stores the spelling of the field's definition, as the lookup ignores letter case:
            // "index linkid" on LinkID is named "LinkID".
            index.fields << table.field(fieldName)->name;
        }
        if (index.fields.isEmpty()) {
            error(QStringLiteral("index without a field"));
            return;
        }
        if (index.name.isEmpty())
            index.name = index.fields.join(QString());
        // Since names derive from the fields, "index ID" and "unique index ID" clash, while
        // "primary key ID" can stand beside either under its fixed name.
        for (const IndexDef &other : table.indexes) {
            if (other.name.compare(index.name, Qt::CaseInsensitive) == 0) {
                error(QStringLiteral("index %1 of %2 is defined twice").arg(index.name, table.name));
                return;
            }
        }
        table.indexes << index;
    }

    void parseField(TableDef &table, const QStringList &words, const QString &note)
    {
        FieldDef field;
        field.line = lineNo;
        field.note = note;
        field.name = words.at(0);
        if (!nameRe().match(field.name).hasMatch()) {
            error(QStringLiteral("'%1' is not a field name").arg(field.name));
            return;
        }
        if (table.field(field.name)) {
            error(QStringLiteral("field %1 of %2 is defined twice").arg(field.name, table.name));
            return;
        }
        if (words.size() < 2) {
            error(QStringLiteral("field %1 has no type").arg(field.name));
            return;
        }
        bool known = false;
        for (const TypeWord &tw : kTypeWords) {
            if (words.at(1) == QLatin1String(tw.word)) {
                field.type = tw.type;
                known = true;
            }
        }
        if (!known) {
            error(QStringLiteral("unknown type '%1' of field %2").arg(words.at(1), field.name));
            return;
        }
        qsizetype at = 2;
        if (field.type == FieldType::Text) {
            bool ok = false;
            // A missing size leaves ok false, so a bare "Text" gets the same message as "Text 0"
            // or "Text 300".
            field.size = at < words.size() ? words.at(at).toInt(&ok) : 0;
            if (!ok || field.size < 1 || field.size > 255) {
                error(QStringLiteral("Text field %1 needs a size from 1 to 255").arg(field.name));
                return;
            }
            ++at;
        }
        // The remaining words may come in any order: "Count Long (1) required" and "Count Long
        // required (1)" give the same field. A default must be a whole number without blanks
        // inside the parentheses, as the line was split at them.
        for (; at < words.size(); ++at) {
            const QString &w = words.at(at);
            if (w.startsWith(QLatin1Char('(')) && w.endsWith(QLatin1Char(')'))) {
                bool ok = false;
                const qint64 value = w.mid(1, w.size() - 2).toLongLong(&ok);
                if (!ok || !isNumeric(field.type)) {
                    error(QStringLiteral("default %1 does not suit field %2").arg(w, field.name));
                    return;
                }
                field.defaultNumber = value;
            } else if (w == QLatin1String("required")) {
                field.required = true;
            } else if (w == QLatin1String("upgrade")) {
                field.byUpgrade = true;
            } else {
                error(QStringLiteral("unexpected '%1' after field %2").arg(w, field.name));
                return;
            }
        }
        // The mark belongs on the table or on single fields, not on both.
        if (field.byUpgrade && table.byUpgrade) {
            error(QStringLiteral("field %1: the whole table %2 is already made by the upgrade").arg(field.name, table.name));
            return;
        }
        table.fields << field;
    }

    void finishView()
    {
        if (block != Block::View)
            return;
        block = Block::None;
        view.sql = viewSql.join(QLatin1Char(' '));
        viewSql.clear();
        if (view.sql.isEmpty()) {
            // Uses the view's own line, because lineNo has already moved on to the line that ended
            // it.
            result.errors << QStringLiteral("%1:%2: view %3 has no query").arg(result.schema.sourcePath, QString::number(view.line), view.name);
            return;
        }
        result.schema.views << view;
    }

    void checkTables()
    {
        for (const TableDef &t : result.schema.tables) {
            if (t.fields.isEmpty())
                result.errors << QStringLiteral("%1:%2: table %3 has no field").arg(result.schema.sourcePath, QString::number(t.line), t.name);
            for (const IndexDef &ix : t.indexes) {
                if (t.byUpgrade && ix.byUpgrade) {
                    result.errors << QStringLiteral("%1:%2: index %3: the whole table %4 is already made by the upgrade")
                                         .arg(result.schema.sourcePath, QString::number(ix.line), ix.name, t.name);
                }
                // The template is made without the upgrade's fields, so only an index the upgrade
                // makes may use them.
                for (const QString &f : ix.fields) {
                    // The lookup cannot return null here: parseIndex accepted only fields the
                    // table has, and none is removed afterwards.
                    if (!t.byUpgrade && !ix.byUpgrade && t.field(f)->byUpgrade)
                        result.errors << QStringLiteral("%1:%2: index of template table %3 on upgrade field %4 needs 'upgrade'")
                                             .arg(result.schema.sourcePath, QString::number(ix.line), t.name, f);
                }
            }
        }
        if (result.schema.fileName.isEmpty())
            result.errors << QStringLiteral("%1: no 'database' line").arg(result.schema.sourcePath);
    }

    Block block = Block::None;
    int lineNo = 0;
    ViewDef view;
    QStringList viewSql;
};

} // namespace

// Ignores letter case, so "LinkID" and "LINKID" count as duplicates. The pointer leads into the
// fields list and must not be kept while fields are added; null means there is no such field.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const TableDef *SchemaDef::table(const QString &tableName) const
{
    for (const TableDef &t : tables) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// The result is returned even when lines were refused, so a caller has to look at errors before
// relying on the schema.
ParseResult ParseSchemaText(const QString &text, const QString &sourcePath)
{
    Parser parser(sourcePath);
    parser.run(text);
    return parser.result;
}

ParseResult ParseSchemaFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The parser is not run for an unreadable file, so this is the one error reported, without
        // a second one about the absent 'database' line.
        ParseResult r;
        r.schema.sourcePath = path;
        r.errors << QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return r;
    }
    return ParseSchemaText(QString::fromUtf8(file.readAll()), path);
}

// Gives type, size and default, for example "Text 255" or "Long (1)"; the required and upgrade
// marks and the note are left out.
QString FieldNotation(const FieldDef &field)
{
    QString s;
    for (const TypeWord &tw : kTypeWords) {
        if (tw.type == field.type)
            s = QLatin1String(tw.word);
    }
    if (field.type == FieldType::Text)
        s += QLatin1Char(' ') + QString::number(field.size);
    // Tests whether a default was given, not its value: a default of 0 is written as "Long (0)",
    // none as "Long".
    if (field.defaultNumber)
        s += QStringLiteral(" (%1)").arg(*field.defaultNumber);
    return s;
}

} // namespace dt::schema
