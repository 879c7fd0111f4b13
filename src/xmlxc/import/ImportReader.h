// What every reader of a delivered management file shares: the members a driver sets and reads, the
// opening of the new project's database inside the driver's workspace, the loading of the file
// through our XML layer, the cut of texts to their field widths and the original-folder list that
// the index reader hands to the others reader.
#pragma once

#include "common/HiddenControls.h" // ShownName, for the readers' messages
#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "platform/xml/XmlDom.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace dt {

// Title of every message box an import reader shows.
QString ImportErrorTitle();

// One original-file folder of the other documents: its folder name below OTHRS and its Japanese name.
class OrgFolder
{
public:
    QString Key() const { return key_; }
    void setKey(const QString &key) { key_ = key; }
    QString FolderName() const { return folderName_; }
    // The Japanese name follows a fresh folder name until it is set itself.
    void setFolderName(const QString &name);
    QString FolderNameJP() const { return folderNameJP_; }
    void setFolderNameJP(const QString &name) { folderNameJP_ = name; }

private:
    QString key_, folderName_, folderNameJP_;
};

// Items in the order added (positions from 1); an item with a key is found by it and a second item
// under a key already held is refused.
class OrgFolders
{
public:
    // nullptr when the key is already held (nothing is added).
    OrgFolder *Add(const QString &folderName, const QString &folderNameJP, const QString &key = QString());
    OrgFolder *Item(int position) const;
    OrgFolder *Item(const QString &key) const;
    int Count() const { return int(items_.size()); }
    void Remove(int position);
    void Remove(const QString &key);
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::shared_ptr<OrgFolder>> items_;
};

// The common part of a reader. A reader serves one file and one run: the driver sets the file, the
// database and (normally) its own workspace, calls ImportXML once and then takes Files, ErrorLogs and
// CutString. A management file that is missing is no failure (the delivery has no such documents);
// one that cannot be read, is not well-formed or belongs to another guideline version is: the
// reader says so in ErrorLogs and ImportXML answers false, so that the import never claims success.
class ImportReader
{
public:
    virtual ~ImportReader();

    QObject *Owner() const { return owner_; }
    void setOwner(QObject *owner) { owner_ = owner; }
    // Where the reader's messages go (the program's log while none is given).
    void setFeedback(ui::Feedback &feedback) { feedback_ = &feedback; }
    CFiles &Files() { return files_; }
    const CErrorLogs &ErrorLogs() const { return errorLogs_; }
    bool AbortFlag() const { return abortFlag_; }
    void Abort() { abortFlag_ = true; }
    QString DatabaseFile() const { return databaseFile_; }
    void setDatabaseFile(const QString &path) { databaseFile_ = path; }
    bool CutString() const { return cutString_; }
    // The driver's workspace, so that everything the readers write is one transaction of the import;
    // without one the reader makes a workspace of its own.
    void setWorkspace(const dao::WorkspacePtr &workspace) { workspace_ = workspace; }

    // Reads the management file into the database. False when the import must stop.
    virtual bool ImportXML() = 0;

    // The text cut to the width of its field (characters), with the characters that change how it
    // shows written as their codes (ShowHiddenControls); a cut sets CutString.
    QString Cut(const QString &text, int width = 255);
    // A file or folder name cut as Cut does but kept as delivered, for the name check to judge.
    QString CutName(const QString &text, int width = 255);

protected:
    ImportReader() = default;

    // The value of an element: the text of its first child node (empty without children).
    static QString ElementValue(const xml::Node *element);

    // Title of the reader's message boxes.
    virtual QString BoxTitle() const { return ImportErrorTitle(); }
    // The feedback given, or the program's log.
    ui::Feedback &told();
    // Opens DatabaseFile in the workspace for writing, with the contract's messages. nullptr on failure.
    dao::DatabasePtr OpenDatabase();
    // The management file loaded. Missing: *missing is set and nullptr comes back with no finding.
    // Unreadable, not well-formed, or with a root element that is not rootName or whose DTD_version
    // does not fit (accept answers for the version text): a finding names the file and what is wrong,
    // and nullptr comes back.
    std::unique_ptr<xml::Document> LoadManagementFile(const QString &path, const QString &rootName,
                                                      bool (*accept)(const QString &version),
                                                      const QString &versionLabel, bool *missing);
    // What no delivered management file holds and the import therefore does not take in: bytes
    // declared Shift_JIS that are no characters of the code page (they would be stored as
    // substitutes), and entity declarations (which the parser never expands or loads, so their
    // values would be lost). Judged on what the one parse of the file saw; a finding names the file
    // (label) and false comes back.
    bool CheckDeliveredBytes(const xml::Document &doc, const QString &label);
    // The finding for a file (label) whose load failed: its reason, with the line where it has one.
    static QString ParseFailure(const QString &label, const xml::ParseError &error);
    // Runs the walk inside one level of the workspace's transaction; a fault rolls the level back and
    // becomes a finding. False when the walk failed.
    template <typename F>
    bool InTransaction(const QString &fileLabel, F &&walk);

    // Marks (or clears, at the start of a run) that a value was shortened.
    void setCutString(bool cut = true) { cutString_ = cut; }
    // The finding that a file could not be taken in.
    void AddFailure(const QString &text) { errorLogs_.AddMessage(text); }

    dao::WorkspacePtr workspace_;
    dao::DatabasePtr db_;
    CErrorLogs errorLogs_;

private:
    bool runInTransaction(const QString &fileLabel, const std::function<void()> &walk);

    QObject *owner_ = nullptr;
    ui::Feedback *feedback_ = nullptr;
    CFiles files_;
    bool abortFlag_ = false;
    QString databaseFile_;
    bool cutString_ = false;
};

template <typename F>
bool ImportReader::InTransaction(const QString &fileLabel, F &&walk)
{
    return runInTransaction(fileLabel, std::function<void()>(std::forward<F>(walk)));
}

// Versions of the two families of civil files: the 03 family reads "03", the earlier one the rest.
bool IsVersion03(const QString &version);
bool IsVersionBefore03(const QString &version);

} // namespace dt
