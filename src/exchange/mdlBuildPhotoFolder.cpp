// The names and labels as tables; the companion names are the photo's path with its extension
// replaced, so that they stand in the photo's own folder.
#include "exchange/mdlBuildPhotoFolder.h"

#include <algorithm>

namespace dt {

namespace {

QStringList listOf(std::initializer_list<const char16_t *> texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list << QString::fromUtf16(text);
    return list;
}

// The path without the extension of its last level (the whole path when that level has no dot).
QString withoutExtension(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > separator ? path.left(dot) : path;
}

} // namespace

QStringList GetBuildPhotoIndexFileNames() { return listOf({u"INDEX.TXT", u"工事情報.TXT"}); }
QStringList GetBuildPhotoListFileNames() { return listOf({u"PHOTO.TXT", u"写真一覧.TXT"}); }

QStringList GetBuildPhotoIndexLabels()
{
    return listOf({u"工事番号", u"工事名称", u"工事分野", u"工事業種", u"工種", u"工法型式", u"契約金額", u"工期開始日",
                   u"工期終了日", u"工事内容", u"発注者コード", u"発注者名", u"請負者コード", u"請負者名", u"予備"});
}

QStringList GetBuildPhotoInfoLabels() { return listOf({u"写真タイトル", u"撮影箇所", u"撮影年月日", u"施工管理値", u"請負者説明文"}); }

QStringList GetBuildPhotoExtraInfoLabels()
{
    return listOf({u"建物名称", u"工事種目", u"施工内容", u"施工階", u"施工部位", u"施工予備", u"説明文", u"年月日", u"施工状況",
                   u"整理区分", u"備考", u"その他1", u"その他2", u"その他3", u"転送前ファイル名"});
}

bool IsBuildPhotoFile(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".JPG"), Qt::CaseInsensitive) && fileName.size() > 4;
}

QString GetBuildPhotoInfoFile(const QString &photoPath) { return withoutExtension(photoPath) + QStringLiteral(".TXT"); }
QString GetBuildPhotoDrawingFile(const QString &photoPath) { return withoutExtension(photoPath) + QStringLiteral(".BMP"); }

} // namespace dt
