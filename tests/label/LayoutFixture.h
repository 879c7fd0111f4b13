// Layouts the label tests build in place: one of every sheet kind and element kind with values off
// their defaults, Japanese texts at the format's length limit and a picture; and the bytes of a
// layout file made field by field, for damaging on purpose.
#pragma once

#include "label/model/DesignerState.h"
#include "platform/dao/Dao.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace dt::label::test {

// A small picture file of the given size and colour, in a format Qt writes ("PNG", "BMP", "JPG").
QByteArray PictureBytes(int width, int height, QRgb color, const char *format = "PNG");

// Four sheets (the four kinds), the first with two pages; every element kind with values off their
// defaults, flags written as 1 and -1, a picture, a label text of exactly 65535 bytes in code page
// 932, and label data with three addresses.
void FillFullLayout(DesignerState &state);

// A project folder whose index.dt is the shipped template as its upgrade leaves it, with the project
// record (工事名 "△△川護岸工事", 発注者 "国土交通省" ...), two addresses and the applied standards
// (indexC, indexD) filled in; the database stays open in the project's own workspace.
struct Project
{
    QString folder;
    dao::WorkspacePtr workspace;
    dao::DatabasePtr db;
};
Project MakeProject(std::int32_t indexC, std::int32_t indexD, std::int32_t useCorinsCode);

// Label data with every item filled, three addresses and the dates 2019/05/01 and 2020/03/31.
LabelProjectData FilledLabelData();

} // namespace dt::label::test
