// The yardstick of the program's start: a Qt program that shows a main window with a line of text and
// quits, started and timed as the program is (the same quitting library loaded into it).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.show();
    return app.exec();
}
