// The field events the construction and design-work windows share, over a small window of their
// kinds of field: the help line and the window's own steps on entering, leaving when the focus goes
// elsewhere (not into a combo box's edit part or a grid's cell editor), the text selected.
#include "info/InfoWindowTest.h"
#include "info/construction/forms/InfoFieldEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// The window hands every event of its fields to the field events first, as the information windows do.
class Window : public QWidget
{
public:
    Window()
    {
        auto *v = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(place), static_cast<QWidget *>(grid),
                           static_cast<QWidget *>(ok)})
            v->addWidget(w);
        place->setEditable(true);
        grid->setRowCount(1);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        v->addWidget(events.CreateHelpLine(this));
        events.Add(name, {1, 0, true});
        events.Add(place, {2, 0});
        events.Add(grid, {3, 0});
        events.Watch(this);
        InfoFieldEvents::WatchButtons({ok}, this);
    }

    QLineEdit *name = new QLineEdit(QStringLiteral("国道1号"), this);
    QComboBox *place = new QComboBox(this);
    QTableWidget *grid = new QTableWidget(0, 1, this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QStringList steps;
    InfoFieldEvents events{this, 10,
                           {[](int help) -> std::optional<QString> {
                                if (help == 3)
                                    return std::nullopt; // the line stays as it is
                                return QStringLiteral("help %1").arg(help);
                            },
                            [this](QWidget *field) { steps << QStringLiteral("in ") + field->objectName(); },
                            [this](QWidget *field) { steps << QStringLiteral("out ") + field->objectName(); }}};

    QString helpLine() const { return findChild<QLabel *>(QStringLiteral("lblContexts"))->text(); }
    void focus(QWidget *w)
    {
        focusOn(w);
        settle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        events.Handle(watched, event);
        return QWidget::eventFilter(watched, event);
    }
};

TEST(InfoFieldEvents, EnteringAndLeavingFieldsShowTheirHelpAndRunTheWindowsSteps)
{
    Window w;
    w.name->setObjectName(QStringLiteral("name"));
    w.place->setObjectName(QStringLiteral("place"));
    w.grid->setObjectName(QStringLiteral("grid"));
    ASSERT_TRUE(ShowActive(&w));
    settle();

    w.focus(w.name);
    EXPECT_EQ(w.helpLine(), "help 1");
    EXPECT_EQ(w.name->selectedText(), "国道1号") << "entering selects the text";
    // The combo box's edit part speaks for the combo box.
    w.focus(w.place->lineEdit());
    EXPECT_EQ(w.helpLine(), "help 2");
    // A field without a help text leaves the line as it is; the grid's cell editor is still the grid.
    w.focus(w.grid);
    EXPECT_EQ(w.helpLine(), "help 2");
    w.grid->editItem(w.grid->item(0, 0));
    settle();
    ASSERT_TRUE(FocusComesInto(w.grid->viewport())) << "the cell editor takes the focus";
    w.focus(w.grid);
    w.focus(w.ok);
    EXPECT_EQ(w.steps.join(u',').toStdString(), "in name,out name,in place,out place,in grid,in grid,out grid");

    w.events.ClearHelp();
    EXPECT_EQ(w.helpLine(), "");
}

} // namespace
