// Headers compiled once for every test program and the tests' support libraries: those of widgets.h,
// GoogleTest, and what the tests use to wait for a state and to start a child program.
#pragma once

#include "widgets.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
