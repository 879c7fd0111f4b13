// The support question (お問合せ): a new mail to the maker's support address in the user's mail
// program, with a place for the question and a description of the system (the software and its
// revision, the operating system, the printers). The user writes and sends it there; nothing is
// stored.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace dt {

struct PrinterFact
{
    QString name;
    QString description; // the printer's second name; written before the name when it differs
    bool current = false;
    int driverVersion = -1; // the driver's 16-bit version, shown " (h.ll)"; -1 where the platform tells none
};

struct SupportMailFacts
{
    // The version object's platform: 2 the NT family (every current system), 1 the Windows 95
    // family, 0 no version object (the mail then carries the closing line only, without subject).
    int platformId = 2;
    QString product;
    int revision = 0; // the last part of the program's version
    QString system;   // GetOSDescription
    QList<PrinterFact> printers;
};

// The running system's name and update level (OSVersionEx: OSName, a blank, CSDVersion); empty
// when the system's version cannot be read.
QString GetOSDescription();

// The facts of this installation: product, revision, system and the printers with the current one.
SupportMailFacts CollectSupportMailFacts();

QString SupportMailSubject(const SupportMailFacts &facts);
QString SupportMailBody(const SupportMailFacts &facts);

// The support address, a setting of the build; empty when the build names none (the user then
// fills in the recipient).
QString SupportMailAddress();

// IDM_QUESTIONMAIL: opens the composed mail in the user's mail program.
void SendQuestionMail(QWidget *owner);

} // namespace dt
