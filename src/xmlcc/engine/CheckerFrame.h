// What every checker of a delivery document shares: the members through which the driver hands a
// document over and takes the results back, the recording of findings by item code, the walk of an
// element's children, the field tests, and the loading of the document with its failure findings.
// A document's checker is a table of its items plus the rules of its own.
#pragma once

#include "exchange/CErrorLog.h"
#include "platform/xml/XmlDom.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dt::xmlcc {

// The construction period a checker uses until the driver gives it one.
inline constexpr std::int32_t kNoDateMin = -99999999;
inline constexpr std::int32_t kNoDateMax = 99999999;

// The notice that ends a document whose check could not be completed.
extern const QString kCheckInterrupted;

// What a walk found of one child name: how often it occurred, the text (and source comment) of
// its last occurrence, and every text in document order (for repeatable elements).
struct Tally
{
    int count = 0;
    QString text;
    QString comment;
    QStringList texts;
    bool present() const { return count >= 1 && !text.isEmpty(); }
};

// An item code's place in the result viewer: ErrTagID and ErrSubTagID.
struct ItemPlace
{
    std::int32_t code;
    std::int32_t tag;
    std::int32_t subTag;
};

class Checker
{
public:
    virtual ~Checker() = default;

    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    QString FileName() const { return fileName_; }
    // Also keeps the document's folder (the text before the last backslash or separator).
    void setFileName(const QString &path);
    QString FolderName() const { return folderName_; }
    const std::shared_ptr<CErrorLogs> &ErrorLogs() const { return errors_; }
    void setErrorLogs(std::shared_ptr<CErrorLogs> logs) { errors_ = logs ? std::move(logs) : errors_; }
    bool NoMessage() const { return noMessage_; }
    void setNoMessage(bool value) { noMessage_ = value; }
    bool AbortFlag() const { return abortFlag_; }
    void Abort() { abortFlag_ = true; }
    bool IgnoreAll() const { return ignoreAll_; }
    void setIgnoreAll(bool value) { ignoreAll_ = value; }
    std::int32_t DateMin() const { return dateMin_; }
    void setDateMin(std::int32_t value) { dateMin_ = value; }
    std::int32_t DateMax() const { return dateMax_; }
    void setDateMax(std::int32_t value) { dateMax_ = value; }
    QString StandardTypeName() const { return standardTypeName_; }
    // The folders a path read from the delivery (a source comment, a list line) may lead into: the
    // delivery folder and the project folder its export named. Nothing outside them is opened.
    void setAllowedRoots(const QStringList &roots) { allowedRoots_ = roots; }
    const QStringList &AllowedRoots() const { return allowedRoots_; }
    // An absolute path without ".." that lies inside one of the allowed roots.
    bool IsAllowedPath(const QString &path) const;

    // Checks FileName; false only where the document's own rules say a failure ends the run.
    virtual bool Check() = 0;

    // The message forms every test uses.
    static QString Missing(const QString &tag) { return tag + QStringLiteral("を記入して下さい。"); }
    static QString Repeated(const QString &tag) { return tag + QStringLiteral("が複数記入されています。"); }
    static QString Duplicated(const QString &tag, const QString &text)
    {
        return tag + QStringLiteral(" '") + text + QStringLiteral("' が重複しています。");
    }

protected:
    // Keeps a name once in the list of names already declared: false when it is there in any letter case.
    static bool AddOnce(QStringList &list, const QString &text)
    {
        if (list.contains(text, Qt::CaseInsensitive))
            return false;
        list.append(text);
        return true;
    }

    using BlockHandler = std::function<void(const xml::Node *)>;
    struct Block
    {
        QString name;
        BlockHandler handler;
    };

    // The document tag of findings about the document as a whole.
    virtual std::int32_t DocumentTag() const = 0;
    // The class's item-code table; a code without a row gives the document tag and 0.
    virtual const std::vector<ItemPlace> &ItemPlaces() const = 0;
    // ErrInfoID of a finding recorded by item code: the current record's id, unless the class says
    // otherwise (the index checkers give the item code itself).
    virtual std::int32_t InfoIdOf(std::int32_t item) const;
    // ErrSubInfoID of a finding recorded by item code: 0 unless the class places its findings by
    // two numbers (the other documents of the 03 family: sub-folder and document).
    virtual std::int32_t SubInfoIdOf(std::int32_t) const { return 0; }
    // Whether the character checks count full-width symbols (the building checkers do).
    virtual bool CheckSymbols() const { return false; }

