// What the dialog tests share: a project opened the way the program opens it, with the shipped
// converter and master lists and the drawing module registered; a script that acts in each modal
// dialog as it is shown (the dialog's own code runs as it does for a user); and the rows of a table
// as text, to see that Cancel leaves a table exactly as it was.
#pragma once

#include "main/categories/CategoryTestProject.h"

#include "categories/CategoryData.h"
#include "categories/DrawingCategory.h"
#include "categories/mdlRuleDrawing.h"
#include "dialogs/DialogSupport.h"

#include <QDialog>
#include <deque>
#include <functional>

namespace dt::test {

// Acts in the modal dialogs in the order they are shown; a dialog without a step is cancelled by
// hiding it, and counted as unexpected.
class ModalScript
{
public:
    ModalScript()
    {
        SetModalRunner([this](QDialog *dialog) {
            shown << dialog->objectName();
            if (steps.empty()) {
                ++unexpected;
                return;
            }
            auto step = std::move(steps.front());
            steps.pop_front();
            step(dialog);
        });
    }
    ~ModalScript() { SetModalRunner({}); }

    template <class Dialog>
    ModalScript &then(std::function<void(Dialog *)> step)
    {
        steps.push_back([step](QDialog *d) {
            auto *dialog = qobject_cast<Dialog *>(d);
            ASSERT_NE(dialog, nullptr) << d->objectName().toStdString();
            step(dialog);
        });
        return *this;
    }

    std::deque<std::function<void(QDialog *)>> steps;
    QStringList shown;
    int unexpected = 0;
};

class DialogProject : public CategoryProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        OpenStringConverter();
        RegisterDrawingModules(CategoryServices{ui::Seam(), {}, {}});
        announcing = QObject::connect(&RecordEvents::instance(), &RecordEvents::changed,
                                      [this](const RecordChange &change) { announced.push_back(change); });
    }

    void TearDown() override
    {
        QObject::disconnect(announcing);
        CloseStringConverter();
        CategoryProject::TearDown();
    }

    // A new drawing of the folder (27 ordering, 31 completion); its id.
    static std::int32_t newDrawing(int tableCode = 27, const QString &name = QStringLiteral("平面図"))
    {
        const RecordChange change = NewDrawing(ui::Seam(), name, QString(), tableCode);
        return change.record.recordId;
    }

    // Every row of a table, every column, in key order: what "unchanged" means.
    static QStringList dump(const QString &table, const QString &key)
    {
        QStringList rows;
        auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(table, key));
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << DBText(rs->Value(i));
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Makes every insert into the table fail, as a full disk or a damaged file would.
    static void breakInserts(const QString &table)
    {
        exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(table));
    }

    std::vector<RecordChange> announced;
    QMetaObject::Connection announcing;
};

} // namespace dt::test
