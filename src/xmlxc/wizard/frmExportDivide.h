// The division settings dialog ("分割方法"): a custom medium size (MB of 1,000,000 bytes) and sector
// size, or one of the presets; the values are taken back only after OK.
#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace dt {

class frmExportDivide : public QDialog
{
    Q_OBJECT

public:
    explicit frmExportDivide(QWidget *parent = nullptr);

    bool Edit() const { return edit_; }
    int DiskSize() const { return diskSize_; }
    void setDiskSize(int megabytes);
    int SectorSize() const { return sectorSize_; }
    void setSectorSize(int bytes);

    QComboBox *presets() const { return presets_; }
    QSpinBox *sizeBox() const { return size_; }
    QSpinBox *sectorBox() const { return sector_; }

    void accept() override;

private:
    QComboBox *presets_ = nullptr;
    QSpinBox *size_ = nullptr;
    QSpinBox *sector_ = nullptr;
    bool edit_ = false;
    bool applying_ = false;
    int diskSize_ = 0;
    int sectorSize_ = 0;
};

} // namespace dt
