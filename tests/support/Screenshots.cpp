// Where the requested photographs go and how one window is taken: the same steps for every test that
// photographs, so that all pictures show their windows settled in the same way.
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace dt::test {

QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("DT_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

void Photograph(QWidget *widget, const QString &name)
{
    const QString folder = ScreenshotFolder();
    ASSERT_FALSE(folder.isEmpty()) << "DT_SCREENSHOT_DIR is not set";
    ASSERT_NE(widget, nullptr) << name.toStdString();
    widget->show();
    QCoreApplication::processEvents();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
}

} // namespace dt::test
