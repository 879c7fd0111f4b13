// The extension picks the reader: ".P21" the AP202 form, ".SFC" the feature-comment form, in any
// letter case. Only a regular file is read; devices and pipes count as missing.
#include "sxf/CheckMain.h"

#include "sxf/Check_SXF.h"

#include <filesystem>
#include <memory>

namespace dt::sxf {

namespace {

QString FileSystemPath(const QString &fileName)
{
#ifdef Q_OS_WIN
    return fileName;
#else
    // Stored paths are written with backslashes.
    QString path = fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
#endif
}

bool IsRegularFile(const QString &path)
{
    std::error_code ec;
    return !path.isEmpty() && std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), ec);
}

} // namespace

CheckMain::CheckMain(QObject *parent) : QObject(parent) {}

void CheckMain::AddLayer(const QString &AddLayerName)
{
    addedLayers_.append(AddLayerName);
}

QString CheckMain::LayerItem(const QVariant &vntIndexKey) const
{
    bool ok = false;
    const qlonglong index = vntIndexKey.toLongLong(&ok);
    if (!ok || index < 0 || index >= addedLayers_.size())
        return QString();
    return addedLayers_[static_cast<qsizetype>(index)];
}

void CheckMain::ClearLayer()
{
    addedLayers_.clear();
}

int CheckMain::CheckFile(const QString &FileName)
{
    errLayer_.clear();
    discussLayer_.clear();
    errString_.clear();
    const QString path = FileSystemPath(FileName);
    if (!IsRegularFile(path))
        return 0;
    const QString ending = FileName.right(4).toUpper();
    std::unique_ptr<CheckSxf> reader;
    if (ending == QLatin1String(".P21"))
        reader = std::make_unique<Check_P21>();
    else if (ending == QLatin1String(".SFC"))
        reader = std::make_unique<Check_SFC>();
    else
        return 0;
    reader->setStandardType(standardType_);
    // Layers of the user's own count from the 2004 standards on; the earlier ones (codes 1 to 3,
    // and 0 for none) do not provide them.
    if (LayerCount() > 0 && (standardType_ < 0 || standardType_ > 3)) {
        reader->setLayerCount(LayerCount());
        reader->setAddLayers(addedLayers_);
    }
    SxfFindings findings;
    const bool read = reader->CheckFile(path, findings);
    errLayer_ = findings.errLayer;
    discussLayer_ = findings.consultLayer;
    errString_ = findings.errString;
    return read ? -1 : 0;
}

} // namespace dt::sxf
