// Everything below a folder as a sorted list of paths relative to it, folders and hidden entries
// too: what a test compares before and after a run to see all that the run left.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace dt::test {

inline QStringList EntriesBelow(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

} // namespace dt::test
