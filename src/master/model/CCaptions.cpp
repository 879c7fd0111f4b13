// The entries are shared objects in the keyed collection, so that swapping two captions in place
// (moving an entry) leaves every key where it was.
#include "master/model/CCaptions.h"

#include <QStringList>

namespace dt::master {

CCaption *CCaptions::Add(const QString &caption, const QString &key)
{
    auto entry = std::make_shared<CCaption>();
    entry->setKey(key);
    entry->setCaption(caption);
    if (!items_.add(entry, key, {}, {}))
        return nullptr;
    return entry.get();
}

CCaption *CCaptions::Item(const ItemRef &positionOrKey) const
{
    const qsizetype i = items_.indexOf(positionOrKey);
    return i < 0 ? nullptr : items_.at(i).get();
}

QStringList CCaptions::Captions() const
{
    QStringList captions;
    for (const auto &entry : items_.values())
        captions << entry->Caption();
    return captions;
}

QString CCaptions::NewEntryKey() const
{
    int n = Count() + 1;
    while (items_.containsKey(QStringLiteral("K%1").arg(n)))
        ++n;
    return QStringLiteral("K%1").arg(n);
}

} // namespace dt::master
