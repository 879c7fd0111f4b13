// What the two index writers (INDEX_C.XML of the 03 and 02 families) share: the project read
// read-only, the medium number and count that the driver changes between prints, the value rules
// of the construction information, and the groups both families write alike.
#pragma once

#include "xmlxc/export/ExportWriter.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace dt {

class IndexWriter : public ExportWriter
{
public:
    // Stored only.
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    // The medium being written and the number of media: each also rewrites "メディア番号" or
    // "メディア総枚数" of a built document that has "基礎情報".
    std::int32_t MediaNo() const { return mediaNo_; }
    void setMediaNo(std::int32_t no);
    std::int32_t NeedMediaCount() const { return needMediaCount_; }
    void setNeedMediaCount(std::int32_t count);

    // Builds the document; a project whose databases cannot be read gets none (and the user is told
    // why), never an empty index. A document built before stays until a build succeeds.
    bool CreateXMLDoc() override;

protected:
    // The first row of tKOJI, by lower-case column name; nothing when the table has no row.
    using Row = QHash<QString, QVariant>;

    virtual QString dtdVersion() const = 0;
    virtual bool readsPhotoDatabase() const = 0;
    virtual void buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                             const dao::DatabasePtr &photoDb) = 0;
    QString deliveryFileName() const override;

    // A group built by `build` is appended to the root; one that builds nothing is left out. A fault
    // of the builder is written down and the next group is built, but the index is not delivered:
    // without the group it would not be one the owner's checker accepts.
    void appendGroup(xml::Node *root, const std::function<xml::Node *()> &build);
    static std::optional<Row> kojiRow(const dao::DatabasePtr &db);

    // The value rules of the index: converted, plain, and the date of an eight-character text
    // (rolled over into the calendar; a part that is no number is a fault of the group).
    static QString converted(const Row &row, const char *column);
    static QString plain(const Row &row, const char *column);
    static QString date(const Row &row, const char *column);
    // The element with the text, always; and only when the text is not empty.
    static void always(xml::Document &doc, xml::Node *parent, int id, const QString &text);
    static void whenNotEmpty(xml::Document &doc, xml::Node *parent, int id, const QString &text);

    // The groups both families write alike, by their element numbers.
    static xml::Node *facilityGroup(xml::Document &doc, const Row &koji, int groupId, int nameId);
    static xml::Node *contractorGroup(xml::Document &doc, const Row &koji, int groupId, int nameId, int codeId);

private:
    QStringList groupFaults_;
    void setMediaText(int position, std::int32_t value);

    QString messageTitle_;
    std::int32_t mediaNo_ = 0;
    std::int32_t needMediaCount_ = 0;
};

} // namespace dt
