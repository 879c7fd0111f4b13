// The fixture of the tests that fill a project of every category and export it whole: the project
// opened as the program opens it, with the master lists the category modules look up, the
// guidelines the delivery is written for, and the categories filled as their user fills them.
#pragma once

#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "support/DeliveryProject.h"
#include "xmlxc/export/ExportTestProject.h"

namespace dt::test {

class DeliveryTestProject : public ExportProject
{
protected:
    void addDatabaseHooks(DatabaseHooks &hooks) override { InstallMasterDatabaseHooks(hooks); }

    void TearDown() override
    {
        ExportProject::TearDown();
        CloseSoftInfoDB();
    }

    // The guidelines of the index and of both kinds of drawing, and of the photos when given.
    static void useGuidelines(std::int32_t index, std::int32_t drawing, std::int32_t photo = 0)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::IndexC] = index;
        types[standard::DrawingS] = drawing;
        types[standard::DrawingF] = drawing;
        if (photo)
            types[standard::Photo] = photo;
        SetStandardTypes(types);
    }

    // Every category added (its sources made in a new folder) and six photos in three folders; with
    // `entered`, what the user still enters before the delivery passes the check as well.
    static void fillEveryCategory(bool entered)
    {
        const QString sources = NewScratchFolder(QStringLiteral("src"));
        ASSERT_EQ(AddEveryCategory(sources), QString());
        if (entered) {
            ASSERT_EQ(FillWhatTheUserEnters(sources), QString());
        }
        ASSERT_EQ(AddPhotos(3, 6), QString());
    }
};

} // namespace dt::test
