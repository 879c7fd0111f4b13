// The photo application's data copy. Replacing and a new project take the data file as photo.dt and
// its PHOTO folder file by file; adding merges the folders, photos, drawings, notes and managed-value
// tables row by row. Everything is written through one workspace: photo.dt of the work folder, and
// index.dt (upgraded, with the project information and, for a new project, the standards) in the
// same transaction, or after the swap when replacing.
#include "xmlxc/photo/LumenarkImport.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "exchange/mdlCopyFile.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/FolderListing.h"
#include "xmlxc/import/ImportReader.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"
#include "xmlxc/photo/mdlManageTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>

namespace dt {

namespace {

// The companions of a photo, figure or drawing file: the same name with each of these extensions.
constexpr const char *kFileSetExtensions[] = {".JPG", ".JPEG", ".TIF", ".TIFF", ".EMF", ".WMF", ".BMP", ".PNG", ".DIG", ".P21", ".SFC"};

// Lumenark's project tables, in the order they are appended.
constexpr const char *kManageTables[] = {"tManageInfo",   "tManageAddr",    "tManageKosyu",     "tManageReserve",
                                          "tManageBunyaCode", "tManageKeyword", "tManageRosen",  "tManageSoft",
                                          "tManageKasenCode", "tManageLRCode",  "tManageSokuten", "tManageKyorihyo"};

// Fields of a photo that the add mode takes over unchanged.
constexpr const char *kPhotoFields[] = {
    "PicFileNameJP", "PicFileOrg",     "PicFileSize",    "PicFileWidth", "PicFileHeight", "PicFileRotate", "MediaNo",
    "PicFileNote",   "PicFileTitle",   "PicFileTitleRTF", "Place",       "PlaceRTF",      "ShootDate",     "ManagedVal",
    "ManagedValRTF", "StateNote",      "ContractorNote", "OldFlag",      "OldFilmNo",     "OldKomaNo",     "OldOrderNote",
    "FlagsInputChk", "FlagsPrint1",    "FlagsPrint2",    "FlagsPrint3",  "FlagsXMLExport"};

// A new photo id refused as a duplicate is replaced by the next one this many times at most.
constexpr int kDuplicateIdRetries = 10;

// Pads on the left with zeros and keeps the last seven characters, so 42 becomes 0000042 and
// 1234567 stays as it is.
QString SevenDigits(std::int32_t number) { return (QStringLiteral("0000000") + QString::number(number)).right(7); }

// fields and values are matched by position, so both lists must have the same length and order.
// The values are bound to the question marks, while the table and field names go into the SQL text
// itself and therefore have to come from constants in the code.
void InsertRow(const dao::DatabasePtr &db, const QString &table, const QStringList &fields, const QVariantList &values)
{
    const QString marks = QStringList(fields.size(), QStringLiteral("?")).join(u',');
    db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks), values);
}

// Rich-text escapes: the control characters and every character outside ASCII as its code-page bytes.
QString RtfEscaped(const QString &text)
{
    QString out;
    // The text is encoded one character at a time, because a Japanese character may give two bytes
    // and each byte needs its own escape: あ has the bytes 82 and A0 and becomes \'82\'a0. The
    // uchar cast keeps bytes above 7F from being sign-extended into eight hex digits.
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x80)
            out += c;
        else
            for (const char b : codepage::ToCP932(QString(c)))
                out += QStringLiteral("\\'%1").arg(uint(uchar(b)), 2, 16, QChar(u'0'));
    }
    return out;
}

// The prefix selects one group of font columns in a row that holds several: with km the name comes
// from kmFontName and the size from kmFontSize. A flag counts as set for any non-zero number, so
// both 1 and -1 mean true.
PrintFont FontOfRow(const dao::Recordset &row, const QString &prefix)
{
    PrintFont font;
    font.name = DBText(row.Value(prefix + QStringLiteral("FontName")));
    font.size = Val(DBText(row.Value(prefix + QStringLiteral("FontSize"))));
    font.bold = DBLong(row.Value(prefix + QStringLiteral("Bold"))) != 0;
    font.italic = DBLong(row.Value(prefix + QStringLiteral("Italic"))) != 0;
    font.underline = DBLong(row.Value(prefix + QStringLiteral("Underline"))) != 0;
    font.colour = DBLong(row.Value(prefix + QStringLiteral("ForeColor")));
    return font;
}

} // namespace

// ---- The old format, fonts and rich text ------------------------------------------------------

bool IsOldJetDatabase(const QString &path)
{
    // A file that cannot be opened is reported as not old; the caller then goes on and meets the
    // problem when it opens the database itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The format name stands at offset 4 of the file header and is 15 characters long, so 20 bytes
    // are enough. A shorter file gives a shorter piece, which matches neither name.
    const QByteArray head = file.read(20);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

QString OldJetDatabaseMessage(const QString &path)
{
    return QStringLiteral("ファイル '%1' は Windows 版の Lumenark で作成された形式のデータベースのため、このシステムでは読み込めません。\n"
                          "このシステムの Lumenark で作成した Photo.lkg を選択してください。")
        .arg(DisplayPath(path));
}

// ---- What the wizard reads before the reading ---------------------------------------------------

LumenarkSummary ReadLumenarkSummary(const QString &dataFile)
{
    // Database errors are not caught here and reach the caller. The workspace is local, so this
    // does not depend on an import being under way.
    LumenarkSummary summary;
    const auto ws = CreateExchangeWorkspace();
    const auto db = ws->OpenDatabase(dataFile, false, true, JetConnectString());
    auto info = db->OpenRecordset(QStringLiteral("SELECT * FROM tSYSINFO"));
    // Both the major version 4 and the application name must match. An empty tSYSINFO also counts
    // as a foreign file, and the remaining fields of the summary then keep their defaults.
    summary.lumenark = !info->Eof() && DBLong(info->Value(QStringLiteral("major"))) == 4 &&
                       DBText(info->Value(QStringLiteral("useappname"))) == QStringLiteral("Lumenark");
    if (!summary.lumenark)
        return summary;
    // Only the first row of tManageInfo is used. If the table is empty, the summary is still
    // marked as Lumenark data, with the project fields left unset.
    auto koji = db->OpenRecordset(QStringLiteral("SELECT * FROM tManageInfo"));
    if (!koji->Eof()) {
        summary.number = DBText(koji->Value(QStringLiteral("KojiNo")));
        summary.name = DBText(koji->Value(QStringLiteral("KojiName")));
        summary.begin = DBText(koji->Value(QStringLiteral("KojiBegin")));
        summary.end = DBText(koji->Value(QStringLiteral("KojiEnd")));
    }
    return summary;
}

// Adds up the photo files marked for XML export and the drawings attached to them. A database
// error ends the count early and the sum reached so far is returned, so the result can be too low
// but the caller never sees an exception.
qint64 LumenarkExportedFileBytes(const QString &dataFile)
{
    qint64 bytes = 0;
    try {
        const auto ws = CreateExchangeWorkspace();
        const auto db = ws->OpenDatabase(dataFile, false, true, JetConnectString());
        const QString folder = QFileInfo(dataFile).path() + QStringLiteral("/PHOTO/");
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo WHERE [flagsxmlexport] <> 0")); !rs->Eof();
             rs->MoveNext()) {
            // The columns are read by position: 0 is PicInfoID and 1 is PicFileName, as in the
            // SELECT above. A photo whose file is missing is passed over together with its
            // drawings.
            const QFileInfo photo = NativeFileInfo(folder + QStringLiteral("PIC/") + DBText(rs->Value(1)));
            if (!photo.isFile())
                continue;
            bytes += photo.size();
            for (auto d = db->OpenRecordset(QStringLiteral("SELECT DraFileName FROM tPicInfoDra WHERE PicInfoID = ?"), {rs->Value(0)}); !d->Eof();
                 d->MoveNext()) {
                const QFileInfo drawing = NativeFileInfo(folder + QStringLiteral("DRA/") + DBText(d->Value(0)));
                if (drawing.isFile())
                    bytes += drawing.size();
            }
        }
    } catch (const RuntimeError &) {
        // The count is an estimate for the free-space warning: what could be read is what it shows.
    }
    return bytes;
}

