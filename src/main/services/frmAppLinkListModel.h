// The rules of the software settings window: the rows of the software table of SoftInfo.dat (which
// software makes files of an extension, which program shows them) and the three settings that
// shape the software text, read, edited row by row and written back as one change.
#pragma once

#include "database/mdlMasterSoftware.h"

#include <QString>
#include <vector>

namespace dt {

class frmAppLinkListModel
{
public:
    // The user's SoftInfo.dat: its rows in id order; false (no rows) when it cannot be read.
    bool LoadSoftwareRows();
    // Rewrites the table with the rows in their order, numbered from 1, in one transaction: a
    // failure leaves the table as it was. The program's own look-ups read the new rows afterwards.
    bool SaveSoftwareRows() const;
    // Section SoftInfo: Separator (" "), ReplaceSpace (0), ReplaceText ("_").
    void LoadSoftInfoSettings();
    void SaveSoftInfoSettings() const;

    std::vector<SoftwareRow> rows;
    int selected = -1; // -1: none
    QString separator = QStringLiteral(" ");
    bool replaceSpace = false;
    QString replaceText = QStringLiteral("_");

    // Row operations on the selection; each leaves the new or moved row selected.
    void Add(const SoftwareRow &row);
    void Insert(const SoftwareRow &row); // at the selection, appended without one
    void Copy();                         // the copy goes above the selected row
    void Edit(const SoftwareRow &row);
    void Delete();
    void SetAllEnabled(bool enabled);
    void MoveUp();
    void MoveDown();
    void MoveTop();
    void MoveBottom();

    // Button states.
    bool HasSelection() const { return selected >= 0 && selected < int(rows.size()); }
    bool CanMoveUp() const { return rows.size() > 1 && HasSelection() && selected > 0; }
    bool CanMoveDown() const { return rows.size() > 1 && HasSelection() && selected < int(rows.size()) - 1; }
    bool AllEnabled() const;
    // "全て有効(&L)" while a row is off, "全て無効(&L)" when all are on.
    QString AllEnableCaption() const;
};

} // namespace dt
