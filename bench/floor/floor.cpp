// The floor the game is measured against: the least a Qt 6 program can do to look like it. A window
// of the same size with the same controls (a label, a START button, eight coloured boxes) that
// moves three 32 x 32 labels a pixel per tick at the game's own pacing, and nothing else. Its caption,
// icon and label font are the game's, as finding a font and handing an icon to the window system
// are part of showing any such window.
#include <array>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "assets/pixel_art.h"
#include "probe/probe_session.h"
#include "window/layout.h"
#include "window/tick_pacer.h"

namespace {

QIcon icon()
{
    const PixelArt& art = iconPicture();
    QImage image(art.width, art.height, QImage::Format_RGB32);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            image.setPixel(x, y, qRgb(colour.r, colour.g, colour.b));
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

QFont labelFont()
{
    QStringList families;
    for (const std::string_view family : layout::kLabelFonts) {
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSize(layout::kLabelPointSize);
    font.setBold(true);
    return font;
}

void paint(QWidget* widget, QColor colour)
{
    QPalette filled = widget->palette();
    filled.setColor(QPalette::Window, colour);
    widget->setPalette(filled);
    widget->setAutoFillBackground(true);
}

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(ProbeSession& session) : session_(session)
    {
        setWindowTitle(QString::fromUtf8(layout::kCaption));
        setWindowIcon(icon());
        setFixedSize(layout::kClientWidth, layout::kClientHeight);
        paint(this, QColor(128, 255, 128));
        auto* score = new QLabel(QStringLiteral("SCORE 0"), this);
        score->setFont(labelFont());
        score->adjustSize();
        for (int i = 0; i < 5; ++i) {
            auto* card = new QLabel(QString::number(i + 1), this);
            card->setGeometry(20 + 50 * i, 60, layout::kCardWidth, layout::kCardHeight);
            paint(card, Qt::white);
        }
        for (std::size_t i = 0; i < moving_.size(); ++i) {
            moving_[i] = new QLabel(this);
            moving_[i]->setGeometry(40 * static_cast<int>(i), 120, layout::kBirdSize, layout::kBirdSize);
            paint(moving_[i], QColor(0, 128, 0));
        }
        start_ = new QPushButton(QString::fromUtf8(layout::kStartCaption), this);
        start_->setGeometry(layout::kStartButton.x, layout::kStartButton.y, layout::kStartButton.width,
                            layout::kStartButton.height);
        connect(start_, &QPushButton::clicked, this, [this] { startTicking(); });
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { arm(pacer_.ring([this] { tick(); })); });
    }

    void pressStart() { start_->click(); }
    bool running() const { return running_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        session_.painted();
        QWidget::paintEvent(event);
    }

private:
    void startTicking()
    {
        start_->hide();
        running_ = true;
        const auto now = TickPacer::Clock::now();
        pacer_.start(TickPacer::intervalFor(1), now);
        arm(pacer_.waitFrom(now));
    }

    void tick()
    {
        session_.tick();
        step_ = (step_ + 1) % 200;
        for (QLabel* label : moving_) {
            label->move(step_, label->y());
        }
    }

    void arm(TickPacer::Duration wait) { timer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait)); }

    ProbeSession& session_;
    std::array<QLabel*, 3> moving_{};
    QPushButton* start_ = nullptr;
    QTimer timer_;
    TickPacer pacer_;
    bool running_ = false;
    int step_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FloorWindow* window = nullptr;
    ProbeSession session(ProbeOptions::parse(argc, argv), [&] { window->pressStart(); }, [&] { return window->running(); });
    FloorWindow floorWindow(session);
    window = &floorWindow;
    floorWindow.show();
    session.begin();
    return QApplication::exec();
}
