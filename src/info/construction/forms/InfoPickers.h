// The pickers an information window opens beside the fields every window has (the address list and
// the orderer), the case-number dialog and the row check of the list commands, opened alike by the
// construction and the design-work windows. Each picker is made at its first use and kept while the
// window lives, so that it opens where the user left it. What differs between the windows (the grid a
// picker opens under, its presets, how a pick is converted and kept) stays with the window.
#pragma once

#include "info/construction/record/KojiRecord.h"

#include <QString>
#include <functional>
#include <optional>

class QTableWidget;
class QWidget;

namespace dt {

class frmSelectAddress;
class frmSelectNNOrder;
class frmSelectOrder;
class frmSelectRosen;

// Whether the current row of a list is one of its rows (`isRow`); if not, the user is asked to choose
// the row to edit or delete first.
enum class InfoRowCommand { Edit, Delete };
bool InfoRowChosen(QWidget *window, bool isRow, InfoRowCommand command);

// Places a picker right under the grid it fills; centred in the work area while the grid is not shown.
void PlaceInfoPicker(QWidget *picker, QWidget *under);

// The case number typed in the case-number dialog preset with `current`; none when it was cancelled.
std::optional<QString> AskInfoCaseNumber(QWidget *window, const QString &current);

// The route (code and name) chosen in the route picker over `master`, preset with `route`; none when
// nothing was chosen or the master did not open. The picker is made into `picker` at its first use.
struct InfoRoute
{
    QString code, name;
};
std::optional<InfoRoute> ChooseInfoRoute(frmSelectRosen *&picker, QWidget *window, const QString &master, const InfoRoute &route);

// The orderer picked, whichever master's picker gave it.
struct InfoOrderChoice
{
    QString kkc, kkd, nn, order1, order2, order3, name;
};

class InfoPickers
{
public:
    explicit InfoPickers(QWidget *window) : window_(window) {}

    frmSelectAddress *address() const { return address_; }
    frmSelectOrder *order() const { return order_; }
    frmSelectNNOrder *nnOrder() const { return nnOrder_; }

    // The address picker under `grid` in continuous mode, preset with `preset`: each pick goes to
    // `picked` while the picker is open.
    void AddAddresses(QTableWidget *grid, const AddressRow &preset, const std::function<void(const QString &, const QString &)> &picked);
    // The address picker under `grid` preset with `row`: the code and name chosen; none when nothing
    // was chosen or the address master did not open (the user has been told).
    std::optional<AddressRow> EditAddress(QTableWidget *grid, const AddressRow &row);
    // The orderer chosen in the orderer master's picker, readied by `preset`; with `agricultural` in the
    // agricultural orderer master's, preset with the code `nnCode`. None when nothing was chosen.
    std::optional<InfoOrderChoice> ChooseOrder(bool agricultural, const std::function<void(frmSelectOrder &)> &preset,
                                               const QString &nnCode);

private:
    frmSelectAddress *openAddress(QTableWidget *grid, bool succession, const AddressRow &preset);

    QWidget *window_;
    frmSelectAddress *address_ = nullptr;
    frmSelectOrder *order_ = nullptr;
    frmSelectNNOrder *nnOrder_ = nullptr;
};

} // namespace dt