// Reads one print font from the settings. The type picks the name prefix and the number is
// appended, so number 7 with type 1 reads PrtFontB7. On false the font is left untouched, and
// callers rely on this to keep the defaults they started with.
bool GetRegFontSetting(PrintFont &font, int number, int type)
{
    if (type != 0 && type != 1)
        return false;
    const QString name = (type == 0 ? QStringLiteral("PrtFontA") : QStringLiteral("PrtFontB")) + QString::number(number);
    const QString text = GetRegistryValue(QStringLiteral("Lumenark\\4.0"), QStringLiteral("Print"), name,
                                          QStringLiteral("ＭＳ ゴシック,10,0,0,0,0"))
                             .toString();
    // The stored form is name, size, bold, italic, underline, colour. The fallback text above
    // already has six parts, so this test fails only for a stored value that is too short.
    const QStringList parts = text.split(u',');
    if (parts.size() < 6)
        return false;
    // A flag may be stored as the word True in any case or as a number, where everything but zero
    // means set.
    const auto flag = [](const QString &v) { return v.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || Val(v) != 0; };
    font.name = parts[0];
    font.size = Val(parts[1]);
    font.bold = flag(parts[2]);
    font.italic = flag(parts[3]);
    font.underline = flag(parts[4]);
    // Everything from the sixth part on belongs to the colour, so commas split off inside it are
    // put back before the number is read.
    font.colour = ValLong(parts.mid(5).join(u','));
    return true;
}

// Builds a complete one-font RTF document around the text. Without a font, the size, colour and
// styles come from a default PrintFont and the font name in the table stays empty.
QString RichTextOf(const QString &text, const PrintFont *font)
{
    const PrintFont plain;
    const PrintFont &f = font ? *font : plain;
    // The colour holds red in the lowest byte, then green, then blue, so 255 is pure red and 65280
    // pure green.
    const std::int32_t c = f.colour;
    // The text is escaped first and the line breaks are replaced afterwards. In the other order
    // the backslash of \par would be escaped too and show up as text.
    QString body = RtfEscaped(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\par\r\n"));
    // RTF gives font sizes in half points, so 10 points become \fs20. All nine pieces go into a
    // single arg call: chained calls would treat a %1 inside the user's text as another
    // placeholder. The space before %9 ends the last control word, so the text cannot run into it.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 %1;}}"
                          "{\\colortbl ;\\red%2\\green%3\\blue%4;}\\viewkind4\\uc1\\pard\\cf1\\lang1041\\f0\\fs%5%6%7%8 %9\\par\r\n}\r\n")
        .arg(font ? RtfEscaped(f.name) : QString(), QString::number(c & 0xff), QString::number((c >> 8) & 0xff),
             QString::number((c >> 16) & 0xff), QString::number(std::int32_t(std::lround(f.size * 2))),
             f.bold ? QStringLiteral("\\b") : QString(), f.italic ? QStringLiteral("\\i") : QString(),
             f.underline ? QStringLiteral("\\ul") : QString(), body);
}

// ---- The reading ------------------------------------------------------------------------------

bool LumenarkImport::cancelled()
{
    // Pending events are handled first so that a click on the cancel button is seen by the
    // question that follows. Other event handlers can therefore run at every place that calls
    // this, also while the transaction is open.
    QCoreApplication::processEvents();
    return owner_.QuestionCancel();
}

