// The built-in pictures against their descriptions, and their Qt images pixel for pixel.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

#include <QTest>

#include "assets/pixel_art.h"
#include "window/qt/qt_pictures.h"

namespace {

// These are the exact RGB values the pictures must use, compared with Rgb equality.
constexpr Rgb kDarkGreen{0, 128, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightGrey{192, 192, 192};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

// The distinct colours of a picture, kept as tuples so that std::set can order them.
std::set<std::tuple<int, int, int>> coloursOf(const PixelArt& art)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb c = art.colourAt(x, y);
            colours.insert({c.r, c.g, c.b});
        }
    }
    return colours;
}

// The face of the head and the icon: two 7 x 7 black discs with a light-grey highlight, on green.
void checkFace(const PixelArt& face, int eyeTop)
{
    QCOMPARE(face.width, 32);
    QCOMPARE(face.height, 32);
    QCOMPARE(coloursOf(face).size(), std::size_t{3});
    // The two eyes span columns 2..8 and 12..18, with centres at x 5 and 15, and rows
    // eyeTop..eyeTop+6.
    for (int left : {2, 12}) {
        const int centreX = left + 3, centreY = eyeTop + 3;
        int eyePixels = 0;
        for (int y = eyeTop; y < eyeTop + 7; ++y) {
            for (int x = left; x < left + 7; ++x) {
                // A pixel is in the disc when its squared distance from the centre is at most 10.
                // Per offset row this gives 7, 7, 7, 5, 5, 3 and 3 pixels, which makes the 37
                // checked below; the corner pixels, such as (3,2) at distance 13, stay green.
                const bool inDisc = (x - centreX) * (x - centreX) + (y - centreY) * (y - centreY) <= 10;
                const Rgb c = face.colourAt(x, y);
                QVERIFY2(inDisc ? c != kDarkGreen : c == kDarkGreen, "an eye is a 7 x 7 disc");
                eyePixels += inDisc ? 1 : 0;
            }
        }
        QCOMPARE(eyePixels, 37);
        QCOMPARE(face.colourAt(centreX, centreY), kBlack);
        // The highlight slants down to the right, just right of the centre.
        QCOMPARE(face.colourAt(centreX + 1, centreY - 1), kLightGrey);
        QCOMPARE(face.colourAt(centreX + 2, centreY), kLightGrey);
    }
    int grey = 0;
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            grey += face.colourAt(x, y) == kLightGrey ? 1 : 0;
            // Everything outside the band of eye rows and columns 2..18 must be plain green.
            if (y < eyeTop || y >= eyeTop + 7 || x < 2 || x > 18) {
                QCOMPARE(face.colourAt(x, y), kDarkGreen);
            }
        }
    }
    QCOMPARE(grey, 4);
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Both pictures use the same face, with the eye rows starting at 7 for the head and 12 for the
    // icon.
    void headHasItsEyesHigh() { checkFace(headPicture(), 7); }
    void iconHasItsEyesLower() { checkFace(iconPicture(), 12); }

    void birdWearsSunglassesOverABeak()
    {
        const PixelArt& bird = birdPicture();
        QCOMPARE(bird.width, 32);
        QCOMPARE(bird.height, 32);
        // Magenta is the background and the only other colours allowed are black and yellow. Rows
        // 0 and 31 are entirely magenta, and row 14 is a full black bar.
        QCOMPARE(coloursOf(bird), (std::set<std::tuple<int, int, int>>{{255, 0, 255}, {0, 0, 0}, {255, 255, 0}}));
        for (int x = 0; x < 32; ++x) {
            QCOMPARE(bird.colourAt(x, 14), kBlack);  // the bar joining the lenses
            QCOMPARE(bird.colourAt(x, 0), kMagenta);
        }
        // Columns 1, 14, 17 and 30 are black across rows 12 to 17, marking the outer and inner
        // edges of the two lenses.
        for (int y = 12; y <= 17; ++y) {  // the lenses' upper part is solid
            QCOMPARE(bird.colourAt(1, y), kBlack);
            QCOMPARE(bird.colourAt(14, y), kBlack);
            QCOMPARE(bird.colourAt(17, y), kBlack);
            QCOMPARE(bird.colourAt(30, y), kBlack);
            if (y != 14) {
                QCOMPARE(bird.colourAt(15, y), kMagenta);  // the gap between the lenses
            }
        }
        int widest = 0;
        // For each beak row, left and right are the outermost pixels that are not magenta. A sum
        // of 31 makes the row symmetric about the line between columns 15 and 16; for example,
        // left 6 and right 25 gives a width of 20, the largest allowed.
        for (int y = 20; y <= 30; ++y) {
            int left = 32, right = -1;
            for (int x = 0; x < 32; ++x) {
                if (bird.colourAt(x, y) != kMagenta) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            QVERIFY2(right >= left, "the beak reaches from row 20 to row 30");
            QCOMPARE(left + right, 31);  // centred
            QCOMPARE(bird.colourAt(left, y), kBlack);  // outlined
            QCOMPARE(bird.colourAt(right, y), kBlack);
            widest = std::max(widest, right - left + 1);
        }
        QVERIFY(widest <= 20);
        // Row 25 is a black line from column 7 to 24, with yellow at column 15 just above it and
        // just below it.
        for (int x = 7; x <= 24; ++x) {
            QCOMPARE(bird.colourAt(x, 25), kBlack);  // the line across the middle
        }
        QCOMPARE(bird.colourAt(15, 23), kYellow);
        QCOMPARE(bird.colourAt(15, 27), kYellow);
        for (int x = 0; x < 32; ++x) {
            QCOMPARE(bird.colourAt(x, 31), kMagenta);
        }
    }

    void cardsShowBoldDigits_data()
    {
        QTest::addColumn<int>("digit");
        for (int digit = 1; digit <= 5; ++digit) {
            QTest::newRow(qPrintable(QStringLiteral("card %1").arg(digit))) << digit;
        }
    }
    void cardsShowBoldDigits()
    {
        QFETCH(int, digit);
        const PixelArt& picture = cardPicture(digit);
        QCOMPARE(picture.width, 30);
        QCOMPARE(picture.height, 30);
        QCOMPARE(coloursOf(picture), (std::set<std::tuple<int, int, int>>{{255, 255, 255}, {0, 0, 0}}));
        // Pixels outside the 30 x 30 card count as not black, so a stroke that reaches the edge
        // must still have its four pixels inside the card.
        const auto black = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 30 && y < 30 && picture.colourAt(x, y) == kBlack;
        };
        int top = 30, bottom = -1;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (!black(x, y)) {
                    continue;
                }
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                // Bold: every stroke is at least four pixels thick, across and down.
                if (!black(x - 1, y)) {
                    QVERIFY2(black(x + 1, y) && black(x + 2, y) && black(x + 3, y), "a stroke is thinner than 4 px");
                }
                if (!black(x, y - 1)) {
                    QVERIFY2(black(x, y + 1) && black(x, y + 2) && black(x, y + 3), "a stroke is thinner than 4 px");
                }
            }
        }
        QVERIFY2(bottom - top + 1 >= 20, "the digit fills most of the card's height");
        // Each card is compared only with the cards of lower digits, so every pair of the five is
        // checked once, by its higher digit.
        for (int other = 1; other < digit; ++other) {
            bool differs = false;
            for (int y = 0; y < 30 && !differs; ++y) {
                for (int x = 0; x < 30 && !differs; ++x) {
                    differs = cardPicture(other).colourAt(x, y) != picture.colourAt(x, y);
                }
            }
            QVERIFY2(differs, "every card shows its own digit");
        }
        QCOMPARE(picture.colourAt(0, 0), kWhite);
    }

    // Only digits 1 to 5 have cards, and colourAt rejects x 32 on the 32-wide head; both cases
    // throw std::out_of_range.
    void noCardForOtherDigits()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cardPicture(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cardPicture(6));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, headPicture().colourAt(32, 0));
    }

    void qtImagesMatchTheArt_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("head") << 0;
        QTest::newRow("icon") << 1;
        QTest::newRow("bird") << 2;
        QTest::newRow("card 3") << 3;
    }
    void qtImagesMatchTheArt()
    {
        QFETCH(int, which);
        // The data column "which" indexes this array, so the row order in qtImagesMatchTheArt_data
        // must match it.
        const PixelArt* pictures[] = {&headPicture(), &iconPicture(), &birdPicture(), &cardPicture(3)};
        const PixelArt& art = *pictures[which];
        const QImage image = toImage(art);
        QCOMPARE(image.size(), QSize(art.width, art.height));
        // The converted image must keep the art's size, have no alpha channel, and hold at every
        // pixel the colour toColour gives for the art's colour there.
        QVERIFY(!image.hasAlphaChannel());
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                QCOMPARE(image.pixelColor(x, y), toColour(art.colourAt(x, y)));
            }
        }
    }
};

// No application object is created, because these tests only read pixel art and build QImages.
QTEST_APPLESS_MAIN(PicturesTest)
#include "pictures_test.moc"
