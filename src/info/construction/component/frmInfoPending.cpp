// A plain Qt layout: the window has no designed geometry.
#include "info/construction/component/frmInfoPending.h"

#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "info/construction/db/mdlDT1DB.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt {

// Builds a small message window that stands in for a form: a wrapped text and one default button
// that closes it through reject. The project is only read, for the name of the applied standard,
// and the rule type and focus position given to the window are merely stored.
frmInfoPending::frmInfoPending(QWidget *owner, const InfoFormEntry &entry)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      formName_(QString::fromLatin1(entry.formName))
{
    setObjectName(QStringLiteral("frmInfoPending"));
    const QString title = QString::fromUtf16(entry.title);
    setWindowTitle(title);
    setModal(true);

    QString ruleName;
    // GetRuleName throws while no project is open. The name then stays empty and its paragraph is
    // left out, but the window still appears.
    Ignoring([&] { ruleName = GetRuleName(); });
    QString text = QStringLiteral("このデータの情報は「%1」の画面で編集します。\n"
                                  "この版にはまだこの画面がないため、ここでは編集できません。閉じても何も変わりません。")
                       .arg(title);
    if (!ruleName.isEmpty())
        text += QStringLiteral("\n\n適用する要領・基準(案): ") + ruleName;

    lblMessage = new QLabel(text, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(520);
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    // Sized once the layout holds both widgets, and before the window is placed, so that the
    // placing works with the final size.
    adjustSize();
    CenterFormInWorkArea(this, 2, 2.8);
}

} // namespace dt