// Returns the folders as a flat list in display order, each parent directly ahead of its whole
// subtree. mergeFolderTree finds parents by this order. The list is filled only after every row
// has been read, so a database error gives an empty list and a recorded failure. It opens its own
// workspace and does not need source_.
std::vector<LumenarkFolderNode> LumenarkImport::BuildSourceFolderTree()
{
    std::vector<LumenarkFolderNode> tree;
    try {
        const auto ws = CreateExchangeWorkspace();
        const auto db = ws->OpenDatabase(NativePath(sourceFile_), false, true, JetConnectString());
        LumenarkFolderNode root;
        root.key = QStringLiteral("koji");
        auto info = db->OpenRecordset(QStringLiteral("SELECT KojiName FROM tManageInfo"));
        root.text = root.tag = info->Eof() ? QString() : DBText(info->Value(0));
        if (root.text.isEmpty())
            root.text = QStringLiteral("(工事名称無し)");
        // Children in the order the folders come, each below its parent; a folder whose parent is
        // missing is left out with its subfolders.
        QHash<QString, std::vector<LumenarkFolderNode>> children;
        // Holds the depth of every folder accepted so far and doubles as the test whether a parent
        // is known. This works because the rows come sorted by level, so a parent is read before
        // its children.
        QHash<QString, int> depth{{root.key, 1}};
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfoFolder ORDER BY [level], viewno")); !rs->Eof(); rs->MoveNext()) {
            const std::int32_t parent = DBLong(rs->Value(QStringLiteral("ParentID")));
            // ParentID 0 means a first-level folder, which hangs below the project node. Other
            // parents are found by the letter K and their id: a folder with FolderID 12 and
            // ParentID 3 gets the key K12 and is filed under K3.
            const QString parentKey = parent == 0 ? root.key : u'K' + QString::number(parent);
            if (!depth.contains(parentKey))
                continue;
            LumenarkFolderNode node;
            node.folderId = DBLong(rs->Value(QStringLiteral("FolderID")));
            node.key = u'K' + QString::number(node.folderId);
            node.tag = DBText(rs->Value(QStringLiteral("Namae")));
            node.depth = depth.value(parentKey) + 1;
            // Counts the photos lying directly in this folder, not those of its subfolders. The
            // count is added to the display text only; tag keeps the bare name, which the merge
            // compares with existing folders.
            const std::int32_t count = CountRecords(db, QStringLiteral("tPicInfo"), QStringLiteral("folderid = ?"), QString(), {node.folderId});
            node.text = count > 0 ? node.tag + QStringLiteral("  (%1)").arg(count) : node.tag;
            depth.insert(node.key, node.depth);
            children[parentKey].push_back(node);
        }
        // Each node is stored before its children, and the children follow in the order in which
        // the rows were read.
        const std::function<void(const LumenarkFolderNode &)> walk = [&](const LumenarkFolderNode &node) {
            tree.push_back(node);
            for (const LumenarkFolderNode &child : children.value(node.key))
                walk(child);
        };
        walk(root);
    } catch (const RuntimeError &error) {
        failure(QStringLiteral("Lumenarkデータのフォルダを読み込めません（%1）。").arg(error.Description));
    }
    return tree;
}

// Wraps run() and owns the cleanup for every way out of it. Errors that run() does not turn into a
// message of its own become one here, and after a failure or a cancel the transactions are undone
// and the target is discarded.
bool LumenarkImport::Run()
{
    const fs::ListingWalk listings;
    bool ok = false;
    try {
        ok = run();
    } catch (const RuntimeError &error) {
        failure(QStringLiteral("Lumenarkデータを読み込めません（%1）。").arg(error.Description));
    }
    if (!ok) {
        try {
            // More than one level can be open, since appendManageTables nests a transaction in the
            // one begun by run(), so the rollback repeats until the depth is zero.
            while (workspace_ && workspace_->TransactionDepth() > 0)
                workspace_->Rollback();
        } catch (const RuntimeError &) {
            // The workspace is dropped with the run: what a failed rollback leaves is never committed.
        }
    }
    // The database handles go first, then the workspace is closed, and only then is the target
    // discarded, so that its files are no longer held open by this import.
    work_.reset();
    source_.reset();
    index_.reset();
    if (workspace_)
        workspace_->Close();
    workspace_.reset();
    // target_ is still null when run() stopped at the check for the old format, before any target
    // was created.
    if (!ok && target_)
        target_->Discard();
    return ok;
}

// Carries out the stages in order: checks, preparation of the target, folder tree, copying inside
// one transaction, project database, commit. A stage that fails records its message and returns
// false; undoing is left to Run(). A cancel also returns false but records no message, which is
// how the two can be told apart.
bool LumenarkImport::run()
{
    owner_.UpdateStatus(QStringLiteral("Lumenarkデータ読み込みの準備をしています..."), QStringLiteral(" "));
    owner_.UpdateProgress(0);
    const QString source = NativePath(sourceFile_.trimmed());
    sourceFolder_ = QFileInfo(source).path();
    // Checked before the target is created, so a file of the old format leaves nothing behind to
    // clean up.
    if (IsOldJetDatabase(source)) {
        feedback_.message(OldJetDatabaseMessage(source), QString(), ui::Icon::Warning);
        failure(OldJetDatabaseMessage(source));
        return false;
    }
    target_ = std::make_unique<PhotoImportTarget>(projectFolder_, mode_);
    const bool adding = mode_ == PhotoImportTarget::Mode::Add;
    QString prepareFailure;
    // Adding passes the template photo.tpl to the preparation, because the rows are merged one by
    // one later. The other two modes pass the chosen data file itself, whose rows then need no
    // copying.
    if (!target_->Prepare(adding ? NativePath(GetAppPath() + QStringLiteral("\\photo.tpl")) : source, !adding, &prepareFailure)) {
        feedback_.message(prepareFailure, QString(), ui::Icon::Warning);
        failure(prepareFailure);
        return false;
    }
    if (cancelled())
        return false;
    owner_.UpdateProgress(5);
    tree_ = BuildSourceFolderTree();
    // BuildSourceFolderTree returns no status, and an empty list would not tell what went wrong,
    // so the recorded failures decide whether to go on.
    if (!failures_.isEmpty())
        return false;

    workspace_ = CreateExchangeWorkspace();
    try {
        work_ = workspace_->OpenDatabase(target_->WorkPhotoDatabase(), false, false, JetConnectString());
    } catch (const RuntimeError &) {
        failure(QStringLiteral("コピー先ファイルを開くことができませんでした。"));
        return false;
    }
    if (cancelled())
        return false;
    try {
        source_ = workspace_->OpenDatabase(source, false, true, JetConnectString());
    } catch (const RuntimeError &) {
        failure(QStringLiteral("コピー元ファイルを開くことができませんでした。"));
        return false;
    }
    owner_.UpdateStatus(QStringLiteral("Lumenarkデータを読み込んでいます..."), QStringLiteral(" "));
    owner_.UpdateProgress(10);
    // From here on everything written to the work database stays uncommitted until the single
    // commit below. Each return false up to that point relies on Run() to roll back.
    workspace_->BeginTrans();
    if (!UpgradePhotoDatabase(work_, workspace_, feedback_)) {
        failure(QStringLiteral("コピー先ファイルを開くことができませんでした。"));
        return false;
    }
    if (adding) {
        // The three steps run from left to right and the first one to fail stops the rest. The
        // folder merge comes last and also copies the photos, so it takes most of the time.
        if (!appendManageTables() || !copySokutenSettings() || !mergeFolderTree())
            return false;
    } else if (!copyPhotoFolder(target_->WorkFolder())) {
        return false;
    }

    const bool replace = mode_ == PhotoImportTarget::Mode::Replace;
    // Writes the project database within whatever transaction the caller has open: the shared one
    // when adding or creating a project, a separate one when replacing. It reads from source_, so
    // the source must stay open until this has run.
    const auto projectStep = [&](const dao::WorkspacePtr &ws) {
        index_ = ws->OpenDatabase(target_->ProjectDatabase(), false, false, JetConnectString());
        // A failed upgrade is turned into an exception so that both callers deal with it in the
        // same catch as a database that cannot be opened.
        if (!UpgradeProjectDB(index_, ws, feedback_))
            throw RuntimeError(3043, QStringLiteral("LumenarkImport"), QStringLiteral("工事データベースを更新できません"));
        if (importKoji_)
            CopyKojiFromManageTables(index_, source_);
        if (mode_ == PhotoImportTarget::Mode::New)
            writeNewProjectStandards(index_);
    };
    try {
        if (!replace)
            projectStep(workspace_);
    } catch (const RuntimeError &) {
        failure(QStringLiteral("コピー先ファイルを開くことができませんでした。"));
        return false;
    }
    owner_.UpdateProgress(100);
    owner_.UpdateStatus(QStringLiteral("　"), QStringLiteral("終了処理中です..."));
    // The last place where a cancel is honoured. After the commit the run goes on to its end
    // without asking again.
    if (cancelled())
        return false;
    workspace_->CommitTrans();
    // source_ stays open on purpose, because in replace mode projectStep still has to read the
    // project information from it. index_ is set at this point only when adding or creating a
    // project.
    work_.reset();
    index_.reset();
    if (replace) {
        // The work photo.dt is closed before it moves; the project database follows in its own step.
        QString swapFailure;
        if (!target_->Swap(&swapFailure)) {
            feedback_.message(swapFailure, QString(), ui::Icon::Warning);
            failure(swapFailure);
            return false;
        }
        // The photo data is already in its final place here, so a failure has to undo two things
        // in turn: first the transaction on the project database, then, once that database is
        // released, the swap itself.
        try {
            workspace_->BeginTrans();
            projectStep(workspace_);
            workspace_->CommitTrans();
        } catch (const RuntimeError &) {
            while (workspace_->TransactionDepth() > 0)
                workspace_->Rollback();
            index_.reset();
            target_->Unswap();
            failure(QStringLiteral("コピー先ファイルを開くことができませんでした。"));
            return false;
        }
    }
    // A note from the final step is passed on to the user but does not turn the finished import
    // into a failure.
    QString note;
    target_->Finish(&note);
    if (!note.isEmpty())
        notes_ << note;
    return true;
}

