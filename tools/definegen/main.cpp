// definegen SOURCE TARGET [NAME=VALUE ...]: reads a UTF-8 text source of data/define, puts each value
// in place of its @NAME@, and writes the target in code page 932 with CR LF line ends. A character
// the code page cannot hold stops the build, so that no "?" ever reaches a medium.
#include "platform/codepage/CodePage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: definegen SOURCE TARGET [NAME=VALUE ...]\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "definegen: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());
    for (int i = 3; i < argc; ++i) {
        const QString pair = QString::fromUtf8(argv[i]);
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0) {
            std::fprintf(stderr, "definegen: not NAME=VALUE: %s\n", argv[i]);
            return 2;
        }
        text.replace(u'@' + pair.left(eq) + u'@', pair.mid(eq + 1));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));

    bool lossy = false;
    const QByteArray bytes = dt::codepage::ToCP932(text, &lossy);
    if (lossy) {
        std::fprintf(stderr, "definegen: %s holds a character outside code page 932\n", argv[1]);
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "definegen: cannot write %s\n", argv[2]);
        out.close();
        QFile::remove(target);
        return 1;
    }
    return 0;
}
