#include "info/construction/forms/InfoFormWidgets.h"

#include "common/basStandardCtrl.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace dt {

QLabel *InfoLabel(const QString &text, QWidget *buddy, QWidget *parent, bool required)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    if (required) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kInfoRequiredColour);
        l->setPalette(p);
    }
    return l;
}

QPushButton *InfoButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *InfoLineEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox *InfoComboBox(const char *name, QWidget *parent, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QTableWidget *InfoGrid(const char *name, int columns, QWidget *parent)
{
    auto *g = new QTableWidget(0, columns, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QString InfoFieldText(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(field))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        return p->toPlainText();
    return QString();
}

void SetInfoFieldText(QWidget *field, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        c->setEditText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        p->setPlainText(text);
}

QLineEdit *InfoFieldEdit(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

void LimitInfoFieldBytes(QWidget *field, int limit)
{
    if (QLineEdit *e = InfoFieldEdit(field))
        AttachKeyFilter(e, [limit](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), limit, key); });
}

} // namespace dt
