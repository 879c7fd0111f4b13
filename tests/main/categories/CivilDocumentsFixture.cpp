// The converter of the civil document tests: texts are cut to their byte limit, with a note.
#include "CivilDocumentsFixture.h"
#include "support/StubStringConverter.h"

namespace dt::test {

namespace {

class CivilTextCutter : public StubStringConverter
{
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption, int MaxLength,
                      ConvertStringFlags) override
    {
        NewText = MaxLength > 0 ? codepage::CutToBytes(SrcText, MaxLength) : SrcText;
        note_ = NewText == SrcText ? QString() : QStringLiteral("文字数を超えたため切り詰めました。");
        return 1;
    }
};

} // namespace

std::unique_ptr<QObject> MakeCivilTextCutter() { return std::make_unique<CivilTextCutter>(); }

} // namespace dt::test
