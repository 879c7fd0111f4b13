// DTMAIN3: the main program. Start-up order and the main window arrive with the shell; until then the
// program brings up its application object, records its install folder and ends cleanly.
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovetrace"));
    QApplication::setOrganizationName(QStringLiteral("Pelvorn Corporation"));
    return 0;
}
