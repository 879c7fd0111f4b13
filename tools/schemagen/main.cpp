// schemagen: the build's maker of the shipped databases. Reads one table-definition file and the
// seed folder beside it and writes the database file into the install folder.
//   schemagen <definition file> <seed folder or -> <output file> [--template]
#include "database/schema/SchemaWriter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool templateLayout = args.removeAll(QStringLiteral("--template")) > 0;
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: schemagen <definition file> <seed folder or -> <output file> [--template]\n";
        return 2;
    }
    const dt::schema::ParseResult parsed = dt::schema::ParseSchemaFile(args.at(0));
    if (!parsed.ok()) {
        for (const QString &e : parsed.errors)
            err << e << '\n';
        return 1;
    }
    QString error;
    const QString seeds = args.at(1) == QLatin1String("-") ? QString() : args.at(1);
    if (!dt::schema::WriteDatabase(parsed.schema,
                                   templateLayout ? dt::schema::Layout::Template : dt::schema::Layout::Full,
                                   seeds, args.at(2), error)) {
        err << args.at(2) << ": " << error << '\n';
        return 1;
    }
    return 0;
}
