// The case-number picker's rules (案件番号): the 13-character case number of the agriculture ministry's
// standards composed from, and split into, its bureau code, fiscal year, office code and serial
// number. The bureaus and their offices are fixed lists of the program; no database is read.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

// One entry of the bureau or office list: its shown text and its code.
struct AnkenChoice
{
    QString text;
    std::int32_t code = 0;
};

// The offices of a bureau in list order (none for a bureau without a list), each shown as its
// three-digit code, a blank and its name.
QList<AnkenChoice> OfficesOfBureau(std::int32_t bureau);

class frmSelectAnkenNoModel : public QObject
{
    Q_OBJECT

public:
    explicit frmSelectAnkenNoModel(int currentYear, QObject *parent = nullptr);

    // The dialog's load: Edit off; the bureau list, the year list and the office list filled, with
    // no bureau and no office chosen and the current year in the year box.
    void Load();
    void FillBureauList();
    void FillYearList();
    // The empty entry and the offices of the chosen bureau (none chosen afterwards).
    void FillOfficeList();

    const QList<AnkenChoice> &Bureaus() const { return bureaus_; }
    const QList<AnkenChoice> &Offices() const { return offices_; }
    const QStringList &Years() const { return years_; }

    // -1: no entry chosen (the empty entry is an entry).
    int BureauIndex() const { return bureauIndex_; }
    // Choosing a bureau fills the office list for it.
    void setBureauIndex(int index);
    int OfficeIndex() const { return officeIndex_; }
    void setOfficeIndex(int index);
    QString YearText() const { return yearText_; }
    void setYearText(const QString &text);
    QString SerialText() const { return serialText_; }
    // At most four characters are kept, as the serial box holds.
    void setSerialText(const QString &text);

    // A bureau or office entry is chosen, or the year or serial box holds text.
    bool HasAnyPart() const;
    // Each part "" while no part is given: "00" / the bureau's code in two digits; the year in four;
    // "000" / the office's code in three; the serial number in four.
    QString KyokuNo() const;
    void setKyokuNo(const QString &code);
    QString Year() const;
    void setYear(const QString &year) { setYearText(year); }
    QString JigyoshoNo() const;
    void setJigyoshoNo(const QString &code);
    QString SeiriNo() const;
    void setSeiriNo(const QString &serial) { setSerialText(serial); }
    QString AnkenNo() const;
    // Characters 1-2 choose the bureau (when the text has more than one), 3-6 give the year (more
    // than five), 7-9 choose the office (more than eight) and 10-13 give the serial number (more
    // than twelve), in this order.
    void setAnkenNo(const QString &number);

    bool Edit() const { return edit_; }
    void OK() { edit_ = true; }
    void Cancel() { edit_ = false; }

signals:
    void BureausFilled();
    void OfficesFilled();
    void YearsFilled();
    // A part's value changed by the model (a preselection, a split number).
    void PartsChanged();

private:
    int indexOfCode(const QList<AnkenChoice> &list, std::int32_t code) const;

    int currentYear_;
    QList<AnkenChoice> bureaus_, offices_;
    QStringList years_;
    int bureauIndex_ = -1, officeIndex_ = -1;
    QString yearText_, serialText_;
    bool edit_ = false;
};

} // namespace dt
