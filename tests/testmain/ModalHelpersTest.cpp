// The modal helpers that the window tests stand on: a click waits until its target stands where it
// stays, and a modal window that no answer closes fails the running test, named, rather than hang it.
#include "support/ModalAnswers.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

// The watch's limit for one test, the one before put back after it.
class ModalStandsLimit
{
public:
    explicit ModalStandsLimit(int ms) : before_(SetModalStandsLimit(ms)) {}
    ~ModalStandsLimit() { SetModalStandsLimit(before_); }

private:
    int before_;
};

// The failures that `run` raised, kept out of the test's own result.
QStringList FailuresOf(const std::function<void()> &run)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &results);
        run();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

// Runs `dialog`, which ends, failing the test, should the watch leave it standing.
void ExecEnding(QDialog &dialog)
{
    QTimer::singleShot(kStateWaitMs, &dialog, [&dialog] {
        ADD_FAILURE() << "the window was left standing";
        dialog.reject();
    });
    dialog.exec();
}

// A box that no test answers, and one that an answer opens and whose own answer missed: each fails the
// test, named by its title and text, and is closed, so that the test goes on. A window whose answer
// takes longer than the limit, and one that an answer is still working in, are not named.
TEST(ModalWatch, AModalWindowNoAnswerClosesFailsTheTestNamedRatherThanHang)
{
    ModalStandsLimit limit(1000);
    const QStringList failures = FailuresOf([] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("ラベル印刷"), QStringLiteral("プリンタが追加されていません。"), QMessageBox::Ok);
        ExecEnding(box);

        ModalAnswers modals;
        QDialog outer;
        outer.setWindowTitle(QStringLiteral("印刷"));
        modals.then([](QWidget *w) {
            // The answer works longer than the limit before it opens the box: no window waits meanwhile.
            QElapsedTimer working;
            working.start();
            EXPECT_TRUE(WaitFor([&] { return working.elapsed() > 2500; }));
            QMessageBox inner(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("用紙を差し込みましたか？"), QMessageBox::Ok,
                              w);
            ExecEnding(inner);
            static_cast<QDialog *>(w)->accept();
        });
        modals.then([](QWidget *) {}); // a click that missed the box's button
        EXPECT_EQ(outer.exec(), QDialog::Accepted);
        EXPECT_TRUE(modals.done());
    });
    ASSERT_EQ(failures.size(), 2) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("\"ラベル印刷\": プリンタが追加されていません。"))) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].contains(QStringLiteral("\"確認\": 用紙を差し込みましたか？"))) << failures[1].toStdString();
}

// A box that takes its place and size over the turns of the event loop after it is shown, as a message
// box that widens itself for its lines does and a window manager places a window: at first its OK
// button stands where another button comes.
class SettlingBox : public QDialog
{
public:
    static constexpr int kLastStep = 4;
    QPushButton *other = new QPushButton(QStringLiteral("いいえ"), this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    int steps = 0;
    // The steps taken when OK was clicked.
    int stepsAtClick = -1;

    SettlingBox()
    {
        setWindowTitle(QStringLiteral("動く箱"));
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(other);
        layout->addWidget(ok);
        other->setMinimumWidth(300);
        other->hide();
        connect(ok, &QPushButton::clicked, this, [this] {
            stepsAtClick = steps;
            accept();
        });
        connect(other, &QPushButton::clicked, this, &QDialog::reject);
        setGeometry(100, 100, 200, 80);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] { step(); });
    }

private:
    void step()
    {
        switch (++steps) {
        case 1: other->show(); break;
        case 2: resize(width() + 200, height()); break;
        case 3: move(x() + 150, y() + 60); break;
        case kLastStep: resize(width() + 100, height() + 40); break;
        default: return;
        }
        QTimer::singleShot(0, this, [this] { step(); });
    }
};

TEST(RealClicks, AClickWaitsUntilItsTargetStandsWhereItStays)
{
    QString why;
    if (!RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    // A click that missed leaves the box to the watch, which fails the test soon.
    ModalStandsLimit limit(10000);
    SettlingBox box;
    ModalAnswers modals;
    // Answered at once, as the box comes up.
    modals.then([&box](QWidget *) { RealClick(box.ok, box.ok->rect().center()); });
    EXPECT_EQ(box.exec(), QDialog::Accepted) << "the click landed beside OK";
    EXPECT_GE(box.stepsAtClick, SettlingBox::kLastStep) << "the box was answered before it stood where it stays";
}

} // namespace
} // namespace dt::test
