// The special-provision files of the ordering drawings (DRAWINGS\SPEC): each gets its delivery
// name SPECnn, is listed for the medium, and in check mode for the data check in
// xmlSpecFileList.log; the page SPECLIST.HTM lists them on the medium. They have no XML file.
#pragma once

#include "exchange/CFiles.h"
#include "xmlxc/export/ExportSource.h"

#include <QString>
#include <cstdint>

namespace dt {

class ExportSpec : public ExportSource
{
public:
    // Root folder of the export (the work folder in check mode): the list goes below it.
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    std::int32_t SectorSize() const { return sectorSize_; }
    void setSectorSize(std::int32_t bytes) { sectorSize_ = bytes; }
    std::int32_t FirstMediaNo() const { return firstMediaNo_; }
    void setFirstMediaNo(std::int32_t no) { firstMediaNo_ = no; }
    std::int64_t NeedSpace() const { return needSpace_; }
    std::int32_t NeedMediaCount() const { return 0; }
    CFiles &Files() { return files_; }

    // Names the files in order, gives the names back to the project (out of check mode), lists
    // them, and in check mode writes xmlSpecFileList.log. False when the project cannot be read
    // (the reason is one of ErrorLogs).
    bool CreateSPECFiles();
    // Writes the page that lists the named files. False, writing nothing, when there are none;
    // false with a message when the file cannot be written.
    bool SaveSpecList(const QString &fileName);

private:
    bool writeCheckList(const QString &text);

    QString saveFolder_;
    std::int32_t sectorSize_ = 4096;
    std::int32_t firstMediaNo_ = 1;
    std::int64_t needSpace_ = 0;
    CFiles files_;
};

// The page's text for the delivery names, in order (CR LF line ends, an empty line at the end).
QString SpecListPage(const QStringList &deliveryNames);

} // namespace dt
