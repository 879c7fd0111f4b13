// The content check of one delivered file: the characters that other systems cannot show, looked
// for in plain text and XML directly, in documents after an outside converter turned them into
// text, and in SXF drawings by the layer checker (which also reports unknown layer names).
// Pictures count as checked without being opened; any other type is not examined.
#pragma once

#include <QSet>
#include <QString>
#include <cstdint>

namespace dt::xmlcc {

// Results of CheckFile.
namespace check_file {
inline constexpr int NotChecked = 0;
inline constexpr int Checked = 1;
inline constexpr int Failed = 2;
inline constexpr int ProgramMissing = 3;
} // namespace check_file

// The converter's file name in the install folder.
QString DocumentConverterName();
// How long a conversion may take before the converter is stopped and the check counts as failed.
inline constexpr int kConverterTimeLimitMs = 120000;

// True when the code page 932 code (a byte, or lead * 256 + trail) is one of the flagged sets:
// half-width katakana, full-width digits, Latin letters and symbols, the vendor rows and the
// user-defined area.
bool IsFlaggedCharacterCode(int code);

class CCheckFile
{
public:
    void setFilePath(const QString &path) { filePath_ = path; }
    QString FilePath() const { return filePath_; }
    void setStandardTypeDrawing(std::int32_t code) { drawingStandard_ = code; }

    // One of check_file; see ReturnMsg and TypeMsg for what the caller reports.
    int CheckFile();
    // The flagged characters found, each once, in the order first met: "「Ａ」「①」".
    QString ReturnMsg() const { return returnMsg_; }
    // The phrase the caller builds into its message for results 0 and 3 (and after a converted
    // file): "のファイル内容のチェックは行いませんでした。" or "一部のプログラムが起動しなかったため".
    QString TypeMsg() const { return typeMsg_; }
    QString ErrLayer() const { return errLayer_; }
    QString DisscussLayer() const { return discussLayer_; }

    // "「c」" for every flagged character of the text not seen before by this object.
    QString CheckCharacter(const QString &text);

private:
    int CheckTextFileCharacters(const QString &path);
    int ExtractTextWithConverter(const QString &path);
    int CheckSxfFile();
    QString noteFlagged(int code, const QString &character);

    QString filePath_;
    std::int32_t drawingStandard_ = 0;
    QString returnMsg_, typeMsg_, errLayer_, discussLayer_;
    QSet<QString> found_;
};

} // namespace dt::xmlcc