// ---- Replace and new: the PHOTO folder file by file ---------------------------------------------

void LumenarkImport::collectFilesRecursive(QStringList &list, const QString &folder)
{
    // Appends the files of this folder first and those of its subfolders after them, both in name
    // order. Hidden and system files are included. The list is added to, not cleared, which the
    // recursion depends on.
    QStringList subfolders;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QCoreApplication::processEvents();
        if (entry.isDir()) {
            const QString upper = entry.fileName().toUpper();
            // Folders beginning with a dot and the folders PICM and PICS, in any case and at any
            // depth, are left out. Linked folders are skipped too: a link to a folder further up
            // would make the recursion endless.
            if (!entry.fileName().startsWith(u'.') && upper != QStringLiteral("PICM") && upper != QStringLiteral("PICS") && !entry.isSymLink())
                subfolders << entry.filePath();
        } else if (entry.isFile()) {
            list << entry.filePath();
        }
    }
    for (const QString &sub : subfolders)
        collectFilesRecursive(list, sub);
}

bool LumenarkImport::copyPhotoFolder(const QString &workFolder)
{
    const QString photo = NativePath(sourceFolder_ + QStringLiteral("/PHOTO"));
    QStringList files;
    // Data without a PHOTO folder is accepted: the list stays empty, the loop below does not run,
    // so nothing is divided by zero, and the result is true.
    if (QFileInfo(photo).isDir())
        collectFilesRecursive(files, photo);
    const double n = files.size();
    for (int i = 0; i < files.size(); ++i) {
        // Cuts off the source's PHOTO path and keeps the rest with its leading slash, so the
        // folder structure is preserved: /data/PHOTO/PIC/A.JPG ends up as /PHOTO/PIC/A.JPG below
        // the work folder.
        const QString target = workFolder + QStringLiteral("/PHOTO") + files[i].mid(photo.size());
        owner_.UpdateStatus(QString(), QStringLiteral("'%1' のデータをコピーしています").arg(QFileInfo(target).fileName()));
        // Copying fills the bar from 10 to 100. With four files it shows 32.5, 55, 77.5 and 100.
        owner_.UpdateProgress(float(10 + 90 / n * (i + 1)));
        if (!target_->MakeFolder(QFileInfo(target).path())) {
            failure(QStringLiteral("作業フォルダの作成に失敗しました。"));
            return false;
        }
        // A file already in a new project's PHOTO folder is the user's: it is not replaced.
        if (QFileInfo::exists(target) || !CopyFileWithShell(files[i], target, true)) {
            failure(QStringLiteral("ファイル '%1' をコピーできませんでした。").arg(DisplayPath(files[i])));
            return false;
        }
        // The file is noted only after it was copied, and before the cancel check, so a cancel
        // right after the copy still finds it recorded.
        target_->NoteMadeFile(target);
        if (cancelled())
            return false;
    }
    return true;
}

// ---- Add: project tables, station settings, folders and photos -----------------------------------

