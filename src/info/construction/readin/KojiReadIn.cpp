// Each command runs in three stages that the tests drive apart: the file and its reader, the check
// list, and Apply. Faults while applying are taken item by item: a value that cannot be put in place
// is skipped and the last fault is reported once the read-in is over.
#include "info/construction/readin/KojiReadIn.h"

#include "common/PointerGuard.h"
#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/readers/CorinsFile.h"
#include "info/construction/readers/RegistrationText.h"
#include "info/construction/readers/TecrisFile.h"
#include "info/construction/readin/ReadInFile.h"
#include "info/construction/readin/frmCorinsC.h"
#include "platform/ui/MessageSeam.h"

#include <QDate>
#include <optional>

namespace dt {

namespace {

// The conversion type comes from the check item's target as a plain integer, hence the cast.
QString converted(const QString &value, int type, int bytes)
{
    return ConvertText(value, static_cast<ConvertTypeOption>(type), bytes, ConvertStringFlags::rsNormal, false);
}

} // namespace

KojiReadIn::KojiReadIn(KojiReadInForm &form) : form_(form) {}

// With an empty corinsCodes, ReadCorinsFile falls back on GetCorinsCodeDB.
void KojiReadIn::setMasters(const RegistrationMasters &masters, std::function<dao::DatabasePtr()> corinsCodes)
{
    masters_ = masters;
    corinsCodes_ = std::move(corinsCodes);
}

// A function set here stands in for the frmCorinsC window; an empty one brings the window back.
void KojiReadIn::setCheckListShow(CheckListShow show)
{
    show_ = std::move(show);
}

QString KojiReadIn::CorinsFileFilter()
{
    return CorinsOpenFilter();
}

QString KojiReadIn::TecrisFileFilter()
{
    return TecrisOpenFilter();
}

// Works on the caller's list in place: what the window or the show_ function leaves in it is what
// Apply then reads.
void KojiReadIn::showCheckList(ReadCheckList &list, bool systemCaptions)
{
    if (show_) {
        show_(list, systemCaptions);
        return;
    }
    frmCorinsC window(form_.ReadInWindow());
    window.setList(list);
    if (!systemCaptions) {
        window.setSystemNameLabel(QString());
        window.setSystemVersionLabel(QString());
    }
    window.PlaceOnScreen();
    // The guard lives to the end of the function, so it covers the whole modal exec().
    PointerDefault pointer;
    window.exec();
    // The list is taken back whatever exec() answered, so List() alone decides what gets applied.
    list = window.List();
}

void KojiReadIn::ReadCorinsFile()
{
    form_.ShowPendingNotice();
    const auto read = [this](const CorinsFile &file, ui::Feedback &feedback) {
        ReadCheckList list(ReadCheckList::Kind::Construction);
        list.setSystemName(file.SystemName());
        list.setSystemVersion(file.SystemVersion());
        const dao::DatabasePtr codes = corinsCodes_ ? corinsCodes_() : GetCorinsCodeDB();
        // Only the civil 03 form takes the registry system's version.
        const QString version = form_.ReadInTargets() == CheckListForm::C3 ? file.SystemVersion() : QString();
        FillReadCheckList(list, CorinsCheckValues(*file.Kartes().Item(1), codes, version));
        showCheckList(list, true);
        Apply(list, feedback);
    };
    ReadRegistrationFile<CorinsFile>(form_.ReadInWindow(), CorinsFileFilter(), masters_, CorinsReadFailedText(), CorinsReadFailedTitle(), read);
}

void KojiReadIn::ReadTecrisFile()
{
    form_.ShowPendingNotice();
    const auto read = [this](const TecrisFile &file, ui::Feedback &feedback) {
        ReadCheckList list(ReadCheckList::Kind::Construction);
        // Once ReadFile has run, Item(1) is there to dereference, as TecrisFile adds its record
        // before it opens the file.
        FillReadCheckList(list, TecrisCheckValues(*file.Kartes().Item(1)));
        showCheckList(list, false);
        Apply(list, feedback);
    };
    ReadRegistrationFile<TecrisFile>(form_.ReadInWindow(), TecrisFileFilter(), masters_, TecrisReadFailedText(), TecrisReadFailedTitle(), read);
}

void KojiReadIn::Apply(const ReadCheckList &list, ui::Feedback &feedback)
{
    // Holds one fault at a time: if items 3 and 7 both fail, the fault of 7 is reported, and the
    // items between and after them are still applied.
    std::optional<RuntimeError> pending;
    for (const auto &[index, value] : list.Chosen()) {
        try {
            applyItem(index, value);
        } catch (const RuntimeError &e) {
            pending = e;
        }
    }
    if (pending)
        ReportRuntimeError(feedback, *pending);
}

// Finds the item's target for the form's current kind, then lets the target's How choose the form
// call and whether the value is converted first.
void KojiReadIn::applyItem(int index, const QString &value)
{
    using H = CheckItemTarget::How;
    const CheckItemTarget &t = CheckItemTargetOf(form_.ReadInTargets(), index);
    // A target may carry no control name; the null pointer is turned into empty text before a
    // string is built from it.
    const QString control = QLatin1String(t.control ? t.control : "");
    switch (t.how) {
    case H::None:
        return;
    case H::Text:
        form_.PutReadInText(control, converted(value, t.type, t.bytes));
        return;
    case H::Unconverted:
        form_.PutReadInText(control, value);
        return;
    case H::Route:
        form_.AddReadInRoute(converted(value, t.type, t.bytes));
        return;
    case H::WorkKind:
        // A value that does not split into a pair is skipped without a fault, so Apply reports
        // nothing for it.
        if (const auto pair = SplitCheckValue(value))
            form_.AddReadInWorkKind(converted(pair->first, t.type, t.bytes), converted(pair->second, t.type, t.bytes));
        return;
    case H::Address:
        // The two halves follow different rules: the first is converted by codeType and codeBytes,
        // the second by type and bytes.
        if (const auto pair = SplitCheckValue(value))
            form_.AddReadInAddress(converted(pair->first, t.codeType, t.codeBytes), converted(pair->second, t.type, t.bytes));
        return;
    case H::Date:
        // Both 2024/04/01 and 2024/4/1 are accepted; a value that is no date leaves the control
        // unchanged.
        if (const auto date = RegistrationDate(value))
            form_.PutReadInDate(control, *date);
        return;
    case H::OrderCode: {
        // Converted once, so that both controls are given the same text.
        const QString code = converted(value, t.type, t.bytes);
        form_.PutReadInText(QStringLiteral("txtOrderCodeKKC"), code);
        form_.PutReadInText(QStringLiteral("txtOrderCodeNN"), code);
        return;
    }
    }
}

} // namespace dt
