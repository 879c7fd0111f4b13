// The mail is handed over as a "mailto:" link, so the user's own mail program composes it. The
// printers come from the print system; where it tells a printer's driver version (the driver's
// settings on Windows) the line shows it, as the print system on Linux tells none.
#include "services/mdlQuestionMail.h"

#include "common/OSVersion.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "services/OSVersionEx.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winspool.h>
#endif

#ifndef DT_SUPPORT_MAIL_ADDRESS
// Composes a support question mail with details of the system and its printers. SendQuestionMail
// collects the facts once, builds subject and body from them and hands both to SendMailTo. The
// platform id steers the text: 0 leaves out the subject and the system details, 2 lists every
// printer on its own line, and other ids name just the current printer. The address is a macro
// that the build can define beforehand.
#define DT_SUPPORT_MAIL_ADDRESS ""
#endif

namespace dt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kClosingLine = QStringLiteral("※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。");

// The driver version a printer's settings carry; -1 where the platform tells none.
int PrinterDriverVersion(const QString &name)
{
#ifdef Q_OS_WIN
    // OpenPrinterW takes a pointer to writable text, so the name is copied into a string of its
    // own.
    std::wstring wide = name.toStdWString();
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide.data(), &printer, nullptr))
        return -1;
    int version = -1;
    DWORD needed = 0;
    // The first call passes no buffer and only learns the size needed; the second one fills a
    // buffer of that size.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed > 0) {
        std::vector<BYTE> buffer(needed);
        if (GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
            // The settings that pDevMode points to lie in the same buffer, so they are read while
            // it still exists.
            const auto *info = reinterpret_cast<const PRINTER_INFO_2W *>(buffer.data());
            // A printer may come without settings; the version then stays -1 and the mail leaves
            // it out.
            if (info->pDevMode)
                version = info->pDevMode->dmDriverVersion;
        }
    }
    ClosePrinter(printer);
    return version;
#else
    Q_UNUSED(name);
    return -1;
#endif
}

} // namespace

QString GetOSDescription()
{
    const OSVersionEx version;
    if (version.PlatformID() == 0)
        return QString();
    return version.OSName() + QLatin1Char(' ') + version.CSDVersion();
}

SupportMailFacts CollectSupportMailFacts()
{
    SupportMailFacts facts;
    facts.platformId = OSVersion().PlatformID();
    facts.product = facts.platformId == 1 ? QStringLiteral("Dovetrace 3.0 Korvex") : GetFormalTitle();
    // Takes the third part of the version: "3.0.12" gives 12, and a version with fewer parts gives
    // 0.
    facts.revision = QCoreApplication::applicationVersion().section(QLatin1Char('.'), 2, 2).toInt();
    facts.system = GetOSDescription();
    const QString current = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters())
        facts.printers << PrinterFact{printer.printerName(), printer.description(), printer.printerName() == current,
                                      PrinterDriverVersion(printer.printerName())};
    return facts;
}

QString SupportMailSubject(const SupportMailFacts &facts)
{
    if (facts.platformId == 0)
        return QString();
    return QStringLiteral("お問い合わせ 【") + facts.product + QStringLiteral("】");
}

QString SupportMailBody(const SupportMailFacts &facts)
{
    if (facts.platformId == 0)
        return kCrLf + kClosingLine;
    QString body = QStringLiteral("［お問い合わせ内容］") + kCrLf + QStringLiteral("※こちらにご記入ください") + kCrLf + kCrLf +
                   kCrLf + kCrLf + QStringLiteral("［システム情報］") + kCrLf + QStringLiteral("　ソフトウェア： ") +
                   facts.product + QStringLiteral(" (.") + QString::number(facts.revision) + QStringLiteral(")") + kCrLf +
                   QStringLiteral("　OSの種類：　　 ") + facts.system + kCrLf + QStringLiteral("　プリンタ名：");
    // Id 0 has already returned above, so this branch serves every id but 0 and 2.
    if (facts.platformId != 2) {
        // The older family names the current printer alone, on the same line.
        for (const PrinterFact &printer : facts.printers)
            if (printer.current)
                body += printer.name;
        return body + kCrLf + kCrLf + kClosingLine;
    }
    body += kCrLf;
    for (const PrinterFact &printer : facts.printers) {
        body += QStringLiteral("    ");
        // The description is left out when it would only repeat the name.
        if (!printer.description.isEmpty() && printer.description != printer.name)
            body += printer.description + QStringLiteral(", ");
        body += printer.name;
        // The high byte is the major and the low byte the minor number, padded to two digits:
        // 0x0605 shows as (6.05). The driver's field is an unsigned 16-bit number, so -1 cannot be
        // a real version.
        if (printer.driverVersion >= 0)
            body += QStringLiteral(" (%1.%2)").arg((printer.driverVersion >> 8) & 0xFF).arg(printer.driverVersion & 0xFF, 2, 10,
                                                                                             QLatin1Char('0'));
        if (printer.current)
            body += QStringLiteral(" ◎");
        body += kCrLf;
    }
    // The text already ends with a line break here, so one more gives the blank line for which the
    // branch above needs two.
    return body + kCrLf + kClosingLine;
}

QString SupportMailAddress() { return QStringLiteral(DT_SUPPORT_MAIL_ADDRESS); }

void SendQuestionMail(QWidget *owner)
{
    const SupportMailFacts facts = CollectSupportMailFacts();
    SendMailTo(SupportMailAddress(), SupportMailSubject(facts), SupportMailBody(facts), owner, true);
}

} // namespace dt
