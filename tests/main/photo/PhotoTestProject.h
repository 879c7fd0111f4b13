// What the photo dialog tests share: a project made as the program makes it, with photos, folders,
// reference drawings and note lines written into its photo.dt, and real picture files in its photo
// folders; the dialogs shown through a runner that the test scripts.
#pragma once

#include "main/categories/CategoryTestProject.h"

#include "common/basFileIO.h"
#include "photo/PhotoDialogSupport.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QImage>
#include <QImageWriter>
#include <functional>

namespace dt::test {

class PhotoProject : public CategoryProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        QDir().mkpath(NativePath(project) + QStringLiteral("/PHOTO/PIC"));
        QDir().mkpath(NativePath(project) + QStringLiteral("/PHOTO/DRA"));
        photo::SetModalRunner([this](QDialog *dialog) {
            ASSERT_FALSE(scripts.isEmpty()) << "no step for " << dialog->windowTitle().toStdString();
            auto step = scripts.takeFirst();
            step(dialog);
        });
    }

    void TearDown() override
    {
        photo::SetModalRunner({});
        photo::SetDialogServices({});
        CategoryProject::TearDown();
    }

    // Runs the statements on photo.dt in a workspace of their own, then lets the file go.
    void photoSql(const QStringList &statements, const QList<QVariantList> &params = {})
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(NativePath(GetPhotoDBPath()));
        for (int i = 0; i < statements.size(); ++i)
            db->Execute(statements[i], i < params.size() ? params[i] : QVariantList{});
        db->Close();
    }

    // A photo row of a folder with the usual attributes.
    void addPhoto(int id, int folder, int viewNo, const QString &file, const QString &title = QString(),
                  const QString &date = QStringLiteral("20240115"), int rotate = 0)
    {
        photoSql({QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName, FolderID, ViewNo, "
                                 "PicFileTitle, Place, ShootDate, ManagedVal, PicFileRotate, KeyFlags) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?)")},
                 {{id, QString::number(id), file, folder, viewNo, title.isEmpty() ? QStringLiteral("写真%1").arg(id) : title,
                   QStringLiteral("箇所%1").arg(id), date, QStringLiteral("管理%1").arg(id), rotate, QStringLiteral("1")}});
    }

    void addFolder(int id, int parent, int level, int viewNo, const QString &name)
    {
        photoSql({QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) VALUES (?,?,?,?,?)")},
                 {{id, name, parent, level, viewNo}});
    }

    // A picture of that size written by Qt into PHOTO\PIC (or DRA).
    QString writePicture(const QString &name, int width, int height, const char *format = "JPG",
                         const QString &sub = QStringLiteral("PIC"))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        const QString path = NativePath(project) + QStringLiteral("/PHOTO/") + sub + u'/' + name;
        QImageWriter writer(path, format);
        EXPECT_TRUE(writer.write(image)) << path.toStdString();
        return path;
    }

    // The bytes of photo.dt with its modification time, to prove nothing wrote it.
    QByteArray photoDbStamp() const
    {
        const QString path = NativePath(GetPhotoDBPath());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
               QFileInfo(path).lastModified().toString(Qt::ISODateWithMs).toUtf8();
    }

    // The steps run for each dialog shown modally, in order.
    QList<std::function<void(QDialog *)>> scripts;
};

} // namespace dt::test