    // Appends a finding of the type and message, placed by the item code; ErrMessage and
    // ErrCustomMessage both hold the message.
    void AddItemError(std::int32_t type, const QString &message, std::int32_t item);
    // One finding per fault bit of a CheckStringClass result; "nothing entered" is never reported.
    void AddStringCheckErrors(std::int32_t result, std::int32_t item);
    // The character test: CheckStringClass of the text in the class and length, then its findings.
    void CheckText(const QString &text, std::int32_t charClass, std::int32_t length, std::int32_t item);
    void AddUnknownTagError(const QString &name);
    // A composed message with the given tag and sub-tag, ErrInfoID 0, ErrMessage left empty.
    void AddTagMessage(const QString &message, std::int32_t tag, std::int32_t subTag);
    // A composed message of the document as a whole.
    void AddDocumentMessage(const QString &message) { AddTagMessage(message, DocumentTag(), 0); }

    // True when the list is missing or one of its texts is empty.
    static bool HasEmptyItem(const QStringList *texts);
    // The text of the element's first comment child (empty when it has none).
    static QString GetCommentText(const xml::Node *element);

    // Walks the element's children in document order: element nodes named in `leaves` are tallied,
    // those named in `blocks` are handed to their handler at once (and counted), any other element
    // name is reported as unknown at once. Text, comment and other nodes are passed over.
    QHash<QString, Tally> Walk(const xml::Node *element, const QStringList &leaves,
                               const std::vector<Block> &blocks = {});

    // The field test: present with text, or not required: repeated -> "が複数記入されています。", else
    // the character test when the master switch is on; absent or empty while required -> "を記入して下さい。".
    void FieldTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t charClass,
                   std::int32_t length, std::int32_t item);
    // The field test without the repetition step: the last text is tested however often it occurs.
    void FieldTestLast(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t charClass,
                       std::int32_t length, std::int32_t item);
    // Optional element: only a present text is judged.
    void OptionalTest(const Tally &tally, const QString &tag, bool master, std::int32_t charClass, std::int32_t length,
                      std::int32_t item);
    // Repeatable element: when required and none occurs (or, with emptyCounts, one is empty) one
    // "を記入して下さい。" (at missingItem) and no character tests; else each text's character test.
    void ListTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t charClass,
                  std::int32_t length, std::int32_t item, std::int32_t missingItem, bool emptyCounts);
    // 工期開始日 / 工期終了日: missing while required, repeated, and with the master switch its
    // characters and its yyyy-mm-dd form. A day readable in any form still sets the period's start
    // or end: the naming finding tells the user.
    void PeriodDateTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t item,
                        bool start);
    // The period's start after its end, when the switch asks for the test.
    void PeriodOrderTest(bool on, std::int32_t item);
    // A sub-block that may occur once: none while required -> "を記入して下さい。", more -> "が複数記入されています。".
    void BlockPresence(int count, const QString &tag, bool required, std::int32_t item, bool once = true);

    // The software block of the 02 family: its five elements, each at most once, each given the
    // character test when the master switch is on. items: name, version, maker, contact, maker tag.
    void CheckSoftwareInfo(const xml::Node *element, const std::int32_t (&items)[5], std::int32_t makerContactLength,
                           bool master);

    // Steps that load the document: the file must exist, the parser be made and the file parse.
    // On failure the finding is recorded (by the class's LoadFailure) and nullptr returned.
    std::unique_ptr<xml::Document> LoadDocument();
    enum class LoadFault { Missing, NoParser, NotWellFormed };
    // Records why the document could not be loaded; by default through AddItemError, type 99,
    // item code 0, the parser's reason alone as the message of a parse failure.
    virtual void LoadFailure(LoadFault fault, const xml::ParseError &error);

    std::int32_t currentRecordId_ = 0;

private:
    std::int32_t standardType_ = 0;
    QString fileName_, folderName_;
    std::shared_ptr<CErrorLogs> errors_ = std::make_shared<CErrorLogs>();
    bool noMessage_ = false;
    bool abortFlag_ = false;
    bool ignoreAll_ = false;
    std::int32_t dateMin_ = kNoDateMin;
    std::int32_t dateMax_ = kNoDateMax;
    QStringList allowedRoots_;

protected:
    QString standardTypeName_;
};

} // namespace dt::xmlcc
