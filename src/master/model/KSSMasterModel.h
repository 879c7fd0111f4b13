// The rules of the work-type folder window: the level it edits, the parents chosen above it, the
// kana tabs that filter the list by reading, and adding, renaming and deleting entries under the
// rules of codes and names. All changes of one showing form one transaction, committed by OK and
// rolled back otherwise. The model reports faults and asks its questions through the functions it
// is given; it opens no window.
#pragma once

#include "master/data/mdlFolderDB.h"
#include "platform/ui/MessageSeam.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace dt::master {

// A kana tab: its caption and the pattern (the engine's LIKE) its entries' readings match; every
// kana of the tab's row counts, voiced, semi-voiced and small ones, in katakana, hiragana and
// half-width katakana. The last tab ("全て") takes every entry.
struct KanaTab
{
    const char16_t *caption;
    const char16_t *pattern;
};
const std::array<KanaTab, 11> &KanaTabs();
inline constexpr int kAllKanaTab = 10;

// What a level is called and how its window looks.
struct FolderLevel
{
    const char16_t *name;      // 工種, 種別, 細別
    const char16_t *caption;   // the window's caption
    const char16_t *listLabel;
    int heightTwips;
};
const FolderLevel &FolderLevelOf(int level);

class KSSMasterModel
{
public:
    using Ask = std::function<ui::Answer(const ui::MessageRequest &)>;
    using Report = std::function<void(const RuntimeError &)>;

    KSSMasterModel(dao::DatabasePtr db, Ask ask, Report report);
    ~KSSMasterModel();

    // Begins the showing's transaction on the database's workspace.
    void Begin();
    // Ends it: commits when committed is true, else rolls every change of the showing back.
    void End(bool commit);

    // Level 0, 1 or 2 (anything else counts as 0).
    void SetLevel(int level);
    int Level() const { return level_; }
    QString Title() const { return QString::fromUtf16(FolderLevelOf(level_).caption); }

    // The choosers; a fault is reported and gives an empty list.
    QList<FolderEntry> WorkTypes();
    QList<FolderEntry> Kinds(int code1);
    // The chosen work type and kind (0: none chosen).
    void SetParent(FolderParent parent) { parent_ = parent; }
    FolderParent Parent() const { return parent_; }

    // The entries of the level under the chosen parents whose reading the tab takes, by reading.
    QList<FolderEntry> ListEntries(int tab);

    // The dialog's Enter when adding: the cancel code (0 accepted, 1 refused with the focus on the
    // name, 2 on the reading) and the entry added.
    int AddEntry(const QString &name, const QString &kana, FolderEntry *added = nullptr);
    // The dialog's Enter when renaming the entry named oldName.
    int RenameEntry(const QString &oldName, const QString &newName, const QString &kana);
    // Deletes the entry and what lies below it, after the user's confirmation; true when deleted.
    bool DeleteEntry(const QString &name);

private:
    ui::Answer say(const QString &text, ui::Icon icon, ui::Buttons buttons = ui::Buttons::Ok, int defaultButton = 0) const;
    bool isReservedName(const QString &name) const;
    // Runs one step in a level of its own: a fault rolls the step back, is reported and gives false.
    template <typename Step>
    bool inStep(Step step);

    dao::DatabasePtr db_;
    Ask ask_;
    Report report_;
    int level_ = 0;
    FolderParent parent_;
    bool began_ = false;
};

} // namespace dt::master
