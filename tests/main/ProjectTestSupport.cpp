// The file-name converter of the project tests.
#include "ProjectTestSupport.h"

#include <QRegularExpression>

namespace dt::test {

namespace {

// Drops the characters Windows forbids in file names when that type is asked for, then applies the
// byte limit. One string records whether the text changed; LastResult and LastDescription both
// read it, so they describe only the latest ConvertString call.
class FileNameConverter : public QObject, public StringCtrl
{
    Q_OBJECT
    Q_INTERFACES(dt::StringCtrl)
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        QString text = SrcText;
        if (ConvertType == ConvertTypeOption::WindowsFileNameString)
            text.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
        // A limit of 0 or less means no cut.
        if (MaxLength > 0)
            text = codepage::CutToBytes(text, MaxLength);
        // Judged before NewText is written, in case both parameters refer to one string. File name
        // "a:b" becomes "ab" and LastResult gives -1; an unchanged text resets it to 0.
        description_ = text == SrcText ? QString() : QStringLiteral("変換しました");
        NewText = text;
        return 1;
    }
    int LastResult() const override { return description_.isEmpty() ? 0 : -1; }
    QString LastDescription() const override { return description_; }
    QString ReplaceCR() const override { return {}; }
    void setReplaceCR(const QString &) override {}
    QString ReplaceLF() const override { return {}; }
    void setReplaceLF(const QString &) override {}
    QString ReplaceCRLF() const override { return {}; }

private:
    QString description_;
};

} // namespace

std::unique_ptr<QObject> MakeFileNameConverter()
{
    return std::make_unique<FileNameConverter>();
}

} // namespace dt::test

#include "ProjectTestSupport.moc"
