// The writer classes by document kind: the earlier family's first, the current family's second.
// A kind joins the export by its row here.
#include "xmlxc/export/XMLExportWriters.h"

#include "xmlxc/export/ExportDRAWING02.h"
#include "xmlxc/export/ExportDRAWING03.h"
#include "xmlxc/export/ExportFACILITY.h"
#include "xmlxc/export/ExportMEET.h"
#include "xmlxc/export/ExportOTHRS02.h"
#include "xmlxc/export/ExportOTHRS03.h"
#include "xmlxc/export/ExportPHOTO02.h"
#include "xmlxc/export/ExportPHOTO03.h"
#include "xmlxc/export/ExportPLAN.h"
#include "xmlxc/export/ExportSpec.h"

namespace dt {

namespace {

// Turns a document kind and a family flag into a newly built writer adapter. The rows hold
// function pointers rather than writers, so a lookup constructs only the one asked for.
// ExportUnitC::run uses CreateKindWriter unless another factory was set, and configures the result
// before building its document.
struct WriterRow
{
    DeliveryDoc doc;
    std::unique_ptr<KindWriter> (*earlier)();
    std::unique_ptr<KindWriter> (*current)();
};

// Both drawing kinds share their classes; typeFinish, set in configure, tells them apart. Spec has
// one class for both families.
const WriterRow kWriters[] = {
    {DeliveryDoc::DrawingS, &MakeKindWriter<ExportDRAWING02>, &MakeKindWriter<ExportDRAWING03>},
    {DeliveryDoc::Spec, &MakeKindWriter<ExportSpec>, &MakeKindWriter<ExportSpec>},
    {DeliveryDoc::Meet, &MakeKindWriter<ExportMEET02>, &MakeKindWriter<ExportMEET03>},
    {DeliveryDoc::Plan, &MakeKindWriter<ExportPLAN02>, &MakeKindWriter<ExportPLAN03>},
    {DeliveryDoc::DrawingF, &MakeKindWriter<ExportDRAWING02>, &MakeKindWriter<ExportDRAWING03>},
    {DeliveryDoc::Photo, &MakeKindWriter<ExportPHOTO02>, &MakeKindWriter<ExportPHOTO03>},
    {DeliveryDoc::Othrs, &MakeKindWriter<ExportOTHRS02>, &MakeKindWriter<ExportOTHRS03>},
    {DeliveryDoc::Facility, &MakeKindWriter<ExportFACILITY02>, &MakeKindWriter<ExportFACILITY03>},
};

} // namespace

// The caller owns the result. For photos the driver passes true for codes 1 to 4, so code 4 gives
// ExportPHOTO02 and code 5 ExportPHOTO03.
std::unique_ptr<KindWriter> CreateKindWriter(DeliveryDoc doc, bool earlierFamily)
{
    for (const WriterRow &row : kWriters) {
        if (row.doc == doc)
            return earlierFamily ? row.earlier() : row.current();
    }
    // The driver accepts null: it skips the writer steps and adds the document to the plan without
    // a writer.
    return nullptr;
}

} // namespace dt
