// The paper sources (trays) of a printer as the print system names them in the user's language, and
// the job option that picks one. Read through CUPS where the system has it (DT_HAVE_CUPS); a build
// without it knows no printer's sources, and the page set-up keeps its list disabled.
#pragma once

#include <QList>
#include <QString>

namespace dt::print {

struct PaperSource
{
    // What the job option takes ("Tray1", "CDTray" from a PPD; "tray-1", "disc" over IPP).
    QString Key;
    // What the user reads.
    QString Name;
};

struct PaperSourceList
{
    // The job option a key goes to: "InputSlot" for a printer its PPD describes, "media-source" for
    // one asked over IPP; empty when the printer names no source.
    QString Option;
    QList<PaperSource> Sources;
    // The source the printer takes when a job names none; empty when it does not say.
    QString Current;
};

// The sources of a print queue ("name" or "name/instance"): the InputSlot choices of its PPD, with
// the user's own defaults of the queue marked, or the media sources the destination reports over
// IPP when no PPD describes it. Empty for a name the print system does not know.
PaperSourceList PaperSourcesOf(const QString &printerName);

// The InputSlot choices of a PPD file, named in the user's language where the file translates them.
PaperSourceList PaperSourcesOfPpd(const QString &ppdPath);

// The media sources a queue reports over IPP, whether or not a PPD describes it: a keyword of the
// registry by its Japanese name, another by the destination's own string for it, else the keyword.
PaperSourceList PaperSourcesOverIpp(const QString &printerName);

// What the user reads for a media source keyword of the IPP registry ("auto", "tray-1", "disc"), in
// Japanese as printer drivers name their trays; empty for a keyword outside the registry.
QString MediaSourceName(const QString &keyword);

// Whether this build reads printers' sources at all.
bool ReadsPaperSources();

} // namespace dt::print
