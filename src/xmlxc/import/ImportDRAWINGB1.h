// The completion drawings of a building-works delivery (DRAWINGF\DRAWINGF.XML) read into the new
// project: one tBUILD_DRAWF row per drawing with its original files, note and reserve lines, the
// drawing files listed for the copy into B_DRAWF, and always the two layer lists as well.
#pragma once

#include "xmlxc/import/ImportBUILD01.h"

namespace dt {

class ImportDRAWINGB1 : public ImportBuildDocument
{
public:
    ImportDRAWINGB1();

protected:
    std::int32_t AddDocument(const xml::Node *drawing) override;
    // The layer lists, whether or not the delivery holds them: a missing one is asked for in the copy.
    void AfterWalk() override;
};

} // namespace dt
