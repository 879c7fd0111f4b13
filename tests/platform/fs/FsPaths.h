// The file layer's tests run over both its paths: the Linux system calls (where this build holds
// them) and the portable one, switched for the duration of each test.
#pragma once

#include "platform/fs/FsInternal.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace dt::test {

enum class FsPath { System, Portable };

class OnBothPaths : public ::testing::TestWithParam<FsPath>
{
protected:
    void SetUp() override
    {
        if (GetParam() == FsPath::System && !fs::detail::SystemPathBuilt())
            GTEST_SKIP() << "this build holds the portable path only";
        fs::detail::ForcePortable(GetParam() == FsPath::Portable);
    }
    void TearDown() override { fs::detail::ForcePortable(false); }
};

inline void PrintTo(FsPath path, std::ostream *os)
{
    *os << (path == FsPath::System ? "the system calls" : "the portable path");
}

inline std::string FsPathName(const ::testing::TestParamInfo<FsPath> &info)
{
    return info.param == FsPath::System ? "System" : "Portable";
}

// The names of the files in a folder, in code-unit order.
inline QStringList FilesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort(Qt::CaseSensitive);
    return names;
}

} // namespace dt::test

#define DT_ON_BOTH_FS_PATHS(suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Fs, suite, ::testing::Values(::dt::test::FsPath::System, ::dt::test::FsPath::Portable), \
                             ::dt::test::FsPathName)
