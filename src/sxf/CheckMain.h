// The SXF checker as the check library meets it: created by class name for one drawing file, told
// the drawing standard and any layer names the user added, asked to check the file, and read for
// its three findings. It shows nothing and writes nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace dt::sxf {

class CheckMain : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ErrLayer READ ErrLayer)
    Q_PROPERTY(QString DisscussLayer READ DisscussLayer)
    Q_PROPERTY(QString ErrString READ ErrString)
    Q_PROPERTY(int StandardType READ StandardType WRITE setStandardType)
    Q_PROPERTY(int LayerCount READ LayerCount)

public:
    explicit CheckMain(QObject *parent = nullptr);

    // "「name」" for each layer the standard refuses, in the order of the layer table.
    QString ErrLayer() const { return errLayer_; }
    // The same for the layers permitted only after consultation with the client.
    QString DisscussLayer() const { return discussLayer_; }
    // "「c」" for each distinct machine-dependent character of the drawing's texts.
    QString ErrString() const { return errString_; }

    int StandardType() const { return standardType_; }
    void setStandardType(int code) { standardType_ = code; }

    Q_INVOKABLE void AddLayer(const QString &AddLayerName);
    // The added layer at the 0-based position; empty when there is none or the key is no number.
    Q_INVOKABLE QString LayerItem(const QVariant &vntIndexKey) const;
    int LayerCount() const { return static_cast<int>(addedLayers_.size()); }
    Q_INVOKABLE void ClearLayer();

    // -1 when the file was read through, 0 when it is missing, of another type or could not be read.
    Q_INVOKABLE int CheckFile(const QString &FileName);

private:
    QString errLayer_, discussLayer_, errString_;
    std::int32_t standardType_ = 0;
    QStringList addedLayers_;
};

} // namespace dt::sxf
