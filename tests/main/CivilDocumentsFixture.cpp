// The converter of the civil document tests: texts are cut to their byte limit, with a note.
#include "CivilDocumentsFixture.h"

namespace dt::test {

namespace {

// Shortens texts to a byte limit so that the civil document tests can run without a real
// converter. A conversion overwrites the note, and the result code and description are read back
// from that note, so both describe the latest call and nothing earlier.
class CivilTextCutter : public QObject, public StringCtrl
{
    Q_OBJECT
    Q_INTERFACES(dt::StringCtrl)
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption, int MaxLength,
                      ConvertStringFlags) override
    {
        // A limit of zero or less means no limit, and the text passes unchanged.
        NewText = MaxLength > 0 ? codepage::CutToBytes(SrcText, MaxLength) : SrcText;
        note_ = NewText == SrcText ? QString() : QStringLiteral("文字数を超えたため切り詰めました。");
        return 1;
    }
    int LastResult() const override { return note_.isEmpty() ? 0 : -1; }
    QString LastDescription() const override { return note_; }
    QString ReplaceCR() const override { return {}; }
    void setReplaceCR(const QString &) override {}
    QString ReplaceLF() const override { return {}; }
    void setReplaceLF(const QString &) override {}
    QString ReplaceCRLF() const override { return {}; }

private:
    QString note_;
};

} // namespace

std::unique_ptr<QObject> MakeCivilTextCutter() { return std::make_unique<CivilTextCutter>(); }

} // namespace dt::test

#include "CivilDocumentsFixture.moc"
