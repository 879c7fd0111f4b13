// What the photo import tests share: an open-looking project with one photo of its own, delivered
// photo data written in place (a civil PHOTO folder or a building photo folder with real images),
// and a fingerprint of the project (its files with their bytes, its photo and project rows) to show
// that a failed import left it as it was.
#pragma once

#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>

namespace dt::test {

inline QByteArray ImageBytes(const char *format, QColor colour = Qt::red)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QString CivilPhotoXml(const QString &serial = QStringLiteral("3"), const QString &file = QStringLiteral("IMG.JPG"))
{
    return Xml03(QStringLiteral("photodata"),
                 QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>%1</シリアル番号><写真ファイル名>%2</写真ファイル名>"
                                "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n")
                     .arg(serial, file),
                 QStringLiteral("04"));
}

class PhotoProject : public ImportProject
{
public:
    // The case tables arrange their cases through the fixture.
    using ImportProject::database;
    using ImportProject::deliver;
    using ImportProject::deliverBytes;
    using ImportProject::medium;
    using ImportProject::project;

    void SetUp() override
    {
        ImportProject::SetUp();
        photoDb = project + QStringLiteral("/photo.dt");
        indexDb = project + QStringLiteral("/index.dt");
        // The project's own photo, which no failed import may touch.
        db = dao::DBEngine::DefaultWorkspace()->OpenDatabase(photoDb);
        db->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName) VALUES (1, '1', 'P0000001.JPG')"));
        db.reset();
        WriteFile(project + QStringLiteral("/PHOTO/PIC/P0000001.JPG"), "the project's own photo");
    }

    QStringList rowsIn(const QString &file, const QString &sql)
    {
        db.reset();
        database = file;
        const QStringList out = rows(sql);
        db.reset();
        return out;
    }

    void execIn(const QString &file, const QString &sql)
    {
        db.reset();
        dao::DBEngine::DefaultWorkspace()->OpenDatabase(file)->Execute(sql);
    }

    // The project as the user sees it: every file with a digest of its bytes, and the rows.
    QStringList fingerprint(const QString &folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".dt")))
                continue; // the rows below stand for the databases
            out << path.mid(folder.size()) + u' '
                       + QString::fromLatin1(QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Md5).toHex());
        }
        QDirIterator dirs(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (dirs.hasNext())
            out << dirs.next().mid(folder.size()) + u'/';
        out.sort();
        const auto table = [&](const QString &file, const QString &sql) {
            if (!QFileInfo::exists(file))
                return;
            try {
                out << rowsIn(file, sql);
            } catch (const RuntimeError &) {
                out << file + u' ' + QString::fromLatin1(QCryptographicHash::hash(ReadFile(file), QCryptographicHash::Md5).toHex());
            }
        };
        table(folder + QStringLiteral("/photo.dt"), QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo ORDER BY 1"));
        table(folder + QStringLiteral("/photo.dt"), QStringLiteral("SELECT DataType FROM tSYSOPTION ORDER BY 1"));
        table(folder + QStringLiteral("/index.dt"), QStringLiteral("SELECT KojiName FROM tKOJI"));
        return out;
    }

    QString photoDb, indexDb;
    ui::ScriptedAnswerer answers;
};

} // namespace dt::test
