// A building-works delivery written by hand for the building check tests: a clean index file, the
// nine document kinds, the completion drawings with their layer lists, and the project folder
// whose files the documents' source comments name. Each test seeds its fault by replacing some
// of the clean text.
#pragma once

#include "xmlcc/XmlccTestSupport.h"
#include "common/basFileIO.h"
#include "exchange/CErrorLog.h"
#include "exchange/basDOMDocument.h"
#include "platform/codepage/CodePage932.h"

#include <QDir>
#include <ostream>
#include <vector>

namespace dt::test {

// One finding as the result window lists it.
struct Finding
{
    QString text;
    std::int32_t tag;
    std::int32_t subTag;
    std::int32_t infoId;
    std::int32_t type = 99;
    bool operator==(const Finding &) const = default;
};
inline void PrintTo(const Finding &f, std::ostream *os)
{
    *os << f.text.toStdString() << " [" << f.tag << "," << f.subTag << "," << f.infoId << "," << f.type << "]";
}

inline std::vector<Finding> Findings(const CErrorLogs &logs)
{
    std::vector<Finding> out;
    for (const CErrorLog &log : logs)
        out.push_back({log.DisplayText(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID(), log.ErrType()});
    return out;
}

inline const QString kXmlHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");

inline QString CleanIndex()
{
    QString folders;
    const char16_t *names[][2] = {
        {u"施工計画書", u"PLAN"},    {u"工程表", u"SCHEDULE"},      {u"打合せ簿", u"MEET"},
        {u"機材関係資料", u"MATERIAL"}, {u"施工関係資料", u"PROCESS"}, {u"検査関係資料", u"INSPECT"},
        {u"発生材関係資料", u"SALVAGE"}, {u"完成図", u"DRAWINGF"},     {u"保全に関する資料", u"MAINT"},
        {u"その他資料", u"OTHRS"},
    };
    for (const auto &n : names) {
        const QString word = QString::fromUtf16(n[0]), folder = QString::fromUtf16(n[1]);
        folders += u'<' + word + QStringLiteral("フォルダ名>") + folder + QStringLiteral("</") + word + QStringLiteral("フォルダ名>");
        folders += u'<' + word + QStringLiteral("オリジナルファイルフォルダ名>") + folder + QStringLiteral("/ORG</") + word
                   + QStringLiteral("オリジナルファイルフォルダ名>");
    }
    return kXmlHead + QStringLiteral("<constdata DTD_version=\"01\">\r\n<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                                     "<メディア種別>CD-R</メディア種別><メディアフォーマット>ISO9660</メディアフォーマット>")
           + folders
           + QStringLiteral("</基礎情報>\r\n<ソフトウェア情報><ソフトウェア名>Dovetrace</ソフトウェア名><バージョン情報>3.0</バージョン情報>"
                            "<メーカ名>営繕ソフト</メーカ名></ソフトウェア情報>\r\n"
                            "<工事情報><工事番号>12345</工事番号><工事名称>合同庁舎改修工事</工事名称><工事分野>建築</工事分野>"
                            "<工事業種>建築工事</工事業種><工種>改修</工種><工法型式>鉄筋コンクリート造</工法型式><契約金額>1000000</契約金額>"
                            "<工期開始日>2010-04-01</工期開始日><工期終了日>2011-03-31</工期終了日><工事内容>外壁改修</工事内容></工事情報>\r\n"
                            "<発注者情報><発注者コード>12345678</発注者コード><発注者名称>関東地方整備局</発注者名称></発注者情報>\r\n"
                            "<請負者情報><請負者コード>1234</請負者コード><請負者名称>営繕建設株式会社</請負者名称></請負者情報>\r\n"
                            "<施設情報><施設識別コード>12345678</施設識別コード><施設名称>合同庁舎</施設名称>"
                            "<施設基準点緯度>35.6812</施設基準点緯度><施設基準点経度>139.7671</施設基準点経度>"
                            "<建築物情報><建築物識別コード>12345678901</建築物識別コード><建築物名称>本館</建築物名称>"
                            "<所在地>東京都千代田区</所在地></建築物情報></施設情報>\r\n</constdata>\r\n");
}

// The root element of a building kind's document (kind 1 to 10).
inline QString BuildRoot(int kind)
{
    const char *roots[] = {"", "plandata", "scheduledata", "meetdata", "materialdata", "processdata", "inspectdata",
                           "salvagedata", "drawingdata", "maintdata", "othrsdata"};
    return QLatin1String(roots[kind]);
}

// A document of the kind with its software block and the records.
inline QString BuildDocument(int kind, const QString &records)
{
    return kXmlHead + u'<' + BuildRoot(kind)
           + QStringLiteral(" DTD_version=\"01\">\r\n<ソフトウェア情報><ソフトウェア名>Dovetrace</ソフトウェア名>"
                            "<バージョン情報>3.0</バージョン情報></ソフトウェア情報>\r\n")
           + records + QStringLiteral("</") + BuildRoot(kind) + QStringLiteral(">\r\n");
}

// An element holding a file name with its source path as the check export writes it.
inline QString FileElement(const QString &tag, const QString &name, const QString &path)
{
    return u'<' + tag + u'>' + name + QStringLiteral("<!--") + SourcePathComment(path) + QStringLiteral("--></") + tag + u'>';
}

// A sound 資料情報 record whose data file and original file lie at the paths given.
inline QString BuildRecord(const QString &dataFile, const QString &orgFile, const QString &date = QStringLiteral("2010-05-01"))
{
    return QStringLiteral("<資料情報><資料大分類>施工計画</資料大分類><資料小分類>総合</資料小分類><資料名称>総合施工計画書</資料名称>"
                          "<資料作成日>")
           + date + QStringLiteral("</資料作成日>")
           + FileElement(QStringLiteral("資料ファイル名"), GetFileNamePart(dataFile), dataFile)
           + QStringLiteral("<資料ファイル作成ソフトウェア名>文書作成ソフト</資料ファイル作成ソフトウェア名><資料オリジナルファイル情報>")
           + FileElement(QStringLiteral("資料オリジナルファイル名"), GetFileNamePart(orgFile), orgFile)
           + QStringLiteral("<資料オリジナルファイル作成ソフトウェア名>文書作成ソフト</資料オリジナルファイル作成ソフトウェア名>"
                            "</資料オリジナルファイル情報></資料情報>\r\n");
}

// A sound 図面情報 record of a drawing delivered as a file.
inline QString DrawingRecord(const QString &drawingFile, const QString &orgFile)
{
    return QStringLiteral("<図面情報><図面名称>1階平面図</図面名称><図面種類>平面図</図面種類><階数>1F</階数><図面総数>2</図面総数>"
                          "<図面番号>1</図面番号><図面尺度>1/100</図面尺度><施設識別コード>12345678</施設識別コード>"
                          "<建築物識別コード>12345678901</建築物識別コード><工事種別>建築</工事種別><電子成果物の有無>1</電子成果物の有無>")
           + FileElement(QStringLiteral("図面ファイル名"), GetFileNamePart(drawingFile), drawingFile)
           + QStringLiteral("<図面オリジナルファイル情報>")
           + FileElement(QStringLiteral("図面オリジナルファイル名"), GetFileNamePart(orgFile), orgFile)
           + QStringLiteral("<図面オリジナルファイル作成ソフトウェア名>CAD</図面オリジナルファイル作成ソフトウェア名>"
                            "</図面オリジナルファイル情報></図面情報>\r\n");
}

inline QString WriteXml(const QString &path, const QString &text)
{
    return WriteFile(path, codepage::ToCP932(text));
}

// A test with a delivery folder and a project folder side by side.
class BuildingTest : public XmlccTest
{
protected:
    void SetUp() override
    {
        XmlccTest::SetUp();
        media = QDir(folder).absoluteFilePath(QStringLiteral("MEDIA"));
        project = QDir(folder).absoluteFilePath(QStringLiteral("PROJECT"));
        QDir().mkpath(media);
        QDir().mkpath(project);
    }

    // Settings of a registry of their own (the install folder still known), for one case of a table.
    void freshSettings()
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        detail::ResetAppIdentityCaches();
        StoreText(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    }

    // A file of the project (created with a little content), by its full path.
    QString projectFile(const QString &relative, const QByteArray &bytes = "data")
    {
        return WriteFile(project + u'/' + relative, bytes);
    }

    // Writes the layer-list log of the delivery with the lines given.
    void writeFileList(const QString &lines)
    {
        WriteFile(media + QStringLiteral("/DRAWINGF/LAYERL/FileList.log"), codepage::ToCP932(lines));
    }

    // The layer-list log naming both layer lists of the project.
    void writeLayerLists()
    {
        writeFileList(projectFile(QStringLiteral("B_DRAWF/LAYERL/LAYERL_S.PDF")) + QStringLiteral("\tLAYERL_S.PDF\r\n")
                      + projectFile(QStringLiteral("B_DRAWF/LAYERL/LAYERL_O.PDF")) + QStringLiteral("\tLAYERL_O.PDF\r\n"));
    }

    // The whole clean delivery: index, the nine kinds with one record each, the drawings.
    void writeCleanDelivery()
    {
        WriteXml(media + QStringLiteral("/INDEX_C.XML"), CleanIndex());
        const char *folders[] = {"", "PLAN", "SCHEDULE", "MEET", "MATERIAL", "PROCESS", "INSPECT", "SALVAGE",
                                 "DRAWINGF", "MAINT", "OTHRS"};
        for (int kind = 1; kind <= 10; ++kind) {
            const QString f = QLatin1String(folders[kind]);
            if (kind == 8) {
                WriteXml(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML"),
                         BuildDocument(8, DrawingRecord(projectFile(QStringLiteral("B_DRAWF/D0001.P21")),
                                                        projectFile(QStringLiteral("B_DRAWF/ORG/D0001.JWW")))));
                continue;
            }
            WriteXml(media + u'/' + f + u'/' + f + QStringLiteral(".XML"),
                     BuildDocument(kind, BuildRecord(projectFile(QStringLiteral("B_") + f + QStringLiteral("/DOC0001.PDF")),
                                                     projectFile(QStringLiteral("B_") + f + QStringLiteral("/ORG/DOC0001.DOC")))));
        }
        writeLayerLists();
    }

    QString media, project;
};

} // namespace dt::test