bool LumenarkImport::appendManageTables()
{
    // Route ids renumbered on the way, for the route tables that follow.
    QHash<std::int32_t, std::int32_t> routes;
    // The order of the list matters: tManageRosen has to be copied before any table with a RosenID
    // column, since the new route ids are collected while it is being copied.
    for (const char *name : kManageTables) {
        const QString table = QLatin1String(name);
        const dao::TableDefPtr sourceDef = source_->GetTableDef(table);
        const dao::TableDefPtr targetDef = work_->GetTableDef(table);
        // A table missing on either side is passed over without a message.
        if (!sourceDef || !targetDef)
            continue;
        // The key of an appended row is the next free one, not the data file's (it may be taken).
        QString key;
        // Only a primary key made of a single column is renumbered. With a composite key, or none,
        // key stays empty and the values are taken over as they are.
        for (const dao::IndexPtr &index : targetDef->Indexes())
            if (index->Primary() && index->FieldNames().size() == 1)
                key = index->FieldNames().first();
        // tManageInfo holds the project's own record, so the row already there is overwritten
        // instead of a second one being added.
        const bool header = table == QStringLiteral("tManageInfo");
        // Remembers the level of the surrounding transaction. If it is 1 here, the table is copied
        // at level 2 and a failure rolls back to 1, leaving the outer transaction for Run() to
        // undo.
        const int depth = workspace_->TransactionDepth();
        try {
            workspace_->BeginTrans();
            auto from = source_->OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
            for (; !from->Eof(); from->MoveNext()) {
                // Opened anew for every source row, so the end test sees rows added just before.
                // If the header table starts empty and the source has two rows, the first is added
                // and the second then edits that same row.
                auto to = work_->OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
                if (header && !to->Eof())
                    to->Edit();
                else
                    to->AddNew();
                // All matching columns are copied first, including the source's key; the key and
                // the route reference are corrected afterwards. In the other order the copy would
                // overwrite the new ids.
                CopyMatchingFields(*from, sourceDef, *to);
                if (!header && !key.isEmpty()) {
                    const std::int32_t id = GetNextID(work_, table, u'[' + key + u']');
                    // Pairs the old route id with the new one: if source route 3 is stored here as
                    // 8, later rows with RosenID 3 are written with 8.
                    if (table == QStringLiteral("tManageRosen"))
                        routes.insert(DBLong(from->Value(key)), id);
                    to->SetValue(key, id);
                }
                // A route id that was not copied is written as 0, so the row does not point at an
                // unrelated route that has the same number in the target.
                if (to->HasField(QStringLiteral("RosenID")) && table != QStringLiteral("tManageRosen"))
                    to->SetValue(QStringLiteral("RosenID"), routes.value(DBLong(from->Value(QStringLiteral("RosenID"))), 0));
                to->Update();
            }
            workspace_->CommitTrans();
        } catch (const RuntimeError &error) {
            while (workspace_->TransactionDepth() > depth)
                workspace_->Rollback();
            failure(QStringLiteral("工事情報 '%1' をコピーできませんでした（%2）。").arg(table, error.Description));
            return false;
        }
    }
    return true;
}

bool LumenarkImport::copySokutenSettings()
{
    // Unlike the project tables, this one is required on both sides, and its absence ends the
    // import.
    const dao::TableDefPtr targetDef = work_->GetTableDef(QStringLiteral("tSysSokuten"));
    if (!targetDef || !source_->TableExists(QStringLiteral("tSysSokuten"))) {
        failure(QStringLiteral("測点をコピーできませんでした。"));
        return false;
    }
    try {
        auto from = source_->OpenRecordset(QStringLiteral("SELECT * FROM tSysSokuten"));
        // A source without settings leaves those of the target as they are.
        if (from->Eof())
            return true;
        auto to = work_->OpenRecordset(QStringLiteral("SELECT * FROM tSysSokuten"));
        if (to->Eof())
            to->AddNew();
        else
            to->Edit();
        // The settings live in one target row. Should the source have several rows, each writes
        // over the one before and the last one wins. The id is not taken over, so an existing row
        // keeps its own.
        for (; !from->Eof(); from->MoveNext())
            for (const dao::FieldPtr &field : targetDef->Fields())
                if (field->Name().compare(QStringLiteral("id"), Qt::CaseInsensitive) != 0 && from->HasField(field->Name()))
                    to->SetValue(field->Name(), from->Value(field->Name()));
        to->Update();
        return true;
    } catch (const RuntimeError &error) {
        failure(QStringLiteral("測点をコピーできませんでした（%1）。").arg(error.Description));
        return false;
    }
}

// Merges folders by name, not by id. For each checked node it follows the names from the first
// level down, uses the folders that exist, creates the missing ones and then copies the photos of
// that node into the folder reached. Importing into an existing tree therefore fills folders of
// equal name instead of doubling them.
bool LumenarkImport::mergeFolderTree()
{
    const double n = double(tree_.size());
    QHash<QString, QString> tags;
    QHash<QString, QStringList> paths; // node key → tags from the first level down
    for (size_t k = 0; k < tree_.size(); ++k) {
        const LumenarkFolderNode &node = tree_[k];
        if (cancelled())
            return false;
        owner_.UpdateProgress(float(10 + (k + 1) / n * 50));
        // Depth 1 is the project node itself, which has no folder row.
        if (node.depth == 1 || !node.checked)
            continue;
        owner_.UpdateStatus(QString(), QStringLiteral("'%1' のデータをコピーしています").arg(node.tag));
        // The names from the first level down to the node: its parent's path and its own name.
        QStringList names;
        // Because parents stand ahead of their subtrees, the nearest earlier node one level up is
        // the parent. In the sequence A (depth 2), B (3), C (3), the search for C passes B and
        // stops at A. For a first-level folder it stops at the project node, which has no path, so
        // names starts empty.
        for (size_t j = k; j-- > 0;)
            if (tree_[j].depth == node.depth - 1) {
                names = paths.value(tree_[j].key);
                break;
            }
        names << node.tag;
        paths.insert(node.key, names);
        // The index of the node's own name in names: 0 for a first-level folder at depth 2, and 9
        // for the tenth level at depth 11.
        const int level = node.depth - 2;
        if (level < 0 || level > 9)
            continue; // deeper than ten levels: skipped with its photos
        // The id of the folder reached so far. It begins at 0, the ParentID of first-level
        // folders, and moves down one level with each pass of the loop.
        std::int32_t t = 0;
        for (int i = 0; i <= level; ++i) {
            // The first level is searched by its level number and the deeper ones by their parent.
            // Where several folders share a name, the one with the lowest id is used.
            auto rs = i == 0 ? work_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE [Level] = 1 AND Namae = ? ORDER BY FolderID"),
                                                    {names[i]})
                             : work_->OpenRecordset(QStringLiteral("SELECT FolderID FROM tPicInfoFolder WHERE ParentID = ? AND Namae = ? ORDER BY FolderID"),
                                                    {t, names[i]});
            if (!rs->Eof()) {
                t = DBLong(rs->Value(0));
                continue;
            }
            const std::int32_t id = GetNextID(work_, QStringLiteral("tPicInfoFolder"), QStringLiteral("[FolderID]"));
            // A new folder is placed behind its siblings: with three folders already under the
            // parent it gets view number 4.
            const std::int32_t viewNo = CountRecords(work_, QStringLiteral("tPicInfoFolder"), QStringLiteral("parentid = ?"), QString(), {t}) + 1;
            InsertRow(work_, QStringLiteral("tPicInfoFolder"),
                      {QStringLiteral("FolderID"), QStringLiteral("ParentID"), QStringLiteral("Namae"), QStringLiteral("Level"), QStringLiteral("ViewNo")},
                      {id, t, names[i], i + 1, viewNo});
            t = id;
        }
        // Only the first five names are passed on, because a photo row has five folder name
        // columns. The progress base 0 keeps the photo loop from moving the bar, which this loop
        // already advances per folder.
        if (!copyPhotoProductData(t, node.folderId, names.mid(0, 5), 0))
            return false;
    }
    // Photos kept under the folder ids 0 and -1 go to the same ids.
    return copyPhotoProductData(0, 0, {}, 60) && copyPhotoProductData(-1, -1, {}, 80);
}

