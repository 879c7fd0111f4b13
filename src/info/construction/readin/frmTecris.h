// The check list of the design-work information forms: twenty-one items of a TECRIS or CORINS record.
#pragma once

#include "info/construction/readin/ReadCheckDialog.h"

namespace dt {

class frmTecris : public ReadCheckDialog
{
    Q_OBJECT

public:
    explicit frmTecris(QWidget *owner = nullptr);
};

} // namespace dt
