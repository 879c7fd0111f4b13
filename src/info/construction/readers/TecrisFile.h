// The TECRIS registration file of a design or consulting contract (KEIYAKU.FD at contract, HENKO.FD
// at change, KANRYO.FD at completion): one value per line, lines counted from 0. For a construction
// project the TECRIS orderer code is turned into the CORINS orderer code with the orderer's names.
// The construction and the design-work information forms read through this one reader.
#pragma once

#include "info/construction/readers/RegistrationMasters.h"
#include "info/construction/readers/RegistrationRecords.h"
#include "platform/ui/Feedback.h"

#include <QString>

namespace dt {

// One consulting record; every field text, empty when the file gives none. The line each comes
// from is counted from 0.
struct TecrisKarte
{
    QString Ji_entryno;     // 業務実績システム登録番号 (line 7)
    QString Ji_code;        // 設計書コード (14)
    QString Ji_name;        // 業務名称 (13)
    QString Ji_hacode;      // 発注者機関コード (16), or the CORINS orderer code after conversion
    QString Ji_haname;      // 発注者機関事務所名 (17)
    QString Ji_hatanname;   // kept for the record's callers; nothing fills it
    QString Ji_haorder1, Ji_haorder2, Ji_haorder3, Ji_haorder4; // orderer names after conversion
    QString Ji_koki_s, Ji_koki_e;            // 履行期間, "yyyy/MM/dd" (29, 30)
    QString Ji_chiiki_code, Ji_chiiki_name;  // 業務対象地域 (31, 32)
    QString Ji_rosencode1, Ji_rosenname1;    // 対象水系路線 1 (33, 34)
    QString Ji_rosencode2, Ji_rosenname2;    // 対象水系路線 2 (35, 36)
    QString Ji_gyomubunya1, Ji_gyomubunya2, Ji_gyomubunya3; // 業務分野コード (41-43)
    QString Ji_gyomukeyword1, Ji_gyomukeyword2, Ji_gyomukeyword3, Ji_gyomukeyword4, Ji_gyomukeyword5; // (44-48)
    QString Ji_gyomugaiyo;  // 業務概要 (49)
    QString Ji_gyomunaiyo;  // 主な業務内容 code (53)
};
using TecrisKartes = RegistrationRecords<TecrisKarte>;

// The lines a TECRIS file must hold: the last line read is line 53 (counted from 0).
inline constexpr int kTecrisLinesRead = 54;

class TecrisFile
{
public:
    explicit TecrisFile(RegistrationMasters masters = InfoRegistrationMasters());

    const QString &SystemVersion() const { return systemVersion_; }
    // The masters the codes were looked up in.
    const RegistrationMasters &Masters() const { return masters_; }
    TecrisKartes &Kartes() { return kartes_; }
    const TecrisKartes &Kartes() const { return kartes_; }
    bool Initialized() const { return initialized_; }

    // Adds one record, then reads the file into it. False after a fault (a file that cannot be read,
    // a line that is too long or not Shift_JIS, a file that ends before line 53, a date that cannot
    // be built, no open project), told through `feedback` in the common error box; the record keeps
    // what was read.
    bool ReadFile(const QString &fileName, ui::Feedback &feedback);

private:
    void readLine(TecrisKarte &k, int line, const QString &value, const Guideline &guideline);
    void convertOrderer(const QString &tecrisCode, TecrisKarte &k);

    RegistrationMasters masters_;
    QString systemVersion_;
    TecrisKartes kartes_;
    bool initialized_ = false;
};

// What the import tells the user when the file gave nothing to take over (three lines, CR LF).
QString TecrisReadFailedText();
// What the Open dialog of every information form offers for a TECRIS file.
QString TecrisOpenFilter();
QString TecrisReadFailedTitle();

} // namespace dt
