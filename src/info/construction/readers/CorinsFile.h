// The CORINS registration file (.CFD) of a construction contract, read into its records: a header
// line with the registry system's name, file type and version, a line of column titles, then one
// comma-separated record per line. Orderer codes are resolved into the orderer's names while reading
// (for a design-work project into the TECRIS orderer code instead). The construction and the
// design-work information forms read through this one reader.
#pragma once

#include "info/construction/readers/RegistrationMasters.h"
#include "info/construction/readers/RegistrationRecords.h"
#include "platform/ui/Feedback.h"

#include <QString>

namespace dt {

// One construction record; every field text, empty when the file gives none.
struct CorinsKarte
{
    QString Ji_name;                 // 工事名称 (field 3)
    QString Ji_rosen;                // 河川-路線名等 (4)
    QString Ji_hacode;               // 発注者コード, 8 characters (6)
    QString Ji_haorder1, Ji_haorder2, Ji_haorder3, Ji_haorder4; // orderer names of the four levels
    QString Ji_gy_name;              // 請負者名 (18)
    QString Ji_basho_name_s;         // 施工場所 始点 (32)
    QString Ji_basho_name_e;         // 施工場所 終点 (34)
    QString Ji_basho_name;           // both place names joined by ", "
    QString Ji_koki_s, Ji_koki_e;    // 工期, "yyyy/MM/dd" (58, 59)
    QString Ji_kojibunya;            // 工事分野 code (22)
    QString Ji_kojiGyousyu;          // 工事業種 code (24)
    QString Ji_kojino1, Ji_kojino2, Ji_kojino3, Ji_kojino4, Ji_kojino5; // 工種/工法型式 codes (26-30)
    QString Ji_basho_code_s;         // address code of the start place (31)
    QString Ji_basho_code_e;         // address code of the end place (33)
};
using CorinsKartes = RegistrationRecords<CorinsKarte>;

// The fields a record line must close with a comma: the last one read is the 59th.
inline constexpr int kCorinsFieldsRead = 59;

class CorinsFile
{
public:
    explicit CorinsFile(RegistrationMasters masters = InfoRegistrationMasters());

    const QString &SystemName() const { return systemName_; }
    const QString &SystemFileType() const { return systemFileType_; }
    const QString &SystemVersion() const { return systemVersion_; }
    CorinsKartes &Kartes() { return kartes_; }
    const CorinsKartes &Kartes() const { return kartes_; }
    bool Initialized() const { return initialized_; }
    // The orderer-code layout of the file: 4, 5 or 6.
    int LayoutVersion() const { return layoutVersion_; }

    // Reads the whole file. False after a fault (a file that cannot be read, a line that is too long
    // or not Shift_JIS, a record line cut short, date digits that are not numbers, a version without
    // ".", an orderer master that cannot be opened, no open project), which has then been told
    // through `feedback` in the common error box.
    bool ReadFile(const QString &fileName, ui::Feedback &feedback);

private:
    void readHeader(const QString &line);
    void readRecord(const QString &line, int lineNumber);
    void resolveOrderer(CorinsKarte &karte);

    RegistrationMasters masters_;
    RegistrationMaster orderMaster_; // open while a file is read
    QString systemName_, systemFileType_, systemVersion_;
    CorinsKartes kartes_;
    bool initialized_ = false;
    int layoutVersion_ = 6;
};

// What the import tells the user when the file gave nothing to take over.
QString CorinsReadFailedText();
// What the Open dialog of every information form offers for a CORINS file.
QString CorinsOpenFilter();
QString CorinsReadFailedTitle();

} // namespace dt
