// The spin boxes hold the ranges (size 1 to 2048, sector 512 to 262144 in steps of 128); a preset
// outside a range changes only what fits, so the DVD presets set the sector size alone. A value let
// in from the wizard is shown brought into range, as a typed one is.
#include "xmlxc/wizard/frmExportDivide.h"

#include "common/basStandardCtrl.h"
#include "xmlxc/wizard/ExportWizardModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dt {

namespace {

// A box with its up-down. While the user types, the box holds whatever fits its length limit, so
// that a number beyond the range can be typed whole (and a pasted text stands as pasted); leaving
// the box, or OK, reads the number the text begins with into the range, and the box shows it.
// Typed keys other than digits and Backspace are dropped.
class FieldBox : public QSpinBox
{
public:
    FieldBox(const ExportWizardModel::DivideField &field, QWidget *parent) : QSpinBox(parent), field_(field)
    {
        setRange(field.minimum, field.maximum);
        setSingleStep(field.step);
        lineEdit()->setMaxLength(field.maxLength);
        AttachKeyFilter(lineEdit(), [](QLineEdit *box, int &key) { FilterDigitKey(box, key); });
    }

protected:
    QValidator::State validate(QString &text, int &) const override
    {
        return text == textFromValue(valueOf(text)) ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString &text) const override { text = textFromValue(valueOf(text)); }
    int valueFromText(const QString &text) const override { return valueOf(text); }

private:
    int valueOf(const QString &text) const { return ExportWizardModel::DivideFieldValue(text, field_); }

    ExportWizardModel::DivideField field_;
};

} // namespace

frmExportDivide::frmExportDivide(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("分割方法"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    presets_ = new QComboBox(this);
    for (const auto &preset : ExportWizardModel::Presets())
        presets_->addItem(QString::fromUtf16(preset.name));
    presets_->setMaxVisibleItems(15);
    presets_->setCurrentIndex(presets_->count() - 1);
    size_ = new FieldBox(ExportWizardModel::DivideSizeField, this);
    sector_ = new FieldBox(ExportWizardModel::SectorSizeField, this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("分割方法(&D):"), presets_);
    auto *details = new QGroupBox(QStringLiteral("詳細設定"), this);
    auto *grid = new QFormLayout(details);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_);
    sizeRow->addWidget(new QLabel(QStringLiteral("MB"), this));
    auto *sizeLabel = new QLabel(QStringLiteral("分割サイズ(&M):"), this);
    sizeLabel->setBuddy(size_);
    grid->addRow(sizeLabel, sizeRow);
    auto *sectorRow = new QHBoxLayout;
    sectorRow->addWidget(sector_);
    sectorRow->addWidget(new QLabel(QStringLiteral("バイト / セクタ"), this));
    sectorRow->addWidget(new QLabel(QStringLiteral("(最小記録単位)"), this));
    auto *sectorLabel = new QLabel(QStringLiteral("セクタ サイズ(&C):"), this);
    sectorLabel->setBuddy(sector_);
    grid->addRow(sectorLabel, sectorRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmExportDivide::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmExportDivide::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(details);
    layout->addWidget(buttons);

    connect(presets_, &QComboBox::activated, this, [this](int index) {
        const auto &preset = ExportWizardModel::Presets()[std::size_t(index)];
        if (preset.size == 0)
            return;
        applying_ = true;
        if (preset.size >= size_->minimum() && preset.size <= size_->maximum())
            size_->setValue(preset.size);
        sector_->setValue(preset.sectorSize);
        applying_ = false;
    });
    auto custom = [this] {
        if (!applying_)
            presets_->setCurrentIndex(presets_->count() - 1);
    };
    connect(size_, &QSpinBox::valueChanged, this, custom);
    connect(sector_, &QSpinBox::valueChanged, this, custom);
}

void frmExportDivide::setDiskSize(int megabytes)
{
    diskSize_ = megabytes;
    size_->setValue(megabytes);
}

void frmExportDivide::setSectorSize(int bytes)
{
    sectorSize_ = bytes;
    sector_->setValue(bytes);
}

void frmExportDivide::accept()
{
    size_->interpretText();
    sector_->interpretText();
    diskSize_ = size_->value();
    sectorSize_ = sector_->value();
    edit_ = true;
    QDialog::accept();
}

} // namespace dt
