// Headers compiled once for every target that links Qt Gui but not Qt Widgets: those of core.h and
// the painting and event classes.
#pragma once

#include "core.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