// File names come from the imported data and are joined to folder paths, so each one has to pass
// here before it is used for copying. A name that leads out of the folder ends the whole import
// instead of skipping the one photo.
bool LumenarkImport::nameAccepted(const QString &kind, const QString &name)
{
    if (IsNameInsideFolder(name))
        return true;
    failure(QStringLiteral("%1 '%2' はフォルダの外を指しているため読み込みません。Lumenarkデータを確認してください。").arg(kind, ShownName(name)));
    return false;
}

// Reserves an unused stem in a PHOTO subfolder and returns it with .JPG; no file is created. A
// stem is free only if no companion extension is in use with it. With numberFromFirst the number
// counts up, so F0000001 is followed by F0000002. Otherwise the number is fixed and a suffix is
// added: P0000042, then P0000042-1.
QString LumenarkImport::claimFileSet(const QString &sub, const QString &prefix, std::int32_t first, bool numberFromFirst)
{
    const QString folder = target_->WorkFolder() + QStringLiteral("/PHOTO/") + sub;
    // The folder fills with every set copied: what it held is listed once, in any case, and the
    // stems claimed since are kept beside it. Asked file by file, each name not there yet would cost
    // a listing of the folder.
    auto names = taken_.find(folder);
    if (names == taken_.end()) {
        TakenNames listed;
        // Names are case-folded here and in the test below, so an existing p0000042.jpg blocks
        // P0000042. A folder that gives no listing counts as empty.
        for (const QString &name : fs::FolderNames(NativePath(folder)).value_or(QSet<QString>()))
            listed.files.insert(name.toCaseFolded());
        names = taken_.insert(folder, listed);
    }
    const auto taken = [&](const QString &stem) {
        // Files copied during this import are not added to the listed names; the claimed stems
        // stand for them.
        if (names->stems.contains(stem.toCaseFolded()))
            return true;
        for (const char *extension : kFileSetExtensions)
            if (names->files.contains((stem + QLatin1String(extension)).toCaseFolded()))
                return true;
        return false;
    };
    QString stem;
    if (numberFromFirst) {
        // Names are only ever taken: the first free number never lies below the last one found.
        std::int32_t i = names->searchedFrom == first ? names->nextFree : first;
        // The loop assigns the candidate and tests it in one go, so stem holds the free name when
        // it ends.
        while (taken(stem = prefix + SevenDigits(i)))
            ++i;
        names->searchedFrom = first;
        names->nextFree = i + 1;
    } else {
        const QString base = prefix + SevenDigits(first);
        stem = base;
        for (int n = 1; taken(stem); ++n)
            stem = base + u'-' + QString::number(n);
    }
    // The stem is claimed before anything is copied, so the next call cannot hand it out again.
    // The .JPG is only the nominal extension: copyPhotoFileSet removes it and gives each file its
    // own.
    names->stems.insert(stem.toCaseFolded());
    return stem + QStringLiteral(".JPG");
}

bool LumenarkImport::copyPhotoFileSet(const QString &source, const QString &target)
{
    const QString sourceBase = StripExtension(source), targetBase = StripExtension(target);
    for (const char *extension : kFileSetExtensions) {
        const QFileInfo from = NativeFileInfo(sourceBase + QLatin1String(extension));
        if (!from.isFile())
            continue;
        const QString to = targetBase + QLatin1String(extension);
        if (!CopyFileWithShell(from.filePath(), to, true)) {
            failure(QStringLiteral("ファイル '%1' をコピーできませんでした。").arg(DisplayPath(from.filePath())));
            return false;
        }
        target_->NoteMadeFile(to);
    }
    return true;
}

// Expects PicInfoID and SerialNo as the first two fields and fills both from the id it finds; the
// caller passes only placeholders there. Returns the id really stored, which the file name,
// drawings and notes of the photo depend on.
std::int32_t LumenarkImport::insertPhoto(const QStringList &fields, QVariantList values)
{
    std::int32_t id = GetNextID(work_, QStringLiteral("tPicInfo"), QStringLiteral("[PicInfoID]"));
    for (int attempt = 0;; ++attempt) {
        values[0] = id;
        values[1] = QString::number(id);
        try {
            InsertRow(work_, QStringLiteral("tPicInfo"), fields, values);
            return id;
        } catch (const RuntimeError &error) {
            // Any error other than a duplicate key is passed on at once, and so is the tenth
            // duplicate in a row.
            if (error.Number != dao::errc::DuplicateKey || attempt + 1 >= kDuplicateIdRetries)
                throw;
            // Moves on by at least one even if the next free id comes out unchanged: when 57 was
            // refused and 57 is offered again, 58 is tried.
            id = std::max(id + 1, GetNextID(work_, QStringLiteral("tPicInfo"), QStringLiteral("[PicInfoID]")));
        }
    }
}

