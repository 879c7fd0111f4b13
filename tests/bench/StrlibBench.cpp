// How fast StringCtrl converts a project's worth of attribute values: 100,000 texts of 10-40
// characters mixing kana, kanji, full- and half-width letters and digits, type 6 with 254 bytes.
#include "strlib/StringCtrlComponent.h"
#include "support/BenchMain.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Each text grows by randomly picked pieces until it reaches its drawn length, then loses the
// excess: for a target of 10, 道路改良工事 and ガードレール give 12 characters, and the last two are cut.
QStringList TypicalValues(int count)
{
    const QString pieces[] = {
        QStringLiteral("道路改良工事"), QStringLiteral("ｺﾝｸﾘｰﾄ"), QStringLiteral("ＡＢＣ"), QStringLiteral("１２３"),
        QStringLiteral("第2工区"), QStringLiteral("ガードレール"), QStringLiteral("abc"), QStringLiteral("No.15"),
        QStringLiteral("橋梁下部工"), QStringLiteral("ﾊﾞｲﾊﾟｽ"), QStringLiteral("（株）"), QStringLiteral("平面図"),
        QStringLiteral("①"), QStringLiteral("H18年度"), QStringLiteral("ｍ２"), QStringLiteral("　"),
    };
    // The fixed seed gives every run of the same build the same texts, so that its timings can be
    // compared.
    std::mt19937 random(20060215);
    // Both bounds are inclusive, hence the -1: without it a pick could fall past the last piece.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(10, 40);
    QStringList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int target = length(random);
        QString value;
        while (value.size() < target)
            value += pieces[pick(random)];
        values << value.left(target);
    }
    return values;
}

void ConvertTypicalValues(benchmark::State &state)
{
    // Made before the loop, so that building the texts is not timed.
    const QStringList values = TypicalValues(100000);
    dt::strlib::StringCtrlComponent ctrl;
    QString out;
    for (auto _ : state) {
        for (const QString &value : values) {
            ctrl.ConvertString(out, value, dt::ConvertTypeOption::WideCharAlphabetNumber, 254);
            benchmark::DoNotOptimize(out);
        }
    }
    // One iteration converts the whole list, so the rate is given per value, while the time is per
    // pass: 50 ms means 0.5 µs a value.
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(ConvertTypicalValues)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dt::test::BenchMain(argc, argv, dt::test::BenchNeeds::CoreOnly).Run();
}
