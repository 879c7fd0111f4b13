// The writer classes by document kind: the earlier family's first, the current family's second.
// A kind joins the export by its row here.
#include "xmlxc/export/XMLExportWriters.h"

#include "xmlxc/export/ExportFACILITY.h"
#include "xmlxc/export/ExportPLAN.h"

namespace dt {

namespace {

struct WriterRow
{
    DeliveryDoc doc;
    std::unique_ptr<KindWriter> (*earlier)();
    std::unique_ptr<KindWriter> (*current)();
};

const WriterRow kWriters[] = {
    {DeliveryDoc::Plan, &MakeKindWriter<ExportPLAN02>, &MakeKindWriter<ExportPLAN03>},
    {DeliveryDoc::Facility, &MakeKindWriter<ExportFACILITY02>, &MakeKindWriter<ExportFACILITY03>},
};

} // namespace

std::unique_ptr<KindWriter> CreateKindWriter(DeliveryDoc doc, bool earlierFamily)
{
    for (const WriterRow &row : kWriters) {
        if (row.doc == doc)
            return earlierFamily ? row.earlier() : row.current();
    }
    return nullptr;
}

} // namespace dt
