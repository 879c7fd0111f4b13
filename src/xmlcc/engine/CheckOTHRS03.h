// The check of the other documents (OTHRS\OTHRS.XML) of the 03 guideline family: documents grouped
// in ORGnnn sub-folders, each original file with a serial of its own. The sub-folders with their
// documents are kept as records for the result window, which finds a finding's document by its
// sub-folder (ErrInfoID) and document (ErrSubInfoID) numbers.
#pragma once

#include "xmlcc/engine/DocumentChecker.h"

namespace dt::xmlcc {

class CheckOTHRS03 : public DocumentChecker
{
public:
    CheckOTHRS03();
    const CSubFolderInfos &OthrsInfoDt() const { return subFolders_; }

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
    std::int32_t InfoIdOf(std::int32_t) const override { return subFolderNo_; }
    std::int32_t SubInfoIdOf(std::int32_t) const override { return documentNo_; }
    void CheckDocumentBody(const xml::Node *root) override;

private:
    void CheckSubFolderInfo(const xml::Node *element);
    void CheckOthrsRecord(const xml::Node *element, const QString &folderName);
    void CheckOthrsOrgFileInfo(const xml::Node *element, COthrsInfo *record, const QString &folderName);
    void CheckOthrsNotes(const xml::Node *element);

    CSubFolderInfos subFolders_;
    // Texts kept once each over the whole file; a text already there in any letter case is refused.
    QStringList serials_, folderNames_, folderNamesJP_;
    std::int32_t subFolderNo_ = 0, documentNo_ = 0, orgFileCounter_ = 0;
};

} // namespace dt::xmlcc
