// Printers' paper sources through libcups: a queue's PPD where the scheduler has one (its InputSlot
// choices, in the PPD's own translations for the user's language), else the destination's IPP
// attributes, the registry's keywords named in Japanese. Without CUPS every printer names no source.
#include "platform/print/PaperSources.h"

#include <QStringView>

#if defined(DT_HAVE_CUPS)
#include <QFile>
#include <optional>

#include <cups/cups.h>
#include <cups/ppd.h>
#endif

namespace dt::print {

namespace {

// The media sources of the IPP registry (PWG 5100.7, 5100.13) as Japanese drivers name their trays;
// the numbered ones ("tray-N", "roll-N") follow below. CUPS hands a queue without a description its
// keywords untranslated in every locale, and its own catalogue, where installed, only in the locale's
// language: the user of this Japanese program reads these names either way.
struct NamedSource
{
    const char16_t *keyword, *name;
};

constexpr NamedSource kRegisteredSources[] = {
    {u"auto", u"自動選択"},
    {u"main", u"メイントレイ"},
    {u"alternate", u"補助トレイ"},
    {u"manual", u"手差し"},
    {u"by-pass-tray", u"手差しトレイ"},
    {u"top", u"上段トレイ"},
    {u"middle", u"中段トレイ"},
    {u"bottom", u"下段トレイ"},
    {u"left", u"左トレイ"},
    {u"center", u"中央トレイ"},
    {u"right", u"右トレイ"},
    {u"rear", u"背面トレイ"},
    {u"side", u"側面トレイ"},
    {u"envelope", u"封筒トレイ"},
    {u"large-capacity", u"大容量トレイ"},
    {u"disc", u"CD/DVD トレイ"},
    {u"photo", u"フォトトレイ"},
    {u"hagaki", u"はがきトレイ"},
    {u"main-roll", u"メインロール紙"},
    {u"alternate-roll", u"補助ロール紙"},
};

// The numbered sources: the keyword's prefix and the name its number follows.
constexpr NamedSource kNumberedSources[] = {
    {u"tray-", u"トレイ "},
    {u"roll-", u"ロール紙 "},
};

// A number as the registry writes one in a keyword: digits without a leading zero.
bool IsSourceNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.front() == u'0')
        return false;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString MediaSourceName(const QString &keyword)
{
    for (const NamedSource &source : kRegisteredSources)
        if (keyword == QStringView(source.keyword))
            return QString::fromUtf16(source.name);
    for (const NamedSource &source : kNumberedSources) {
        const QStringView prefix(source.keyword);
        if (keyword.startsWith(prefix) && IsSourceNumber(QStringView(keyword).mid(prefix.size())))
            return QString::fromUtf16(source.name) + keyword.mid(prefix.size());
    }
    return {};
}

#if defined(DT_HAVE_CUPS)

namespace {

// CUPS marks its PPD interface deprecated in favour of the IPP attributes, which the scheduler
// derives from the same file; but only the PPD gives a driver's own tray names with the translations
// it ships, and the keywords its filters act on. The warnings stay off for these few calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

PaperSourceList SourcesOfOpenPpd(ppd_file_t *ppd, int optionCount, cups_option_t *options)
{
    PaperSourceList list;
    ppdLocalize(ppd);
    ppdMarkDefaults(ppd);
    if (optionCount > 0)
        cupsMarkOptions(ppd, optionCount, options);
    const ppd_option_t *slot = ppdFindOption(ppd, "InputSlot");
    if (!slot || slot->num_choices <= 0)
        return list;
    list.Option = QStringLiteral("InputSlot");
    for (int i = 0; i < slot->num_choices; ++i) {
        const ppd_choice_t &choice = slot->choices[i];
        const QString key = QString::fromUtf8(choice.choice);
        const QString name = QString::fromUtf8(choice.text).trimmed();
        list.Sources.append({key, name.isEmpty() ? key : name});
        if (choice.marked)
            list.Current = key;
    }
    return list;
}

PaperSourceList SourcesOfPpdFile(const char *path, int optionCount, cups_option_t *options)
{
    ppd_file_t *ppd = ppdOpenFile(path);
    if (!ppd)
        return {};
    PaperSourceList list = SourcesOfOpenPpd(ppd, optionCount, options);
    ppdClose(ppd);
    return list;
}

// The queue's PPD as the scheduler hands it out, read and removed again; nullopt when the queue has
// none (a raw queue, a driverless destination).
std::optional<PaperSourceList> SourcesOfQueuePpd(const QByteArray &queue, cups_dest_t *dest)
{
    char file[1024] = "";
    time_t modified = 0;
    if (cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.constData(), &modified, file, sizeof file) != HTTP_STATUS_OK)
        return std::nullopt;
    PaperSourceList list = SourcesOfPpdFile(file, dest->num_options, dest->options);
    QFile::remove(QFile::decodeName(file));
    return list;
}

#pragma GCC diagnostic pop

PaperSourceList SourcesOverIpp(cups_dest_t *dest)
{
    PaperSourceList list;
    cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!info)
        return list;
    if (ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE)) {
        for (int i = 0; i < ippGetCount(supported); ++i) {
            const char *key = ippGetString(supported, i, nullptr);
            if (!key || !*key)
                continue;
            const QString keyword = QString::fromUtf8(key);
            QString name = MediaSourceName(keyword);
            if (name.isEmpty()) {
                // A source of the printer's own, by the destination's string for it where it has one.
                const char *own = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE, key);
                name = QString::fromUtf8(own && *own ? own : key);
            }
            list.Sources.append({keyword, name});
        }
    }
    if (!list.Sources.isEmpty()) {
        list.Option = QStringLiteral(CUPS_MEDIA_SOURCE);
        const char *current = cupsGetOption(CUPS_MEDIA_SOURCE, dest->num_options, dest->options);
        if (!current) {
            ipp_attribute_t *byDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE);
            current = byDefault ? ippGetString(byDefault, 0, nullptr) : nullptr;
        }
        list.Current = QString::fromUtf8(current ? current : "");
    }
    cupsFreeDestInfo(info);
    return list;
}

