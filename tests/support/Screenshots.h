// Photographs of windows on request: with DT_SCREENSHOT_DIR set (under a display server with the
// Japanese fonts) a test saves the windows it opens as PNG files, to be looked at by eye; without it
// the photographing tests are skipped.
#pragma once

#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace dt::test {

// The folder DT_SCREENSHOT_DIR names, made if missing; empty when no photographs are asked for.
QString ScreenshotFolder();

// Shows the widget, lets its pending layout and painting settle, and saves it as "<name>.png" in the
// photographs' folder; a file that cannot be saved fails the test.
void Photograph(QWidget *widget, const QString &name);

} // namespace dt::test

// Skips the calling test unless photographs are asked for.
#define DT_SKIP_UNLESS_PHOTOGRAPHING()                                                                 \
    if (::dt::test::ScreenshotFolder().isEmpty())                                                      \
        GTEST_SKIP() << "DT_SCREENSHOT_DIR is not set"
