// The mail is handed over as a "mailto:" link, so the user's own mail program composes it. The
// printers come from the print system; it has no driver version numbers to tell, so a printer's
// line names the printer and marks the current one.
#include "services/mdlQuestionMail.h"

#include "common/OSVersion.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QSysInfo>

#ifndef DT_SUPPORT_MAIL_ADDRESS
#define DT_SUPPORT_MAIL_ADDRESS ""
#endif

namespace dt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString GetOSDescription()
{
    const OSVersion version;
    if (version.PlatformID() == 0)
        return QString();
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + version.CSDVersion();
}

SupportMailFacts CollectSupportMailFacts()
{
    SupportMailFacts facts;
    facts.product = GetFormalTitle();
    facts.revision = QCoreApplication::applicationVersion().section(QLatin1Char('.'), 2, 2).toInt();
    facts.system = GetOSDescription();
    const QString current = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters())
        facts.printers << PrinterFact{printer.printerName(), printer.description(), printer.printerName() == current};
    return facts;
}

QString SupportMailSubject(const SupportMailFacts &facts)
{
    return QStringLiteral("お問い合わせ 【") + facts.product + QStringLiteral("】");
}

QString SupportMailBody(const SupportMailFacts &facts)
{
    QString body = QStringLiteral("［お問い合わせ内容］") + kCrLf + QStringLiteral("※こちらにご記入ください") + kCrLf + kCrLf +
                   kCrLf + kCrLf + QStringLiteral("［システム情報］") + kCrLf + QStringLiteral("　ソフトウェア： ") +
                   facts.product + QStringLiteral(" (.") + QString::number(facts.revision) + QStringLiteral(")") + kCrLf +
                   QStringLiteral("　OSの種類：　　 ") + facts.system + kCrLf + QStringLiteral("　プリンタ名：") + kCrLf;
    for (const PrinterFact &printer : facts.printers) {
        body += QStringLiteral("    ");
        if (!printer.description.isEmpty() && printer.description != printer.name)
            body += printer.description + QStringLiteral(", ");
        body += printer.name;
        if (printer.current)
            body += QStringLiteral(" ◎");
        body += kCrLf;
    }
    return body + kCrLf + QStringLiteral("※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。");
}

QString SupportMailAddress() { return QStringLiteral(DT_SUPPORT_MAIL_ADDRESS); }

void SendQuestionMail(QWidget *owner)
{
    const SupportMailFacts facts = CollectSupportMailFacts();
    SendMailTo(SupportMailAddress(), SupportMailSubject(facts), SupportMailBody(facts), owner, true);
}

} // namespace dt
