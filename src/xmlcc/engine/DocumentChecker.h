// The shared skeleton of the document checkers (construction plans, facility documents, meeting
// records, other documents): load the XML, read the settings, walk the document, then examine the
// original files its records name. A document's checker gives its profile (words, tags, switches,
// item codes) and its record check; everything else is here.
#pragma once

#include "common/Guideline.h"
#include "exchange/CFiles.h"
#include "xmlcc/engine/CheckRecords.h"
#include "xmlcc/engine/CheckerFrame.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dt::xmlcc {

// How the content finding of an original file is worded: A names forbidden characters; B and C
// name machine-dependent characters (C with a blank on either side of the list).
enum class ContentMessage { ForbiddenCharacters, VendorCharacters, VendorCharactersSpaced };

struct DocumentProfile
{
    QString word;        // "施工計画書"
    QString rootName;    // "plandata"
    QString settingsKey; // "xmlchk\PLAN03": its switches and their guideline values come with the key
    QString prefix;      // "PL"
    std::int32_t documentTag = 0;
    std::int32_t fileTag = 0;
    ContentMessage contentMessage = ContentMessage::ForbiddenCharacters;
    bool (Guideline::*dtdEditions)() const = nullptr; // the editions whose DTD version is examined
    QString dtdVersion;
    bool (*fileNameRule)(const QString &) = nullptr;
    bool family03 = false;
    // Item codes: the software block (name, version, maker, maker contact, maker tag), the notes
    // (contractor, orderer, reserve) and the original-file block (name, Japanese name, software,
    // content; the Japanese name 0 in the 02 family).
    std::int32_t softwareItems[5] = {2, 3, 4, 5, 6};
    std::int32_t makerContactLength = 254;
    std::int32_t noteItems[3] = {0, 0, 0};
    std::int32_t orgFileItems[4] = {0, 0, 0, 0};
    // The longest content text of an original file (the 02 meetings allow less).
    std::int32_t orgContentLength = 254;
    // The record element and its item code in the 02 body form.
    QString recordElement;
};

class DocumentChecker : public Checker
{
public:
    explicit DocumentChecker(DocumentProfile profile) : profile_(std::move(profile)) {}

    bool Check() override;

    // The original files found on disk, in the order their records named them.
    const CFiles &OriginalFiles() const { return orgFiles_; }

protected:
    std::int32_t DocumentTag() const override { return profile_.documentTag; }
    const DocumentProfile &Profile() const { return profile_; }

    // A switch read by ReadCheckSettings (false for a name it does not know).
    bool Switch(const QString &suffix) const { return switches_.value(profile_.prefix + suffix, false); }
    bool Master() const { return Switch(QStringLiteral("ContentsCheck")); }
    void ReadCheckSettings();

    void CheckRootElement(const xml::Document &doc);
    void CheckDTDVersion(const xml::Node *root);
    // The walk of the root's children; the 02 form is CheckDocumentBody02.
    virtual void CheckDocumentBody(const xml::Node *root) = 0;
    void CheckDocumentBody02(const xml::Node *root, const BlockHandler &recordCheck);
    void CheckOtherInfo(const xml::Node *element);
    void CheckOrgFileInfo(const xml::Node *element, COrgFileInfo2s &files, int ordinal);

    // The file an original-file element names: the source path of its comment, else the name in
    // the document's ORG folder; empty when neither is a path the check may open.
    QString OriginalFilePath(const QString &comment, const QString &name) const;
    // Queues the file for the pass under the id its findings carry (the current record's by default).
    void RegisterOriginalFile(const QString &path, std::int32_t fileId = -1);
    void CheckOriginalFiles();

private:
    // The content finding of an original file, named by its path as the user reads it.
    QString contentFinding(const QString &shownPath, const QString &found) const;

    DocumentProfile profile_;
    QHash<QString, bool> switches_;
    CFiles orgFiles_;
};

// The file's last-write day as the number yyyymmdd; 0 when it cannot be read.
std::int32_t FileDateNumber(const QString &path);

} // namespace dt::xmlcc
