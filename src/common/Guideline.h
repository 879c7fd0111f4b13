// The delivery guidelines a project follows, asked by name: the applied-standards record (eight
// codes) and what its codes mean (02 or 03 family, building works, design work, the electric-
// communication editions with their facility documents, the agriculture ministry's editions).
// Code outside this header asks these predicates and never compares a code number itself; a table
// that maps each code to a title, a file name or a default stays a table beside its user.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace dt {

// The applied-standards record: eight 32-bit codes, stored as 32 bytes little-endian.
using StandardTypes = std::array<std::int32_t, 8>;
// The words of the record.
namespace standard {
inline constexpr int IndexC = 0, IndexD = 1, Photo = 2, Drawing = 3, DrawingS = 4, DrawingF = 5, Survey = 6, Boring = 7;
}

// Which kind of project the record selects, as the information forms and the delivery tell them
// apart. Decided only when exactly one of IndexC and IndexD is set.
enum class GuidelineFamily {
    None,      // neither or both set, or a code that no family knows
    Civil02,   // civil works, IndexC 1 (平成13年8月) and 2 (電気通信設備編 平成15年7月)
    Civil03,   // civil works, IndexC 6, 7 (国土交通省 平成16年6月) and 10, 11 (農林水産省 平成17年4月)
    Building,  // building works (営繕), IndexC 14
    Design2,   // design work, IndexD 1 and 2
    Design3,   // design work, IndexD 4, 5, 10 and 11
};

class Guideline
{
public:
    constexpr Guideline() = default;
    constexpr explicit Guideline(const StandardTypes &codes) : codes_(codes) {}
    // A guideline known by its index standard (or design-work standard) alone, the other codes 0.
    static constexpr Guideline OfIndexC(std::int32_t indexC) { return Of(indexC, 0); }
    static constexpr Guideline OfIndexD(std::int32_t indexD) { return Of(0, indexD); }
    static constexpr Guideline Of(std::int32_t indexC, std::int32_t indexD)
    {
        StandardTypes codes{};
        codes[standard::IndexC] = indexC;
        codes[standard::IndexD] = indexD;
        return Guideline(codes);
    }

    constexpr const StandardTypes &Codes() const { return codes_; }
    constexpr std::int32_t IndexC() const { return codes_[standard::IndexC]; }
    constexpr std::int32_t IndexD() const { return codes_[standard::IndexD]; }
    constexpr std::int32_t Photo() const { return codes_[standard::Photo]; }
    constexpr std::int32_t Drawing() const { return codes_[standard::Drawing]; }
    constexpr std::int32_t DrawingS() const { return codes_[standard::DrawingS]; }
    constexpr std::int32_t DrawingF() const { return codes_[standard::DrawingF]; }
    constexpr std::int32_t Survey() const { return codes_[standard::Survey]; }
    constexpr std::int32_t Boring() const { return codes_[standard::Boring]; }

    // ---- The construction index standard (IndexC) ------------------------------------------------

    // No index standard chosen (a new project, a design-work delivery).
    constexpr bool HasNoIndexC() const { return IndexC() == 0; }
    // The 02 family: the older civil-works editions, 1 and 2.
    constexpr bool IsFamily02() const { return in(IndexC(), {1, 2}); }
    // The 03 family: the civil-works editions 6, 7, 10 and 11.
    constexpr bool IsFamily03() const { return in(IndexC(), {6, 7, 10, 11}); }
    // Civil works under an edition the system assigns: the 02 or the 03 family.
    constexpr bool IsCivilWorks() const { return IsFamily02() || IsFamily03(); }
    // Building works (営繕工事), code 14: the B01 index file and the ten building document kinds.
    constexpr bool IsBuildingWorks() const { return IndexC() == 14; }
    // The electric-communication editions (電気通信設備編), 2, 7 and 11: the only ones with
    // facility documents (設備図書; 完成図書 in the agriculture ministry's wording).
    constexpr bool IsElectricEdition() const { return in(IndexC(), {2, 7, 11}); }
    constexpr bool HasFacility() const { return IsElectricEdition(); }
    // The electric-communication edition of the 02 family, 2 (index DTD version "01").
    constexpr bool IsElectricEdition02() const { return IsElectricEdition() && IsFamily02(); }
    // The electric-communication editions of the 03 family, 7 and 11, whose index file is
    // "INDEX_EC.XML" and whose index names the facility folders.
    constexpr bool IsElectricEdition03() const { return IsElectricEdition() && IsFamily03(); }
    // The agriculture ministry's editions (農林水産省), 10 and 11: its wording (特別仕様書, 完成図書,
    // 案件番号), its orderer codes, no meeting type 提示.
    constexpr bool IsAgricultural() const { return in(IndexC(), {10, 11}); }
    // The codes a photo-only delivery carries as its index standard: the highway companies'
    // photo guidelines 4, 5 and 15 and the digital photo standards 8 and 9.
    constexpr bool IsPhotoOnlyIndex() const { return in(IndexC(), {4, 5, 8, 9, 15}); }
    // The photo guidelines of the Japan Highway Public Corporation (日本道路公団), 4 and 5.
    constexpr bool IsJapanHighwayIndex() const { return in(IndexC(), {4, 5}); }
    // The building photo guidelines (工事写真の撮り方 建築編 and 建築設備編), 12 and 13.
    constexpr bool IsBuildingPhotoIndex() const { return in(IndexC(), {12, 13}); }
    // The name of the index file on a medium.
    QString IndexFileName() const
    {
        return IsElectricEdition03() ? QStringLiteral("INDEX_EC.XML") : QStringLiteral("INDEX_C.XML");
    }

