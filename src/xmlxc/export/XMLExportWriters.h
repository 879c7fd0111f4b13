// The document writers as the export driver talks to them: one adapter per writer class over the
// members the driver uses, and one table that gives the writer of each document kind and guideline
// family. A kind whose writer is not in the table is simply not delivered.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/export/ExportFileSets.h"
#include "xmlxc/export/IStyleSheet.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace dt {

// What the driver hands a writer before it builds its document.
struct KindWriterSettings
{
    std::int32_t standardType = 0;
    bool dataCheck = false;
    QString databaseFile;                    // index.dt, or photo.dt for the photo writers
    std::optional<QString> saveFolder;       // only the writers that need it
    std::optional<QString> upperStandardName;
    bool typeFinish = false;                 // the drawing writers: DRAWINGF rather than DRAWINGS
    bool styleSheet = false;                 // given only to writers that offer IStyleSheet
    QString mediaInfo;                       // the earlier family's photo writer
    std::int32_t photo04 = 0;                // the photo writer of the 03 family
    dao::WorkspacePtr referWorkspace;
    ui::Feedback *feedback = nullptr;        // where the photo writers tell of a photo no medium holds
};

// How the photo writers are to divide their photos over media.
struct PhotoMediaLayout
{
    QString saveFolder;
    std::optional<std::int32_t> firstMediaNo;
    std::optional<std::int64_t> firstMediaSize, mediaSize;
    std::optional<std::int32_t> sectorSize;
};

class KindWriter
{
public:
    virtual ~KindWriter() = default;

    virtual void configure(const KindWriterSettings &settings) = 0;
    // Builds the document (the special-provision files: names and lists them).
    virtual bool CreateXMLDoc() = 0;
    // Told of each data file as the writer lists it, where the writer can tell (else only Files,
    // once the document is built); an empty listener ends it.
    virtual void setFileListed(std::function<void(const CFile &)>) {}
    // The document has data and is delivered (the special-provision files: at least one file).
    virtual bool ExportXML() = 0;
    // Writes the document (the special-provision files: the list page) into the file.
    virtual bool SaveXMLDoc(const QString &fileName) = 0;
    virtual CFiles &Files() = 0;
    virtual std::int64_t NeedSpace() = 0;
    virtual CErrorLogs &ErrorLogs() = 0;

    // The photo writers place their photos on media themselves.
    virtual bool PlacesOwnMedia() const { return false; }
    virtual void setMediaLayout(const PhotoMediaLayout &) {}
    virtual bool UpdateXMLMediaNo() { return true; }
    virtual std::int32_t NeedMediaCount() { return 0; }
    virtual std::optional<std::int64_t> UseSpace() { return std::nullopt; }
    // The file last saved holds the document as it stands (the numbering changed nothing in it).
    virtual bool SavedAsItStands() { return false; }
};

// The adapter of one writer class: every member the class offers is used, one it lacks is left
// out, so the same adapter serves the document writers, the photo writers and the special-provision
// files alike.
template <class Writer>
class KindWriterOf : public KindWriter
{
public:
    Writer &writer() { return writer_; }

    void configure(const KindWriterSettings &s) override
    {
        if constexpr (requires(Writer w) { w.setUpperStandardName(QString()); }) {
            if (s.upperStandardName)
                writer_.setUpperStandardName(*s.upperStandardName);
        }
        if constexpr (requires(Writer w) { w.setPortal(true); w.setMediaInfo(QString()); }) {
            writer_.setPortal(true);
            writer_.setMediaInfo(s.mediaInfo);
        }
        if constexpr (requires(Writer w) { w.setExportPhoto04DTD(0); })
            writer_.setExportPhoto04DTD(s.photo04);
        writer_.setStandardType(s.standardType);
        if (!PlacesOwnMedia())
            writer_.setDataCheck(s.dataCheck);
        if constexpr (requires(Writer w) { w.setSaveFolder(QString()); }) {
            if (s.saveFolder)
                writer_.setSaveFolder(*s.saveFolder);
        }
        writer_.setDatabaseFile(s.databaseFile);
        if constexpr (requires(Writer w) { w.setTypeFinish(true); })
            writer_.setTypeFinish(s.typeFinish);
        if constexpr (requires(Writer w) { w.setReferWorkspace(dao::WorkspacePtr()); })
            writer_.setReferWorkspace(s.referWorkspace);
        if constexpr (std::is_base_of_v<IStyleSheet, Writer>)
            static_cast<IStyleSheet &>(writer_).setExportStyleSheet(s.styleSheet);
        if constexpr (requires(Writer w, ui::Feedback &f) { w.setFeedback(f); }) {
            if (s.feedback)
                writer_.setFeedback(*s.feedback);
        }
    }

