// Sheets, pages and the sheet list: a new sheet's defaults, element lists by kind, the page's
// background picture loaded once, and the names a new sheet is offered.
#include "label/model/LayoutSheets.h"

#include "label/model/PaperSize.h"

#include <QSet>

namespace dt::label {

std::shared_ptr<LayoutElement> CDesignPage::AddElement(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Label: return labels_.Add();
    case ElementKind::Data: return datas_.Add();
    case ElementKind::Line: return lines_.Add();
    case ElementKind::Square: return squares_.Add();
    case ElementKind::Picture: return pics_.Add();
    case ElementKind::Arc: return cirs_.Add();
    }
    return nullptr;
}

bool CDesignPage::CanAdd(ElementKind kind) const
{
    switch (kind) {
    case ElementKind::Label: return !labels_.Full();
    case ElementKind::Data: return !datas_.Full();
    case ElementKind::Line: return !lines_.Full();
    case ElementKind::Square: return !squares_.Full();
    case ElementKind::Picture: return !pics_.Full();
    case ElementKind::Arc: return !cirs_.Full();
    }
    return false;
}

void CDesignPage::setPicFilePath(const QString &v)
{
    if (v != picFilePath_) {
        backPictureDone_ = false;
        backPicture_.reset();
    }
    picFilePath_ = v;
}

const std::shared_ptr<LabelPicture> &CDesignPage::LoadBackPicture(const QStringList &allowedFolders, QString *refusal)
{
    if (picFilePath_.isEmpty() || backPicture_ || (backPictureDone_ && backPictureTried_ == picFilePath_))
        return backPicture_;
    backPictureDone_ = true;
    backPictureTried_ = picFilePath_;
    backPicture_ = LoadPictureFile(picFilePath_, allowedFolders, refusal);
    return backPicture_;
}

CDesignSheet::CDesignSheet()
{
    GetPaperSizeTwips(size_, sizeNo_, orientation_);
    pages_.Add();
}

std::shared_ptr<CDesignSheet> CDesignSheets::Add(std::shared_ptr<CDesignSheet> objNewMember, std::int32_t index,
                                                 const QString &key, const QString &name)
{
    if (!objNewMember) {
        objNewMember = std::make_shared<CDesignSheet>();
        objNewMember->setName(name.isEmpty() ? CreateName() : name);
    } else if (!name.isEmpty()) {
        objNewMember->setName(name);
    }
    return Place(objNewMember, index, key);
}

bool CDesignSheets::NameExists(const QString &name) const
{
    for (const auto &sheet : *this)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString CDesignSheets::CreateName() const
{
    // Each sheet is looked at once, for the number its name takes after the base; a layout file may
    // hold tens of thousands of sheets. A candidate that is a key of the list is passed over too
    // (through the list's hash): the new sheet is keyed by its name.
    const QString base = QStringLiteral("レイアウト");
    QSet<std::int32_t> taken;
    for (const auto &sheet : *this) {
        const QString &name = sheet->Name();
        if (name.size() <= base.size() || !name.startsWith(base, Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(name).mid(base.size());
        bool ok = false;
        const std::int32_t n = digits.toInt(&ok);
        if (ok && n >= 1 && digits == QString::number(n))
            taken.insert(n);
    }
    for (std::int32_t n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken.contains(n) && !Contains(candidate))
            return candidate;
    }
}

} // namespace dt::label
