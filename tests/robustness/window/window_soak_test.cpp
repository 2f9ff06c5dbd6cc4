// 200,000 ticks of the real window at back-to-back pace, with random Z presses and other keys and
// a game over every 20,000 ticks answered through the real message box, a Z and a stray alarm
// arriving while it is open.
#include <unistd.h>

#include <fstream>
#include <random>

#include <QEventLoop>
#include <gtest/gtest.h>

#include "load_form.h"

namespace {

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

constexpr long kTicks = 200'000;
constexpr long kWarmUp = 20'000;
constexpr long kMegabyte = 1 << 20;

TEST(WindowSoak, TwoHundredThousandTicksKeepMemoryFlatAndNothingReachesTheGameInsideTheMessage)
{
    FormCoreOptions backToBack = seededOptions();
    backToBack.tickInterval = std::chrono::nanoseconds(0);
    LoadForm form(std::move(backToBack));
    form.show();
    std::mt19937 chance(20240601);
    long warmResident = 0;
    QEventLoop soak;
    form.atTickStart = [&] {
        const auto roll = chance() % 16;
        if (roll < 3) {
            form.postKey(Qt::Key_Z, roll == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (roll == 3) {
            form.postKey(Qt::Key_A + static_cast<int>(chance() % 26));
        }
        if (form.ticks() % 20'000 == 0) {
            // The bird on the head: this tick ends the game.
            form.state().birdX = form.state().headX;
            form.state().birdY = form.state().headY;
            form.state().birdVX = form.state().birdVY = 0;
        }
        if (form.ticks() == kWarmUp) {
            warmResident = residentBytes();
        }
        if (form.ticks() == kTicks) {
            soak.quit();
        }
    };
    form.start()->click();
    soak.exec();

    EXPECT_EQ(form.ticksWhileMessageOpen, 0);
    EXPECT_EQ(form.keysWhileMessageOpen, 0);
    EXPECT_GE(form.gamesOver(), kTicks / 20'000 - 1);
    const long growth = residentBytes() - warmResident;
    std::printf("resident memory after warm-up %.1f MB, growth over %ld ticks %+.3f MB, %ld games over\n",
                static_cast<double>(warmResident) / kMegabyte, kTicks - kWarmUp, static_cast<double>(growth) / kMegabyte,
                form.gamesOver());
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: resident memory says nothing here";
#else
    EXPECT_LE(growth, kMegabyte);
#endif
}

}  // namespace
