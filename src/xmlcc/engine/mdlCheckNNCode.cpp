// The orderer-code look-up, through the database layer with the code as a bound parameter; any
// failure leaves the forbidden-character fault where it was.
#include "xmlcc/engine/mdlCheckNNCode.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlStringCheck.h"
#include "platform/dao/Dao.h"

namespace dt::xmlcc {

// Lets an orderer code written with a Z through the character test when the orderer master lists
// it. CheckOrdererNNCode tests length and form first, so the database is opened only for a code
// that fits. The look-up then decides whether one bit of the caller's result is cleared.
QString GetNNOrderDatabasePath()
{
    return GetAppPath() + QStringLiteral("\\NNOrder3.dat");
}

bool IsKnownNNOrderCode(const QString &code)
{
    bool known = false;
    // A fault inside leaves known as it stood, so a master that fails to open counts as not
    // holding the code.
    Ignoring([&] {
        const QString path = NativePath(GetNNOrderDatabasePath());
        if (!FileExists(path))
            return;
        const dao::WorkspacePtr ws =
            dao::DBEngine::CreateWorkspace(QStringLiteral("NNOrderCheck"), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, true);
        const dao::RecordsetPtr rs =
            db->OpenRecordset(QStringLiteral("SELECT [NNOrderCode] FROM tOrder2 WHERE [NNOrderCode] = ?"), {code});
        known = !rs->Eof();
        rs->Close();
        db->Close();
        ws->Close();
    });
    return known;
}

void CheckOrdererNNCode(std::int32_t &result, const QString &code, int length)
{
    // "12Z34567" fits when length is 8; the pattern itself takes exactly eight characters, so
    // another length lets nothing through.
    if (code.size() != length || !Like(code, QStringLiteral("[0123456789][0123456789]Z[0123456789][0123456789]"
                                                              "[0123456789][0123456789][0123456789]")))
        return;
    if (IsKnownNNOrderCode(code))
        result &= ~check_bit::ForbiddenChar;
}

} // namespace dt::xmlcc
