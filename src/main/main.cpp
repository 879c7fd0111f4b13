// DTMAIN3: the main program. The application object comes first (with a Japanese screen font where
// the desktop's default has none, the Japanese locale and Qt's Japanese texts), then mdlMain's
// start-up; the event loop runs while the main window lives, and a second instance ends at once.
#include "shell/mdlMain.h"

#include "common/FontFamilies.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

// The desktop's default font may lack Japanese glyphs (a bare X server has no configured fonts);
// then the installed IPA Gothic takes its place.
void UseJapaneseFont(QApplication &app)
{
    const QFont current = QApplication::font();
    if (dt::IsJapaneseFontFamily(current.family()))
        return;
    for (const QString &family : {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont font = current;
            font.setFamily(family);
            app.setFont(font);
            return;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovetrace"));
    QApplication::setOrganizationName(QStringLiteral("Pelvorn Corporation"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(dt::kProgramVersionMajor)
                                            .arg(dt::kProgramVersionMinor)
                                            .arg(dt::kProgramVersionRevision));
    UseJapaneseFont(app);
    dt::UseJapaneseLocale();
    dt::InstallQtTranslation();

    dt::Main();
    if (!dt::GetMainForm())
        return 0;
    return app.exec();
}