    bool CreateXMLDoc() override
    {
        if constexpr (requires(Writer w) { w.CreateSPECFiles(); })
            return writer_.CreateSPECFiles();
        else
            return writer_.CreateXMLDoc();
    }
    void setFileListed(std::function<void(const CFile &)> listener) override
    {
        if constexpr (requires(Writer w) { w.setFileListed(std::function<void(const CFile &)>()); })
            writer_.setFileListed(std::move(listener));
    }
    bool ExportXML() override
    {
        if constexpr (requires(Writer w) { w.ExportXML(); })
            return writer_.ExportXML();
        else
            return writer_.Files().Count() > 0;
    }
    bool SaveXMLDoc(const QString &fileName) override
    {
        if constexpr (requires(Writer w) { w.SaveSpecList(QString()); })
            return writer_.SaveSpecList(fileName);
        else
            return writer_.SaveXMLDoc(fileName);
    }
    CFiles &Files() override { return writer_.Files(); }
    std::int64_t NeedSpace() override { return writer_.NeedSpace(); }
    CErrorLogs &ErrorLogs() override { return writer_.ErrorLogs(); }

    bool PlacesOwnMedia() const override
    {
        return requires(Writer w) { w.UpdateXMLMediaNo(); };
    }
    void setMediaLayout(const PhotoMediaLayout &layout) override
    {
        if constexpr (requires(Writer w) { w.setFirstMediaSize(std::int64_t()); w.setMediaSize(std::int64_t()); }) {
            writer_.setSaveFolder(layout.saveFolder);
            if (layout.firstMediaNo)
                writer_.setFirstMediaNo(*layout.firstMediaNo);
            if (layout.firstMediaSize)
                writer_.setFirstMediaSize(*layout.firstMediaSize);
            if (layout.mediaSize)
                writer_.setMediaSize(*layout.mediaSize);
            if (layout.sectorSize)
                writer_.setSectorSize(*layout.sectorSize);
        }
    }
    bool UpdateXMLMediaNo() override
    {
        if constexpr (requires(Writer w) { w.UpdateXMLMediaNo(); })
            return writer_.UpdateXMLMediaNo();
        else
            return true;
    }
    std::int32_t NeedMediaCount() override
    {
        if constexpr (requires(Writer w) { w.NeedMediaCount(); })
            return writer_.NeedMediaCount();
        else
            return 0;
    }
    std::optional<std::int64_t> UseSpace() override
    {
        if constexpr (requires(Writer w) { w.UseSpace(); })
            return writer_.UseSpace();
        else
            return std::nullopt;
    }
    bool SavedAsItStands() override
    {
        if constexpr (requires(Writer w) { w.SavedAsItStands(); })
            return writer_.SavedAsItStands();
        else
            return false;
    }

private:
    Writer writer_;
};

template <class Writer>
std::unique_ptr<KindWriter> MakeKindWriter()
{
    return std::make_unique<KindWriterOf<Writer>>();
}

// The writer of a document kind, of the earlier (02) or the current (03) family; nothing when this
// library has no writer for it.
using KindWriterFactory = std::function<std::unique_ptr<KindWriter>(DeliveryDoc doc, bool earlierFamily)>;
std::unique_ptr<KindWriter> CreateKindWriter(DeliveryDoc doc, bool earlierFamily);

} // namespace dt
