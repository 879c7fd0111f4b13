// Small hand-made SXF drawings for the checker's tests: the feature-comment form and the AP202
// form, written in code page 932 as drawing programs write them.
#pragma once

#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>

namespace dt::test {

// One feature comment: "/*SXF #id = body SXF*/".
inline QString SfcFeature(int id, const QString &body)
{
    return QStringLiteral("/*SXF\r\n#%1 = %2\r\nSXF*/\r\n").arg(id).arg(body);
}

inline QString SfcText(int id, const QString &text)
{
    return SfcFeature(id, QStringLiteral("text_string_feature('1','1','1','%1','10.0','20.0','5.0','4.0','0.0','0.0','0.0','1','1')")
                              .arg(text));
}

inline QString SfcLayers(const QStringList &names)
{
    QString out;
    int id = 10;
    for (const QString &name : names)
        out += SfcFeature(id++, QStringLiteral("layer_feature('%1','1')").arg(name));
    return out;
}

inline QByteArray SfcFile(const QString &data)
{
    return codepage::ToCP932(
        QStringLiteral("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
                       "FILE_NAME('D0PL001Z.SFC','2026-12-14T09:00:00',('山田'),('工務店'),'SCADEC_API_Ver3.30$$2.0',"
                       "'CAD','');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAFTING'));\r\nENDSEC;\r\nDATA;\r\n")
        + data + QStringLiteral("ENDSEC;\r\nEND-ISO-10303-21;\r\n"));
}

// A drawing of the feature-comment form: the layers, one text, a drawing part holding a second text,
// and the sheet.
inline QByteArray SfcDrawing(const QStringList &layers, const QString &text = QStringLiteral("平面図 1:500"),
                             const QString &partText = QStringLiteral("橋脚"))
{
    return SfcFile(SfcLayers(layers) + SfcFeature(30, QStringLiteral("pre_defined_colour_feature('red')"))
                   + SfcFeature(31, QStringLiteral("width_feature('0.13')"))
                   + SfcFeature(32, QStringLiteral("text_font_feature('ＭＳ ゴシック')")) + SfcText(40, partText)
                   + SfcFeature(41, QStringLiteral("sfig_org_feature('PART1','4')"))
                   + SfcFeature(50, QStringLiteral("line_feature('1','1','1','1','0.0','0.0','100.0','0.0')"))
                   + SfcText(51, text)
                   + SfcFeature(60, QStringLiteral("drawing_sheet_feature('平面図','3','1','841','594')")));
}

// A drawing of the AP202 form: the layers, one text literal (escaped as the standard writes
// characters outside ASCII) and the sheet.
inline QByteArray P21Drawing(const QStringList &layers, const QString &escapedText = QStringLiteral("\\X2\\5E739762\\X0\\"))
{
    QString data;
    int id = 10;
    for (const QString &name : layers)
        data += QStringLiteral("#%1=PRESENTATION_LAYER_ASSIGNMENT('%2','',(#100));\r\n").arg(id++).arg(name);
    data += QStringLiteral("#100=TEXT_LITERAL('$$SXF_baseline left','%1',#110,'baseline left',.RIGHT.,#120);\r\n")
                .arg(escapedText);
    data += QStringLiteral("#110=AXIS2_PLACEMENT_2D('',#111,$);\r\n#111=CARTESIAN_POINT('',(10.,20.));\r\n");
    data += QStringLiteral("#130=DRAWING_SHEET_REVISION('SHEET1',(#100),#140,'A');\r\n");
    return codepage::ToCP932(
        QStringLiteral("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2'),'2;1');\r\n"
                       "FILE_NAME('D0PL001Z.P21','2026-12-14T09:00:00',(''),(''),'','CAD','');\r\n"
                       "FILE_SCHEMA(('ASSOCIATIVE_DRAFTING'));\r\nENDSEC;\r\nDATA;\r\n")
        + data + QStringLiteral("ENDSEC;\r\nEND-ISO-10303-21;\r\n"));
}

} // namespace dt::test
