// The file-name converter of the project tests.
#include "ProjectTestSupport.h"
#include "support/StubStringConverter.h"

#include <QRegularExpression>

namespace dt::test {

namespace {

class FileNameConverter : public StubStringConverter
{
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        QString text = SrcText;
        if (ConvertType == ConvertTypeOption::WindowsFileNameString)
            text.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
        if (MaxLength > 0)
            text = codepage::CutToBytes(text, MaxLength);
        note_ = text == SrcText ? QString() : QStringLiteral("変換しました");
        NewText = text;
        return 1;
    }
};

} // namespace

std::unique_ptr<QObject> MakeFileNameConverter()
{
    return std::make_unique<FileNameConverter>();
}

} // namespace dt::test