// The destination of a printer name: the queue and its instance after a "/".
cups_dest_t *NamedDest(const QString &printerName, QByteArray &queue)
{
    const qsizetype slash = printerName.indexOf(u'/');
    queue = printerName.left(slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toUtf8();
    if (queue.isEmpty())
        return nullptr;
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
}

} // namespace

PaperSourceList PaperSourcesOf(const QString &printerName)
{
    QByteArray queue;
    cups_dest_t *dest = NamedDest(printerName, queue);
    if (!dest)
        return {};
    std::optional<PaperSourceList> list = SourcesOfQueuePpd(queue, dest);
    if (!list)
        list = SourcesOverIpp(dest);
    cupsFreeDests(1, dest);
    return *list;
}

PaperSourceList PaperSourcesOfPpd(const QString &ppdPath)
{
    return SourcesOfPpdFile(QFile::encodeName(ppdPath).constData(), 0, nullptr);
}

PaperSourceList PaperSourcesOverIpp(const QString &printerName)
{
    QByteArray queue;
    cups_dest_t *dest = NamedDest(printerName, queue);
    if (!dest)
        return {};
    PaperSourceList list = SourcesOverIpp(dest);
    cupsFreeDests(1, dest);
    return list;
}

bool ReadsPaperSources()
{
    return true;
}

#else

PaperSourceList PaperSourcesOf(const QString &)
{
    return {};
}

PaperSourceList PaperSourcesOfPpd(const QString &)
{
    return {};
}

PaperSourceList PaperSourcesOverIpp(const QString &)
{
    return {};
}

bool ReadsPaperSources()
{
    return false;
}

#endif

} // namespace dt::print
