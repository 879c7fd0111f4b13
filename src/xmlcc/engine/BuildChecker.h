// The frame of the building-works document checkers (the nine document kinds and the completion
// drawings): the kind table that gives each kind its root, settings key and tags, the load with its
// interruption notice, the settings read, the root and body walk, the software and その他 blocks and
// the test of a data or original file where the document names it. Findings are placed by a
// (tag, sub-tag) pair; the record number is their ErrInfoID.
#pragma once

#include "xmlcc/engine/CheckerFrame.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace dt::xmlcc {

// One row of the building kind table: kind 1 (construction plans) to 10 (other documents).
struct BuildKindRow
{
    std::int32_t kind;
    const char16_t *rootElement;   // "plandata"
    const char *guidelineSwitch;   // "DataCheckBPL", directly under "xmlchk"
    std::int32_t fileTag, softwareTag, recordTag;
};
// The row of the kind, nullptr outside 1 to 10.
const BuildKindRow *BuildKindRowOf(std::int32_t kind);

// The elements of a building ソフトウェア情報 block (sub-tags 1 to 5 in this order) with their class and
// length; the index file's block has the same.
struct BuildSoftwareRow
{
    const char16_t *tag;
    std::int32_t charClass, length;
};
extern const BuildSoftwareRow kBuildSoftwareRows[5];

// The finding of a facility code (8 characters) or building code (11) of another length.
QString CodeDigitsMessage(const QString &tag, const QString &code, int digits);

class BuildChecker : public Checker
{
public:
    std::int32_t BuildType() const { return kind_; }
    // Always true: a document that cannot be read is a finding, and the run goes on.
    bool Check() override;

    // A finding's place as one item code: the tag and the sub-tag (below 100).
    static constexpr std::int32_t Item(std::int32_t tag, std::int32_t subTag) { return tag * 100 + subTag; }

protected:
    explicit BuildChecker(std::int32_t kind) { setKind(kind); }
    void setKind(std::int32_t kind);

    // What each class gives the frame.
    virtual QString RecordElement() const = 0;
    virtual std::int32_t DtdStandardCode() const = 0;
    virtual void CheckRecord(const xml::Node *record) = 0;
    virtual std::int32_t DataFileSubTag() const = 0;
    virtual std::int32_t OrgFileSubTag() const = 0;
    virtual std::int32_t CompNoteSubTag() const = 0;
    virtual std::int32_t ReserveSubTag() const = 0;
    // Runs after the body walk of a loaded document.
    virtual void AfterWalk() {}
    // Text settings a class reads besides its switches (guideline: take the guideline's values).
    virtual void ReadTextSettings(bool) {}

    std::int32_t DocumentTag() const override { return fileTag_; }
    const std::vector<ItemPlace> &ItemPlaces() const override { return places_; }
    bool CheckSymbols() const override { return true; }

    std::int32_t RecordTag() const { return recordTag_; }
    std::int32_t RecordItem(std::int32_t subTag) const { return Item(recordTag_, subTag); }
    QString Title() const;
    QString SettingsKey() const;
    bool On(const char *name) const { return switches_.value(QLatin1String(name), false); }
    bool Master() const { return On("ContentsCheck"); }
    // A message of the current record with its sub-tag, type 99, both message fields.
    void Record(const QString &message, std::int32_t subTag) { AddItemError(kMessageLine, message, RecordItem(subTag)); }

    // The block その他 of the current record: 受注者説明文 into compNote, the 予備 texts into reserve.
    void CheckOtherInfo(const xml::Node *element, QString &compNote, QString &reserve);
    // The date and content tests of a data file (ordinal 0) or an original file (1, 2 ...) that the
    // current record names by its full path. A path that leaves the delivery and project folders is
    // never opened: it counts as a file that cannot be found.
    void CheckDocumentFile(const QString &path, int ordinal, bool dateCheck, bool contentCheck);

private:
    void ReadCheckSettings();
    void CheckRootElement(const xml::Document &doc);
    void CheckDocumentBody(const xml::Node *root);
    void CheckSoftwareInfo(const xml::Node *element);

    std::int32_t kind_ = 0;
    std::int32_t fileTag_ = 0, softwareTag_ = 0, recordTag_ = 0;
    std::vector<ItemPlace> places_;
    QHash<QString, bool> switches_;
};

} // namespace dt::xmlcc