// Gives the photo its own managed-value table with copied rows and returns the new table id. A
// photo without a table in the source still gets one, with no rows and the fonts from the user's
// print settings.
std::int32_t LumenarkImport::copyManagedTable(std::int32_t sourceTableId)
{
    PrintFont fonts[3];
    auto table = source_->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfoTable WHERE id = ?"), {sourceTableId});
    static const char *const kColumns[] = {"km", "sk", "js"};
    for (int i = 0; i < 3; ++i) {
        if (!table->Eof())
            fonts[i] = FontOfRow(*table, QLatin1String(kColumns[i]));
        else
            GetRegFontSetting(fonts[i], 30 + i, 1);
    }
    const std::int32_t id = GetNextID(work_, QStringLiteral("tPicInfoTable"), QStringLiteral("[ID]"));
    QStringList fields{QStringLiteral("ID")};
    QVariantList values{id};
    for (int i = 0; i < 3; ++i) {
        const QString p = QLatin1String(kColumns[i]);
        fields << p + QStringLiteral("FontName") << p + QStringLiteral("FontSize") << p + QStringLiteral("Bold") << p + QStringLiteral("Italic")
               << p + QStringLiteral("Underline") << p + QStringLiteral("ForeColor");
        values << fonts[i].name << fonts[i].size << fonts[i].bold << fonts[i].italic << fonts[i].underline << fonts[i].colour;
    }
    InsertRow(work_, QStringLiteral("tPicInfoTable"), fields, values);
    // The rows are read in id order and each gets the next free id after the previous insert, so
    // their sequence survives the renumbering.
    for (auto rows = source_->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfoTableRow WHERE kanriid = ? ORDER BY ID"), {sourceTableId});
         !rows->Eof(); rows->MoveNext())
        InsertRow(work_, QStringLiteral("tPicInfoTableRow"),
                  {QStringLiteral("ID"), QStringLiteral("KanriID"), QStringLiteral("Komoku"), QStringLiteral("Sekkei"), QStringLiteral("Jissoku")},
                  {GetNextID(work_, QStringLiteral("tPicInfoTableRow"), QStringLiteral("[ID]")), id, rows->Value(QStringLiteral("Komoku")),
                   rows->Value(QStringLiteral("Sekkei")), rows->Value(QStringLiteral("Jissoku"))});
    return id;
}

