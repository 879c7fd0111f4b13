// What every code-table picker does, without its window: it opens its code master once, read-only,
// in the workspace of the library that hosts it, and walks the master's levels list by list. Each
// list holds entries (a shown text and an integer code); choosing an entry of a list fills the list
// below it from the codes chosen so far, and a list that comes back with one entry chooses it at once.
// Choosing in the deepest list allows the choice; the choice computes the picker's results, or, in
// continuous mode, reports them and stays open. The window only shows what the model holds.
#pragma once

#include "platform/dao/Dao.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace dt {

class CodePickerModel : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QString text;
        std::int32_t code = 0;
    };

    // What a choice came to: nothing (not allowed yet, or the master lost the row), refused with the
    // message the window shows, chosen (the dialog hides), or reported by the event (it stays open).
    struct Outcome
    {
        enum Kind { Nothing, Refused, Chosen, Reported } kind = Nothing;
        QString message;
    };

    CodePickerModel(dao::WorkspacePtr workspace, int levelCount, QObject *parent = nullptr);
    ~CodePickerModel() override;

    // The dialog's load: results cleared, not selected, the choice not allowed.
    void Load();
    // Opens the master on the first call (false when it cannot be opened or its first list cannot be
    // read); every call empties the lists and fills the first one again. Later calls keep the master
    // first opened, whatever path they name.
    bool OpenDatabase(const QString &fileName);
    bool IsDatabaseOpen() const { return db_ != nullptr; }
    // Closes the master (the picker's end).
    void CloseDatabase();

    bool Selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    // Continuous mode: each choice raises Selected(code, name) and the dialog stays open.
    bool Succession() const { return succession_; }
    void setSuccession(bool succession) { succession_ = succession; }

    int LevelCount() const { return int(levels_.size()); }
    const QList<Entry> &Entries(int level) const { return levels_[size_t(level)].entries; }
    int CurrentIndex(int level) const { return levels_[size_t(level)].current; }
    // The chosen entry's text ("" when none); the list's tooltip.
    QString CurrentText(int level) const;
    // A list shown greyed, its entries not to be chosen (the ministry's keyword tree ends above it).
    bool LevelEnabled(int level) const { return levels_[size_t(level)].enabled; }
    bool ChooseEnabled() const { return chooseEnabled_; }

    // The user (or a preselection) chooses an entry of a list.
    void Select(int level, int index);
    // Whether a double click on an entry of the list chooses.
    virtual bool ChoosesOnDoubleClick(int level) const { return level == LevelCount() - 1; }

    // The choose button (the default button, and a double click in the deepest list).
    Outcome Choose();
    // The cancel button, Esc and the close box: results cleared, not selected.
    void Cancel();

signals:
    // A list got new entries (or was emptied); its choice is gone.
    void LevelFilled(int level);
    // A list's chosen entry changed.
    void CurrentChanged(int level);
    void ChooseEnabledChanged(bool enabled);
    // Continuous mode: one choice.
    void Selected(const QString &code, const QString &name);

protected:
    // The entries of a list for the entries chosen above it (list 0: the master's first level).
    // A failed query raises.
    virtual QList<Entry> QueryLevel(int level) = 0;
    // The results from the chosen entries; false when the master has no row for them (the dialog
    // then stays open and nothing changes).
    virtual bool ComputeResults() = 0;
    virtual void ClearResults() = 0;
    // The message of a choice made with a list that has no chosen entry.
    virtual QString MissingMessage(int level) const = 0;
    // The message that refuses the choice, empty when the choice is complete: by default the message
    // of the first list without a chosen entry.
    virtual QString RefusalMessage() const;
    // What continuous mode reports (code and name).
    virtual std::pair<QString, QString> ReportedChoice() const { return {}; }
    // Whether the choice is allowed: by default when the deepest list has a chosen entry.
    virtual bool ComputeChooseEnabled() const;
    // Fills the list below the one just chosen in: empties it and the deeper ones, then takes the
    // entries of its query and chooses a single entry at once.
    virtual void FillBelow(int level);
    // Empties every list and fills list 0, at OpenDatabase.
    virtual void FillFirst();

    // Building blocks for the pickers.
    void SetEntries(int level, const QList<Entry> &entries);
    void SetLevelEnabled(int level, bool enabled) { levels_[size_t(level)].enabled = enabled; }
    void ClearFrom(int level);
    // Chooses the first entry whose code is `code`; false (and nothing chosen there) when none is.
    bool SelectByCode(int level, std::int32_t code);
    std::int32_t CurrentCode(int level) const;
    // The codes of the chosen entries of lists 0 to level-1, each written in its list's width
    // (1: plain number, 2: "00", ...), as the queries of the list below compare them.
    QStringList ParentCodes(int level, const std::vector<int> &widths) const;
    void UpdateChooseEnabled();

    dao::DatabasePtr database() const { return db_; }

private:
    struct Level
    {
        QList<Entry> entries;
        int current = -1;
        bool enabled = true;
    };

    dao::WorkspacePtr workspace_;
    dao::DatabasePtr db_;
    std::vector<Level> levels_;
    bool selected_ = false;
    bool succession_ = false;
    bool chooseEnabled_ = false;
};

// What the calling form says when a picker's master cannot be opened (missing, not a database, locked).
inline constexpr char16_t kMasterOpenFailed[] = u"ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。";

// A code written with at least `width` digits ("0", "00", "000"), as the masters store codes.
QString FormatCode(std::int32_t code, int width);
// The numeric value of a stored code: the number its text begins with, 0 when it has none.
std::int32_t EntryCode(const QVariant &code);
// A stored text, "" for Null.
QString MasterText(const QVariant &value);

} // namespace dt