    // ---- The design-work index standard (IndexD) -------------------------------------------------

    // No design-work standard chosen (every construction project).
    constexpr bool HasNoIndexD() const { return IndexD() == 0; }

    // The older design-work editions, 1 and 2.
    constexpr bool IsDesignWork2() const { return in(IndexD(), {1, 2}); }
    // The design-work editions 4, 5 (国土交通省) and 10, 11 (農林水産省).
    constexpr bool IsDesignWork3() const { return in(IndexD(), {4, 5, 10, 11}); }
    constexpr bool IsDesignWork() const { return IsDesignWork2() || IsDesignWork3(); }
    // The electric-communication design-work editions, 2, 5 and 11.
    constexpr bool IsElectricDesignWork() const { return in(IndexD(), {2, 5, 11}); }
    // The agriculture ministry's design-work editions, 10 and 11.
    constexpr bool IsAgriculturalDesignWork() const { return in(IndexD(), {10, 11}); }

    // Exactly one of IndexC and IndexD is set: the standards say whether this is a construction or a
    // design-work project (an unknown code included, which then selects no family).
    constexpr bool IsDecided() const { return (IndexC() == 0) != (IndexD() == 0); }

    // The family of the one standard set; None when neither or both of IndexC and IndexD are set.
    constexpr GuidelineFamily Family() const
    {
        if (!IsDecided())
            return GuidelineFamily::None;
        if (IsFamily02())
            return GuidelineFamily::Civil02;
        if (IsFamily03())
            return GuidelineFamily::Civil03;
        if (IsBuildingWorks())
            return GuidelineFamily::Building;
        if (IsDesignWork2())
            return GuidelineFamily::Design2;
        if (IsDesignWork3())
            return GuidelineFamily::Design3;
        return GuidelineFamily::None;
    }

    // ---- CAD standards (a DrawingS, DrawingF or Drawing code) ------------------------------------

    // The 02 drawing family: 1 (平成14年7月, never assigned to a project: opening one turns it into
    // the default of its index standard), 2 and 3 (平成15年7月, 3 electric).
    static constexpr bool IsDrawing02(std::int32_t code) { return in(code, {1, 2, 3}); }
    // The 03 drawing family: 5, 6 (平成16年6月, 6 electric), 7, 8 (農林水産省, 8 electric).
    static constexpr bool IsDrawing03(std::int32_t code) { return in(code, {5, 6, 7, 8}); }
    // The electric-communication CAD standards, 3, 6 and 8.
    static constexpr bool IsElectricDrawing(std::int32_t code) { return in(code, {3, 6, 8}); }
    // The agriculture ministry's drawing standards, 7 and 8.
    static constexpr bool IsAgriculturalDrawing(std::int32_t code) { return in(code, {7, 8}); }
    // The building CAD standard, 9.
    static constexpr bool IsBuildingDrawing(std::int32_t code) { return code == 9; }

    // ---- Photo standards (a Photo code) ----------------------------------------------------------

    // The photo standards whose photo file has the basic information and the 03 layout: 5, 9
    // (国土交通省 平成16年6月, 平成18年1月), 6 and 11 (農林水産省).
    static constexpr bool IsPhoto03(std::int32_t code) { return in(code, {5, 6, 9, 11}); }
    // The building photo standards (工事写真の撮り方 建築編, 建築設備編), 7 and 8.
    static constexpr bool IsBuildingPhoto(std::int32_t code) { return in(code, {7, 8}); }
    // The agriculture ministry's photo standards, 6 and 11.
    static constexpr bool IsAgriculturalPhoto(std::int32_t code) { return in(code, {6, 11}); }
    // The highway companies' photo guidelines, 3, 4 (日本道路公団) and 10 (東・中・西日本高速道路).
    static constexpr bool IsHighwayPhoto(std::int32_t code) { return in(code, {3, 4, 10}); }
    // Those of the Japan Highway Public Corporation alone, 3 and 4.
    static constexpr bool IsJapanHighwayPhoto(std::int32_t code) { return in(code, {3, 4}); }

    friend constexpr bool operator==(const Guideline &, const Guideline &) = default;

private:
    static constexpr bool in(std::int32_t code, std::initializer_list<std::int32_t> codes)
    {
        for (std::int32_t c : codes)
            if (c == code)
                return true;
        return false;
    }

    StandardTypes codes_{};
};

} // namespace dt