// Appends the photos of one source folder to one target folder, with their files, managed values,
// drawings and notes. names fills the folder name columns of each photo. A false return leaves
// rows written so far in the open transaction, which Run() rolls back.
bool LumenarkImport::copyPhotoProductData(std::int32_t target, std::int32_t source, const QStringList &names, float progressBase)
{
    QStringList folders = names, rich;
    // Padded to five so that all five folder columns can be written for a shallow folder too, the
    // unused ones with empty text.
    while (folders.size() < 5)
        folders << QString();
    for (int k = 0; k < 5; ++k) {
        PrintFont font;
        // The folder names use the settings PrtFontB7 to PrtFontB11. If one cannot be read, the
        // null pointer makes RichTextOf use its plain defaults.
        rich << RichTextOf(folders[k], GetRegFontSetting(font, 7 + k, 1) ? &font : nullptr);
    }
    // The number of photos already in the target folder. New ones are numbered after them: with
    // three present, the first gets view number 4.
    const std::int32_t v = CountRecords(work_, QStringLiteral("tPicInfo"), QStringLiteral("[folderid] = ?"), QString(), {target});
    std::vector<QVariantList> photos;
    QStringList sourceFields;
    {
        // All rows are read into memory before anything is copied. This gives the total for the
        // progress bar and closes the recordset before the work on the individual photos begins.
        auto rs = source_->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfo WHERE folderid = ? ORDER BY viewno"), {source});
        for (int i = 0; i < rs->FieldCount(); ++i)
            sourceFields << rs->Column(i).name;
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantList row;
            for (int i = 0; i < rs->FieldCount(); ++i)
                row << rs->Value(i);
            photos.push_back(row);
        }
    }
    // Looks a column up by name in any case. A column the source does not have gives a null value,
    // so data files with fewer fields can still be read.
    const auto value = [&](const QVariantList &row, const char *name) {
        for (qsizetype j = 0; j < sourceFields.size(); ++j)
            if (sourceFields[j].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row[j];
        return QVariant();
    };
    const double total = double(photos.size());
    for (size_t n = 0; n < photos.size(); ++n) {
        const QVariantList &photo = photos[n];
        // A base above 0 claims 20 points of the bar: with base 60 and four photos it shows 65,
        // 70, 75 and 80.
        if (progressBase > 0)
            owner_.UpdateProgress(float(progressBase + (n + 1) / total * 20));
        const std::int32_t sourceId = DBLong(value(photo, "PicInfoID"));
        const QString picFile = DBText(value(photo, "PicFileName"));
        const QString figFile = DBText(value(photo, "FigFileName"));
        // Both names are checked before the first row is written for this photo. An empty name
        // means there is no file and needs no check.
        if ((!picFile.isEmpty() && !nameAccepted(QStringLiteral("写真ファイル名"), picFile))
            || (!figFile.isEmpty() && !nameAccepted(QStringLiteral("付図ファイル名"), figFile)))
            return false;

        QStringList fields{QStringLiteral("PicInfoID"), QStringLiteral("SerialNo")};
        // The first two values are placeholders which insertPhoto replaces with the id.
        QVariantList values{0, QString()};
        for (const char *field : kPhotoFields) {
            fields << QLatin1String(field);
            values << value(photo, field);
        }
        // The table is created before the photo because the photo row stores its new id.
        const std::int32_t tableId = copyManagedTable(DBLong(value(photo, "ManagedTableID")));
        // These five fields and the five values below must stay in the same order, as InsertRow
        // pairs them by position.
        fields << QStringLiteral("ViewNo") << QStringLiteral("FolderID") << QStringLiteral("FolderID1") << QStringLiteral("FolderID2")
               << QStringLiteral("ManagedTableID");
        values << std::int32_t(v + n + 1) << target << target << target << tableId;
        for (int k = 0; k < 5; ++k) {
            fields << QStringLiteral("Folder%1").arg(k + 1) << QStringLiteral("Folder%1RTF").arg(k + 1);
            values << folders[k] << rich[k];
        }
        // The row goes in without file names, because the photo's file name is built from the id
        // that only this insert settles. The UPDATE further down adds both names once the files
        // are copied.
        const std::int32_t id = insertPhoto(fields, values);

        const QString picName = claimFileSet(QStringLiteral("PIC"), QStringLiteral("P"), id, false);
        owner_.UpdateStatus(QString(), QStringLiteral("'%1' をコピーしています").arg(picFile));
        if (!picFile.isEmpty()
            && !copyPhotoFileSet(sourceFolder_ + QStringLiteral("/PHOTO/PIC/") + picFile, target_->WorkFolder() + QStringLiteral("/PHOTO/PIC/") + picName))
            return false;
        QString figName;
        if (!figFile.isEmpty()) {
            // Figures are numbered from 1 independently of the photo id, so the counter simply
            // moves on to the next free number in FIG.
            figName = claimFileSet(QStringLiteral("FIG"), QStringLiteral("F"), 1, true);
            owner_.UpdateStatus(QString(), QStringLiteral("'%1' をコピーしています").arg(figFile));
            if (!copyPhotoFileSet(sourceFolder_ + QStringLiteral("/PHOTO/FIG/") + figFile, target_->WorkFolder() + QStringLiteral("/PHOTO/FIG/") + figName))
                return false;
        }
        work_->Execute(QStringLiteral("UPDATE tPicInfo SET PicFileName = ?, FigFileName = ? WHERE PicInfoID = ?"), {picName, figName, id});

        // Drawings are looked up by the photo's old id and written with its new one. Their view
        // numbers are kept, since the new photo has no other drawings to clash with.
        for (auto d = source_->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfoDra WHERE picinfoid = ? ORDER BY viewno"), {sourceId}); !d->Eof();
             d->MoveNext()) {
            const QString draFile = DBText(d->Value(QStringLiteral("DraFileName")));
            // A drawing row without a file is still copied, with an empty file name, so its title
            // and note are not lost.
            QString draName;
            if (!draFile.isEmpty()) {
                if (!nameAccepted(QStringLiteral("参考図ファイル名"), draFile))
                    return false;
                draName = claimFileSet(QStringLiteral("DRA"), QStringLiteral("D"), 1, true);
                owner_.UpdateStatus(QString(), QStringLiteral("'%1' をコピーしています").arg(draFile));
                if (!copyPhotoFileSet(sourceFolder_ + QStringLiteral("/PHOTO/DRA/") + draFile, target_->WorkFolder() + QStringLiteral("/PHOTO/DRA/") + draName))
                    return false;
            }
            InsertRow(work_, QStringLiteral("tPicInfoDra"),
                      {QStringLiteral("ID"), QStringLiteral("PicInfoID"), QStringLiteral("ViewNo"), QStringLiteral("DraFileName"),
                       QStringLiteral("DraFileNameJP"), QStringLiteral("DraFileTitle"), QStringLiteral("DraFileTitleRTF"), QStringLiteral("DraFileMIME"),
                       QStringLiteral("DraFileNote"), QStringLiteral("DraFilePrint1"), QStringLiteral("DraFilePrint2"), QStringLiteral("DraFilePrint3")},
                      {GetNextID(work_, QStringLiteral("tPicInfoDra"), QStringLiteral("[ID]")), id, d->Value(QStringLiteral("ViewNo")), draName,
                       d->Value(QStringLiteral("DraFileNameJP")), d->Value(QStringLiteral("DraFileTitle")), d->Value(QStringLiteral("DraFileTitleRTF")),
                       d->Value(QStringLiteral("DraFileMIME")), d->Value(QStringLiteral("DraFileNote")), d->Value(QStringLiteral("DraFilePrint1")),
                       d->Value(QStringLiteral("DraFilePrint2")), d->Value(QStringLiteral("DraFilePrint3"))});
        }
        // The four note tables share the columns ID, PicInfoID, Note and ViewNo, so one loop
        // serves them all. The table name goes into the SQL text and comes only from this fixed
        // list.
        for (const char *table : {"tPicInfoFolderNote", "tPicInfoShootNote", "tPicInfoManageNote", "tPicInfoNote"}) {
            const QString t = QLatin1String(table);
            for (auto note = source_->OpenRecordset(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE picinfoid = ? ORDER BY viewno"), {sourceId});
                 !note->Eof(); note->MoveNext())
                InsertRow(work_, t, {QStringLiteral("ID"), QStringLiteral("PicInfoID"), QStringLiteral("Note"), QStringLiteral("ViewNo")},
                          {GetNextID(work_, t, QStringLiteral("[ID]")), id, note->Value(QStringLiteral("Note")), note->Value(QStringLiteral("ViewNo"))});
        }
    }
    return true;
}

// Starts from the standards stored in the photo data, adjusts them for a full project and writes
// them to the project database. The order counts: the index standard must be final before the
// drawing standards are derived from it.
void LumenarkImport::writeNewProjectStandards(const dao::DatabasePtr &indexDb)
{
    StandardTypes s = ReadStandardTypes(source_);
    // These four are set to 0 whatever the photo data says.
    s[standard::IndexD] = s[standard::Drawing] = s[standard::Survey] = s[standard::Boring] = 0;
    // A photo-only guideline (or none) gives way to the user's default index standard.
    const Guideline given(s);
    if (given.HasNoIndexC() || given.IsPhotoOnlyIndex())
        s[standard::IndexC] = ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("DefRuleIndexC"), 6);
    // A photo standard of 0 or a highway one is replaced by the user's default, with 9 passed as
    // the fallback. The change from 1 to 2 applies only to a value from the data file, not to a
    // default read here.
    if (s[standard::Photo] == 0 || Guideline::IsHighwayPhoto(s[standard::Photo]))
        s[standard::Photo] = ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("DefRulePhoto"), 9);
    else if (s[standard::Photo] == 1)
        s[standard::Photo] = 2;
    // Maps the index standard to the drawing standard: 6 gives 5, and 12, 13 and 14 all give 9.
    // For an index standard not listed, both drawing values stay as they were read.
    static const QHash<std::int32_t, std::int32_t> kDrawing = {{1, 2}, {2, 2}, {6, 5}, {7, 6}, {10, 7}, {11, 8}, {12, 9}, {13, 9}, {14, 9}};
    if (kDrawing.contains(s[standard::IndexC]))
        s[standard::DrawingS] = s[standard::DrawingF] = kDrawing.value(s[standard::IndexC]);
    WriteStandardTypes(indexDb, s);
}

} // namespace dt
